/*
 * Compares the library's symmetric encryption with the openssl program in both directions, and
 * checks what bad keys, modes and numbers give. Two families of functions are covered: one takes
 * its key from a hash of the password, the other derives key and IV as openssl's own enc command
 * does or is handed them directly. They report failure differently, some by a missing value and
 * some by an empty string.
 */
#include "kavina/crypto/codecs.h"
#include "kavina/crypto/pass_phrase.h"
#include "kavina/crypto/symmetric.h"
#include "support/files.h"
#include "support/program.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace kavina {
namespace {

// In UTF-8 this is 109 bytes, a multiple of neither 8 nor 16, so block ciphers have to pad it. Its
// Base64 text is also longer than one line of 64 characters.
const CString kText = CString(u8"Příliš žluťoučký kůň ") + CString('x', 79);

TEST(SymmetricKey, AgreesWithOpenssl) {
    const struct {
        HashIndex hash;
        CipherIndex cipher;
        const char* option;
        // Key and IV sizes are in bytes. They shape the hexadecimal arguments for openssl below.
        int keySize;
        int ivSize;
    } cases[] = {
        {HashIndex::Sha1, CipherIndex::Aes, "-aes-128-cbc", 16, 16},
        {HashIndex::Sha384, CipherIndex::Aes, "-aes-256-cbc", 32, 16},
        {HashIndex::Sha1, CipherIndex::Des, "-des-cbc", 8, 8},
        {HashIndex::Sha256, CipherIndex::DesX, "-desx-cbc", 24, 8},
        {HashIndex::Md5, CipherIndex::Rc2, "-rc2-cbc", 16, 8},
        {HashIndex::Sha1, CipherIndex::Rc2With40Bits, "-rc2-40-cbc", 5, 8},
        {HashIndex::Md5, CipherIndex::Rc4, "-rc4", 16, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.option);
        // The key is the start of the password's hash. For AES with SHA-1, that is 16 of the 20
        // bytes, or 32 digits.
        const CString key = HashToText(row.hash, "heslo", HashTextFormat::LowerHex).Left(2 * row.keySize);
        // OpenSSL 3 keeps DES, RC2 and RC4 in its legacy provider. Once a provider is named, the
        // default one is no longer loaded by itself, so both are listed.
        const CString expected = Base64Encode(
            test::OutputOf({"openssl", "enc", row.option, "-provider", "legacy", "-provider", "default", "-K",
                            key.Bytes(), "-iv", std::string(2 * row.ivSize, '0')},
                           {.input = kText.Bytes()}));
        EXPECT_EQ(EncryptStringToText(kText, "heslo", row.hash, row.cipher), expected);
        EXPECT_EQ(DecryptTextToString(expected, "heslo", row.hash, row.cipher), kText);
    }
}

TEST(SymmetricKey, FailuresAreToldFromAnEmptyText) {
    const auto encrypt = [](std::string_view bytes, HashIndex hash, CipherIndex cipher) {
        return EncryptBytes(bytes, "heslo", hash, cipher);
    };
    // Padding turns even an empty text into one whole block, so there is something to decrypt.
    const std::string empty = *encrypt("", HashIndex::Sha1, CipherIndex::Des);
    EXPECT_EQ(DecryptBytes(empty, "heslo", HashIndex::Sha1, CipherIndex::Des), "");
    // A wrong password gives no value, which a caller can tell from the empty text above.
    EXPECT_FALSE(DecryptBytes(empty, "jine", HashIndex::Sha1, CipherIndex::Des));
    EXPECT_FALSE(encrypt("a", HashIndex{2}, CipherIndex::Des));
    EXPECT_FALSE(encrypt("a", HashIndex::Sha1, CipherIndex{7}));
    // DESX needs 24 bytes of key, but SHA-1 supplies only 20.
    EXPECT_FALSE(encrypt("a", HashIndex::Sha1, CipherIndex::DesX));
    EXPECT_NE(encrypt("a", HashIndex::Sha1, CipherIndex::Rc2With40BitsPadded).value(),
              encrypt("a", HashIndex::Sha1, CipherIndex::Rc2With40Bits).value());
}

TEST(SymmetricKey, LeavesTheHostsOpenSslContextAlone) {
    // Must come first, so that the library has already used a legacy cipher when the host's
    // context is examined.
    ASSERT_TRUE(EncryptBytes("a", "heslo", HashIndex::Sha1, CipherIndex::Des));
    // A null context means the default one, which the host shares. Finding DES there would mean
    // that the legacy provider had been loaded into it.
    EXPECT_EQ(EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr), nullptr);
}

