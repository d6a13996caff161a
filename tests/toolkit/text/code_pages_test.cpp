/*
 * Checks code page conversion, the guessing of a text's encoding and the reading of GUIDs.
 * Conversions are compared with the output of iconv and also sent through UTF-8 and back, while
 * the other tests use short fixed samples.
 */
#include "support/program.h"
#include "toolkit/text/code_pages.h"
#include "toolkit/text/encoding_detector.h"
#include "toolkit/text/guid.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

using namespace std::string_view_literals;

TEST(CodePages, AgreeWithIconv) {
    const std::pair<int, const char*> pages[] = {
        {0, "CP1250"},    {437, "CP437"},        {850, "CP850"},       {852, "CP852"},
        {1250, "CP1250"}, {28591, "ISO-8859-1"}, {28592, "ISO-8859-2"}};
    for (const auto& [page, name] : pages) {
        CString bytes;
        for (int byte = 0; byte < 256; ++byte)
            bytes += static_cast<char>(byte);
        // All 256 bytes must come back from UTF-8, even those the page leaves undefined.
        EXPECT_EQ(ConvertCodePage(ConvertCodePage(bytes, kCodePageUtf8, page), page, kCodePageUtf8), bytes)
            << name;

        // CP1250 does not define these five bytes and iconv stops at them, so they go before the
        // comparison.
        for (const char undefined : name == "CP1250"sv ? "\x81\x83\x88\x90\x98"sv : ""sv)
            bytes.Remove(undefined);
        EXPECT_EQ(ConvertCodePage(bytes, kCodePageUtf8, page).Bytes(),
                  test::OutputOf({"iconv", "-f", name, "-t", "UTF-8"}, {.input = bytes.Bytes()}))
            << name;
    }
}

TEST(CodePages, MarkWhatTheTargetLacksAndRefuseOtherPages) {
    EXPECT_EQ(ConvertCodePage(u8"čá", kCodePageLatin1, kCodePageAnsi), "?\xE1");
    // An unsupported page, here 1251, leaves the text unchanged.
    EXPECT_EQ(ConvertCodePage(u8"č", 1251, 1250), u8"č");
    // The digits are decimal, not hex: 269 is U+010D.
    EXPECT_EQ(UnicodeEscapeToChar("\\u269", kCodePageAnsi), u8"č");
    EXPECT_EQ(UnicodeEscapeToChar("\\u26x", kCodePageAnsi), "");
}

TEST(CodePages, EncodingIsGuessedFromTheBytes) {
    using enum enTextEncoding;
    // The sv suffix keeps embedded zero bytes, at which a plain literal would end. The UTF-16
    // sample with two 01 0D units is recognised though only its line feed contains a zero byte.
    const std::pair<std::string_view, enTextEncoding> cases[] = {
        {"", Ascii},
        {"text", Ascii},
        {"kon\xE8", Ascii},
        {"\xE8ty\xF8i", Ansi},
        {"\xC4\x8Dty", Utf8},
        {"\xEF\xBB\xBFx", Utf8Bom},
        {"\xFF\xFEx\0"sv, Utf16LeBom},
        {"\xFE\xFF", Utf16BeBom},
        {"x\0y\0"sv, Utf16Le},
        {"\0x\0y"sv, Utf16Be},
        {"\x01\x0D\x01\x0D\0\n"sv, Utf16Be},
        {"some\0text here"sv, Binary},
    };
    for (const auto& [bytes, encoding] : cases)
        EXPECT_EQ(CsTextEncodingDetector().Detect(bytes), encoding) << CString(bytes);
}

TEST(Guid, ReadsBothFormsAndNothingElse) {
    Guid guid;
    ASSERT_TRUE(ParseGuid("0a1b2c3df456789abcdef0123456789a", guid));
    EXPECT_EQ(GuidToString(guid), "0A1B2C3D-F456-789A-BCDE-F0123456789A");
    // The code takes the first nine hex digits, with letters reduced modulo 10: 0A1B2C3DF gives
    // 001122335, as A becomes 0 and F becomes 5.
    EXPECT_EQ(GuidToNumericCode(guid), "001122335");
    EXPECT_TRUE(IsNullGuidString(NullGuidString()));
    // The length is right, but the first dash stands one place too late.
    EXPECT_FALSE(IsGuidString("0A1B2C3DF-456-789A-BCDE-F0123456789A"));
    EXPECT_FALSE(IsGuidString("0A1B2C3D-F456-789A-BCDE-F0123456789G"));
    EXPECT_NE(NewGuidStringNoDashes(), NewGuidStringNoDashes());
}

} // namespace
} // namespace kavina
