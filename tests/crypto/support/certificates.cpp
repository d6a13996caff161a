/*
 * Makes a key and a certificate by running `openssl` twice: `req` writes the key file and prints a
 * request, which `x509` then reads from its input and signs. An issuer must have been made before,
 * as its two files are read here.
 */
#include "crypto/support/certificates.h"

#include "kavina/crypto/cert_store.h"
#include "support/program.h"

namespace kavina::test {

CertificateFiles MakeCertificate(enCertStore store, const std::string& name, const std::string& subject,
                                 const CertificateOptions& options) {
    const std::string folder = GetCertStoreFolder(store).Bytes();
    std::filesystem::create_directories(folder);
    CertificateFiles files{folder + "/" + name + ".pem", folder + "/" + name + ".key"};

    // The key is left unencrypted so that no later signing asks for a pass phrase. The CA
    // extension sits in the request and reaches the certificate through `-copy_extensions copy`;
    // with it, the result can itself be the issuer of another certificate.
    const std::string request =
        OutputOf({"openssl", "req", "-new", "-newkey", "rsa:2048", "-noenc", "-keyout", files.key, "-utf8",
                  "-subj", subject, "-addext", "basicConstraints=CA:TRUE"});
    std::vector<std::string> signing = {"openssl",
                                        "x509",
                                        "-req",
                                        "-copy_extensions",
                                        "copy",
                                        "-out",
                                        files.certificate,
                                        "-set_serial",
                                        options.serial,
                                        "-days",
                                        std::to_string(options.days)};
    if (options.issuer)
        signing.insert(signing.end(), {"-CA", options.issuer->certificate, "-CAkey", options.issuer->key});
    else
        signing.insert(signing.end(), {"-key", files.key});
    OutputOf(signing, {.input = request});
    return files;
}

} // namespace kavina::test
