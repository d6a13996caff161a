/*
 * Checks the Base64, Base32 and hex codecs against the `basenc` program, which has to be
 * installed, then against fixed answers for odd input. Sample makes the bytes and Basenc the
 * expected text; the encoders must match it, and the Base64 and Base32 ones must also predict its
 * length and decode it back.
 */
#include "kavina/crypto/codecs.h"
#include "support/program.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

// The cast wraps modulo 256, so the bytes run FB, FF, 03, 07. The first two alone encode as
// "+/8=", which brings in both characters that the URL alphabet replaces.
std::string Sample(int size) {
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += static_cast<char>(251 + i * 4);
    return bytes;
}

CString Basenc(const char* encoding, const char* width, const std::string& bytes) {
    return CString(test::OutputOf({"basenc", encoding, "-w", width}, {.input = bytes})).TrimmedRight();
}

TEST(Codecs, AgreeWithBasencForEveryLengthOfTheLastGroup) {
    // 48 bytes fill one line of 64 characters exactly, with no separator after it; 100 bytes give
    // 136 characters and two separators, so 138.
    for (const int size : {1, 2, 3, 4, 5, 48, 100}) {
        SCOPED_TRACE(size);
        const std::string bytes = Sample(size);

        const auto inLines = CsBase64Encoder().SetLineLength(64).SetLineSeparator("\n");
        const auto bareUrl = CsBase64Encoder().SetUrlSafe(true).SetPadding(false);
        EXPECT_EQ(inLines.Encode(bytes), Basenc("--base64", "64", bytes));
        EXPECT_EQ(bareUrl.Encode(bytes), Basenc("--base64url", "0", bytes).TrimmedRight("="));
        for (const CsBase64Encoder& encoder : {inLines, bareUrl}) {
            EXPECT_EQ(encoder.GetEncodedLength(size), encoder.Encode(bytes).Bytes().size());
            EXPECT_EQ(Base64Decode(encoder.Encode(bytes)), bytes);
        }

        for (const auto& [alphabet, option] : {std::pair{Base32Alphabet::Standard, "--base32"},
                                               std::pair{Base32Alphabet::ExtendedHex, "--base32hex"}}) {
            const CString text = Basenc(option, "0", bytes).TrimmedRight("=");
            EXPECT_EQ(Base32Encode(bytes, alphabet), text);
            EXPECT_EQ(Base32EncodedLength(size), text.Bytes().size());
            EXPECT_EQ(Base32Decode(text.Lower(), alphabet), bytes);
        }
        EXPECT_EQ(FormatBytesAsHex(bytes, true), Basenc("--base16", "0", bytes));
    }
}

TEST(Codecs, OddInput) {
    EXPECT_EQ(Base64Decode(".,8"), "\xFB\xFF");
    // The fifth character carries six bits, too few for a byte, and the whole result is empty, not
    // "abc".
    EXPECT_EQ(Base64Decode("YWJjZ"), "");
    EXPECT_EQ(Base64Encode("", 64), "");
    EXPECT_EQ(Base32Encode("f", Base32Alphabet{2}), "");
    EXPECT_EQ(Base32Decode("A?", Base32Alphabet::Standard), std::string(1, '\0'));
    EXPECT_EQ(Base32DecodeText("AA", Base32Alphabet::Standard), "");
    EXPECT_EQ(Base32DecodeText("MY", Base32Alphabet::Standard), "f");
    EXPECT_EQ(FormatBytesAsHex("\x0A\xFF", false, ": "), "0a: ff");
}

} // namespace
} // namespace kavina
