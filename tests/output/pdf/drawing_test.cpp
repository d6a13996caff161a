/*
 * Exports drawings to PDF and either compares the rendered pages with the same drawings painted
 * straight to a sheet, or looks into the file for its objects, text, fonts and pictures. The
 * drawing functions are shared: the exporter and the painter run the same commands, so a
 * difference comes from one of them and not from the input. Paper and settings belong to the
 * fixture and must be set before Export, which must succeed before the file is read. The y axis is
 * negative downwards, and a default rendering has one pixel for five units.
 */
#include "output/pdf/export_fixture.h"
#include "platform/graphics/qt_color.h"
#include "platform/graphics/text/paragraph.h"

namespace kavina::test {
namespace {

using enum PdfExportStatus;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

bool IsInk(QRgb pixel) {
    return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 128;
}

// Gives a null rectangle when there is no ink, which the watermark test relies on. The edges are
// inclusive: ink in columns 3 to 5 gives left 3 and right 5.
QRect InkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

/// The share of the ink of `image` that has no like colour within `reach` pixels in `other`.
double UnmatchedInk(const QImage& image, const QImage& other, int reach) {
    // A match needs all three channels less than 110 apart: (200, 60, 60) passes for pure red with
    // differences of 55, 60 and 60, while blue does not.
    const auto hasMatch = [&](int x, int y) {
        const QRgb a = image.pixel(x, y);
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const QRgb b = other.valid(x + dx, y + dy) ? other.pixel(x + dx, y + dy) : ~a;
                if (std::max({abs(qRed(a) - qRed(b)), abs(qGreen(a) - qGreen(b)), abs(qBlue(a) - qBlue(b))}) <
                    110)
                    return true;
            }
        }
        return false;
    };
    double ink = 0;
    double unmatched = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsInk(image.pixel(x, y))) {
                ++ink;
                unmatched += !hasMatch(x, y);
            }
        }
    }
    // A blank image counts as wholly unmatched, so two empty pages fail the comparison, and the
    // division by zero is avoided.
    return ink == 0 ? 1 : unmatched / ink;
}

/// Red above and blue below, with a transparent right half when asked.
QImage Flag(int side, bool halfTransparent = false) {
    QImage image(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            image.setPixel(
                x, y, halfTransparent && x >= side / 2 ? 0 : ColorRefToArgb(y < side / 2 ? kRed : kBlue));
    }
    return image;
}

void DrawShapes(CDC& dc) {
    dc.SetTextColor(kRed);
    dc.SelectObject(CPen{.width = 20, .color = kBlue});
    dc.SelectObject(CBrush{.color = RGB(0, 120, 0)});
    dc.DrawText(" ", CRect(0, 0, 500, -300), DT_SINGLELINE); // Its colour must not fill what follows.
    dc.Rectangle({100, -100, 600, -500});
    dc.RoundRect({700, -100, 1300, -500}, {300, 200});
    dc.Ellipse({1400, -100, 2300, -500}); // Crosses the page's edge.
    dc.Pie({100, -600, 700, -1200}, {700, -900}, {100, -600});
    dc.FillSolidRect({800, -600, 900, -1200}, kRed);
    dc.MoveTo({1000, -600});
    dc.LineTo({1800, -600});
    dc.LineTo({1200, -1300});
}

void DrawHatches(CDC& dc) {
    dc.SetBrushOrg({30, -70});
    // Three columns and two rows: i = 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, a box from (700,
    // -750) to (1300, -1400). It is the one opaque box, so green must show between its red lines.
    for (int i = 0; i < 6; ++i) {
        dc.SelectObject(CBrush{BrushStyle::Hatched, i % 2 ? kBlue : kRed, Hatch(i)});
        dc.SetBkMode(i == 4 ? BkMode::Opaque : BkMode::Transparent);
        dc.SetBkColor(RGB(0, 255, 0));
        dc.Rectangle({50 + i % 3 * 650, -50 - i / 3 * 700, 650 + i % 3 * 650, -700 - i / 3 * 700});
    }
}

