#pragma once

#include "kavina/crypto/settings_archive.h"

#include <memory>

namespace kavina {

/// The number is stored with a certificate record.
enum class enCertStore {
    None = -1,
    My = 1,
    Root = 2,
    Trust = 3,
    CA = 4,
    AddressBook = 5,
    TrustedPublisher = 6,
    Disallowed = 7,
    AuthRoot = 8,
    TrustedPeople = 9,
    UserDS = 10,
    ActiveDirectory = 11, ///< The same folder as UserDS.
};

/// A certificate itself, for signing and enciphering; or none. Copies share it.
class KAVINA_API CsCertContext {
public:
    struct Data;

    CsCertContext() = default;
    explicit CsCertContext(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

    explicit operator bool() const { return m_data != nullptr; }
    const Data* operator->() const { return m_data.get(); }

private:
    std::shared_ptr<const Data> m_data;
};

/// From Base64 of the DER form; none when the text is no certificate.
KAVINA_API CsCertContext CertContextFromBase64(const CString& text);

/// SHA-1 of the DER form, as 40 lower-case hexadecimal digits.
KAVINA_API CString GetCertThumbprint(const CsCertContext& certificate);

struct CsCertInfoLabels {
    CString certificateName = "Certificate Name";
    CString organization = "Organization";
    CString subject = "Certificate Subject";
    CString valid = "Valid";
    CString issuerName = "Issuer Name";
    CString issuerDetail = "Issuer Detail";
    CString serialNo = "Serial No";
    CString datePattern = "dd.MM.yyyy";
    CString version = "Certificate version";
    CString signatureAlgorithm = "Signature Algorithm";
    CString publicKeyLength = "Public Key Length";
};

/// What a person needs to recognise a certificate. A record can be stored, and finds its certificate again.
struct KAVINA_API CsCertInfo : IKelArchivable {
    CString certificateName;
    CString ownerOrganization;
    CString description;
    CString issuedFor; ///< The subject as "C=CZ, O=…, CN=…".
    CString issuerName;
    CString issuer;
    CString serialNo; ///< As "00 a1 b2", without trailing zero bytes.
    CString thumbprint;
    COleDateTime validFrom; ///< Local time.
    COleDateTime validToIncl;
    CString signatureAlgorithm; ///< A dotted object identifier.
    int publicKeyLength = 0;    ///< In bits.
    int certificateVersion = 0;
    enCertStore store = enCertStore::None;
    bool hasPrivateKey = false; ///< Not stored.
    bool loaded = false;

    CsCertInfo();
    explicit CsCertInfo(const CsCertContext& certificate, enCertStore source = enCertStore::None);
    static CsCertInfo FromBase64(const CString& text);

    /// Fills everything but the store. Without a certificate nothing changes.
    void LoadFromContext(const CsCertContext& certificate);
    void Reset() { *this = CsCertInfo(); }
    /// Reads the record again from its store; false, and reset, when it is no longer there.
    bool Refresh();
    CsCertContext GetCertContext() const;

    bool IsLoaded() const { return loaded; }
    enCertStore GetStore() const { return store; }
    bool IsSameCert(const CsCertInfo& other) const;
    bool IsValidNow() const;
    bool IsTrustedThumbprint() const;
    bool CanExportPrivateKey() const;

    /// Ten lines; empty unless loaded.
    CString Describe(const CsCertInfoLabels& labels = {}) const;

    void Archive(CsArchive& archive) override;
    void ArchiveStore(CsArchive& archive);
    /// The fixed binary form. An unknown version is an archive error.
    void Serialize(CArchive& archive);
};

} // namespace kavina
