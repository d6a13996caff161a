/*
 * Checks the drawing context by drawing on a bitmap sheet, into a recorded page, into a PDF and
 * into a log, then examining the ink, colours, text or mapped coordinates that result. One sample
 * page of pens, shapes, hatches and texts serves both the replay test and the PDF test. Its three
 * drawing functions share one context, so a pen or brush that one leaves selected is still in
 * force in the next. Logical y grows upwards: pages lie at negative y, and a rectangle's bottom is
 * a smaller number than its top.
 */
#include "platform/graphics/gui_application.h"
#include "platform/graphics/recorded_page.h"
#include "platform/graphics/text/paragraph.h"
#include "platform/graphics/units.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/program.h"

#include <QPdfWriter>

#include <gmock/gmock.h>

#include <cmath>

namespace kavina::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// Has to hold the whole sample page: the sixth column ends at 100 + 5 * 900 + 750 = 5350, and the
// box of the paragraphs ends at y = -5300.
constexpr CSize kSampleSize{6400, 5400};

// Cells are 750 by 600 and start 900 and 750 apart, which leaves a gap of 150 both ways for wide
// pens. Cell(2, 1), for example, runs from (1900, -850) to (2650, -1450).
CRect Cell(int column, int row) {
    return {CPoint{100 + column * 900, -100 - row * 750}, CSize{750, -600}};
}

void DrawPensAndShapes(CDC& dc) {
    const CPen pens[] = {kBlackPen,
                         {.style = PenStyle::Dotted},
                         {.width = 60, .color = kRed},
                         {.width = 60, .color = kBlue, .cap = LineCap::Square, .join = LineJoin::Mitre},
                         {.width = 60, .join = LineJoin::Mitre, .insideFrame = true},
                         kNullPen};
    dc.SelectObject(CBrush{.color = RGB(255, 230, 150)});
    for (int column = 0; const CPen& pen : pens) {
        // The rectangle shows the pen's joins and the diagonal inside it shows the caps. With the
        // null pen in the last column just the brush's fill is left.
        const CRect cell = Cell(column++, 0);
        dc.SelectObject(pen);
        dc.Rectangle(cell);
        dc.MoveTo(cell.TopLeft() + CSize{150, -150});
        // The diagonal stops 150 short of the corner on both axes; subtracting a negative height
        // moves the point up.
        dc.LineTo(cell.BottomRight() - CSize{150, -150});
    }
    // Replaces the null pen left by the loop. Neither of the other two drawing functions selects a
    // pen, so this one also outlines their cells.
    dc.SelectObject(CPen{.width = 10});
    dc.RoundRect(Cell(0, 1), {400, 250});
    dc.Ellipse(Cell(1, 1));
    // The two points give directions from the centre, not ends of the arc, so an offset of one
    // unit is enough to say "to the right".
    dc.Pie(Cell(2, 1), Cell(2, 1).CenterPoint() + CSize{1, 0}, Cell(2, 1).TopLeft());
    dc.FillSolidRect(Cell(3, 1), kBlue);
    // Opaque red above half-transparent blue: the two rows tell an upright picture from a flipped
    // one, and the lower one exercises blending.
    QImage redOverBlue(1, 2, QImage::Format_ARGB32);
    redOverBlue.setPixel(0, 0, qRgba(255, 0, 0, 255));
    redOverBlue.setPixel(0, 1, qRgba(0, 0, 255, 128));
    dc.DrawImage(redOverBlue, Cell(4, 1), false);
    const CsSavedDC saved(dc);
    // The clip is the cell moved 300 to the right, so the ellipse loses its left 300 units and
    // keeps 450. The saved state ends with the function, before the hatches are drawn.
    dc.IntersectClipRect(Cell(5, 1) + CSize{300, 0});
    dc.Ellipse(Cell(5, 1));
}

void DrawHatches(CDC& dc) {
    const CsSavedDC saved(dc);
    dc.SetBkColor(RGB(220, 255, 220));
    for (int hatch = 0; hatch <= static_cast<int>(Hatch::DiagonalCross); ++hatch) {
        dc.SelectObject(CBrush{BrushStyle::Hatched, kRed, static_cast<Hatch>(hatch)});
        // Even hatches leave the gaps between their lines unpainted, odd ones fill them with the
        // pale green background, so both modes appear on the page.
        dc.SetBkMode(hatch % 2 ? BkMode::Opaque : BkMode::Transparent);
        // Ties the pattern to the corner of its own cell, so that its phase does not depend on
        // where the cell lies on the page.
        dc.SetBrushOrg(Cell(hatch, 2).TopLeft());
        dc.Ellipse(Cell(hatch, 2));
    }
}

