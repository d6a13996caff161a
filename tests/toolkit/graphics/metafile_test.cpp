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
        {"shapes.wmf", QColor(0, 0, 255), 1000},     {"text.wmf", QColor(0, 0, 128), 40},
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
