#include "kavina/image.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "toolkit/graphics/metafile.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

/// The metafiles that seed the fuzz targets, made by fuzz/support/make_metafiles.cpp.
std::string Metafile(const std::string& name) {
    const bool enhanced = name.ends_with(".emf");
    return ReadBytes(SourceFolder() / "fuzz/seeds" / (enhanced ? "metafile_emf" : "metafile_wmf") / name);
}

QImage Played(const CsGdiplusImage& image) {
    QImage raster(image.GetWidth(), image.GetHeight(), QImage::Format_ARGB32);
    raster.fill(Qt::transparent);
    QPainter painter(&raster);
    image.DrawToGraphics(painter, {0, 0, image.GetWidth(), image.GetHeight()});
    return raster;
}

int PixelsNear(const QImage& image, QColor color) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            constexpr int kSlack = 24;
            count += pixel.alpha() > 200 && std::abs(pixel.red() - color.red()) < kSlack &&
                     std::abs(pixel.green() - color.green()) < kSlack &&
                     std::abs(pixel.blue() - color.blue()) < kSlack;
        }
    }
    return count;
}

TEST(Metafile, PlaysFillsPensPathsTextBitmapsClipsAndMappingModes) {
    const struct {
        const char* file;
        QColor color; ///< Of a part that only that kind of record draws.
        int least;    ///< Pixels of it.
    } cases[] = {
        {"fills.emf", QColor(220, 30, 30), 3000},    {"fills.emf", QColor(20, 160, 60), 1500},
        {"pens.emf", QColor(200, 100, 0), 500},      {"paths.emf", QColor(250, 200, 0), 3000},
        {"text.emf", QColor(0, 60, 160), 40},        {"bitmaps.emf", QColor(255, 0, 255), 500},
        {"clipping.emf", QColor(0, 150, 150), 8000}, {"mapping_modes.emf", QColor(0, 0, 200), 500},
        {"everything.emf", QColor(180, 0, 0), 20},   {"shapes.wmf", QColor(255, 0, 0), 1000},
        {"shapes.wmf", QColor(0, 0, 255), 500},      {"text.wmf", QColor(0, 0, 128), 40},
        {"text.wmf", QColor(255, 0, 0), 40},
    };
    for (const auto& [file, color, least] : cases) {
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(Metafile(file))) << file;
        EXPECT_GT(PixelsNear(Played(image), color), least) << file;
    }

    // The clip leaves the ellipse's ends out.
    CsGdiplusImage clipped;
    ASSERT_TRUE(clipped.LoadFromMemory(Metafile("clipping.emf")));
    EXPECT_EQ((CSize{clipped.GetWidth(), clipped.GetHeight()}), (CSize{256, 128}));
    const QImage played = Played(clipped);
    EXPECT_EQ(played.pixelColor(10, 64).alpha(), 0);
    EXPECT_EQ(played.pixelColor(128, 64), QColor(0, 150, 150));
}

