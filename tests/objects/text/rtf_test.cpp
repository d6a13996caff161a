/*
 * Checks the conversions between markup, RTF and HTML. Markup is written as RTF and read back,
 * foreign or damaged RTF is reduced to markup, and HTML is turned into RTF with its colours and
 * lists. BodyOf cuts off the header, so most cases compare only what the text itself produced.
 */
#include "objects/text/markup_html.h"
#include "objects/text/rtf.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

using Case = std::pair<CString, CString>;

// Skips the five characters of the first \fs20, which the header must therefore contain.
CString BodyOf(const CString& rtf) {
    return rtf.Mid(rtf.Find("\\fs20") + 5);
}

TEST(Rtf, MarkupIsWrittenWithOnlyTheDelimitersThatItNeeds) {
    // A space ends a control word only where the text would otherwise be read as part of it. After
    // \i the text -1 would pass for its number, while the point after \i0 needs no space.
    const Case cases[] = {
        {"<B>bold</B> and <FS24>big", R"(\b bold\b0  and \fs24 big})"},
        {"a<BR>b<BR><BR>", R"( a\par b\par\par})"},
        {"<I>-1</I>.<FS>", R"(\i -1\i0.\fs})"},
        {u8"{é} \\ .\r\n", R"(\{\'e9\} \\ .})"},
        {"A & B; C &lt; &copy;<x>y", " A & B; C <  y}"},
        {"a < b, c > d", " a < b, c > d}"},
    };
    for (const auto& [markup, body] : cases)
        EXPECT_EQ(BodyOf(MarkupToRtf(markup)), body);
    // The factor turns the tag's 20 into 50.
    EXPECT_TRUE(MarkupToRtf("<FS20>x", 2.5).EndsWith(R"(\fs40\fs50 x})"));
}

TEST(Rtf, MarkupSurvivesTheWayThereAndBack) {
    // The size in the RTF header comes back as a leading size tag, which is why the result is
    // longer than the input.
    for (const CString markup :
         {u8"<B>Žluťoučký</B> <I>kůň</I> <U>1</U><TAB>2<BR><FS24> x<FS>", u8"<:Faktura.Částka:> <:a&b\\c:>",
          u8"A &amp; B; 1 &lt; 2 > {3} \\par", u8"&lt;::> &lt;:x"})
        EXPECT_EQ(RtfToMarkup(MarkupToRtf(markup)), "<FS20>" + markup);
}

TEST(Rtf, ForeignAndBrokenDocumentsGiveTheirText) {
    // The font table gives no text, a backslash before a line end counts as a break, and a cut-off
    // escape at the end is dropped. Inside a field name formatting is skipped and the ampersand
    // stays bare; outside it is escaped.
    const Case cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\plain\\cf1 a\r\n{\\b b}\\\nc\\~d}", "a<B>b<BR>c~d"},
        {R"(\u8364?\'3cB\'3e)", "?&lt;B>"},
        {"x\\", "x"},
        {"x\\'", "x"},
        {"<", "&lt;"},
        {"<:a\\i b&c\\'e1\\par:> &x;", u8"<:ab&cá:> &amp;x;"},
    };
    for (const auto& [rtf, markup] : cases)
        EXPECT_EQ(RtfToMarkup(rtf), markup);
}

TEST(Rtf, HtmlKeepsStylesColoursAndLists) {
    const CString list =
        R"(\par{{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720\sa200\sl276\slmult1\lang22)";
    // Closing a font tag restores the outer colour and size, here \cf2 and \fs24 and then \cf1 and
    // \fs20. An unknown colour name gives \cf without a number.
    const Case cases[] = {
        {"<strong>x</B>&nbsp;&gt;&copy;<span style=color:red>y</span>", R"(\b x\b0  >y})"},
        {"<font size=5 color=red>x<font color=#0f0>y</font></font>z", R"(\fs24\cf2 xy\cf2\fs24\cf1\fs20 z})"},
        {"<ul><li>a<li>b</ul>c", list + R"({\pntext\tab} a\par{\pntext\tab} b} c})"},
        {"<font color=red>a<font color=nazdar>b</font></font>c", R"(\cf2 a\cf b\cf2\fs20\cf1\fs20 c})"},
        {"</ul>a<ul>", " a" + list + "}}"},
    };
    for (const auto& [html, body] : cases)
        EXPECT_EQ(BodyOf(CsHtmlToRtf().Convert(html)), body);

    // The header already has one colour, so lime becomes 2 and blue 3. The upper-case LIME finds
    // entry 2 again and adds nothing. A header without a colour table loses the colours but keeps
    // the text.
    const CString colours = "<font color=lime>a<font color=\"#0000FF\">b<font color=LIME>c";
    EXPECT_EQ(CsHtmlToRtf().Convert(colours, R"({\rtf1{\colortbl ;\red1\green2\blue3;}\fs18\par)"),
              R"({\rtf1{\colortbl ;\red1\green2\blue3;\red0\green255\blue0;\red0\green0\blue255;})"
              R"(\fs18\cf2 a\cf3 b\cf2 c})");
    EXPECT_EQ(CsHtmlToRtf().Convert(colours, R"({\rtf1)"), R"({\rtf1 abc})");
}

TEST(MarkupHtml, OnlyMarkupBecomesTags) {
    // Half points are halved and cut to whole points: 24 gives 12pt and 11 gives 5pt. A tag that
    // is not markup, such as script, is escaped and appears as text.
    const Case cases[] = {
        {"<FS24>x<BR>y<FS11>z",
         R"(<span style="font-size:12pt">x<br/>y</span><span style="font-size:5pt">z</span>)"},
        {u8"<B>\"a\"</B><TAB>© &lt;", "<b>&quot;a&quot;</b>&copy; &lt;"},
        {"<FS9><script><:a:> > <", "&lt;FS9&gt;&lt;script&gt;&lt;:a:&gt; &gt; &lt;"},
        {"<FS9>x", "&lt;FS9>x"},
        {"a > b<B>c</B> > d", "a &gt; b<b>c</b> > d"},
    };
    for (const auto& [markup, html] : cases)
        EXPECT_EQ(MarkupToHtml(markup), html);
}

} // namespace
} // namespace kavina
