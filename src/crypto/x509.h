#pragma once

#include "crypto/openssl.h"
#include "kavina/crypto/certificate.h"
#include "kavina/crypto/private_key.h"

#include <openssl/x509.h>

namespace kavina {

struct CsCertContext::Data {
    openssl::Owned<X509, X509_free> x509;
    CString keyPath; ///< Where its private key would be; empty for a certificate from no store.
};

struct CsCertPrivateKey::Data {
    openssl::Owned<EVP_PKEY, EVP_PKEY_free> key;
};

namespace openssl {

/// Takes over one reference. Null gives no certificate.
CsCertContext AdoptCertificate(X509* x509, const CString& keyPath = {});

/// Takes the PEM and the DER form.
CsCertContext ParseCertificate(std::string_view bytes, const CString& keyPath = {});

/// The first attribute of that kind, or an empty text.
CString NameAttribute(const X509_NAME* name, int nid);
CString DisplayName(const X509_NAME* name);
CString X500Text(const X509_NAME* name);

CString AlgorithmOid(const X509_ALGOR* algorithm);

} // namespace openssl

} // namespace kavina