TEST(Metafile, DrawsEachPartWhereItsRecordsPutIt) {
    const struct {
        const char* file;
        int x;
        int y;
        QColor color; ///< Transparent for nothing drawn.
    } cases[] = {
        // The fill mode is ALTERNATE: the square inside the square and the star's middle stay empty.
        {"fills.emf", 180, 32, QColor(20, 160, 60)},
        {"fills.emf", 211, 32, Qt::transparent},
        {"fills.emf", 115, 95, QColor(20, 160, 60)},
        {"fills.emf", 128, 95, Qt::transparent},
        // Tenths of a millimetre with y up; a window and a viewport with origins of their own; a world
        // transform that turns a bar by 30 degrees, whose turned end is outside the unturned bar.
        {"mapping_modes.emf", 40, 40, QColor(0, 0, 200)},
        {"mapping_modes.emf", 128, 48, QColor(128, 128, 128)},
        {"mapping_modes.emf", 100, 20, Qt::transparent},
        {"mapping_modes.emf", 200, 40, Qt::black},
        {"mapping_modes.emf", 212, 56, Qt::black},
        {"mapping_modes.emf", 184, 50, Qt::transparent},
        // The bitmap of 4 x 2 pixels stretched over (16, 16) to (240, 112), each pixel a block.
        {"bitmaps.emf", 30, 30, Qt::black},
        {"bitmaps.emf", 150, 30, Qt::cyan},
        {"bitmaps.emf", 82, 98, Qt::green},
        {"bitmaps.emf", 226, 98, Qt::white},
        // A pen of 6.4 pixels over the rectangle's left edge at x 6.4, and a region that clips at y 64.
        {"wide_pen_and_region.emf", 4, 30, Qt::blue},
        {"wide_pen_and_region.emf", 8, 30, Qt::blue},
        {"wide_pen_and_region.emf", 12, 30, Qt::red},
        {"wide_pen_and_region.emf", 192, 40, QColor(0, 200, 200)},
        {"wide_pen_and_region.emf", 192, 61, QColor(0, 200, 200)},
        {"wide_pen_and_region.emf", 192, 67, Qt::transparent},
        {"wide_pen_and_region.emf", 192, 100, Qt::transparent},
        // The WMF's bitmap of 2 x 2 over the whole picture of 533 x 267 pixels, shown in its clip alone
        // (x 133 to 400, y 67 to 200).
        {"clip_and_bitmap.wmf", 140, 75, Qt::red},
        {"clip_and_bitmap.wmf", 390, 75, Qt::white},
        {"clip_and_bitmap.wmf", 140, 190, Qt::blue},
        {"clip_and_bitmap.wmf", 390, 190, Qt::green},
        {"clip_and_bitmap.wmf", 60, 40, Qt::white},   // Outside the clip, the background.
        {"clip_and_bitmap.wmf", 460, 230, Qt::white}, // Where the bitmap's green would be.
        {"text.wmf", 300, 200, Qt::white},
        {"text.wmf", 340, 236, Qt::yellow}, // The opaque box of the text on the right.
        // A window with y up, one moved in a saved state that comes back, and a clip with a hole.
        {"mapping_modes.wmf", 90, 60, Qt::red},
        {"mapping_modes.wmf", 360, 60, Qt::blue},
        {"mapping_modes.wmf", 285, 20, Qt::transparent}, // Beside the ellipse.
        {"mapping_modes.wmf", 100, 200, QColor(0, 128, 0)},
        {"mapping_modes.wmf", 266, 200, Qt::transparent},
        {"mapping_modes.wmf", 450, 200, QColor(0, 128, 0)},
    };
    for (const auto& [file, x, y, color] : cases) {
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(Metafile(file))) << file;
        const QColor pixel = Played(image).pixelColor(x, y);
        if (color.alpha() == 0)
            EXPECT_EQ(pixel.alpha(), 0) << file << " at " << x << ", " << y;
        else
            EXPECT_EQ(pixel, color) << file << " at " << x << ", " << y;
    }
}

TEST(Metafile, SetsWmfTextByItsAlignmentAndCodePage) {
    const std::string wmf = Metafile("text.wmf");
    const std::optional<std::string> svg = ReadMetafileAsSvg(wmf);
    ASSERT_TRUE(svg);
    EXPECT_THAT(*svg, testing::HasSubstr("Dodac\u00ED list"));
    // "Celkem" ends at x 507 on its baseline at y 227, its letters 27 pixels apart from x 347 on.
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(wmf));
    const QImage played = Played(image);
    EXPECT_GT(PixelsNear(played.copy(347, 190, 27, 38), Qt::red), 30);
    EXPECT_GT(PixelsNear(played.copy(374, 190, 133, 38), Qt::red), 100);
    EXPECT_EQ(PixelsNear(played.copy(509, 180, 24, 60), Qt::red), 0);
    EXPECT_EQ(PixelsNear(played.copy(360, 229, 147, 8), Qt::red), 0);
}

