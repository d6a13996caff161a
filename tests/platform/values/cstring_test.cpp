#include "kavina/cstring.h"
#include "support/program.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

TEST(CString, EveryByteRoundTripsAndDefinedOnesAgreeWithIconv) {
    CString bytes;
    for (int code = 0; code < 256; ++code)
        bytes += static_cast<char>(code);
    const CString ascii = bytes.Left(128);
    for (const CString& text : {ascii, bytes})
        EXPECT_EQ(CString::FromUtf8(text.ToUtf8()), text);

    for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
        bytes.Remove(undefined);
    for (const CString& text : {ascii, bytes}) {
        EXPECT_EQ(text.ToUtf8(),
                  test::OutputOf({"iconv", "-f", "CP1250", "-t", "UTF-8"}, {.input = text.Bytes()}));
    }
}

TEST(CString, ForeignCharacterBecomesOneQuestionMark) {
    EXPECT_EQ(CString(u8"čЖ😀."), "\xE8??.");
}

TEST(CString, CaseFollowsTheCodePageAndOrderFollowsBytes) {
    EXPECT_EQ(CString(u8"Příliš žluťoučký").Upper(), CString(u8"PŘÍLIŠ ŽLUŤOUČKÝ"));
    EXPECT_TRUE(CString(u8"ĎÁBEL").EqualsNoCase(u8"ďábel"));
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    EXPECT_GT(CString(u8"č").CompareNoCase("Z"), 0);
    EXPECT_LT(CString("z"), CString(u8"č"));
}

TEST(CString, PositionsOutsideTheTextAreClamped) {
    const CString text = "abc";
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Right(9), "abc");
    EXPECT_EQ(text.Mid(2, 9), "c");
    EXPECT_EQ(text.Mid(9), "");
    EXPECT_EQ(text[3], '\0');
    EXPECT_EQ(text.Find(""), -1);
    EXPECT_EQ(CString(" \t ").Trimmed(), "");
}

TEST(CString, ReplaceDoesNotSearchWhatItInserted) {
    CString text = "a-a";
    EXPECT_EQ(text.Replace("a", "aa"), 2);
    EXPECT_EQ(text, "aa-aa");
}

} // namespace
} // namespace kavina
