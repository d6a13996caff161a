#include "platform/graphics/text/font_resolver.h"
#include "platform/graphics/text/line_breaker.h"
#include "platform/graphics/text/paragraph.h"
#include "platform/support/drawing.h"

#include <gmock/gmock.h>

#include <cmath>

namespace kavina::test {
namespace {

using testing::ElementsAre;

// Of 10-point Arial, in print units.
constexpr int kLine = 197;
// From the top of a line to its baseline, where a piece of text has its origin. The remaining 37
// units or so of the line are the descent.
constexpr double kAscent = 159.7;

// Accented capitals and letters with descenders use the full height of a line, and the text is
// long enough to wrap.
const CString kCzech = u8"Příliš žluťoučký kůň úpěl ďábelské ódy, ačkoli ÚČETNÍ ZÁVĚRKA za třetí čtvrtletí "
                       u8"nebyla dosud schválena valnou hromadou společnosti.";

// Shows lines as the text they cover. What lies between a line's end and the next line's start,
// such as a line break, is left out.
std::vector<std::string> Pieces(const CString& source, const std::vector<TextLine>& lines) {
    std::vector<std::string> pieces;
    for (const TextLine& line : lines)
        pieces.push_back(source.Mid(line.begin, line.end - line.begin).ToUtf8());
    return pieces;
}

// The single run starts at source offset 0 and the paragraph ends at the text's length, so offsets
// in the source and in the text are the same.
Paragraph PlainParagraph(const CString& text, ParagraphKind kind = ParagraphKind::Plain) {
    return {.runs = {{text, Arial()}}, .font = Arial(), .kind = kind, .sourceEnd = text.GetLength()};
}

TEST(Fonts, ResolveToTheFileWithTheRightMetrics) {
    // Names are matched without regard to case, a leading "@" or a trailing "CE", and a weight of
    // 600 already counts as bold. For an unknown face lfPitchAndFamily decides, and its low digit
    // matters: 0x10 gives the serif face but 0x12 the sans.
    const struct {
        LOGFONT font;
        const char* name;
    } cases[] = {
        {{.lfFaceName = "Arial CE"}, "LiberationSans"},
        {{.lfWeight = FW_BOLD, .lfItalic = 1, .lfFaceName = "@arial"}, "LiberationSans-BoldItalic"},
        {{.lfItalic = 1, .lfFaceName = "Times New Roman CE"}, "LiberationSerif-Italic"},
        {{.lfWeight = 600, .lfFaceName = "Courier New"}, "LiberationMono-Bold"},
        {{.lfFaceName = "DejaVu Sans CE"}, "DejaVuSans"},
        {{}, "LiberationSans"},
        {{.lfPitchAndFamily = 0x12, .lfFaceName = "Unknown"}, "LiberationSans"},
        {{.lfPitchAndFamily = 0x10, .lfFaceName = "Unknown"}, "LiberationSerif"},
        {{.lfPitchAndFamily = 0x31, .lfFaceName = "Unknown"}, "LiberationMono"},
    };
    for (const auto& [font, name] : cases)
        EXPECT_EQ(ResolveFont(font).postScriptName, name) << font.lfFaceName;
    // The list offers names a document may ask for, even where a file of another name stands in:
    // Arial resolves to LiberationSans above.
    EXPECT_THAT(ListFontFamilies(), testing::IsSupersetOf({CString("Arial"), CString("DejaVu Sans")}));
}

TEST(Fonts, SizeIsInTenthsOfAPointOnEveryDevice) {
    CDC dc;
    // Positive and negative heights mean the same size here.
    for (const LOGFONT& font : {LOGFONT{.lfHeight = 100, .lfFaceName = "Arial"},
                                LOGFONT{.lfHeight = -100, .lfFaceName = "Arial CE"}}) {
        dc.SelectObject(CFont(font));
        EXPECT_EQ(dc.GetTextExtent("0123456789"), (CSize{981, kLine}));
    }
    dc.SetLogicalUnit(kLayoutUnitsPerInch);
    dc.SetViewportExt({77, 77});
    // A layout unit is five print units, and extents are rounded up: 981 / 5 = 196.2 becomes 197
    // and 197 / 5 = 39.4 becomes 40. The viewport scale of 77 changes nothing, as the result is in
    // logical units.
    EXPECT_EQ(dc.GetTextExtent("0123456789"), (CSize{197, 40}));
    EXPECT_EQ(dc.GetTextMetrics().tmHeight, 40);
    // A height of zero stands for the default of 12 points.
    EXPECT_EQ(Arial(0).GetSize(), Arial(120).GetSize());
}

TEST(DrawText, BreaksAtTheSameWordsOnEveryDeviceAndInBothUnits) {
    const auto wrapped = [](int resolution, int unit) {
        DrawingLog log({.resolution = resolution});
        log.Dc().SetLogicalUnit(unit);
        log.Dc().SelectObject(Arial());
        // The box is 2 by 9 inches in either unit. Breaks must come from the font's own widths;
        // widths rounded to dots or to the coarser layout units could move a word to another line.
        log.Dc().DrawText(kCzech, CRect(0, 0, 2 * unit, -9 * unit), DT_WORDBREAK);
        return log.Strings();
    };
    for (const int resolution : {96, 300, 600}) {
        for (const int unit : {kPrintUnitsPerInch, kLayoutUnitsPerInch}) {
            EXPECT_THAT(wrapped(resolution, unit),
                        ElementsAre("Příliš žluťoučký kůň úpěl", "ďábelské ódy, ačkoli ÚČETNÍ",
                                    "ZÁVĚRKA za třetí čtvrtletí", "nebyla dosud schválena valnou",
                                    "hromadou společnosti."));
        }
    }
}

// An empty text has no line when it may wrap, but one empty line when it is single. CR, LF and CR
// LF are one break apiece, while LF CR is two. Spaces at a wrap are dropped, leading ones kept. A
// word wider than the box overflows unless characters may be split, and then a line takes at least
// one character, even at width 0. Neither the no-break space nor the hyphen after it offers a
// break.
TEST(DrawText, CutsLinesByTheRules) {
    // A digit is 98.1 wide and a space 49.
    const struct {
        const char* text;
        TextFormat format;
        int width;
        std::vector<std::string> lines;
        int measuredWidth;
    } cases[] = {
        {"", DT_WORDBREAK, 500, {}, 0},
        {"", DT_SINGLELINE, 500, {""}, 0},
        {"1\r2\n3\r\n4\n\r5", DT_LEFT, 500, {"1", "2", "3", "4", "", "5"}, 98},
        {"1\r\n", DT_LEFT, 500, {"1", ""}, 98},
        {"1\r\n2\t3", DT_SINGLELINE | DT_WORDBREAK, 100, {"1\r\n2\t3"}, 294},
        {"11 22", DT_LEFT, 100, {"11 22"}, 441},
        {"11 22", DT_WORDBREAK, 441, {"11 22"}, 441},
        {"11 22", DT_WORDBREAK, 440, {"11", "22"}, 196},
        {"11    22", DT_WORDBREAK, 250, {"11", "22"}, 196},
        {"11    \n22    ", DT_WORDBREAK, 250, {"11", "22"}, 196},
        {"  1111 2", DT_WORDBREAK, 200, {"  1111", "2"}, 490},
        {"1 22222 3", DT_WORDBREAK, 300, {"1", "22222", "3"}, 490},
        {"11\xA0"
         "22-33",
         DT_WORDBREAK,
         250,
         {"11\u00A022-33"},
         696},
        {"12345\n6", DT_CHARBREAK, 200, {"12", "34", "5", "6"}, 196},
        {"12", DT_CHARBREAK, 0, {"1", "2"}, 98},
    };
    CDC dc;
    dc.SelectObject(Arial());
    for (const auto& [text, format, width, lines, measuredWidth] : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(Pieces(text, dc.MeasureLines(text, width, format)), lines);
        const int height = kLine * static_cast<int>(lines.size());
        // Measuring keeps the left and top edges and replaces the other two. The right edge
        // follows the widest line, so it may also end up beyond the width that was given.
        CRect rect(10, -20, 10 + width, -21);
        EXPECT_EQ(dc.DrawText(text, rect, format | DT_CALCRECT), height);
        EXPECT_EQ(rect, CRect(10, -20, 10 + measuredWidth, -20 - height));
    }
}

// WholeLine is a shortcut for text that needs no breaking. It must agree with the breaker in all
// compared fields, or decline, so that the caller can run the breaker instead.
TEST(DrawText, LaysOutAOneLineTextAtOneLookAsTheBreakerDoes) {
    const auto allLines = [](std::string_view text, const CFont& font, int width, TextFormat format) {
        CsLineBreaker breaker(text, font, width, format);
        std::vector<TextLine> lines;
        while (const std::optional<TextLine> line = breaker.Next())
            lines.push_back(*line);
        return lines;
    };
    const auto same = [](const TextLine& a, const TextLine& b) {
        return std::tie(a.begin, a.end, a.next, a.top, a.bottom, a.width) ==
               std::tie(b.begin, b.end, b.next, b.top, b.bottom, b.width);
    };
    const CString texts[] = {"",
                             "1",
                             "11 22",
                             "  1111 2",
                             "11    ",
                             "Kc 1\xA0"
                             "234,50",
                             "1\r\n2",
                             "1\n",
                             kCzech};
    const TextFormat formats[] = {DT_LEFT,      DT_RIGHT | DT_WORDBREAK,    DT_WORDBREAK,
                                  DT_CHARBREAK, DT_SINGLELINE | DT_VCENTER, DT_SINGLELINE | DT_WORDBREAK};
    for (const CFont& font : {Arial(), Arial(123, {.lfWeight = FW_BOLD})}) {
        for (const CString& text : texts) {
            const int full = font.GetWidth(text.View());
            for (const TextFormat format : formats) {
                // Covers the widths around the point where the text just fits, where a difference
                // in rounding between the two ways would show. The lower end is held at zero for
                // short texts.
                for (int width = std::max(0, full - 3); width <= full + 3; ++width) {
                    SCOPED_TRACE(testing::Message() << text.ToUtf8() << " in " << width << ", format "
                                                    << static_cast<unsigned>(format));
                    const std::vector<TextLine> lines = allLines(text.View(), font, width, format);
                    const std::optional<TextLine> whole =
                        CsLineBreaker::WholeLine(text.View(), font, width, format);
                    const bool wraps =
                        HasFlag(format, DT_WORDBREAK | DT_CHARBREAK) && !HasFlag(format, DT_SINGLELINE);
                    // The shortcut declines empty text, text that has to wrap, and text with a
                    // line break. The last holds even for a single line, where the breaker itself
                    // would not split.
                    const bool oneLine = !text.View().empty() &&
                                         text.View().find_first_of("\r\n") == std::string_view::npos &&
                                         (!wraps || full <= width);
                    ASSERT_EQ(whole.has_value(), oneLine);
                    if (whole) {
                        EXPECT_TRUE(lines.size() == 1 && same(*whole, lines[0]));
                    }
                }
            }
        }
    }
}

TEST(DrawText, AlignsInItsRectangle) {
    // "12" is 196 wide in a box of 1000, so centring starts it at 100 + 804 / 2 = 502 and right
    // alignment at 1100 - 196 = 904. Vertical centring works for a single line alone: 200 + (1000
    // - 197) / 2 = 601.5. Page positions grow downwards, unlike logical y.
    const struct {
        TextFormat format;
        PagePoint topLeft;
    } cases[] = {
        {DT_LEFT, {100, 200}},
        {DT_CENTER, {502, 200}},
        {DT_RIGHT, {904, 200}},
        {DT_VCENTER, {100, 200}},
        {DT_VCENTER | DT_SINGLELINE, {100, 601.5}},
    };
    for (const auto& [format, topLeft] : cases) {
        DrawingLog log;
        log.Dc().SelectObject(Arial());
        log.Dc().DrawText("12", CRect(100, -200, 1100, -1200), format);
        ASSERT_EQ(log.texts.size(), 1U);
        EXPECT_EQ(log.texts[0].placement.origin.x, topLeft.x);
        // The origin is on the baseline, hence the added ascent. The tolerance covers kAscent,
        // which is given to one decimal.
        EXPECT_NEAR(log.texts[0].placement.origin.y, topLeft.y + kAscent, 0.1);
    }
}

TEST(DrawText, DrawsAmpersandsButNoControlCharactersAndNoLinesBelowTheRectangle) {
    DrawingLog log;
    log.Dc().SelectObject(Arial());
    // The lines start at 0, 197 and 394 in a box 300 high: the second is cut but still drawn, the
    // third starts below the box and is skipped.
    log.Dc().DrawText("a&b\t&&\nhalf\nhidden", CRect(0, 0, 2000, -300), DT_LEFT);
    EXPECT_THAT(log.Strings(), ElementsAre("a&b&&", "half"));
}

TEST(DrawText, ClipsToItsRectangleAndOnlyItself) {
    Sheet sheet({2000, 1000});
    // At 30 points a line is 591 high and the nine letters are wider than the box, so the text is
    // cut at the sides and at the foot.
    const CFont font = Arial(300);
    sheet.Dc().SelectObject(font);
    const CRect box(200, -200, 700, -600);
    sheet.Dc().DrawText("HHHHHHHHH", box, DT_CENTER);
    // The cut line keeps its letters down to the foot of its descenders, which lies below the rectangle.
    CRect kept = box;
    // Down is negative, so subtracting the descent extends the box.
    kept.bottom -= static_cast<int>(std::ceil(font.GetDescent()));
    // The union equals the kept area just when no ink lies outside it. Normalizing first puts top
    // and bottom in the order a union needs.
    EXPECT_EQ(sheet.InkBox().Normalized() | kept.Normalized(), kept.Normalized());
    EXPECT_LT(sheet.InkBox().bottom, box.bottom);
    // Lies outside the text's box, so it would vanish if the clip outlived the call.
    sheet.Dc().FillSolidRect({1500, -800, 1600, -900}, kBlack);
    EXPECT_EQ(sheet.ColorAt({1550, -850}), kBlack);
}

TEST(DrawText, TurnsClockwiseAboutTheTopLeftOfTheLine) {
    // The unrotated line would cover (1500, -1901.5) to (2500, -2098.5), less a little.
    const struct {
        int escapement;
        CRect covered;
    } cases[] = {{900, {1312, -1901, 1509, -2882}},
                 {1800, {528, -1704, 1509, -1901}},
                 {2700, {1509, -920, 1706, -1901}}};
    for (const auto& [escapement, covered] : cases) {
        Sheet sheet({4000, 4000}, {.resolution = 127});
        sheet.Dc().SelectObject(Arial(100, {.lfEscapement = escapement}));
        sheet.Dc().DrawText("0123456789", CRect(0, 0, 4000, -4000), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        const CRect ink = sheet.InkBox();
        // The glyphs do not fill their line box, hence the wide tolerance. It is still far below
        // the 197 that turning about another corner would cost.
        for (const auto edge : {&CRect::left, &CRect::top, &CRect::right, &CRect::bottom})
            EXPECT_NEAR(ink.*edge, covered.*edge, 45) << escapement;
    }
}

TEST(DrawText, InkStaysInsideTheMeasuredRectangle) {
    const Paragraph mixed[] = {{.runs = {{u8"ŘÍJEN ", Arial(200, {.lfWeight = FW_BOLD})},
                                         {kCzech, Arial(90, {.lfUnderline = 1})},
                                         {" konec gjy", Arial(140, {.lfItalic = 1})}}}};
    for (const bool plain : {true, false}) {
        Sheet sheet({2500, 2500});
        CDC& dc = sheet.Dc();
        dc.SelectObject(Arial());
        CRect measured(200, -200, 2200, -200);
        if (plain) {
            dc.DrawText(kCzech, measured, DT_WORDBREAK | DT_CALCRECT);
            dc.DrawText(kCzech, CRect(200, -200, 2200, -2500), DT_WORDBREAK);
        } else {
            // Line positions count downwards from 0, so the foot of the last line is subtracted
            // from the top of the box.
            measured.bottom -= dc.MeasureLines(mixed, 2000).back().bottom;
            dc.DrawParagraphs(mixed, {200, -200, 2200, -2500}, DT_LEFT);
        }
        const CRect ink = sheet.InkBox();
        // Has to come before normalizing, which swaps top and bottom. An ink box that ended a line
        // too early would also lie inside the measured one, so this makes sure that nothing was
        // dropped.
        EXPECT_LT(ink.bottom, measured.bottom + 60) << "the last line is there";
        measured.NormalizeRect();
        measured.InflateRect(5, 5); // One pixel of anti-aliasing.
        EXPECT_EQ(ink.Normalized() | measured, measured) << plain;
    }
}

TEST(Paragraphs, ShareABaselineAndUseTabStops) {
    // The middle run has twice the size, so its ascent sets the baseline for its neighbours too.
    const Paragraph text[] = {
        {.runs = {{"1\t2", Arial()}, {"3", Arial(200), RGB(1, 2, 3)}, {"\t\t4", Arial()}}},
        {.font = Arial()}};
    DrawingLog log;
    log.Dc().DrawParagraphs(text, {0, 0, 5000, -5000}, DT_LEFT);
    std::vector<int> places;
    for (const DrawingLog::Text& piece : log.texts) {
        places.push_back(ToCoordinate(piece.placement.origin.x));
        EXPECT_NEAR(piece.placement.origin.y, 2 * kAscent, 0.1);
    }
    // Tab stops are 635 apart. "2" goes to the first, "3" follows one digit later at 733, and two
    // tabs from its end at about 831 lead past 1270 to 1905.
    ASSERT_THAT(places, ElementsAre(0, 635, 733, 1905));
    EXPECT_EQ(log.texts[2].placement.color, RGB(1, 2, 3));
    // The line of mixed sizes is as high as its largest run, two lines of 10 points, and the empty
    // paragraph takes the height of its own font.
    EXPECT_EQ(log.Dc().MeasureLines(text, 5000).back().bottom, 3 * kLine) << "the empty paragraph is a line";
}

TEST(Paragraphs, TellWhereEachLineLiesInTheSource) {
    // The text proper starts at offsets 3, 10, 16 and 27, which the runs carry as their last
    // number. Markup between them belongs to no run but still has to fall into some line's range.
    const CString source = "<I>11 2<B>2 </B>3333333<BR>4";
    const Paragraph text[] = {
        {.runs = {{"11 2", Arial(), 0, 3}, {"2 ", Arial(), 0, 10}, {"3333333", Arial(), 0, 16}},
         .sourceEnd = 23},
        {.runs = {{"4", Arial(), 0, 27}}, .sourceBegin = 27, .sourceEnd = 28}};
    const std::vector<TextLine> lines = CDC().MeasureLines(text, 400);
    // "11 22" is 441 wide and wraps at 400 although its second word is spread over two runs. The
    // sevenfold 3 is 687 wide and is split after four digits, unlike a long word in DrawText with
    // DT_WORDBREAK. Here the ranges include the spaces at a wrap.
    ASSERT_THAT(Pieces(source, lines), ElementsAre("<I>11 ", "2<B>2 </B>", "3333", "333", "4"));
    // The next line starts after the <BR>, not at the paragraph's end at 23.
    EXPECT_EQ(lines[3].next, 27);
    EXPECT_EQ(lines[4].top, 4 * kLine);
}

TEST(Paragraphs, AlignWithoutTheSpacesTheyWrapAt) {
    const Paragraph text[] = {PlainParagraph("11   22")};
    DrawingLog log;
    log.Dc().DrawParagraphs(text, {0, 0, 300, -5000}, DT_RIGHT);
    ASSERT_THAT(log.Strings(), ElementsAre("11", "22"));
    // 300 - 196 = 104. Counting the three spaces would push the word 147 further left.
    EXPECT_EQ(log.texts[0].placement.origin.x, 104);
}

TEST(Paragraphs, ListItemsHangBehindOneBullet) {
    // The hanging indent of 635 leaves 365 of the 1000 units, too little for the 441 of "11 22".
    // The wrapped word and the continued item start at the indent, and the latter gets no bullet.
    const Paragraph text[] = {PlainParagraph("11 22", ParagraphKind::ListItem),
                              PlainParagraph("33", ParagraphKind::ContinuedListItem)};
    DrawingLog log;
    log.Dc().DrawParagraphs(text, {0, 0, 1000, -5000}, DT_LEFT);
    ASSERT_THAT(log.Strings(), ElementsAre("•", "11", "22", "33"));
    EXPECT_EQ(log.texts[2].placement.origin.x, 635);
    // Six digits make six lines; the space between the words is dropped at the wrap and gets none.
    EXPECT_EQ(log.Dc().MeasureLines(text, 0).size(), 6U) << "one character a line when nothing fits";
}

} // namespace
} // namespace kavina::test
