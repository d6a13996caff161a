/*
 * Checks certificate records, chains and private keys against the openssl program, which serves as
 * the independent reference. Certificates and keys are plain files in store folders, so the tests
 * change the outcome by adding, overwriting or deleting files between calls. Later steps of a test
 * often depend on what an earlier one left on disk, and their order matters.
 */
#include "crypto/support/certificates.h"
#include "kavina/crypto/cert_store.h"
#include "kavina/crypto/codecs.h"
#include "kavina/crypto/private_key.h"
#include "kavina/prompts.h"
#include "platform/storage/archive.h"
#include "support/files.h"
#include "support/program.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using enum enCertStore;
using test::MakeCertificate;
using test::OutputOf;
using testing::ElementsAre;

/// The value of the one line "name=value" that `openssl x509` prints for an option.
CString Field(const test::CertificateFiles& files, const char* option) {
    const CString line =
        CString::FromUtf8(OutputOf({"openssl", "x509", "-in", files.certificate, "-noout", "-dateopt",
                                    "iso_8601", "-nameopt", "utf8,sep_comma_plus_space", option}));
    // Cuts at the first equals sign, so "subject=C=CZ" gives "C=CZ" and later signs stay in the
    // value.
    return line.Mid(line.Find('=') + 1).Trimmed();
}

TEST(Certificate, RecordAgreesWithOpensslAndIsFoundAgainAfterStoring) {
    // Openssl prints its dates in UTC. The zone is fixed so that the record's times agree with
    // them on any machine.
    const test::ScopedVariable utc("TZ", "UTC");
    const auto authority = MakeCertificate(Root, "ca", "/C=CZ/O=Autorita");
    const auto files = MakeCertificate(My, "user", "/C=CZ/O=Účetní s.r.o./description=Mzdy/CN=Jiří Šťastný",
                                       {.issuer = &authority, .serial = "0xA1B200"});
    // A stray file in the store folder must be passed over, as the count of one shows.
    test::WriteBytes(GetCertStoreFolder(My).Bytes() + "/a-note.txt", "no certificate");

    ASSERT_EQ(EnumCertificateStore(My).size(), 1U);
    // The search takes part of a name and ignores case, accented letters included.
    CsCertInfo record = FindCertBySubject(u8"ŠŤASTNÝ", "autorita", My);
    EXPECT_EQ(record.certificateName, CString(u8"Jiří Šťastný"));
    EXPECT_EQ(record.description, "Mzdy");
    EXPECT_EQ(record.issuedFor, Field(files, "-subject"));
    EXPECT_EQ(record.issuer, Field(files, "-issuer"));
    EXPECT_EQ(record.validFrom.Format("%Y-%m-%d %H:%M:%SZ"), Field(files, "-startdate"));
    EXPECT_EQ(record.validToIncl.Format("%Y-%m-%d %H:%M:%SZ"), Field(files, "-enddate"));
    // Openssl prints upper-case pairs with colons between them, whereas the record keeps bare
    // lower-case digits.
    CString fingerprint = Field(files, "-fingerprint").Lower();
    fingerprint.Remove(':');
    EXPECT_EQ(record.thumbprint, fingerprint);
    // The serial 0xA1B200 starts with a high bit, so DER puts a zero byte in front: 00 a1 b2 00.
    // The text shows the first three of these bytes.
    EXPECT_THAT(record.Describe().ToUtf8(),
                testing::AllOf(
                    testing::StartsWith("Certificate Name: Jiří Šťastný\r\nOrganization: Účetní s.r.o.\r\n"),
                    testing::EndsWith("Signature Algorithm: RsaSHA256\r\nCertificate version: 3\r\n"
                                      "Public Key Length: 2048\r\nSerial No: 00 a1 b2")));
    EXPECT_TRUE(record.IsValidNow() && record.CanExportPrivateKey());

    // Two forms of the record go into one archive, the binary one first. They have to be read back
    // in the same order.
    CArchive out = CArchive::ForStoring();
    record.Serialize(out);
    CsArchive(&out).SerializeObject(record, "Cert", ".");
    CArchive in = CArchive::ForLoading(out.GetBytes());
    CsCertInfo binary;
    CsCertInfo named;
    binary.Serialize(in);
    CsArchive(&in).SerializeObject(named, "Cert", ".");
    // The references keep the loop on the two loaded records themselves; a plain braced list would
    // hold constant copies, which Refresh could not change.
    for (CsCertInfo& copy : {std::ref(binary), std::ref(named)}) {
        EXPECT_EQ(copy.Describe(), record.Describe());
        EXPECT_EQ(GetCertThumbprint(copy.GetCertContext()), fingerprint);
        // Whether there is a private key is not taken from the archive. Refresh finds it out again
        // from the store.
        EXPECT_FALSE(copy.hasPrivateKey);
        EXPECT_TRUE(copy.Refresh() && copy.hasPrivateKey);
    }

    // A search without a match gives a record whose store is None.
    EXPECT_EQ(FindCertBySubject(u8"Jiří", "", "01", My).GetStore(), None);
    EXPECT_EQ(FindCertBySubjectInAnyStore("O=Autorita", "").GetStore(), Root);
    std::filesystem::remove(files.certificate);
    // Refresh needs the file, even though the record in memory is complete.
    EXPECT_FALSE(record.Refresh());
}