void DrawTexts(CDC& dc) {
    dc.SelectObject(Arial(120, {.lfUnderline = 1}));
    dc.DrawText(u8"Žluťoučký", CRect(100, -50, 1400, -350), DT_SINGLELINE);
    dc.SelectObject(Arial(120, {.lfWeight = FW_BOLD}));
    dc.SetTextColor(kRed);
    dc.DrawText("clipped far too long", CRect(100, -400, 900, -700), DT_SINGLELINE);
    dc.DrawText("(a\\b)", CRect(100, -750, 1400, -1050), DT_SINGLELINE | DT_RIGHT);
    dc.SelectObject(Arial(120, {.lfEscapement = 900}));
    dc.DrawText("down", CRect(1500, -100, 2000, -1400), DT_SINGLELINE | DT_RIGHT);
    dc.DrawText("down", CRect(300, -100, 2000, -1400), DT_SINGLELINE | DT_RIGHT);
    dc.DrawText("down", CRect(1000, -700, 2600, -1400), DT_SINGLELINE | DT_CENTER);
}

void DrawPictures(CDC& dc) {
    // Painted first, so that it lies beneath the second picture and must show through its
    // transparent right half, from x = 1400 on.
    dc.FillSolidRect({100, -900, 1900, -1000}, RGB(0, 120, 0));
    dc.DrawImage(Flag(64).convertToFormat(QImage::Format_Indexed8), {100, -100, 900, -700});
    dc.DrawImage(Flag(64, true), {1000, -600, 1800, -1400});
}

class PdfDrawing : public PdfExportFixture {
protected:
    PdfDrawing() { paper.size = {2000, 1500}; }

    // Compares both ways: the first finds painted ink that the PDF lacks, the second finds ink
    // that the PDF adds. Pages count from 1, and reach is in pixels.
    void ExpectLike(const QImage& painted, int page, int reach) {
        const QImage rendered = RenderPdfPage(file, page);
        EXPECT_LT(UnmatchedInk(painted, rendered, reach), 0.01);
        EXPECT_LT(UnmatchedInk(rendered, painted, reach), 0.01);
    }

    /// One row for each picture drawn, without the masks.
    std::vector<QStringList> ListPictures() {
        std::vector<QStringList> rows;
        for (const QString& line :
             QString::fromStdString(OutputOf({"pdfimages", "-list", file})).split(u'\n').mid(2)) {
            if (line.contains(QLatin1String(" image ")))
                rows.push_back(line.split(u' ', Qt::SkipEmptyParts));
        }
        return rows;
    }

    // Places of the fields in a row split at spaces, counted from 0.
    enum Column { Width = 3, Bits = 7, Encoding = 8, Object = 10 };
};

TEST_F(PdfDrawing, LooksAsThePainterDrawsIt) {
    // Text sits a tenth of its size lower and is a little tighter, so it may be further off.
    const std::pair<Drawing, int> cases[] = {
        {DrawShapes, 1}, {DrawHatches, 2}, {DrawTexts, 5}, {DrawPictures, 3}};
    settings->ImageCompression = PdfImageCompression::Lossless;
    ASSERT_EQ(Export({DrawShapes, DrawHatches, DrawTexts, DrawPictures}), Ok);
    ExpectSoundPdf(file);
    int page = 0;
    for (const auto& [draw, reach] : cases) {
        // The trace also moves page on, from 0 to 1 before the first comparison. The drawings must
        // therefore stand in the same order in cases and in the export.
        SCOPED_TRACE(++page);
        Sheet sheet(paper.size);
        draw(sheet.Dc());
        ExpectLike(sheet.Image(), page, reach);
    }
}

TEST_F(PdfDrawing, AddsTheMarginsAndThePartsOffset) {
    paper = {.size = {1300, 1700}, .leftMargin = 200, .topMargin = 150, .partOffset = 1000};
    ASSERT_EQ(Export({DrawShapes}), Ok);
    Sheet sheet(paper.size);
    // The part starts at 1000 and lies behind a left margin of 200, so the sheet's origin is 1000
    // - 200 = 800 and a point at x = 1000 falls 200 from the left edge. The positive 150 moves the
    // drawing down by the top margin.
    sheet.Dc().SetWindowOrg({800, 150});
    DrawShapes(sheet.Dc());
    ExpectLike(sheet.Image(), 1, 2);
}

