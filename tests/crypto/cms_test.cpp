/*
 * Passes signed and enveloped CMS messages between the library and the openssl program in both
 * directions, then damages them. The fixture supplies one certificate with its key and a short
 * binary content, and its helpers run openssl with the options common to the tests. Failures are
 * expected as missing values or empty lists.
 */
#include "crypto/support/certificates.h"
#include "kavina/crypto/cert_store.h"
#include "kavina/crypto/cms.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using Words = std::vector<std::string>;

class Cms : public testing::Test {
protected:
    std::string Openssl(Words words, const std::string& input) const {
        // The common options go in front, so a test gives just its operation and what belongs to
        // it. Legacy is loaded because one test uses RC4.
        words.insert(words.begin(), {"openssl", "cms", "-binary", "-inform", "DER", "-outform", "DER",
                                     "-provider", "legacy", "-provider", "default"});
        return test::OutputOf(words, {.input = input});
    }

    std::string SignedByOpenssl(Words options) const {
        // Signs with SHA-512, while the library's own signatures use SHA-256. Unless -nodetach is
        // added, openssl leaves the content out.
        options.insert(options.begin(),
                       {"-sign", "-md", "sha512", "-signer", files.certificate, "-inkey", files.key});
        return Openssl(options, content);
    }

    // The length is given because the text contains a zero byte, at which a plain literal would
    // end. The mixed line ends and the non-ASCII byte would show up any treatment as text.
    const std::string content{"Faktura\n\0\xE8\r\n", 12};
    const test::CertificateFiles files = test::MakeCertificate(enCertStore::My, "user", "/CN=User");
    // Declared after the files, since members are initialized in this order and the search needs
    // the certificate to be there.
    const CsCertInfo record = FindCertBySubject("User", enCertStore::My);
};

TEST_F(Cms, OpensslAcceptsOurSignatures) {
    const test::TempFolder folder;
    test::WriteBytes(folder / "content", content);
    const std::string attached = CmsSignWithCertInfo(record, content, false).value();
    const std::string detached = CmsSignWithCertInfo(record, content, true).value();

    EXPECT_EQ(Openssl({"-verify", "-CAfile", files.certificate}, attached), content);
    // The signature takes up the standard input, so the content has to come from a file.
    EXPECT_EQ(Openssl({"-verify", "-CAfile", files.certificate, "-content", folder / "content"}, detached),
              content);
    EXPECT_THAT(Openssl({"-cmsout", "-print"}, attached), testing::HasSubstr("signingTime"));
    // This is the identifier of SHA-256.
    EXPECT_THAT(GetSignedDataDigestAlgorithms(detached), testing::ElementsAre("2.16.840.1.101.3.4.2.1"));
    EXPECT_FALSE(CmsVerify(detached));
    // Signed empty content gives an empty value, whereas the detached signature above gives none.
    EXPECT_EQ(CmsVerify(CmsSignWithCertInfo(record, "", false).value()), "");
}

TEST_F(Cms, VerifiesOpensslsSignaturesAndNoticesOneChangedByte) {
    const std::string changed = 'f' + content.substr(1);
    const CsHashData digest = *HashBytes(HashIndex::Sha512, content);
    const CsHashData wrongDigest = *HashBytes(HashIndex::Sha512, changed);
    const CsHashData otherAlgorithm = *HashBytes(HashIndex::Md5, changed);

    // Covers signatures with and without signed attributes, each with PKCS #1 v1.5 and PSS
    // padding.
    for (Words options : {Words{}, Words{"-noattr"}, Words{"-keyopt", "rsa_padding_mode:pss"},
                          Words{"-noattr", "-keyopt", "rsa_padding_mode:pss"}}) {
        SCOPED_TRACE(testing::PrintToString(options));
        std::string detached = SignedByOpenssl(options);
        // A digest by an algorithm that the signature does not use is passed over, and the content
        // decides.
        EXPECT_TRUE(CmsVerifySigner(detached, {otherAlgorithm}, content));
        // A matching digest is enough without the content.
        EXPECT_TRUE(CmsVerifySigner(detached, {otherAlgorithm, digest}));
        EXPECT_FALSE(CmsVerifySigner(detached, {}, changed));
        // A wrong digest by the signature's own algorithm fails, even beside the right content.
        EXPECT_FALSE(CmsVerifySigner(detached, {wrongDigest}, content));
        EXPECT_FALSE(CmsVerifySigner(detached));
        // The message ends with the signature value, so this flips one bit of it.
        detached.back() ^= 1;
        EXPECT_FALSE(CmsVerifySigner(detached, {digest}));

        options.emplace_back("-nodetach");
        std::string attached = SignedByOpenssl(options);
        EXPECT_EQ(CmsVerify(attached), content);
        EXPECT_TRUE(CmsVerifySigner(attached));
        // The replacement has the same length, so the structure stays readable and the signature
        // check itself must notice the change.
        attached.replace(attached.find(content), changed.size(), changed);
        EXPECT_FALSE(CmsVerify(attached));
    }
}

TEST_F(Cms, EnvelopesPassBothWaysAndNeedTheKey) {
    // A second certificate in the same store makes decryption pick the right recipient.
    test::MakeCertificate(enCertStore::My, "another", "/CN=Another");
    const std::string ours = CmsEncryptForCertInfo(record, content).value();
    EXPECT_EQ(Openssl({"-decrypt", "-inkey", files.key}, ours), content);
    // This is the identifier of RC4.
    EXPECT_THAT(Openssl({"-cmsout", "-print"}, ours), testing::HasSubstr("1.2.840.113549.3.4"));
    for (const char* cipher : {"-rc4", "-aes256"})
        EXPECT_EQ(CmsDecrypt(Openssl({"-encrypt", cipher, files.certificate}, content)), content) << cipher;

    std::filesystem::remove(files.key);
    EXPECT_FALSE(CmsDecrypt(ours));
    std::filesystem::remove(files.certificate);
    // The record is still in memory, but encryption needs the certificate in its store.
    EXPECT_FALSE(CmsEncryptForCertInfo(record, content));
}

TEST_F(Cms, DamagedMessagesFailCleanly) {
    const std::string message = CmsSignWithCertInfo(record, content, false).value();
    // Tries prefixes of 0, 41, 82 bytes and so on; none may pass for a message.
    for (std::size_t size = 0; size < message.size(); size += 41) {
        const std::string cut = message.substr(0, size);
        EXPECT_FALSE(CmsVerify(cut) || CmsVerifySigner(cut) || CmsDecrypt(cut));
        EXPECT_TRUE(GetSignedDataDigestAlgorithms(cut).empty());
    }
    for (std::size_t position = 0; position < 60; ++position) {
        std::string damaged = message;
        damaged[position] = '\x88';
        EXPECT_LE(GetSignedDataDigestAlgorithms(damaged).size(), 1U);
        // A changed byte may go unnoticed where it carries no meaning. Failure is therefore
        // allowed, and so is the right content, but never a different one.
        EXPECT_EQ(CmsVerify(damaged).value_or(content), content);
    }
    // A signed message is no envelope, and the next line tries the opposite mix-up.
    EXPECT_FALSE(CmsDecrypt(message));
    EXPECT_FALSE(CmsVerify(CmsEncryptForCertInfo(record, content).value()));
}

} // namespace
} // namespace kavina