TEST(Certificate, OlderRecordsLoadAndUnknownOnesAreErrors) {
    const std::string dates = test::FromHex("00000000 0000000000000040 01000000 0000000000000000");
    const std::string first =
        test::FromHex("0100 0149 0153 00 00") + dates + test::FromHex("014E 04000000 01000000");
    CsCertInfo record;
    // The old form brings no thumbprint. It is filled in beforehand, and loading leaves it as it
    // is.
    record.thumbprint = "b1bc968bd4f49d622aa89a81f2150152a41d829c";
    CArchive in = CArchive::ForLoading(first);
    record.Serialize(in);
    EXPECT_EQ(record.certificateName + record.issuerName + record.serialNo, "NIS");
    EXPECT_EQ(record.validFrom, COleDateTime(1900, 1, 1));
    EXPECT_TRUE(record.store == CA && record.IsValidNow() && record.IsTrustedThumbprint());
    record.thumbprint = record.thumbprint.Upper();
    // Thumbprints are compared with regard to case, and the lower-case form is the one that
    // counts.
    EXPECT_FALSE(record.IsTrustedThumbprint());

    // Just the first byte differs from the record that loaded above, 6 instead of 1, and that
    // alone must raise the exception.
    const std::string unknown = '\x06' + first.substr(1);
    CArchive newer = CArchive::ForLoading(unknown);
    EXPECT_THROW(record.Serialize(newer), CArchiveException);
}

TEST(Certificate, TrustsTheThumbprintsOfTheSystemsAuthorities) {
    const std::string bundle = "/etc/ssl/certs/ca-certificates.crt";
    // Openssl reads the first certificate of a bundle and ignores the rest.
    const std::string first = OutputOf({"openssl", "x509", "-in", bundle, "-noout", "-fingerprint", "-sha1"});
    CsCertInfo record;
    record.thumbprint = CString(first.substr(first.find('=') + 1)).Trimmed().Lower();
    record.thumbprint.Remove(':');
    // A SHA-1 fingerprint has 20 bytes, hence 40 digits. The check stops the test early if openssl
    // gave nothing usable.
    ASSERT_EQ(record.thumbprint.GetLength(), 40);
    EXPECT_TRUE(record.IsTrustedThumbprint());
    record.thumbprint = record.thumbprint.Upper();
    EXPECT_FALSE(record.IsTrustedThumbprint());

    const auto own = MakeCertificate(Root, "own", "/C=CZ/CN=Vlastni autorita");
    // Lying in the Root store is not enough for this check, which goes by the thumbprint.
    EXPECT_FALSE(EnumCertificateStore(Root).at(0).IsTrustedThumbprint());
}

TEST(Certificate, StoresAreTheDocumentedFolders) {
    EXPECT_EQ(GetCertStoreFolder(My).Bytes(),
              std::string(std::getenv("HOME")) + "/.local/share/kavina-report/certificates/MY");
    // A number that names no store gives an empty path.
    EXPECT_EQ(GetCertStoreFolder(enCertStore{12}), "");
}