TEST_F(PdfDrawing, SetsTextBySizeBaselineAndSpacingAndKeepsItsUnderline) {
    paper.size = {5000, 4000};
    ASSERT_EQ(Export({Words("HHHH", Arial(500)), Words("HHHH", Arial(500, {.lfUnderline = 1}))}), Ok);
    const std::string objects = PdfObjectsText(file);
    // 50 points are 881.9 print units, and 881.9 / 17.6 points are 883.9.
    EXPECT_THAT(objects, HasSubstr(" 883.89 Tf -8.84 Tc BT 100 3016 Td"));

    const QRect letters = InkBox(RenderPdfPage(file, 1));
    const QImage underlined = RenderPdfPage(file, 2);
    // Page 1 has the same letters without the line, so a strip of page 2 that starts three rows
    // below their lowest ink holds just the underline. Without ink the rectangle is null and its
    // top is 0, which fails the next check.
    const QRect rule = InkBox(underlined.copy(0, letters.bottom() + 3, underlined.width(), 100));
    EXPECT_GT(rule.top(), 0);
    // An H is 0.722 of the font size wide, less 0.01 for the tightening: 4 * 883.89 * 0.712 is
    // 2517 units. With the start at 100 the line ends at 2617 / 5, about pixel 523.
    EXPECT_NEAR(rule.right(), (100 + 4 * 883.89 * (0.722 - 0.01)) / 5, 2);
}

TEST_F(PdfDrawing, RunsOfALineShareTheirBaselineAndAreNotTightened) {
    const Paragraph line{.runs = {{"HH", Arial(100)}, {"HH", Arial(300)}}};
    ASSERT_EQ(Export({[&](CDC& dc) { dc.DrawParagraphs({&line, 1}, {0, 0, 2000, -1500}, {}); }}), Ok);
    const std::string objects = PdfObjectsText(file);
    // A move with a vertical part of 0 keeps the second run on the first one's baseline, although
    // its font is three times as large. Tc sets letter spacing, which the single text of the test
    // above does use.
    EXPECT_THAT(objects, ContainsRegex(R"(Tf [0-9]+ 0 Td ?\(HH\))"));
    EXPECT_THAT(objects, Not(HasSubstr(" Tc ")));
}