TEST(Metafile, HatchesABrushOverItsBackground) {
    // The diagonal cross in blue, over the opaque white of the background, inside the EMF's ellipse (x 96
    // to 160, y 6 to 58) and the WMF's (x 187 to 347, y 13 to 120); not a solid fill.
    for (const auto& [file, inside] :
         {std::pair("fills.emf", QRect(112, 20, 32, 24)), std::pair("shapes.wmf", QRect(220, 40, 90, 50))}) {
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(Metafile(file))) << file;
        const QImage part = Played(image).copy(inside);
        int lines = 0;
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x)
                lines += part.pixelColor(x, y).blue() > part.pixelColor(x, y).red() + 60;
        }
        const int area = inside.width() * inside.height();
        EXPECT_GT(lines, area / 5) << file;
        EXPECT_GT(PixelsNear(part, Qt::white), area / 3) << file;
    }
}

TEST(Metafile, FitsIntoTheTopLeftCornerOfATransparentRaster) {
    const std::string wide = Metafile("wide.wmf"); // 1000 x 500 pixels of red.
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromEnhMetaFile(wide, {0, 0, 100, -100}, nullptr, 600));
    ASSERT_EQ((CSize{image.GetWidth(), image.GetHeight()}), (CSize{100, 100}));
    const QImage raster = Played(image);
    EXPECT_EQ(raster.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(raster.pixelColor(97, 47), QColor(Qt::red));
    EXPECT_EQ(raster.pixelColor(50, 52).alpha(), 0);

    // With a device, the box is in its logical units: an inch at 600 dpi.
    Sheet sheet({254, 254});
    const int inch = sheet.Dc().GetLogicalUnit();
    ASSERT_TRUE(image.LoadFromEnhMetaFile(wide, {0, 0, inch, -inch / 2}, &sheet.Dc(), 600));
    EXPECT_EQ((CSize{image.GetWidth(), image.GetHeight()}), (CSize{600, 300}));
    ASSERT_TRUE(image.LoadFromEnhMetaFile(Metafile("fills.emf"), {0, 0, 256, 128}, nullptr, 96));
    EXPECT_EQ(PixelsNear(Played(image), QColor(220, 30, 30)) > 3000, true) << "drawn at its own size";
}

TEST(Metafile, ADamagedOneLeavesTheHolderEmpty) {
    const std::string emf = Metafile("everything.emf");
    const std::string wmf = Metafile("shapes.wmf");
    std::string noEnd = emf;
    noEnd.replace(emf.size() - 20, 4, std::string("\x00\x00\x00\x00", 4)); // The last record's type.
    std::string endless = wmf;
    endless.replace(22 + 18, 4, std::string("\x00\x00\x00\x00", 4)); // The first record has no size.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"EMF header alone", emf.substr(0, 100)},
        {"EMF with garbage", emf.substr(0, 108) + std::string(400, '\xFF')},
        {"EMF with a broken record", noEnd},
        {"WMF header alone", wmf.substr(0, 40)},
        {"WMF with a record of no size", endless},
        {"WMF with garbage", wmf.substr(0, 40) + std::string(300, '\x7F')},
    };
    for (const auto& [name, bytes] : cases) {
        ASSERT_NE(GetMetafileKind(bytes), MetafileKind::None) << name;
        CsGdiplusImage image;
        if (image.LoadFromMemory(bytes)) {
            // A reader may play what it could read; what it gives is still a picture.
            EXPECT_GT(image.GetWidth(), 0) << name;
            continue;
        }
        EXPECT_TRUE(image.IsEmpty()) << name;
        EXPECT_EQ(image.GetLoadError(), ImageError::Malformed) << name;
    }
    CsGdiplusImage image;
    EXPECT_FALSE(image.LoadFromEnhMetaFile("", {0, 0, 10, 10}, nullptr, 600));
    EXPECT_FALSE(image.LoadFromEnhMetaFile("not a metafile", {0, 0, 10, 10}, nullptr, 600));
    EXPECT_EQ(image.GetLoadError(), ImageError::Malformed);
}

} // namespace
} // namespace kavina::test
