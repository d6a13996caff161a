#pragma once

#include "kavina/crypto/certificate.h"
#include "kavina/crypto/hash.h"

/// The private key of a certificate in a store. A key that is missing, does not match its certificate or
/// needs a pass phrase makes each of these fail; nothing is ever asked.
namespace kavina {

/// A key, or none. Copies share it.
class KAVINA_API CsCertPrivateKey {
public:
    struct Data;

    CsCertPrivateKey() = default;
    explicit CsCertPrivateKey(std::shared_ptr<const Data> data) : m_data(std::move(data)) {}

    bool HasHandle() const { return m_data != nullptr; }
    void Release() { m_data.reset(); }
    const Data* operator->() const { return m_data.get(); }

private:
    std::shared_ptr<const Data> m_data;
};

KAVINA_API CsCertPrivateKey AcquireCertPrivateKey(const CsCertContext& certificate);
KAVINA_API CsCertPrivateKey AcquireCertInfoPrivateKey(const CsCertInfo& record);

enum class KeyBlobKind {
    /// RSA only: six little-endian 32-bit words ("RSA2", the bit length, and the byte lengths of exponent,
    /// modulus and both primes), then those numbers big-endian.
    Private = 1,
    Public = 2,      ///< The same with "RSA1" and no primes.
    CapiPrivate = 3, ///< OpenSSL's "MSBLOB" form, for RSA and DSA.
    CapiPublic = 4,
};

KAVINA_API std::optional<std::string> ExportCertKeyBlob(const CsCertContext& certificate, KeyBlobKind kind);
KAVINA_API std::optional<std::string> ExportCertInfoKeyBlob(const CsCertInfo& record, KeyBlobKind kind);

/// A bare signature of the bytes' digest; PKCS #1 version 1.5 for an RSA key.
KAVINA_API std::optional<std::string> SignDataWithCert(HashIndex hash, const CsCertContext& certificate,
                                                       std::string_view bytes);
KAVINA_API std::optional<std::string> SignDataWithCertInfo(HashIndex hash, const CsCertInfo& record,
                                                           std::string_view bytes);

} // namespace kavina
