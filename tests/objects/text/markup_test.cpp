/*
 * Checks how marked-up text is read into styled paragraphs, what formatting passes to the next
 * page, how tags are recognised and how they are removed. Describe turns the parsed paragraphs
 * into one short string, so each case is a pair of texts. The other tests compare the results of
 * the functions directly.
 */
#include "objects/text/markup.h"
#include "objects/text/styled_text.h"

namespace kavina::test {
namespace {

// Paragraphs are parted by "|", and each styled run is shown as [style:text].
std::string Describe(std::string_view markup) {
    std::string shown;
    const char* separator = "";
    for (const CsStyledParagraph& paragraph : ReadStyledText(markup)) {
        // The first paragraph gets the empty separator and later ones the bar, so two paragraphs
        // show one bar.
        shown += std::exchange(separator, "|");
        shown += paragraph.bullet ? "*" : paragraph.inList ? ">" : "";
        for (const auto& [text, style, source] : paragraph.runs) {
            std::string name = std::string(style.bold ? "b" : "") + (style.italic ? "i" : "") +
                               (style.underline.value_or(false) ? "u" : "");
            // Sizes are in half points, so 24 stands for 12 points; zero means that no size was
            // set.
            name += style.halfPoints ? std::to_string(style.halfPoints) : "";
            // Red is the lowest byte and leading zeros are not shown: red reads #ff and #663399
            // reads #993366.
            name += style.color ? "#" + QString::number(*style.color, 16).toStdString() : "";
            shown += name.empty() ? text.Bytes() : "[" + name + ":" + text.Bytes() + "]";
        }
    }
    return shown;
}

TEST(Markup, IsReadIntoStyledParagraphs) {
    // Surplus closing tags are ignored, an oversized font stops at 3276, and entities are decoded
    // only once, so an escaped ampersand before lt; does not become a bracket. Unknown colours
    // such as transparent leave the text unstyled.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"<B>a<I>b</B>c</I></I><U>d", "[b:a][bi:b][i:c][u:d]"},
        {"<strong>a</STRONG><em>b</em>", "[b:a][i:b]"},
        {"a\r\nb<BR>c<br />d<p>e<BR><BR>", "ab|c|d|e|"},
        {"a<TAB><FS24>b<FS>c<FS999999999>d", "a\t[24:b]c[3276:d]"},
        {"&lt;&amp;lt;&gt;&nbsp;&copy;", "<&lt;> "},
        {"A & B; C", "A & B; C"},
        {"a < b, c > d", "a < b, c > d"},
        {"x <y <B>z", "x <y [b:z]"},
        {"<:Cena:><::><span style=\"a: b;\">x</span><", "<:Cena:>x<"},
        {"<font size=5 color=red>a<font color=\"#00ff00\">b</font>c</font></font>d",
         "[24#ff:a][24#ff00:b][24#ff:c]d"},
        {"<font color=#fff>a<font color=transparent>b<font color=rebeccapurple size=9>c", "ab[10#993366:c]"},
        {"a<ul><li>b<li>c<br>d</li></ul>e", "a|*b|*c|>d|e"},
    };
    for (const auto& [markup, expected] : cases)
        EXPECT_EQ(Describe(markup), expected) << markup;
}

TEST(Markup, CarriesWhatIsStillOpen) {
    // The result opens the styles again in a fixed order, whatever order the text used, and only
    // the last size counts. Within a list, the list and the font tag are carried but the list item
    // is not.
    const std::pair<const char*, const char*> cases[] = {
        {"<B>a", "<B>"},
        {"<B>a</B><U>b</U>", ""},
        {"<U><I><B>a</B><b>b<FS20><FS14>", "<B><I><U><FS14>"},
        {"<FS0>", "<FS>"},
        {"<FS30><ul><li><font size=2>a", "<ul><font size=2>"},
    };
    for (const auto& [markup, expected] : cases)
        EXPECT_EQ(ComputeNextPageFormat(markup), expected) << markup;
    EXPECT_EQ(ComputeNextPageFormat("</U>a", true), "</U>");
}

TEST(Markup, TellsItsOwnTagsFromHtmlAndFromText) {
    // The first flag is for the program's own upper-case tags, the second for HTML, which accepts
    // those too. Field names, unknown tags and an unclosed tag count as neither.
    const std::tuple<const char*, bool, bool> cases[] = {
        {"<FS10>", true, true},         {"a <<BR>", true, true},    {"<b>", false, true},
        {"<Font size=1>", false, true}, {"<:pole:>", false, false}, {"a < b", false, false},
        {"<span>", false, false},       {"<B", false, false}};
    for (const auto& [text, markup, html] : cases) {
        EXPECT_EQ(ContainsMarkupTags(text), markup) << text;
        EXPECT_EQ(ContainsHtmlTags(text), html) << text;
    }
}

TEST(Markup, IsCleanedForOtherOutputs) {
    // Only the program's own tags go; the field name, the lower-case tag and the lone bracket
    // stay.
    EXPECT_EQ(RemoveMarkupTags("<B>a</B><:x:><b><FS8><"), "a<:x:><b><");
    EXPECT_EQ(MarkupToPlainText("1 &lt; 2 &amp;lt; 3<BR><B>x</B>"), "1 < 2 &lt; 3\nx");
    // Breaks become line ends here as well, but entities stay encoded, unlike in the line above.
    EXPECT_EQ(MarkupToText("&lt;<BR><I>"), "&lt;\n");
    EXPECT_EQ(SimplifyMarkup("a\n<FS20><B>b<TAB>c"), "a<BR><B>bc");
}

} // namespace
} // namespace kavina::test