void DrawTexts(CDC& dc) {
    // The frames are drawn with the current brush; without this they would be filled rather than
    // outlined.
    dc.SelectObject(kNullBrush);
    dc.SelectObject(Arial(80));
    const TextFormat middle = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    for (int column = 0; const TextFormat format :
                         {DT_LEFT, DT_CENTER | DT_WORDBREAK, DT_RIGHT | DT_WORDBREAK, DT_CHARBREAK, middle}) {
        dc.Rectangle(Cell(column, 3));
        dc.DrawText(u8"Žluťoučký kůň úpěl ódy", Cell(column++, 3), format);
    }
    // Escapements are in tenths of a degree: 450 is an eighth of a turn. The underline has to turn
    // with its text.
    for (int column = 0; const int escapement : {0, 450, 900, 1800, 2700}) {
        const CRect cell = Cell(column++, 4);
        dc.SelectObject(Arial(70, {.lfEscapement = escapement, .lfUnderline = 1}));
        dc.Rectangle(cell);
        dc.DrawText(std::to_string(escapement) + "       ", cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    const Paragraph paragraphs[] = {
        {.runs = {{u8"Částka\t", Arial()},
                  {u8"tučně ", Arial(160, {.lfWeight = FW_BOLD}), kRed},
                  {u8"kurzívou ", Arial(100, {.lfItalic = 1})},
                  {u8"zrušeno", Arial(100, {.lfStrikeOut = 1}), kBlue},
                  {" imitace", CFont({.lfHeight = 100,
                                      .lfWeight = FW_BOLD,
                                      .lfItalic = 1,
                                      .lfFaceName = "DejaVu Math TeX Gyre"})}}},
        {.runs = {{u8"Položka seznamu, která je tak dlouhá, že se nevejde na jeden řádek této stránky",
                   Arial()}},
         .font = Arial(),
         .kind = ParagraphKind::ListItem}};
    // The box starts below the last row of cells, which ends at -3700. The second paragraph is too
    // long for one line, so the page also covers a wrapped list item.
    dc.DrawParagraphs(paragraphs, {100, -3900, 5300, -5300}, DT_LEFT);
}

void DrawSamplePage(CDC& dc) {
    DrawPensAndShapes(dc);
    DrawHatches(dc);
    DrawTexts(dc);
}

TEST(Dc, ReplayedPageLooksLikeThePageDrawnDirectly) {
    CsRecordedPage page;
    // The page is recorded once, before any resolution is known, and replayed at both. A size
    // rounded to device pixels while recording would show up as a difference below.
    CDC recorder(page, kRecordingDevice);
    DrawSamplePage(recorder);
    for (const int resolution : {96, 200}) {
        Sheet direct(kSampleSize, {.resolution = resolution, .printing = true});
        Sheet replayed(kSampleSize, {.resolution = resolution, .printing = true});
        DrawSamplePage(direct.Dc());
        page.Replay(replayed.Canvas());
        // Saved before the comparison, so the picture is there to look at when the test fails. The
        // second pass overwrites the first and leaves the one at 200.
        direct.SavePng((BuildFolder() / "sample-page.png").string());
        EXPECT_TRUE(direct.Image() == replayed.Image()) << resolution;
        // 100 below the top of a cell 600 high is well inside the red upper half. Comparing the
        // two sheets alone would miss a flip common to both.
        EXPECT_EQ(direct.ColorAt(Cell(4, 1).TopLeft() + CSize{100, -100}), kRed) << "the picture is upright";
    }
}

TEST(Dc, PrintedTextStaysSearchable) {
    const TempFolder folder;
    // Qt needs its application object before a painter can work with fonts.
    EnsureGuiApplication();
    {
        QPdfWriter writer(QString::fromStdString(folder / "page.pdf"));
        QPainter painter(&writer);
        CsPainterCanvas canvas(painter, writer.resolution());
        // Canvas and context must be given the same resolution, as both convert between units and
        // device dots.
        CDC dc(canvas, {.resolution = writer.resolution(), .printing = true});
        DrawSamplePage(dc);
    }
    // The block above has closed the painter and then the writer, so the file is complete here.
    // The words sought open the list item, where no line break can divide them.
    EXPECT_THAT(OutputOf({"pdftotext", folder / "page.pdf", "-"}),
                testing::HasSubstr("Položka seznamu, která"));
}

TEST(Dc, MapsBetweenLogicalAndDeviceUnits) {
    // 400 by 300 dots at 100 per inch are 4 by 3 inches, or 1016 by 762 at 254 units per inch.
    DrawingLog log({.resolution = 100, .size = {400, 300}});
    CDC& dc = log.Dc();
    dc.SetLogicalUnit(kLayoutUnitsPerInch);
    EXPECT_EQ(dc.LPtoDP(CPoint{254, -508}), (CPoint{100, 200}));
    EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 1016, -762));

    dc.SaveDC();
    // Extents of 200 double the scale: the same 400 dots now span 508 units instead of 1016.
    dc.SetViewportExt({200, 200});
    dc.SaveDC();
    dc.SetWindowOrg({254, -254});
    dc.SetViewportOrg({10, 20});
    // The window origin is subtracted before scaling and the viewport origin added after it: 508 -
    // 254 is one inch, thus 200 dots, plus 10 gives 210.
    EXPECT_EQ(dc.LPtoDP(CPoint{508, -508}), (CPoint{210, 220}));
    EXPECT_EQ(dc.DPtoLP(CPoint{210, 220}), (CPoint{508, -508}));
    dc.IntersectClipRect({300, -300, 400, -400});
    // A rectangle without height, such as a horizontal line, still counts as visible when it
    // crosses the clip.
    EXPECT_TRUE(dc.RectVisible({0, -350, 900, -350}));
    EXPECT_FALSE(dc.RectVisible({0, -450, 900, -500}));
    dc.RestoreDC();
    // The inner restore drops the origins and the clip but keeps the doubled scale, which was set
    // before the second save.
    EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 508, -381));
    dc.RestoreDC();
    EXPECT_EQ(dc.LPtoDP(CPoint{254, -508}), (CPoint{100, 200}));
}