TEST(Certificate, ReadsDerFilesAndRefusesCutOnes) {
    const auto files = MakeCertificate(UserDS, "a", "/OU=Sklad/O=Firma");
    const std::string der = OutputOf({"openssl", "x509", "-in", files.certificate, "-outform", "DER"});
    test::WriteBytes(files.certificate, der);

    const std::vector<CsCertInfo> all = EnumAllCertificateStores();
    // One certificate was made, yet two records come back, the second under ActiveDirectory. A
    // list across the stores may therefore repeat a certificate.
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[1].store, ActiveDirectory);
    // Without a common name in the subject, the organizational unit is used before the
    // organization.
    EXPECT_EQ(CsCertInfo::FromBase64(Base64Encode(der, 64)).certificateName, "Sklad");
    // Takes prefixes of 0, 37, 74 bytes and so on. None may load, the empty one included.
    for (std::size_t size = 0; size < der.size(); size += 37)
        EXPECT_FALSE(CsCertInfo::FromBase64(Base64Encode(der.substr(0, size))).IsLoaded());
}

TEST(CertificateChain, IsTrustedOnlyWhenWholeValidAndAllowed) {
    const auto root = MakeCertificate(Root, "root", "/CN=Root");
    const auto middle = MakeCertificate(CA, "middle", "/CN=Middle", {.issuer = &root});
    MakeCertificate(My, "good", "/CN=Good", {.issuer = &middle});
    // A negative number of days makes a certificate that has already expired.
    MakeCertificate(My, "old", "/CN=Old", {.issuer = &middle, .serial = "2", .days = -1});
    // Held in memory for the whole test, so the different results below come from changes in the
    // stores alone.
    const CsCertContext good = FindCertBySubject("Good", My).GetCertContext();

    std::vector<CString> names;
    EXPECT_TRUE(CertChainToNames(good, names));
    // Names run from the certificate itself up to its root.
    EXPECT_THAT(names, ElementsAre("Good", "Middle", "Root"));

    EXPECT_FALSE(FindCertBySubject("Old", My).IsValidNow());
    EXPECT_FALSE(CertChainToNames(FindCertBySubject("Old", My).GetCertContext(), names));

    const std::string banned = GetCertStoreFolder(Disallowed).Bytes() + "/middle.pem";
    // Banning the issuer in the middle spoils the chain of a certificate that is not banned
    // itself.
    test::WriteBytes(banned, test::ReadBytes(middle.certificate));
    EXPECT_FALSE(CertChainToNames(good, names));
    // The ban is lifted first, so that the next failure can be blamed on the missing root.
    std::filesystem::remove(banned);

    std::filesystem::remove(root.certificate);
    EXPECT_FALSE(CertChainToNames(good, names));
    // An incomplete chain still reports the names found up to the gap.
    EXPECT_THAT(names, ElementsAre("Good", "Middle"));
    EXPECT_FALSE(CertChainFromBase64ToNames("junk", names));
    // Unreadable input clears the names left by the previous call.
    EXPECT_TRUE(names.empty());
}

TEST(PrivateKey, SignsAndExportsAsOpensslDoes) {
    const auto files = MakeCertificate(My, "user", "/CN=User");
    const CsCertInfo record = FindCertBySubject("User", My);
    // RSA signatures with PKCS #1 v1.5 padding hold nothing random, so both programs must give
    // identical bytes.
    EXPECT_EQ(SignDataWithCertInfo(HashIndex::Sha384, record, "data"),
              OutputOf({"openssl", "dgst", "-sha384", "-sign", files.key}, {.input = "data"}));
    EXPECT_FALSE(SignDataWithCertInfo(HashIndex{2}, record, "data"));

    // Takes a plain number, so that a kind without a name, such as 5, can be tried as well.
    const auto blob = [&](int kind) { return ExportCertInfoKeyBlob(record, KeyBlobKind{kind}); };
    const std::string modulus = OutputOf({"openssl", "rsa", "-in", files.key, "-noout", "-modulus"});
    EXPECT_EQ(
        OutputOf({"openssl", "rsa", "-inform", "MSBLOB", "-noout", "-modulus"}, {.input = blob(3).value()}),
        modulus);
    EXPECT_EQ(OutputOf({"openssl", "rsa", "-inform", "MSBLOB", "-pubin", "-noout", "-modulus"},
                       {.input = blob(4).value()}),
              modulus);
    // The cut keeps the equals sign, which FromHex has to pass over as it does blanks. The
    // exponent 010001 goes in front of the modulus, as in the blob.
    const std::string numbers = test::FromHex("010001" + modulus.substr(modulus.find('=')));
    // The sizes are little-endian: 00080000 is 0x800, a key of 2048 bits, followed by 3 bytes of
    // exponent and 256 of modulus.
    EXPECT_EQ(blob(2), "RSA1" + test::FromHex("00080000 03000000 00010000 00000000 00000000") + numbers);
    // Only the start is compared, because the primes follow the modulus in the private blob.
    EXPECT_THAT(blob(1).value(),
                testing::StartsWith("RSA2" + test::FromHex("00080000 03000000 00010000 80000000 80000000") +
                                    numbers));
    EXPECT_FALSE(blob(5));
}