TEST(PassPhrase, AgreesWithOpensslInBothDirections) {
    int index = 0;
    for (const char* option : {"-aes-128-cbc", "-aes-256-cbc", "-aes-192-cbc", "-aes-256-cfb"}) {
        SCOPED_TRACE(option);
        // The options stand in the order of the EvpCipher values, 0 to 3. A new one has to go in
        // its numeric place.
        const EvpCipher cipher{index++};
        CString expected =
            test::OutputOf({"openssl", "enc", option, "-a", "-nosalt", "-md", "sha256", "-k", "heslo"},
                           {.input = kText.Bytes()});
        EXPECT_EQ(EvpDecryptString(expected, "heslo", cipher), kText);
        // Openssl ends lines with a bare line feed, the library with CR LF and nothing after the
        // last line. Decryption above accepts the bare form.
        expected.Replace("\n", "\r\n");
        EXPECT_EQ(EvpEncryptString(kText, "heslo", cipher), expected.TrimmedRight());
    }
    EXPECT_EQ(EvpEncryptString("", "heslo", EvpCipher::Aes256Cbc), "");
    EXPECT_EQ(EvpEncryptString(kText, "heslo", EvpCipher{4}), "");
    // In this family, a wrong pass phrase gives the same empty string as an empty text does.
    EXPECT_EQ(EvpDecryptString(EvpEncryptString(kText, "heslo", EvpCipher::Aes256Cbc), "jine",
                               EvpCipher::Aes256Cbc),
              "");
}

// Test cases 3, 5 (an IV of 8 bytes) and 15 of McGrew and Viega's paper on GCM, their first block.
TEST(PassPhrase, DeciphersPublishedGcmVectors) {
    using test::FromHex;
    // GCM enciphers in counter mode, so the first block of a longer vector can be checked by
    // itself.
    const std::string key = FromHex("feffe9928665731c6d6a8f9467308308");
    const std::string iv = FromHex("cafebabefacedbaddecaf888");
    const CString plain = FromHex("d9313225f88406e5a55909c5aff5269a");
    using enum EvpKeyedCipher;
    EXPECT_EQ(EvpDecryptBytesWithKey(FromHex("42831ec2217774244b7221b784d0d49c"), key, iv, Aes128Gcm), plain);
    EXPECT_EQ(
        EvpDecryptBytesWithKey(FromHex("61353b4c2806934a777ff51fa22a4755"), key, iv.substr(0, 8), Aes128Gcm),
        plain);
    // The 16-byte key written twice makes the 32 bytes that AES-256 needs.
    EXPECT_EQ(EvpDecryptBytesWithKey(FromHex("522dc1f099567d07f47f37a32a84427d"), key + key, iv, Aes256Gcm),
              plain);
}

TEST(PassPhrase, RefusesKeyOrIvOfTheWrongLength) {
    const std::string short16(16, 'k');
    const std::string long32(32, 'k');
    const std::string sealed = EvpEncryptBytes(EvpCipher::Aes256Cfb, "text", long32, short16).value();
    // A number without a name is treated as AES-256 in CFB mode.
    EXPECT_EQ(EvpDecryptBytesWithKey(sealed, long32, short16, EvpKeyedCipher{9}), "text");
    EXPECT_EQ(EvpDecryptBytesWithKey(sealed, short16, short16, EvpKeyedCipher::Aes256Cfb), "");
    EXPECT_EQ(EvpDecryptBytesWithKey(sealed, long32, "iv", EvpKeyedCipher::Aes256Cfb), "");
    EXPECT_EQ(EvpDecryptBytesWithKey(sealed, long32, short16, EvpKeyedCipher::Aes128Gcm), "");
    EXPECT_EQ(EvpDecryptBytesWithKey(sealed, long32, "", EvpKeyedCipher::Aes256Gcm), "");
    // A key that is too long is refused as well, not cut to size.
    EXPECT_FALSE(EvpDecryptBytes(EvpCipher::Aes128Cbc, sealed, long32, short16));
}

} // namespace
} // namespace kavina
