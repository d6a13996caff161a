/*
 * Checks the text helpers for splitting, joining, replacing, escaping, searching and recognising
 * numbers. Most tests are tables that pair a call with its expected result, so a new case is
 * usually one more row. Split results are joined with slashes first, which makes empty parts
 * visible.
 */
#include "toolkit/text/escaping.h"
#include "toolkit/text/text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace kavina {
namespace {

using namespace CsText;

TEST(Text, Splits) {
    // SplitAt sorts its positions and merges repeats: 4, 2, 4, 9 cuts at 2 and 4, and the 9 past
    // the end adds an empty part. Tokenize lets a match begin inside the previous one, so "a---b"
    // has two separators with an empty part between. WrapLines counts the trailing space: "ab cd "
    // would be six wide, so it breaks after "ab ", and a word longer than the width is cut.
    const std::pair<CsList<CString>, const char*> cases[] = {
        {Split("a;b,,c", ";,"), "a/b//c"},
        {SplitEx("a;b,,c", ";,", {.dropEmpty = true}), "a/b/c"},
        {SplitEx("a;b;,c", ";,", {.wholeSeparator = true}), "a;b/c"},
        {SplitEx(" a | | b ", "|", {.dropEmpty = true, .trim = true}), "a/b"},
        {SplitEx("ab", "", {.wholeSeparator = true}), "ab"},
        {Tokenize("a<<b<c", {"<<", "<"}), "a//b/c"},
        {Tokenize("a---b", {"--"}), "a//b"},
        {SplitAt("abcdef", {4, 2, 4, 9}), "ab/cd/ef/"},
        {SplitFixed("abcde", 2), "ab/cd/e"},
        {SplitFixed("abcde", 0), "abcde"},
        {WrapLines("ab cd efghijkl m", 5, true), "ab /cd /efghi/jkl /m"},
    };
    // The last argument keeps empty parts, which Join otherwise drops, as the next test shows.
    for (const auto& [parts, expected] : cases)
        EXPECT_EQ(Join(parts, "/", true), expected);
    EXPECT_EQ(Split("", ",").GetSize(), 1);
}

TEST(Text, Transforms) {
    // Replacement and unescaping go through the text once: "čaje" is not searched again for "čaj",
    // and "&amp;lt;" becomes "&lt;" rather than "<". Abbreviate counts the dots in the limit, so 5
    // leaves two letters and 2 leaves only dots. In a wildcard "#" is a digit, but inside brackets
    // it stands for itself.
    const std::pair<CString, CString> cases[] = {
        {Join({"a", "", "b"}, ", "), "a, b"},
        {Join({}, ","), ""},
        {JoinNumbers({0, -1}, ";"), "0;-1"},
        {Abbreviate("abcdefgh", "...", 5), "ab..."},
        {Abbreviate("abcdefgh", "...", 2), ".."},
        {RemoveControlChars("a\x01\t\x7F\r\n"), "a\t\r\n"},
        {KeepPrintable(CString(u8"č\n") + '\x81'), u8"č"},
        {ReplaceChars("a/b:", "/:", "__"), "a__b__"},
        {CollapseRepeats("aa   b--", " -"), "aa b-"},
        {LeadingDigits("12a34") + '/' + TrailingDigits("12a34"), "12/34"},
        {RemoveDiacritics(u8"Příliš žluťoučký kůň ÂŻż"), "Prilis zlutoucky kun AZz"},
        {GetLetterVariants(CString(u8"Ě")[0]), u8"EÉËĚĘ"},
        {ReplaceNoCase(u8"Čaj čAJ", u8"čaj", u8"čaje"), u8"čaje čaje"},
        {ReplaceNoCase("a", "", "x"), "a"},
        {XmlEscape("<a b='&\">"), "&lt;a b=&apos;&amp;&quot;&gt;"},
        {XmlUnescape("&amp;lt;&gt;"), "&lt;>"},
        {HtmlToText("<p>one</p><p><b>two</b>&nbsp;&amp;</p>", true), "\r\none\r\ntwo &"},
        {HtmlToText(u8"<p>a</p>čaj<br />b", false), u8"\r\na\r\nčaj\r\nb"},
        {MakeAccentInsensitivePattern("[a]Chy\\d"), u8"[a]Ch[yý]\\d"},
        {WildcardToRegex("A?c*.", true, true), "^a.c.*\\.$"},
        {WildcardToRegex("[!0-9#]#]", false, false), "(.*)[^0-9#]\\d\\](.*)"},
        {WildcardToRegex(u8"[a-č][ů-ž][!-č]", true, true), u8"^[a-~áäč][ůůýž][^-č]$"},
    };
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(Text, EscapesHtmlAsEachWriterNeeds) {
    // In both forms only the line feed becomes a break, and a carriage return before it is kept.
    const HtmlEscaping sheet{.lineBreak = "<br>", .dropControls = true, .nonBreakingSpaces = true};
    const std::tuple<CString, HtmlEscaping, CString> cases[] = {
        // A template's value: a line feed is "<BR>", apostrophes and controls stay.
        {"a<b> & 'c\"\r\nd\x1B\te", {}, "a&lt;b&gt; &amp; 'c&quot;\r<BR>d\x1B\te"},
        // A cell of a sheet: controls but tabs and line ends go, spaces do not break.
        {"a b\x01\t\r\nc\x7F", sheet, "a&nbsp;b\t\r<br>c"},
        // A sheet's text on one line keeps its line feed.
        {"a\nb", {.lineBreak = nullptr, .dropControls = true}, "a\nb"},
        {"", {}, ""},
    };
    for (const auto& [text, how, expected] : cases)
        EXPECT_EQ(HtmlEscape(text, how), expected) << text;
}

TEST(Text, Searches) {
    EXPECT_EQ(FindFirst(u8"x Žena", "zen", {.ignoreCase = true, .ignoreDiacritics = true}), 2);
    // Ignoring case alone does not make Ž equal to z.
    EXPECT_EQ(FindNoCase(u8"x Žena", "zen"), -1);
    // The last match may overlap an earlier one, so it starts at 1.
    EXPECT_EQ(FindLast("aaa", "aa"), 1);
    EXPECT_EQ(FindLast("aaa", ""), -1);
    // Counted matches do not overlap: those at 0 and 2 count, where overlapping ones would make
    // four.
    EXPECT_EQ(CountOfEx("aAaAa", "aa", false), 2);
    EXPECT_EQ(CountOf("a", ""), 0);
    EXPECT_TRUE(ContainsHtml("x <b>y</b>"));
    // A tag name cannot start with a digit, and a carriage return between the tags prevents a
    // match.
    EXPECT_FALSE(ContainsHtml("1 <2> <i>y\r</i>"));
    // An opening tag with half a million characters and no closing tag must still end in a plain
    // no.
    EXPECT_FALSE(ContainsHtml("<i>" + Repeat("long ", 100'000)));
}

TEST(Text, RecognisesNumbers) {
    // The two flags are the expected answers for an integer and for a number with a decimal point.
    // A sign alone counts as both, but an exponent needs digits on both sides.
    const std::tuple<const char*, bool, bool> cases[] = {
        {" -12 ", true, true},   {"+", true, true},      {"1.0", false, true},  {"-1.5E-3", false, true},
        {"2e5", false, true},    {"", false, false},     {"1-2", false, false}, {"--1", false, false},
        {"1.2.3", false, false}, {"1,5", false, false},  {"E5", false, false},  {"1E", false, false},
        {"1E 5", false, false},  {"1E.5", false, false},
    };
    for (const auto& [text, integer, number] : cases) {
        EXPECT_EQ(IsInteger(text), integer) << text;
        EXPECT_EQ(IsNumber(text, true), number) << text;
    }
    // With false the comma is the decimal separator, so the text refused above is accepted.
    EXPECT_TRUE(IsNumber("1,5", false));
}

} // namespace
} // namespace kavina