TEST_F(PdfDrawing, EveryCharacterIsSearchableInAnEmbeddedFont) {
    const std::string text = "Příliš žluťoučký kůň úpěl ďábelské ódy ĚŠČŘŽÝÁÍÉŮ (€§\\)";
    paper.size = {10500, 4000};
    std::vector<Drawing> pages;
    for (const char* face : {"Arial", "Times New Roman", "DejaVu Sans Mono", "URW Bookman"})
        pages.push_back(Words(CString::FromUtf8(text), CFont({.lfHeight = 30, .lfFaceName = face})));
    ASSERT_EQ(Export(pages), Ok);
    ExpectSoundPdf(file);
    EXPECT_THAT(PdfPageTexts(file), testing::AllOf(testing::SizeIs(4), testing::Each(HasSubstr(text))));

    const std::string fonts = OutputOf({"pdffonts", file});
    for (const std::string name : {"LiberationSans", "LiberationSerif", "DejaVuSansMono"})
        EXPECT_THAT(fonts, ContainsRegex("[A-Z]{6}\\+" + name + " +TrueType +[A-Za-z]+ +yes yes yes"));
    // This face is embedded whole, hence the missing tag of six capitals and the "no" for a
    // subset, but it still has the map to Unicode that searching needs.
    EXPECT_THAT(fonts, ContainsRegex("URWBookman-Light +CID Type 0C +Identity-H +yes no  yes"));
    EXPECT_LT(std::filesystem::file_size(file), 150'000U);
}

TEST_F(PdfDrawing, EmbeddedFontsShowTheRightGlyphs) {
    for (const LOGFONT& style :
         {LOGFONT{.lfFaceName = "Times New Roman"}, LOGFONT{.lfFaceName = "URW Bookman"},
          LOGFONT{.lfWeight = FW_BOLD, .lfItalic = 1, .lfFaceName = "DejaVu Math TeX Gyre"}}) {
        SCOPED_TRACE(style.lfFaceName);
        LOGFONT font = style;
        font.lfHeight = 400;
        const Drawing draw = Words(u8"Řůď", CFont(font));
        ASSERT_EQ(Export({draw}), Ok);
        Sheet sheet(paper.size);
        const CFont resolved(font);
        // Moves the painter's text by the font's size less its ascent, because the exporter places
        // the baseline differently. Otherwise the reach of 4 pixels would have to cover that gap
        // too.
        sheet.Dc().SetWindowOrg({0, ToCoordinate(resolved.GetSize() - resolved.GetAscent())});
        draw(sheet.Dc());
        ExpectLike(sheet.Image(), 1, 4);
    }
}

TEST_F(PdfDrawing, StoresARasterDrawnAgainOnceAndReducesOnlyFinerOnes) {
    // The drawing is run after this call has returned, so it keeps its own copy of the image. At
    // 50 units to the millimetre, 1270 units are one inch, which makes pixels across equal to dots
    // per inch.
    const auto picture = [](QImage image) {
        return [=](CDC& dc) { dc.DrawImage(image, {0, 0, 1270, -1270}); };
    };
    QImage code(700, 700, QImage::Format_RGB32);
    code.fill(Qt::white);
    code.setPixel(1, 1, qRgb(0, 0, 0));
    const QImage flag = Flag(600);
    settings->ImageResolution = 150;
    const auto halfSize = [=](CDC& dc) { dc.DrawImage(code, {0, 0, 635, -635}); };
    ASSERT_EQ(Export({picture(flag), picture(flag), picture(Flag(100)), picture(code), halfSize}), Ok);

    const std::vector<QStringList> rows = ListPictures();
    ASSERT_EQ(rows.size(), 5U);
    EXPECT_EQ(rows[4][Object], rows[3][Object]);
    EXPECT_EQ(rows[0][Object], rows[1][Object]);
    // At 150 dots an inch a one-inch picture needs 150 pixels, so 600 are reduced to 150 and 100
    // stay as they are. The black and white image keeps its 700 pixels, at one bit each, although
    // it is finer than the limit.
    EXPECT_EQ(rows[0][Width].toInt(), 150);
    EXPECT_EQ(rows[0][Encoding].toStdString(), "jpeg");
    EXPECT_EQ(rows[2][Width].toInt(), 100);
    EXPECT_EQ(rows[3][Width].toInt(), 700);
    EXPECT_EQ(rows[3][Bits].toInt(), 1);
    EXPECT_EQ(InkBox(RenderPdfPage(file, 4, 700)).left(), 1);
}

TEST_F(PdfDrawing, TransparentPixelsHideNothingEvenWithoutSoftMasks) {
    settings->PdfVersion = 3;
    ASSERT_EQ(Export({DrawPictures}), Ok);
    EXPECT_THAT(PdfObjectsText(file), Not(HasSubstr("/SMask")));
    const QImage page = RenderPdfPage(file);
    // Pixel (330, 190) is (1650, 950) in units: on the green bar, under the transparent half of
    // the second picture. Pixel (230, 140) is (1150, 700), in that picture's opaque red quarter.
    EXPECT_EQ(page.pixel(330, 190), qRgb(0, 120, 0));
    EXPECT_GT(qRed(page.pixel(230, 140)), 230);
}

TEST_F(PdfDrawing, HalfTransparentPicturesBlendWithThePaperInEitherKindOfAlpha) {
    QImage straight(64, 64, QImage::Format_ARGB32);
    straight.fill(qRgba(200, 0, 0, 128));
    const QImage premultiplied = straight.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    settings->ImageCompression = PdfImageCompression::Lossless;
    ASSERT_EQ(Export({[&](CDC& dc) {
                  dc.DrawImage(straight, {100, -100, 900, -900});
                  dc.DrawImage(premultiplied, {1000, -100, 1800, -900});
              }}),
              Ok);
    const QImage page = RenderPdfPage(file);
    for (const QPoint place :
         {QPoint(page.width() / 4, page.height() / 3), QPoint(3 * page.width() / 4, page.height() / 3)}) {
        const QRgb pixel = page.pixel(place);
        // Red 200 at alpha 128 over white gives 200 * 128 / 255 + 255 * 127 / 255, about 227, and
        // green gives 127. The premultiplied image already stores red as 100; applying alpha to it
        // again would give about 177.
        EXPECT_NEAR(qRed(pixel), 227, 3) << place.x();
        EXPECT_NEAR(qGreen(pixel), 127, 3) << place.x();
    }
}

// White boxes with gaps of transparency between them, as an opaque background draws them round lines of
// text: JPEG blurs each colour into its neighbours, so what is not shown must not be black, or grey seams
// would show round the boxes on white paper.
TEST_F(PdfDrawing, WhiteOnTransparencyShowsNoSeamsInJpeg) {
    QImage boxes(96, 96, QImage::Format_ARGB32);
    boxes.fill(Qt::transparent);
    // Boxes of 21 rows with gaps of 3, and widths of 60, 68, 76 and 84. JPEG works in blocks of 8
    // pixels, so each right edge (60 is 7 * 8 + 4) falls inside a block, where shown and hidden
    // pixels mix.
    for (int y = 0; y < boxes.height(); ++y) {
        for (int x = 0; x < 60 + y / 24 * 8; ++x) {
            if (y % 24 < 21)
                boxes.setPixel(x, y, qRgb(255, 255, 255));
        }
    }
    settings->ImageCompression = PdfImageCompression::Jpeg;
    ASSERT_EQ(Export({[&](CDC& dc) { dc.DrawImage(boxes, {100, -100, 900, -900}); }}), Ok);
    EXPECT_EQ(ListPictures().at(0)[Encoding].toStdString(), "jpeg");
    const QImage page = RenderPdfPage(file);
    int darkest = 255;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            darkest = std::min(darkest, qGray(page.pixel(x, y)));
    }
    EXPECT_GE(darkest, 248);
}

