#pragma once

#include "kavina/crypto/certificate.h"

/// The user's certificate stores, the folders of ~/.local/share/kavina-report/certificates/ (of
/// XDG_DATA_HOME). A store is a folder with one PEM or DER file for each certificate, and beside it, with the
/// extension ".key", its private key. The library only reads them, and fetches nothing from the network. A
/// missing folder is an empty store.
namespace kavina {

/// Both are empty for an unknown store.
KAVINA_API CString GetCertStoreName(enCertStore store);
KAVINA_API CString GetCertStoreFolder(enCertStore store);

/// In the order of the file names.
KAVINA_API std::vector<CsCertContext> OpenCertStore(enCertStore store);
KAVINA_API std::vector<CsCertInfo> EnumCertificateStore(enCertStore store);
/// Lists the folder "UserDS" under both its numbers.
KAVINA_API std::vector<CsCertInfo> EnumAllCertificateStores();

/// The first certificate whose subject contains the text, and whose issuer name and serial number are those
/// given, unless they are empty. Case is ignored. Without one the record is not loaded.
KAVINA_API CsCertInfo FindCertBySubject(const CString& subject, const CString& issuerName,
                                        const CString& serialNo, enCertStore store);
KAVINA_API CsCertInfo FindCertBySubject(const CString& subject, const CString& issuerName, enCertStore store);
KAVINA_API CsCertInfo FindCertBySubject(const CString& subject, enCertStore store);
KAVINA_API CsCertInfo FindCertBySubjectInAnyStore(const CString& subject, const CString& issuerName);

struct CsCertChain {
    std::vector<CsCertContext> certificates; ///< From the certificate itself upward, as far as it was found.
    bool trusted = false;
};

/// A trusted chain is valid now, ends in "Root", "AuthRoot" or the system's authorities, and has no member
/// in "Disallowed". Intermediates come from "CA".
KAVINA_API CsCertChain BuildCertChain(const CsCertContext& certificate);

/// Whether any name was listed.
KAVINA_API bool ChainContextToNames(const CsCertChain& chain, std::vector<CString>& names);
/// Whether the chain is trusted. The names are listed either way.
KAVINA_API bool CertChainToNames(const CsCertContext& certificate, std::vector<CString>& names);
KAVINA_API bool CertChainFromBase64ToNames(const CString& text, std::vector<CString>& names);

} // namespace kavina
