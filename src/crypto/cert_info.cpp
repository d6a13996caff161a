/*
 * Turns an X.509 certificate into a plain record of texts, dates and numbers, and finds the
 * certificate again by searching its store. LoadFromContext fills the record and sets loaded last;
 * the comparison, the validity check and the description treat a record without that flag as
 * empty. Names and serial number identify a certificate, so the forms made here must stay the same
 * for a stored record to be found again. There are two archive formats: Archive exchanges named
 * fields, while Serialize relies on order and a version number.
 */
#include "crypto/der_element.h"
#include "crypto/library_context.h"
#include "crypto/x509.h"
#include "kavina/crypto/cert_store.h"
#include "kavina/crypto/codecs.h"
#include "platform/storage/archive.h"
#include "platform/system/file.h"
#include "platform/system/native_path.h"
#include "toolkit/dates.h"
#include "toolkit/files/file_info.h"
#include "toolkit/text/format.h"

#include <openssl/err.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <ctime>
#include <set>

namespace kavina {

namespace {

/// Each version put new fields in front of the older ones.
enum RecordVersion { kFirst = 1, kWithKey, kWithOrganization, kWithThumbprint, kWithDescription };

// Compared as exact text with a record's thumbprint, so a new entry must have the form that
// GetCertThumbprint gives.
constexpr std::string_view TrustedThumbprintList[] = {
    "b1bc968bd4f49d622aa89a81f2150152a41d829c",
    "503006091d97d4f5ae39f7cbe7927d7d652d3431",
    "d4de20d05e66fc53fe1a50882c78db2852cae474",
};

/// Those of the authorities in the system's bundle, which SSL_CERT_FILE may name instead.
std::set<CString> ReadSystemThumbprints() {
    const char* chosen = std::getenv(X509_get_default_cert_file_env());
    const std::string path = chosen && *chosen ? chosen : X509_get_default_cert_file();
    const std::string bundle = TryReadWholeFile(FromNativePath(path)).value_or("");
    const CsOpenSslScope scope;
    // The stream reads from the bundle without copying it, so the bundle must outlive the stream.
    const openssl::Bio stream(BIO_new_mem_buf(bundle.data(), static_cast<int>(bundle.size())));
    std::set<CString> thumbprints;
    while (stream) {
        const CsCertContext certificate =
            openssl::AdoptCertificate(PEM_read_bio_X509(stream.get(), nullptr, nullptr, nullptr));
        // The end of the bundle also shows as a null certificate, and leaves an error in OpenSSL's
        // queue that is cleared below.
        if (!certificate)
            break;
        if (const CString thumbprint = GetCertThumbprint(certificate); !thumbprint.IsEmpty())
            thumbprints.insert(thumbprint);
    }
    ERR_clear_error();
    return thumbprints;
}

constexpr std::pair<std::string_view, const char*> kSignatureNames[] = {
    {"1.2.840.113549.1.1.4", "RsaMD5"},     {"1.2.840.113549.2.5", "RsaMD5"},
    {"1.2.840.113549.1.1.5", "RsaSHA1"},    {"1.2.840.113549.1.1.11", "RsaSHA256"},
    {"1.2.840.113549.1.1.12", "RsaSHA384"}, {"1.2.840.113549.1.1.13", "RsaSHA512"},
};

CString SignatureName(const CString& oid) {
    for (const auto& [known, name] : kSignatureNames) {
        if (known == oid.View())
            return name;
    }
    return {};
}

/// From the DER bytes, because OpenSSL's integer drops a leading zero.
CString SerialText(const ASN1_INTEGER* serial) {
    std::string der(std::max(i2d_ASN1_INTEGER(serial, nullptr), 0), '\0');
    unsigned char* cursor = openssl::Buffer(der);
    i2d_ASN1_INTEGER(serial, &cursor);
    const auto element = CsDerElement::At(der);
    std::string_view bytes = element ? element->GetContent() : "";
    while (bytes.starts_with("\xFF\xFF"))
        bytes.remove_prefix(1);
    // Zeros are cut only at the end: content 00 85 20 00 becomes 00 85 20, keeping the zero that
    // DER puts before a high first byte.
    while (bytes.ends_with('\0'))
        bytes.remove_suffix(1);
    return FormatBytesAsHex(bytes, false, " ");
}

COleDateTime LocalTime(const ASN1_TIME* time) {
    constexpr std::int64_t kSecondsFrom1601To1970 = 11'644'473'600;
    constexpr std::int64_t kTicksPerSecond = 10'000'000;
    std::tm utc{};
    if (!ASN1_TIME_to_tm(time, &utc))
        return MakeInvalidDate();
    // The start of 1970 gives 11,644,473,600 seconds, each worth 10,000,000 ticks. A time before
    // 1601 comes out negative and becomes an invalid date.
    const std::int64_t seconds = timegm(&utc) + kSecondsFrom1601To1970;
    return seconds < 0 ? MakeInvalidDate() : FileTimeToLocalDateTime(seconds * kTicksPerSecond);
}

// The archive reads or writes through references, so the locals carry the values both ways. The
// status is set after the date is rebuilt from its days, because building it anew would otherwise
// lose the stored status.
void ExchangeDate(CArchive& archive, COleDateTime& date) {
    ValueStatus status = date.GetStatus();
    double days = date.GetDays();
    archive.ExchangeLong(status);
    archive.ExchangeDouble(days);
    date = COleDateTime(days);
    date.SetStatus(status);
}

} // namespace

CsCertInfo::CsCertInfo() : validFrom(MakeInvalidDate()), validToIncl(MakeInvalidDate()) {}

CsCertInfo::CsCertInfo(const CsCertContext& certificate, enCertStore source) : CsCertInfo() {
    LoadFromContext(certificate);
    if (loaded)
        store = source;
}

CsCertInfo CsCertInfo::FromBase64(const CString& text) {
    return CsCertInfo(CertContextFromBase64(text));
}

void CsCertInfo::LoadFromContext(const CsCertContext& certificate) {
    if (!certificate)
        return;
    using namespace openssl;
    const CsOpenSslScope scope;
    const X509* x509 = certificate->x509.get();

    const X509_NAME* subject = X509_get_subject_name(x509);
    certificateName = DisplayName(subject);
    ownerOrganization = NameAttribute(subject, NID_organizationName);
    description = NameAttribute(subject, NID_description);
    issuedFor = X500Text(subject);
    issuerName = DisplayName(X509_get_issuer_name(x509));
    issuer = X500Text(X509_get_issuer_name(x509));
    serialNo = SerialText(X509_get0_serialNumber(x509));
    thumbprint = GetCertThumbprint(certificate);
    validFrom = LocalTime(X509_get0_notBefore(x509));
    validToIncl = LocalTime(X509_get0_notAfter(x509));

    const X509_ALGOR* algorithm = nullptr;
    X509_get0_signature(nullptr, &algorithm, x509);
    signatureAlgorithm = AlgorithmOid(algorithm);
    const EVP_PKEY* publicKey = X509_get0_pubkey(x509);
    publicKeyLength = publicKey ? EVP_PKEY_get_bits(publicKey) : 0;
    // X.509 counts versions from zero, so a stored 2 means version 3.
    certificateVersion = static_cast<int>(X509_get_version(x509) & 0xFF) + 1;
    // Only the presence of the key file counts here; CanExportPrivateKey is what tries to use it.
    hasPrivateKey = FileExists(certificate->keyPath);
    loaded = true;
}

// The lookup takes certificateName as a part of the subject text, and its result replaces the
// whole record. When nothing matches, the old values are gone and the record is an empty one.
bool CsCertInfo::Refresh() {
    *this = FindCertBySubject(certificateName, issuerName, serialNo, store);
    return loaded;
}

CsCertContext CsCertInfo::GetCertContext() const {
    for (const CsCertContext& certificate : OpenCertStore(store)) {
        if (IsSameCert(CsCertInfo(certificate)))
            return certificate;
    }
    return {};
}

// Store and thumbprint take no part. Two records that are not loaded never match, not even each
// other.
bool CsCertInfo::IsSameCert(const CsCertInfo& other) const {
    return loaded && other.loaded && certificateName == other.certificateName &&
           issuerName == other.issuerName && serialNo == other.serialNo;
}

// Both ends belong to the valid span, and a date that could not be read sets no limit on its side.
bool CsCertInfo::IsValidNow() const {
    const COleDateTime now = GetNow();
    const bool expired = validToIncl.IsValid() && now > validToIncl;
    const bool early = validFrom.IsValid() && now < validFrom;
    return loaded && !expired && !early;
}

bool CsCertInfo::IsTrustedThumbprint() const {
    // Read at the first call and kept for the whole process, so a bundle changed later is not
    // noticed.
    static const std::set<CString> system = ReadSystemThumbprints();
    return std::ranges::count(TrustedThumbprintList, thumbprint.View()) > 0 || system.contains(thumbprint);
}

bool CsCertInfo::CanExportPrivateKey() const {
    // The export is carried out and its result dropped; the flag comes first to spare the attempt
    // where there is no key file.
    return hasPrivateKey && ExportCertInfoKeyBlob(*this, KeyBlobKind::Private);
}

CString CsCertInfo::Describe(const CsCertInfoLabels& labels) const {
    if (!loaded)
        return {};
    return FormatText(
        "%s: %s\r\n%s: %s\r\n%s: %s\r\n%s: %s - %s\r\n%s: %s\r\n%s: %s\r\n%s: %s\r\n%s: %d\r\n%s: %d\r\n%s: %s",
        labels.certificateName, certificateName, labels.organization, ownerOrganization, labels.subject,
        issuedFor, labels.valid, FormatDateTime(validFrom, labels.datePattern),
        FormatDateTime(validToIncl, labels.datePattern), labels.issuerName, issuerName, labels.issuerDetail,
        issuer, labels.signatureAlgorithm, SignatureName(signatureAlgorithm), labels.version,
        certificateVersion, labels.publicKeyLength, publicKeyLength, labels.serialNo, serialNo);
}

void CsCertInfo::Archive(CsArchive& archive) {
    archive.SerializeString(description, "sDescription");
    archive.SerializeString(thumbprint, "sCryptHash");
    archive.SerializeString(ownerOrganization, "sOwnerOrganizationName");
    archive.SerializeInt(certificateVersion, "iCertificateVersion");
    archive.SerializeLong(publicKeyLength, "lPublicKeyLength");
    archive.SerializeString(signatureAlgorithm, "sSignatureAlgorithmIdentifier");
    archive.SerializeString(issuerName, "sIssuerName");
    archive.SerializeString(serialNo, "sSerialNo");
    archive.SerializeString(issuedFor, "sIssuedFor");
    archive.SerializeString(issuer, "sIssuer");
    archive.SerializeDate(validFrom, "dtValidFrom");
    archive.SerializeDate(validToIncl, "dtValidToIncl");
    archive.SerializeString(certificateName, "sCertificateName");
    ArchiveStore(archive);
    archive.SerializeInt(loaded, "bLoaded");
}

void CsCertInfo::ArchiveStore(CsArchive& archive) {
    int number = static_cast<int>(store);
    archive.SerializeInt(number, "Store");
    // A number outside 1 to 11 has no store name, so OpenCertStore gives an empty list for it.
    store = enCertStore{number};
}

// Writing uses the newest version; reading takes the number it finds and skips the newer fields,
// which keep their earlier values. With version 3, reading starts at ownerOrganization, as
// description (5) and thumbprint (4) are left out. A new field belongs in front with a new version
// number, or older records can no longer be read.
void CsCertInfo::Serialize(CArchive& archive) {
    int version = kWithDescription;
    archive.ExchangeWord(version);
    if (version < kFirst || version > kWithDescription)
        archive.Fail();

    if (version >= kWithDescription)
        archive.ExchangeString(description);
    if (version >= kWithThumbprint)
        archive.ExchangeString(thumbprint);
    if (version >= kWithOrganization)
        archive.ExchangeString(ownerOrganization);
    if (version >= kWithKey) {
        archive.ExchangeLong(certificateVersion);
        archive.ExchangeLong(publicKeyLength);
        archive.ExchangeString(signatureAlgorithm);
    }
    for (CString* text : {&issuerName, &serialNo, &issuedFor, &issuer})
        archive.ExchangeString(*text);
    ExchangeDate(archive, validFrom);
    ExchangeDate(archive, validToIncl);
    archive.ExchangeString(certificateName);
    archive.ExchangeLong(store);
    archive.ExchangeLong(loaded);
}

} // namespace kavina
