/*
 * Checks a string class that holds code page 1250 bytes: its conversions from and to UTF-8, its
 * case rules, and its searching and slicing. The conversions are compared with two outside judges,
 * iconv for what the bytes mean and Qt for how malformed UTF-8 is read. FindUnkeptCharacter is
 * tied to them, since it must foretell whether a text survives the conversion.
 */
#include "kavina/cstring.h"
#include "platform/values/unkept_text.h"
#include "support/program.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>

namespace kavina {
namespace {

TEST(CString, EveryByteRoundTripsAndDefinedOnesAgreeWithIconv) {
    CString bytes;
    for (int code = 0; code < 256; ++code)
        bytes += static_cast<char>(code);
    // These are the bytes 0 to 127, among them a zero byte, which must not end the text.
    const CString ascii = bytes.Left(128);
    for (const CString& text : {ascii, bytes})
        EXPECT_EQ(CString::FromUtf8(text.ToUtf8()), text);

    // Code page 1250 assigns no character to these five bytes, so iconv cannot serve as a judge
    // for them. The round trip above has already covered them.
    for (const char undefined : {'\x81', '\x83', '\x88', '\x90', '\x98'})
        bytes.Remove(undefined);
    for (const CString& text : {ascii, bytes}) {
        EXPECT_EQ(text.ToUtf8(),
                  test::OutputOf({"iconv", "-f", "CP1250", "-t", "UTF-8"}, {.input = text.Bytes()}));
    }
}

// A foreign line break or control character stays one, so that no check for them is passed by a '?'.
TEST(CString, ForeignCharacterBecomesOneQuestionMark) {
    // A character outside the code page gives one question mark however many UTF-8 bytes it has:
    // the emoji takes four. "č" is the byte E8.
    EXPECT_EQ(CString(u8"čЖ😀."), "\xE8??.");
    EXPECT_EQ(CString(u8"a\u2028b\u2029c\u0085d"), "a\nb\nc\nd");
    // U+0081 keeps its value because the code page leaves that byte unassigned. Bytes 80 and 9F
    // stand for the euro sign and "ź", so the control characters with those numbers become 1A.
    EXPECT_EQ(CString(u8"\u0080\u0081\u009F"), "\x1A\x81\x1A");
    EXPECT_EQ(CString::FromQString(QString::fromUtf8("\xE2\x80\xA8\xC2\x80")), "\n\x1A");
}

// Qt decides how much of a text that is not well formed becomes one '?'; reading UTF-8 agrees with it on
// every text. A character that reading does not keep is named exactly when the text does not come back.
TEST(CString, ReadsUtf8AsQtDecodesIt) {
    // Among these are cut sequences, overlong forms, a surrogate, a stray continuation byte and a
    // value past U+10FFFF.
    std::vector<std::string> texts = {"\xEF\xBB\xBF!",
                                      "\xC3",
                                      "\xC3(",
                                      "\xC0\xAF",
                                      "\xE0\x80\x80",
                                      "\xED\xA0\x80",
                                      "\xEF\xBF\xBE",
                                      "\xF4\x90\x80\x80",
                                      "\xF0\x9F\x98\x80",
                                      "a\x80z",
                                      "\xF8\x88\x80\x80\x80"};
    // The fixed seed makes a failure repeat on the next run.
    std::mt19937 random(24);
    std::uniform_int_distribution<char32_t> anyCharacter(1, 0x10FFFF);
    std::uniform_int_distribution<char32_t> nearTheCodePage(0x80, 0x2200);
    for (int count = 0; count < 2000; ++count) {
        std::u32string characters;
        for (int index = 0; index < 6; ++index) {
            // Even places draw from a range near the code page, as characters from the whole of
            // Unicode would rarely be ones it holds.
            const char32_t character = index % 2 ? anyCharacter(random) : nearTheCodePage(random);
            // Surrogates are not characters in UTF-32, so they are replaced before Qt encodes the
            // text.
            characters += character >= 0xD800 && character < 0xE000 ? U'?' : character;
        }
        std::string text = QString::fromStdU32String(characters).toStdString();
        texts.push_back(text);
        // Losing one byte often breaks a sequence in the middle of otherwise sound text. Six
        // characters were added, so the size is not zero.
        text.erase(random() % text.size(), 1);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const QString decoded = QString::fromUtf8(text.data(), std::ssize(text));
        EXPECT_EQ(CString::FromUtf8(text), CString::FromQString(decoded)) << testing::PrintToString(text);
        EXPECT_EQ(!FindUnkeptCharacter(text), CString::FromUtf8(text).ToUtf8() == text)
            << testing::PrintToString(text);
    }
}

TEST(CString, CaseFollowsTheCodePageAndOrderFollowsBytes) {
    EXPECT_EQ(CString(u8"Příliš žluťoučký").Upper(), CString(u8"PŘÍLIŠ ŽLUŤOUČKÝ"));
    EXPECT_TRUE(CString(u8"ĎÁBEL").EqualsNoCase(u8"ďábel"));
    EXPECT_LT(CString("ab").CompareNoCase("ABC"), 0);
    // The order is that of the bytes, E8 after 5A, and not that of the Czech alphabet, where "č"
    // comes before "z".
    EXPECT_GT(CString(u8"č").CompareNoCase("Z"), 0);
    EXPECT_LT(CString("z"), CString(u8"č"));
}

TEST(CString, PositionsOutsideTheTextAreClamped) {
    const CString text = "abc";
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Right(9), "abc");
    EXPECT_EQ(text.Mid(2, 9), "c");
    EXPECT_EQ(text.Mid(9), "");
    // The position just past the end reads as a terminating zero.
    EXPECT_EQ(text[3], '\0');
    // An empty search text is not found, unlike in std::string, where it is found at 0.
    EXPECT_EQ(text.Find(""), -1);
    EXPECT_EQ(CString(" \t ").Trimmed(), "");
}

TEST(CString, ReplaceDoesNotSearchWhatItInserted) {
    CString text = "a-a";
    // The result counts replacements. Searching the inserted "aa" again would find more to replace
    // without end.
    EXPECT_EQ(text.Replace("a", "aa"), 2);
    EXPECT_EQ(text, "aa-aa");
}

} // namespace
} // namespace kavina
