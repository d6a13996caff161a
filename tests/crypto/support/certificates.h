#pragma once

#include "kavina/crypto/certificate.h"

#include <string>

namespace kavina::test {

struct CertificateFiles {
    std::string certificate;
    std::string key;
};

struct CertificateOptions {
    const CertificateFiles* issuer = nullptr; ///< Null: signed by itself.
    std::string serial = "1";
    int days = 30; ///< Negative: expired.
};

/// Has `openssl` put "NAME.pem" and "NAME.key" into a store. The subject is as "/C=CZ/CN=…", in UTF-8.
CertificateFiles MakeCertificate(enCertStore store, const std::string& name, const std::string& subject,
                                 const CertificateOptions& options = {});

} // namespace kavina::test