TEST(Dc, CoordinatesRoundHalvesAwayFromZeroWithinTheirLimit) {
    // The largest double below one half. Adding 0.5 and rounding down would turn it into 1, since
    // the sum itself rounds up.
    constexpr double kBelowHalf = 0.49999999999999994;
    for (const double value :
         {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, kBelowHalf, -kBelowHalf, 1 + kBelowHalf, 1e-300,
          123456.49999, -123456.50001, 499'999'999.5, -499'999'999.5, 2e9, -2e9}) {
        // The limit of 500 million is applied before rounding, so 2e9 becomes 500000000 instead of
        // overflowing.
        EXPECT_EQ(ToCoordinate(value), std::lround(std::clamp(value, -5e8, 5e8))) << value;
    }
    EXPECT_EQ(ToCoordinate(std::nan("")), 0);
}

TEST(Dc, ClipsNestAndEndWithTheirScope) {
    Sheet sheet({1000, 1000});
    CDC& dc = sheet.Dc();
    {
        const CsSavedDC saved(dc);
        dc.IntersectClipRect({100, -100, 600, -600});
        // Clips intersect rather than replace each other: what remains is x from 300 to 600 and y
        // from -100 to -500.
        dc.IntersectClipRect({300, 0, 900, -500});
        dc.FillSolidRect({0, 0, 1000, -1000}, kRed);
        // Lies wholly outside the current clip, which leaves nothing to paint on, so the blue fill
        // must add no ink.
        dc.IntersectClipRect({700, -700, 800, -800});
        dc.FillSolidRect({0, 0, 1000, -1000}, kBlue);
    }
    EXPECT_EQ(sheet.InkBox(), CRect(300, -100, 600, -500));
    dc.SetPixel({900, -900}, kBlue);
    // The pixel is outside the former clip and one pixel is 5 units here, so the ink box grows to
    // 905 and -905.
    EXPECT_EQ(sheet.InkBox(), CRect(300, -100, 905, -905));
}

// A box a little lower than its line cuts the line's foot, but not the descenders: a comma cut at the
// baseline reads as a point. Every device keeps them, so that the screen shows what the PDF prints.
TEST(Dc, TextCutByItsBoxKeepsItsDescenders) {
    const CFont bold = Arial(160, {.lfWeight = FW_BOLD});
    const CRect box{100, -100, 900, -150};
    for (const bool paragraph : {false, true}) {
        Sheet sheet({1000, 400});
        CDC& dc = sheet.Dc();
        dc.SelectObject(bold);
        ASSERT_GT(bold.GetLineHeight(), -box.Height()) << "the line is cut";
        if (paragraph) {
            const Paragraph paragraphs[] = {{.runs = {{"8 067,79", bold}}}};
            dc.DrawParagraphs(paragraphs, box, DT_LEFT);
        } else {
            dc.DrawText("8 067,79", box, DT_LEFT | DT_SINGLELINE);
        }
        // Five units are one pixel, so the ink has to pass the box's edge by more than
        // anti-aliasing could explain.
        EXPECT_LT(sheet.InkBox().bottom, box.bottom - 5) << paragraph;
    }
}

