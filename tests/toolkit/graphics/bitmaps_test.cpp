/*
 * Checks drawing results pixel by pixel: colour changes on pictures, the buffered device context
 * and the small glyphs. Pictures are tiny or plain, so the expected pixels can be written out by
 * hand. The device context test runs once for the screen and once for printing, since the moment
 * of drawing differs.
 */
#include "platform/support/drawing.h"
#include "toolkit/graphics/glyphs.h"
#include "toolkit/graphics/mem_dc.h"
#include "toolkit/graphics/pixel_procs.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

TEST(PixelProcs, DisableAPictureAndSpareTheKeyColour) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(0, 0, 0, 200));
    image.setPixel(1, 0, qRgb(255, 255, 255));
    const QImage disabled = CsGDI::MakeDisabledBitmap(image);
    // Black rises to 63 and white falls to 240, while the opacity of 200 is kept.
    EXPECT_EQ(disabled.pixel(0, 0), qRgba(63, 63, 63, 200));
    EXPECT_EQ(disabled.pixel(1, 0), qRgb(240, 240, 240));

    // A change of -2 goes beyond full darkness, and the result must stop at black instead of
    // wrapping round.
    CsGDI::LightnessProc darken(-2);
    EXPECT_EQ(CsGDI::ApplyPixelProcs(image, {&darken}).pixel(1, 0), qRgb(0, 0, 0));
    darken.SetKeyColor(qRgb(255, 255, 255));
    // White is now spared and the other pixel is black already, so the whole picture stays the
    // same.
    EXPECT_TRUE(CsGDI::ApplyPixelProcs(image, {&darken}) == image);
}

TEST(MemDC, CopiesItsRectangleAtTheEndButPrintsDirectly) {
    // The vertical axis points up, so the top, -300, is greater than the bottom, -600.
    const CRect area(200, -300, 700, -600);
    for (const bool printing : {false, true}) {
        Sheet sheet({1000, 1000}, {.resolution = 254, .printing = printing});
        // The shifted origin shows whether the buffer keeps the sheet's coordinates; ignoring it
        // would put the copy in the wrong place.
        sheet.Dc().SetWindowOrg({100, -100});
        sheet.Dc().SetBkColor(RGB(1, 2, 3));
        {
            // The copy to the sheet is made when this object goes, hence the inner block. Until
            // then the sheet stays empty, unless it prints.
            CsGDI::CsMemDC memory(sheet.Dc(), area);
            memory.GetDC().FillSolidRect({600, -500, 700, -600}, RGB(255, 0, 0));
            EXPECT_EQ(sheet.InkBox().IsRectNull(), !printing);
        }
        // The red covers one corner, yet the whole area has ink, because the rest is filled with
        // the background colour checked at 595.
        EXPECT_EQ(sheet.InkBox(), area);
        EXPECT_EQ(sheet.ColorAt({600, -500}), RGB(255, 0, 0));
        EXPECT_EQ(sheet.ColorAt({595, -500}), RGB(1, 2, 3));
    }
}

TEST(Glyphs, HaveTheirShapes) {
    // A glyph is written as six rows of eight pixels with a space after each row, so a failure
    // shows its shape.
    const std::pair<decltype(&DrawTriangleGlyph), const char*> cases[] = {
        {DrawTriangleGlyph, "........ .#####.. ..###... ...#.... ........ ........ "},
        {DrawDotCrossGlyph, ".##..##. .##..##. ...##... ...##... .##..##. .##..##. "},
        {DrawEllipsisGlyph, "........ ........ ##.##.## ##.##.## ........ ........ "},
        {DrawChevronBarGlyph, "#######. ..###... .#####.. ###.###. ##...##. #.....#. "},
        {DrawChevronBarGlyphFlipped, "#.....#. ##...##. ###.###. .#####.. ..###... #######. "},
    };
    for (const auto& [draw, expected] : cases) {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        draw(painter, {0, 0, 8, 6}, kBlack, 1);
        std::string rows;
        for (int y = 0; y < image.height(); ++y, rows += ' ') {
            // Just pure black counts as '#', so a blurred or grey edge would show up as a missing
            // dot.
            for (int x = 0; x < image.width(); ++x)
                rows += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
        }
        EXPECT_EQ(rows, expected);
    }
}

} // namespace
} // namespace kavina::test