TEST_F(PdfDrawing, WatermarkIsOnEveryPageUnderOrOverIt) {
    settings->Text = u8"KOPIE Č.";
    settings->Size = 20;
    settings->Color = kRed;
    settings->Rotation = 0;
    const Drawing cover = [](CDC& dc) { dc.FillSolidRect({0, 0, 2000, -1500}, kWhite); };
    ASSERT_EQ(Export({cover, cover, cover}), Ok);
    // The text is found on all three pages although the white cover hides it, because it is read
    // from the page's content. The rendering of page 3 must show no ink.
    EXPECT_THAT(PdfPageTexts(file), testing::AllOf(testing::SizeIs(3), testing::Each(HasSubstr("KOPIE Č."))));
    EXPECT_TRUE(InkBox(RenderPdfPage(file, 3)).isNull());

    settings->ToForeground = true;
    ASSERT_EQ(Export({cover}), Ok);
    const QRect centred = InkBox(RenderPdfPage(file));
    EXPECT_NEAR(centred.center().x(), 200, 5);
    EXPECT_NEAR(centred.bottom(), 150, 2);
}

TEST_F(PdfDrawing, WatermarkTurnsClockwiseAndKeepsItsMargin) {
    paper.size = {5000, 4000};
    settings->Text = "HHHH";
    settings->Rotation = 90;
    settings->VertPosition = PdfPosition::Start;
    settings->HorizPosition = PdfPosition::Start;
    settings->Outline = true;
    settings->StrokeWidth = 1;
    // The drawing is empty, so all ink on the page is the watermark's. Mode 1 of the Tr operator
    // strokes the outlines of letters without filling them.
    ASSERT_EQ(Export({[](CDC&) {}}), Ok);
    EXPECT_THAT(PdfObjectsText(file), HasSubstr(" 1 Tr "));
    // The baseline runs down, 20 points from the left edge, and the letters stand to its right.
    const QRect ink = InkBox(RenderPdfPage(file, 1, 72));
    EXPECT_NEAR(ink.left(), 20, 1);
    EXPECT_NEAR(ink.top(), 22, 1);
    EXPECT_NEAR(ink.height(), 98, 3);
}

} // namespace
} // namespace kavina::test