TEST(Dc, StrokeIsCentredUnlessInsideFrame) {
    for (const bool inside : {false, true}) {
        Sheet sheet({1000, 1000});
        sheet.Dc().SelectObject(CPen{.width = 100, .join = LineJoin::Mitre, .insideFrame = inside});
        sheet.Dc().Rectangle({200, -200, 800, -800});
        // Half of the 100 wide pen falls on either side of the outline, which puts the ink 50
        // outside; inside the frame the outer edges coincide.
        EXPECT_EQ(sheet.InkBox(), inside ? CRect(200, -200, 800, -800) : CRect(150, -150, 850, -850));
    }
}

TEST(Dc, PieRunsCounterClockwiseOnAnEllipse) {
    Sheet sheet({2000, 1000});
    sheet.Dc().SelectObject(CBrush{.color = kRed});
    // The centre is (1000, -500). The pie runs from the ray to the right, over the top, to the ray
    // through the corner (0, 0), which passes (500, -250). The probes at -220 and -280 lie on
    // either side of it. Using the ray's plain angle as the ellipse's parameter would end the arc
    // too late and paint the second probe.
    sheet.Dc().Pie({0, 0, 2000, -1000}, {5000, -500}, {0, 0});
    EXPECT_EQ(sheet.ColorAt({1500, -300}), kRed);
    EXPECT_EQ(sheet.ColorAt({500, -220}), kRed) << "just before the ray through the corner";
    EXPECT_EQ(sheet.ColorAt({500, -280}), kWhite);
    EXPECT_EQ(sheet.ColorAt({1500, -700}), kWhite);
}

TEST(Dc, HatchKeepsItsSpacingOnPaper) {
    for (const int resolution : {96, 300, 600}) {
        Sheet sheet({100, 2000}, {.resolution = resolution});
        // An outline would add dark rows of its own to the count.
        sheet.Dc().SelectObject(kNullPen);
        sheet.Dc().SelectObject(CBrush{BrushStyle::Hatched, kBlack, Hatch::Horizontal});
        sheet.Dc().Rectangle({0, 0, 100, -2000});
        int lines = 0;
        // A line is counted where a pixel is darker than the one above it. The first row has none
        // above it, so the count starts at the second. Twenty lines on 2000 units are 100 units
        // apart at all three resolutions.
        for (int y = 1; y < sheet.Image().height(); ++y)
            lines += sheet.Image().pixel(3, y) < sheet.Image().pixel(3, y - 1);
        EXPECT_EQ(lines, 20) << resolution;
    }
}

TEST(Dc, RefusesStoredBrushesThatDoNotExist) {
    EXPECT_FALSE(CreateBrushIndirect({.lbStyle = 3}));
    EXPECT_FALSE(CreateBrushIndirect({.lbStyle = 2, .lbHatch = 6}));
    // The hatch number 6 is refused for style 2 but ignored for style 0, which does not use it.
    EXPECT_TRUE(CreateBrushIndirect({.lbStyle = 0, .lbHatch = 6}));
}

TEST(Dc, SurvivesTheNumbersOfADamagedLayout) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    Sheet sheet({500, 500});
    CDC& dc = sheet.Dc();
    // The width, largest minus smallest int, does not fit an int, and the smallest int used below
    // for pen and font cannot be negated. The drawing calls pass by returning at all.
    CRect huge(kMin, kMax, kMax, kMin);
    dc.SelectObject(CBrush{BrushStyle::Hatched, kRed, Hatch::DiagonalCross});
    dc.SelectObject(CPen{.width = kMin});
    dc.Rectangle(huge);
    dc.FillSolidRect(huge, kRed);
    dc.SelectObject(Arial(kMin, {.lfEscapement = kMin}));
    dc.DrawText("a\nb\nc", huge, DT_WORDBREAK);
    EXPECT_GT(dc.DrawText("a\nb\nc", huge, DT_CALCRECT), 0);
}

} // namespace
} // namespace kavina::test