TEST(PrivateKey, ForeignOrLockedKeyIsNoKey) {
    const auto files = MakeCertificate(My, "user", "/CN=User");
    const auto other = MakeCertificate(Trust, "other", "/CN=Other");
    const CsCertInfo record = FindCertBySubject("User", My);
    // Proves that the key works at first, so the failures below come from the changed key file.
    ASSERT_TRUE(AcquireCertInfoPrivateKey(record).HasHandle());

    test::WriteBytes(files.key,
                     OutputOf({"openssl", "pkey", "-in", files.key, "-aes128", "-passout", "pass:heslo"}));
    EXPECT_FALSE(AcquireCertInfoPrivateKey(record).HasHandle());
    // A readable key that belongs to another certificate must be refused too.
    test::WriteBytes(files.key, test::ReadBytes(other.key));
    EXPECT_FALSE(SignDataWithCertInfo(HashIndex::Sha256, record, "data"));
}

TEST(PrivateKey, AKeyWithAPassPhraseSignsOnceThePromptsGiveIt) {
    // Stands in for the user: it notes whose key was asked about and gives the prepared answer,
    // where no value means that none was given.
    struct PassPhrases : IPrompts {
        std::optional<CString> answer;
        std::vector<CString> subjects;
        std::optional<CString> AskPassPhrase(const CString& subject) override {
            subjects.push_back(subject);
            return answer;
        }
    } prompts;
    const CsScopedPrompts installed(prompts);
    const auto files = MakeCertificate(My, "user", "/CN=User");
    const CsCertInfo record = FindCertBySubject("User", My);
    // Taken while the key is still unlocked. The signature does not depend on how the file is
    // protected, so it stays the reference for both forms.
    const std::string signature =
        OutputOf({"openssl", "dgst", "-sha256", "-sign", files.key}, {.input = "data"});
    ASSERT_TRUE(AcquireCertInfoPrivateKey(record).HasHandle());
    EXPECT_TRUE(prompts.subjects.empty());

    // PKCS #8, and the older form with its cipher in the PEM headers.
    for (const std::vector<std::string>& form :
         std::vector<std::vector<std::string>>{{"-aes256"}, {"-traditional", "-des3"}}) {
        SCOPED_TRACE(form.front());
        // In the second round the file is already encrypted from the first, so openssl needs the
        // pass phrase to read it.
        std::vector<std::string> command{"openssl", "pkey", "-in", files.key, "-passin", "pass:heslo"};
        command.insert(command.end(), form.begin(), form.end());
        command.insert(command.end(), {"-passout", "pass:heslo"});
        test::WriteBytes(files.key, OutputOf(command));
        // Both forms contain this word. Without it, the signing below could succeed without a
        // question.
        ASSERT_THAT(test::ReadBytes(files.key), testing::HasSubstr("ENCRYPTED"));
        prompts.subjects.clear();
        prompts.answer.reset();
        EXPECT_FALSE(SignDataWithCertInfo(HashIndex::Sha256, record, "data"));
        prompts.answer = "spatne";
        EXPECT_FALSE(SignDataWithCertInfo(HashIndex::Sha256, record, "data"));
        prompts.answer = "heslo";
        EXPECT_EQ(SignDataWithCertInfo(HashIndex::Sha256, record, "data"), signature);
        // One question for each of the three attempts: an answer is not remembered, whether right
        // or wrong.
        EXPECT_THAT(prompts.subjects, ElementsAre("CN=User", "CN=User", "CN=User"));
        EXPECT_FALSE(ExportCertInfoKeyBlob(record, KeyBlobKind::Private));
        EXPECT_FALSE(record.CanExportPrivateKey());
        // Neither the export nor the check before it may ask for the pass phrase.
        EXPECT_EQ(prompts.subjects.size(), 3);
    }
}

} // namespace
} // namespace kavina
