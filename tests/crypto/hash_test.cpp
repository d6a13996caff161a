/*
 * Takes one digest by several routes and expects the same answer from each: in one call, from a
 * file, and in a set fed piece by piece. The `openssl` program supplies the expected text, so it
 * has to be installed. A second test fixes how an unknown algorithm, a missing file and an empty
 * set or context behave.
 */
#include "kavina/crypto/hash.h"
#include "support/files.h"
#include "support/program.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

TEST(Hash, EveryRouteAgreesWithOpenssl) {
    const test::TempFolder folder;
    const std::string bytes = std::string(8192, 'x').append("end");
    test::WriteBytes(folder / "data", bytes);

    const std::vector indexes = {HashIndex::Md5, HashIndex::Sha1, HashIndex::Sha256, HashIndex::Sha384,
                                 HashIndex::Sha512};
    CsHashSet set;
    for (const HashIndex index : indexes)
        ASSERT_TRUE(set.Add(index));
    // This is the OID of RSA signatures with SHA-256, which is in the set already. Adding it
    // succeeds but must not create a sixth result.
    ASSERT_TRUE(set.AddByOid("1.2.840.113549.1.1.11"));
    ASSERT_TRUE(set.UpdateAll(bytes.substr(0, 10)) && set.UpdateAll(bytes.substr(10)) && set.FinishAll());
    EXPECT_EQ(set.GetAllResults().size(), indexes.size());

    for (const HashIndex index : indexes) {
        const CString line = test::OutputOf(
            {"openssl", "dgst", "-r", "-" + GetHashAlgorithmName(index)->Bytes(), folder / "data"});
        // With `-r` the output is the digest, a space and the file name, so the text before the
        // first space is the digest.
        const CString expected = line.Left(line.Find(' '));
        EXPECT_EQ(HashToText(index, bytes, HashTextFormat::LowerHex), expected);
        EXPECT_EQ(HashFileToText(index, folder / "data", HashTextFormat::UpperHex), expected.Upper());
        EXPECT_EQ(set.GetResult(index)->ToHex(false), expected);
        EXPECT_EQ(XmlDsigUriToHashIndex(HashIndexToXmlDsigUri(index)), index);
    }
    EXPECT_EQ(HashToText(HashIndex::Md5, "", HashTextFormat::Base64), "1B2M2Y8AsgTpgAmY7PhCfg==");
}

TEST(Hash, UnknownIndexAndUnreadableFileFail) {
    const test::TempFolder folder;
    EXPECT_EQ(HashToText(HashIndex{2}, "a", HashTextFormat::LowerHex), "");
    EXPECT_FALSE(HashFile(HashIndex::Md5, folder / "missing"));
    EXPECT_FALSE(HashFile(HashIndex::Md5, folder / "."));
    EXPECT_EQ(HashIndexToCapiAlgId(HashIndex{6}), 0x800CU);

    CsHashSet set;
    EXPECT_FALSE(set.AddByOid("1.2.3"));
    // A set left empty by the refused OID still finishes well, whereas a context that never opened
    // does not.
    EXPECT_TRUE(set.FinishAll());

    CsHashContext context;
    EXPECT_FALSE(context.OpenByOid("1.2.3"));
    EXPECT_FALSE(context.Finish());
}

} // namespace
} // namespace kavina
