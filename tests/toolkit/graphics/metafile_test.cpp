#include "kavina/image.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/symbol_fonts.h"

#include <QRegularExpression>

#include <gmock/gmock.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <numbers>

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

/// Pixels far bluer than they are red, such as a blue hatch's lines over any grey.
int BluePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y).blue() > image.pixelColor(x, y).red() + 60;
    }
    return count;
}

/// Grey levels of a picture flattened on white, cut to what differs from white by more than 3%: a form in
/// which two renderings of different sizes and margins compare. Empty for a blank picture.
QImage Trimmed(const QImage& picture) {
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter(&flat).drawImage(0, 0, picture);
    QImage grey = flat.convertToFormat(QImage::Format_Grayscale8);
    QRect used;
    for (int y = 0; y < grey.height(); ++y) {
        for (int x = 0; x < grey.width(); ++x) {
            if (grey.pixelColor(x, y).red() < 255 - 255 * 3 / 100)
                used |= QRect(x, y, 1, 1);
        }
    }
    return used.isEmpty() ? QImage() : grey.copy(used);
}

/// Made 128 x 128.
QImage Squared(const QImage& picture) {
    return picture.scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Normalized(const QImage& picture) {
    return Squared(Trimmed(picture));
}

/// The mean difference of the grey levels, from 0 for the same to 1 for black against white.
double Difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(a.pixelColor(x, y).red() - b.pixelColor(x, y).red());
    }
    return sum / (double(a.width()) * a.height() * 255);
}

/// The picture drawn at about the size of another program's rendering of it, 96 pixels to the inch.
QImage DrawnAtRenderingSize(const CsGdiplusImage& image) {
    const double scale = 520.0 / std::max(image.GetWidth(), image.GetHeight());
    QImage raster(std::lround(image.GetWidth() * scale), std::lround(image.GetHeight() * scale),
                  QImage::Format_ARGB32);
    raster.fill(Qt::transparent);
    QPainter painter(&raster);
    image.DrawToGraphics(painter, {0, 0, raster.width(), raster.height()});
    return raster;
}

TEST(Metafile, DrawsAsLibreOfficeDoes) {
    // LibreOffice's renderings of metafiles made here, and how far ours may be from them: each tolerance lies
    // between the difference measured now and the one measured before the fault was mended (0.094, 0.025
    // and 0.13 in this order).
    const std::filesystem::path ours = SourceFolder() / "tests/toolkit/graphics/libreoffice";
    const struct {
        std::filesystem::path file;
        std::filesystem::path reference;
        double tolerance;
    } cases[] = {
        // Its window's origin in MM_TEXT, which moves the drawing.
        {SourceFolder() / "fuzz/seeds/metafile_emf/window_origin.emf", ours / "window_origin.png", 0.02},
        // Each font's text by its character set, the first over its opaque background.
        {SourceFolder() / "fuzz/seeds/metafile_wmf/text_charsets.wmf", ours / "text_charsets.png", 0.03},
        // A pen of a unit inside its frame is a hairline, and a pattern of pixels is tiled fine.
        {SourceFolder() / "fuzz/seeds/metafile_wmf/thin_pens_and_patterns.wmf",
         ours / "thin_pens_and_patterns.png", 0.09},
    };
    for (const auto& [file, reference, tolerance] : cases) {
        QImage expected(QString::fromStdString(reference.string()));
        ASSERT_FALSE(expected.isNull()) << reference;
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(ReadBytes(file))) << file;
        EXPECT_LT(Difference(Normalized(DrawnAtRenderingSize(image)), Normalized(expected)), tolerance)
            << file;
    }
}

// Metafiles that other programs made, beside other programs' renderings of them, which only a checkout
// beside the shared data has: each is drawn, in the proportions of the rendering within 6 %, and its grey
// levels differ from the rendering's by less than the tolerance. Each tolerance lies between the difference
// measured now and the one before the fault was mended, or for a file that was drawn right, a little above
// the difference now; two other programs differ by 0.01 to 0.04 where they agree.
TEST(Metafile, DrawsOtherProgramsFilesAsTheyDo) {
    const std::filesystem::path others = SourceFolder() / "../shared/data/metafiles";
    if (!std::filesystem::exists(others))
        GTEST_SKIP() << "no shared metafiles at " << others;
    const struct {
        const char* file;
        const char* reference;
        double tolerance;
    } cases[] = {
        // A monochrome brush in the text and background colours (0.89 before).
        {"nested_wmf.emf", "nested_wmf.libreoffice.png", 0.05},
        // Thin pens, and 8 x 8 patterns tiled (0.27 before).
        {"testException2.doc-2.wmf", "testException2.doc-2.libreoffice.png", 0.1},
        // The picture's box is its frame (0.22 before).
        {"SimpleEMF_windows.emf", "SimpleEMF_windows.libreoffice.png", 0.16},
        // Text of a character set whose font is not installed.
        {"64716_image2.wmf", "64716_image2.libreoffice.png", 0.09},
        // Frames of hairlines round each chart and the legend (0.017 before).
        {"libwmf-cell.wmf", "libwmf-cell.libwmf.png", 0.014},
        // Symbol fonts: the pieces of a matrix's brackets (0.077 before), and a dot accent of MT Extra over
        // a T, which was an ampersand beside it (0.057 before).
        {"libwmf-p0000001.wmf", "libwmf-p0000001.libreoffice.png", 0.04},
        {"libwmf-p0000016.wmf", "libwmf-p0000016.libreoffice.png", 0.054},
        // An axis title turned in a mapping with y up (0.018 before).
        {"emf2svg-test-001.emf", "emf2svg-test-001.libreoffice.png", 0.012},
        // A reference device of pixels 0.25 by 0.3 mm, which made it 1.19 times too wide.
        {"emf2svg-test-022.emf", "emf2svg-test-022.libreoffice.png", 0.02},
        // A page recorded at 1200 dpi, which was left out.
        {"libuemf-test_mm_text_ref.emf", "libuemf-test_mm_text_ref.libreoffice.png", 0.02},
    };
    for (const auto& [file, reference, tolerance] : cases) {
        const QImage expected = Trimmed(QImage(QString::fromStdString((others / reference).string())));
        ASSERT_FALSE(expected.isNull()) << reference;
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(ReadBytes(others / file))) << file;
        const QImage drawn = Trimmed(DrawnAtRenderingSize(image));
        ASSERT_FALSE(drawn.isNull()) << file << " is blank";
        const double proportions =
            (double(drawn.width()) / drawn.height()) / (double(expected.width()) / expected.height());
        EXPECT_NEAR(proportions, 1, 0.06) << file;
        EXPECT_LT(Difference(Squared(drawn), Squared(expected)), tolerance) << file;
    }
}

TEST(Metafile, PlaysFillsPensPathsTextBitmapsClipsAndMappingModes) {
    const struct {
        const char* file;
        QColor color; ///< Of a part that only that kind of record draws.
        int least;    ///< Pixels of it.
    } cases[] = {
        {"fills.emf", QColor(220, 30, 30), 3000},
        {"fills.emf", QColor(20, 160, 60), 1500},
        {"pens.emf", QColor(200, 100, 0), 500},
        {"paths.emf", QColor(250, 200, 0), 3000},
        {"text.emf", QColor(0, 60, 160), 40},
        {"bitmaps.emf", QColor(255, 0, 255), 500},
        {"clipping.emf", QColor(0, 150, 150), 8000},
        {"mapping_modes.emf", QColor(0, 0, 200), 500},
        {"everything.emf", QColor(180, 0, 0), 20},
        {"shapes.wmf", QColor(255, 0, 0), 1000},
        {"shapes.wmf", QColor(0, 0, 255), 500},
        {"text.wmf", QColor(0, 0, 128), 40},
        {"text.wmf", QColor(255, 0, 0), 40},
        // A device's bitmap of red and yellow stripes as a pattern brush, tiled finer than the picture's
        // pixels.
        {"viewport_and_bitmaps.wmf", QColor(237, 115, 0), 5000},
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
        // A clip of two rectangles, one more or'ed in (x 96 to 160), one xor'ed (x 64 to 192, y 80 to 112)
        // and one taken away (y 16 to 32); cleared for the red strip at the bottom. Above, dashes of 16 on
        // and
        // 8 off from x 8 on, and a monochrome brush of 0s in the background colour, green.
        {"regions_and_styles.emf", 40, 60, QColor(0, 0, 200)},
        {"regions_and_styles.emf", 40, 24, QColor(230, 230, 230)},
        {"regions_and_styles.emf", 72, 100, QColor(230, 230, 230)},
        {"regions_and_styles.emf", 128, 100, QColor(0, 0, 200)},
        {"regions_and_styles.emf", 128, 40, QColor(0, 0, 200)},
        {"regions_and_styles.emf", 128, 60, QColor(230, 230, 230)},
        {"regions_and_styles.emf", 220, 100, QColor(0, 0, 200)},
        {"regions_and_styles.emf", 128, 124, Qt::red},
        {"regions_and_styles.emf", 16, 4, Qt::black},
        {"regions_and_styles.emf", 28, 4, QColor(230, 230, 230)},
        {"regions_and_styles.emf", 4, 12, QColor(0, 160, 0)},
        // The first viewport shows the window over the picture of 533 x 267, and moved by half of it, the
        // blue quarter is at the bottom right; a device's bitmaps of one bit, 1s in the text colour (green)
        // and 0s in the background's: 4 x 2 stretched over x 13 to 227, y 13 to 120, and 16 x 8 of its left
        // half set over x 307 to 520.
        {"viewport_and_bitmaps.wmf", 280, 140, QColor(0, 0, 200)},
        {"viewport_and_bitmaps.wmf", 250, 125, QColor(230, 230, 230)},
        {"viewport_and_bitmaps.wmf", 30, 30, QColor(0, 150, 0)},
        {"viewport_and_bitmaps.wmf", 80, 30, Qt::magenta},
        {"viewport_and_bitmaps.wmf", 30, 100, Qt::magenta},
        {"viewport_and_bitmaps.wmf", 320, 60, QColor(0, 150, 0)},
        {"viewport_and_bitmaps.wmf", 500, 60, Qt::magenta},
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

TEST(Metafile, SetsWmfTextByItsAlignmentAndCharacterSet) {
    // Each font's text by its character set: 238 code page 1250, 204 1251 and 128 Shift-JIS.
    for (const auto& [file, text] : {std::pair("text.wmf", "Dodac\u00ED list"),
                                     std::pair("text_charsets.wmf", "\u041F\u0440\u0438\u0432\u0435\u0442"),
                                     std::pair("text_charsets.wmf", "\u65E5\u672C\u8A9E"),
                                     std::pair("text_charsets.wmf", "\u017Dlu\u0165ou\u010Dk\u00FD")}) {
        const std::optional<std::string> svg = ReadMetafileAsSvg(Metafile(file)).svg;
        ASSERT_TRUE(svg) << file;
        std::string characters;
        for (std::size_t at = svg->find("\">"); at != std::string::npos; at = svg->find("\">", at + 1))
            characters += svg->substr(at + 2, svg->find('<', at) - at - 2);
        EXPECT_THAT(characters, testing::HasSubstr(text)) << file;
    }
    // The background is opaque, so the text of code page 1251 stands on its yellow, over the cells of its
    // characters (x 27 to 159, y 27 to 71).
    CsGdiplusImage charsets;
    ASSERT_TRUE(charsets.LoadFromMemory(Metafile("text_charsets.wmf")));
    EXPECT_GT(PixelsNear(Played(charsets).copy(27, 27, 132, 44), Qt::yellow), 2000);
    EXPECT_EQ(PixelsNear(Played(charsets).copy(180, 27, 100, 200), Qt::yellow), 0);

    const std::string wmf = Metafile("text.wmf");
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
        const int area = inside.width() * inside.height();
        EXPECT_GT(BluePixels(part), area / 5) << file;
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

/// A WMF without a placeable header: its records, each a function and its parameters in 16-bit words.
std::string WmfOf(std::initializer_list<std::vector<std::uint16_t>> records) {
    std::vector<std::uint16_t> words = {1, 9, 0x300, 0, 0, 1, 0, 0, 0}; // Sizes are filled in below.
    std::size_t longest = 0;
    for (std::vector<std::uint16_t> record : records) {
        const std::size_t size = record.size() + 2;
        longest = std::max(longest, size);
        words.push_back(static_cast<std::uint16_t>(size));
        words.push_back(0);
        words.insert(words.end(), record.begin(), record.end());
    }
    words[3] = static_cast<std::uint16_t>(words.size());
    words[4] = static_cast<std::uint16_t>(words.size() >> 16);
    words[6] = static_cast<std::uint16_t>(longest);
    std::string bytes;
    for (const std::uint16_t word : words)
        bytes.append({static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)});
    return bytes;
}

/// The functions of the records that the tests write.
enum WmfFunction : std::uint16_t {
    kEnd = 0x0000,
    kSetBkMode = 0x0102,
    kSetTextCharExtra = 0x0108,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kSetBkColor = 0x0201,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePen = 0x02FA,
    kCreateFont = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPie = 0x081A,
    kTextOut = 0x0521,
    kExtTextOut = 0x0A32,
};

// A picture that names no size of its own is small at its natural size, but its pens keep their share of it
// however large it is drawn, as on the device that plays it: a wide pen is never taken for a hairline.
TEST(Metafile, AWidePenKeepsItsShareOfASmallPicture) {
    const std::string wmf = WmfOf({{kSetWindowExt, 182, 443},
                                   {kCreatePen, 0, 20, 0, 0x00FF, 0},
                                   {kSelectObject, 0},
                                   {kMoveTo, 91, 0},
                                   {kLineTo, 91, 443},
                                   {kEnd}});
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(wmf));
    QImage raster(443, 182, QImage::Format_ARGB32);
    raster.fill(Qt::transparent);
    {
        QPainter painter(&raster);
        image.DrawToGraphics(painter, {0, 0, 443, 182});
    }
    // 20 of the picture's 182 units high: drawn 182 pixels high, the line is 20 pixels wide.
    for (const int y : {83, 91, 99})
        EXPECT_EQ(raster.pixelColor(200, y), QColor(Qt::red)) << y;
    for (const int y : {78, 104})
        EXPECT_EQ(raster.pixelColor(200, y).alpha(), 0) << y;
}

/// Bytes as the 16-bit words of a record, the last one padded.
std::vector<std::uint16_t> WordsOf(std::string_view bytes, std::size_t words) {
    std::vector<std::uint16_t> out(std::max(words, (bytes.size() + 1) / 2));
    for (std::size_t at = 0; at < bytes.size(); ++at)
        out[at / 2] |= static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) << (at % 2 * 8));
    return out;
}

// Text in the faces "Symbol" and "MT Extra" is in those fonts' own encodings whatever the character set
// says: Symbol's 0x61 is alpha, 0xE9 to 0xFB the pieces of tall brackets, 0x2D the minus sign; MT Extra's
// 0x26 a dot accent. Another face keeps its character set.
TEST(Metafile, DrawsTextOfASymbolFontInItsOwnEncoding) {
    const struct {
        const char* face;
        std::uint16_t charset;
        std::string_view bytes;
        const char* text;
    } cases[] = {
        {"Symbol", 0, "\x61\xE9\xEA\xEB\xF9\xFA\xFB", "α"},
        // Any character set, any case; a code that the encoding leaves empty draws nothing.
        {"symbol", 238, "\x2D\xD7\x44\x80\xF0", "−⋅Δ"},
        {"MT Extra", 0, "\x26", "˙"},
        {"Times New Roman", 0, "\xE9\x26", "\u00E9&amp;"},
    };
    for (const auto& [face, charset, bytes, text] : cases) {
        std::vector<std::uint16_t> font = {
            kCreateFont, static_cast<std::uint16_t>(-200),         0, 0, 0, 400,
            0,           static_cast<std::uint16_t>(charset << 8), 0, 0};
        const std::vector<std::uint16_t> faceWords = WordsOf(face, 16);
        font.insert(font.end(), faceWords.begin(), faceWords.end());
        std::vector<std::uint16_t> out = {kExtTextOut, 300, 100, static_cast<std::uint16_t>(bytes.size()), 0};
        const std::vector<std::uint16_t> textWords = WordsOf(bytes, 0);
        out.insert(out.end(), textWords.begin(), textWords.end());
        const std::optional<std::string> svg =
            ReadMetafileAsSvg(WmfOf({{kSetWindowExt, 400, 2000}, font, {kSelectObject, 0}, out, {kEnd}})).svg;
        ASSERT_TRUE(svg) << face;
        const std::size_t start = svg->find('>', svg->find("<text")) + 1;
        EXPECT_EQ(svg->substr(start, svg->find("</text>") - start), text) << face;
    }
    // An EMF's text of bytes in the face too: its font is Liberation Sans in UTF-16, made Symbol here.
    std::string emf = Metafile("text.emf");
    const std::string from("L\0i\0b\0e\0r\0a\0t\0i\0o\0n\0 \0S\0a\0n\0s\0", 30);
    ASSERT_NE(emf.find(from), std::string::npos);
    emf.replace(emf.find(from), from.size(), std::string("S\0y\0m\0b\0o\0l\0", 12) + std::string(18, '\0'));
    emf.replace(emf.find("Celkem"), 6, "\x61\xE9\xEA\xEB\xF9\xFA");
    const std::optional<std::string> svg = ReadMetafileAsSvg(emf).svg;
    ASSERT_TRUE(svg);
    EXPECT_THAT(*svg, testing::HasSubstr(">\u03B1\uF8EE\uF8EF\uF8F0\uF8F9\uF8FA<"));
    // Wide text gives a symbol font's bytes as they are or from U+F000 on; other characters stay.
    EXPECT_EQ(gdi::OwnEncodingCharacter("Symbol", 0xF061), "α");
    EXPECT_EQ(gdi::OwnEncodingCharacter("Symbol", 0x61), "α");
    EXPECT_EQ(gdi::OwnEncodingCharacter("Symbol", 0x3B1), std::nullopt);
    EXPECT_EQ(gdi::OwnEncodingCharacter("Arial", 0x61), std::nullopt);
}

// A pen of width 0 is a hairline, a pixel of the device that plays the picture however many logical units
// that pixel is: here 15 twips, so a line one unit wide would vanish.
TEST(Metafile, DrawsAPenOfNoWidthAPixelWide) {
    // A frame from (2000, 1000) to (8000, 4000) of a window 10000 x 5000 twips, 667 x 333 pixels.
    const std::string wmf = WmfOf({{kSetWindowExt, 5000, 10000},
                                   {kCreatePen, 0, 0, 0, 0, 0},
                                   {kSelectObject, 0},
                                   {kMoveTo, 1000, 2000},
                                   {kLineTo, 1000, 8000},
                                   {kLineTo, 4000, 8000},
                                   {kLineTo, 4000, 2000},
                                   {kLineTo, 1000, 2000},
                                   {kEnd}});
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(wmf));
    ASSERT_EQ(image.GetWidth(), 667);
    const QImage played = Played(image);
    // Across each edge, at its middle: covered there, and nowhere two pixels beside it.
    const struct {
        QPoint middle;
        QPoint across;
    } edges[] = {{{333, 67}, {0, 1}}, {{333, 267}, {0, 1}}, {{133, 167}, {1, 0}}, {{533, 167}, {1, 0}}};
    for (const auto& [middle, across] : edges) {
        int covered = 0;
        for (int step = -1; step <= 1; ++step)
            covered += played.pixelColor(middle + step * across).alpha();
        EXPECT_GT(covered, 200) << middle.x() << ", " << middle.y();
        EXPECT_EQ(played.pixelColor(middle + 3 * across).alpha(), 0) << middle.x() << ", " << middle.y();
        EXPECT_EQ(played.pixelColor(middle - 3 * across).alpha(), 0) << middle.x() << ", " << middle.y();
    }
}

// With TA_UPDATECP each text starts at the current position and moves it on to its end; text aligned right
// ends there and moves it back to its start, and centred text leaves it. Without the spacing the text is
// as wide as the player takes it to be, so that the next one does not cover it.
TEST(Metafile, TextAtTheCurrentPositionMovesIt) {
    constexpr std::uint16_t kUpdateCp = 1;
    constexpr std::uint16_t kRight = 2;
    constexpr std::uint16_t kCentre = 6;
    const std::vector<std::uint16_t> spaced = {kExtTextOut, 0, 0, 2, 0, 'M' | 'M' << 8, 300, 300};
    const struct {
        std::uint16_t align;
        std::uint16_t from;
        std::vector<std::uint16_t> text;
        double second; ///< Where the second text's first letter starts, or at least starts.
    } cases[] = {
        {kUpdateCp, 100, spaced, 700},
        {kUpdateCp | kRight, 1900, spaced, 700},
        {kUpdateCp | kCentre, 1000, spaced, 700},
        {kUpdateCp, 100, {kTextOut, 2, 'M' | 'M' << 8, 0, 0}, 250},
    };
    for (const auto& [align, from, text, second] : cases) {
        std::vector<std::uint16_t> font = {
            kCreateFont, static_cast<std::uint16_t>(-200), 0, 0, 0, 400, 0, 0, 0, 0};
        const std::vector<std::uint16_t> face = WordsOf("Arial", 16);
        font.insert(font.end(), face.begin(), face.end());
        const std::optional<std::string> svg = ReadMetafileAsSvg(WmfOf({{kSetWindowExt, 400, 2000},
                                                                        font,
                                                                        {kSelectObject, 0},
                                                                        {kSetBkMode, 1},
                                                                        {kSetTextAlign, align},
                                                                        {kMoveTo, 200, from},
                                                                        text,
                                                                        text,
                                                                        {kEnd}}))
                                                   .svg;
        ASSERT_TRUE(svg) << align;
        EXPECT_THAT(*svg, testing::HasSubstr("font-family=\"Arial\"")) << align;
        std::vector<double> starts; // The first letter's of each text.
        for (std::size_t at = svg->find("<text "); at != std::string::npos;
             at = svg->find("<text ", at + 1)) {
            const std::size_t span = svg->find("<tspan x=\"", at);
            const std::size_t x = span != std::string::npos && span < svg->find("</text>", at)
                                      ? span + 10
                                      : svg->find(" x=\"", at) + 4;
            double start = 0;
            std::from_chars(svg->data() + x, svg->data() + svg->find('"', x), start);
            starts.push_back(start);
        }
        ASSERT_EQ(starts.size(), 2U) << align;
        if (text == spaced) {
            EXPECT_DOUBLE_EQ(starts[1], second) << align;
            EXPECT_DOUBLE_EQ(starts[0], (align & kCentre) == kCentre ? 700
                                        : (align & kRight) != 0      ? 1300
                                                                     : 100)
                << align;
        } else {
            EXPECT_GE(starts[1], second) << align;
        }
    }
}

/// The first and last columns that hold a pixel near the colour, or (-1, -1).
std::pair<int, int> ColumnsNear(const QImage& image, QColor color) {
    std::pair<int, int> columns{-1, -1};
    for (int x = 0; x < image.width(); ++x) {
        if (PixelsNear(image.copy(x, 0, 1, image.height()), color) > 0)
            columns = {columns.first < 0 ? x : columns.first, x};
    }
    return columns;
}

// A font of its own width is the face made that wide on average, and the extra spacing of characters follows
// each character of a text that gives no spacing of its own. The cells of an opaque background, and the
// current position that the text leaves, take both: the second text starts where the first one's cells end.
TEST(Metafile, DrawsAFontAtItsOwnWidthWithTheExtraSpacingOfCharacters) {
    const struct {
        std::int16_t width;
        std::int16_t extra;
        double stretch; ///< Of the characters, against the face's own width.
    } cases[] = {{0, 0, 1}, {33, 0, 0.4}, {-165, 0, 2}, {0, 40, 1}, {33, 40, 0.4}};
    int plainInk = 0; // From the first letter's left to the last one's right, at the face's own width.
    for (const auto& [width, extra, stretch] : cases) {
        const std::string name = std::to_string(width) + " " + std::to_string(extra);
        std::vector<std::uint16_t> font = {kCreateFont,
                                           static_cast<std::uint16_t>(-150),
                                           static_cast<std::uint16_t>(width),
                                           0,
                                           0,
                                           400,
                                           0,
                                           0,
                                           0,
                                           0};
        const std::vector<std::uint16_t> face = WordsOf("Arial", 16);
        font.insert(font.end(), face.begin(), face.end());
        // A white line from corner to corner gives the picture the window's size, 100 by 20 pixels.
        const std::string wmf = WmfOf({{kSetWindowExt, 300, 1500},
                                       {kCreatePen, 0, 1, 0, 0xFFFF, 0x00FF},
                                       {kSelectObject, 0},
                                       {kMoveTo, 0, 0},
                                       {kLineTo, 300, 1500},
                                       font,
                                       {kSelectObject, 1},
                                       {kSetBkColor, 0x00FF, 0},
                                       {kSetTextCharExtra, static_cast<std::uint16_t>(extra)},
                                       {kSetTextAlign, 1},
                                       {kMoveTo, 50, 50},
                                       {kTextOut, 4, 'M' | 'M' << 8, 'M' | 'M' << 8, 0, 0},
                                       {kTextOut, 2, 'M' | 'M' << 8, 0, 0},
                                       {kEnd}});
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(wmf)) << name;
        // Two pixels to three units.
        QImage raster(1000, 200, QImage::Format_ARGB32);
        raster.fill(Qt::transparent);
        {
            QPainter painter(&raster);
            image.DrawToGraphics(painter, {0, 0, 1000, 200});
        }
        // Six cells of the mean width, 0.55 of the em, stretched, and the extra after each.
        const double cells = 6 * (0.55 * 150 * stretch + extra);
        const auto [redLeft, redRight] = ColumnsNear(raster, Qt::red);
        EXPECT_NEAR(redLeft, 50 * 2 / 3.0, 2) << name;
        EXPECT_NEAR(redRight, (50 + cells) * 2 / 3, 2) << name;
        const auto [inkLeft, inkRight] = ColumnsNear(raster, Qt::black);
        ASSERT_GE(inkLeft, 0) << name;
        if (width == 0 && extra == 0)
            plainInk = inkRight - inkLeft;
        // Five spaces lie between the six letters.
        EXPECT_NEAR(inkRight - inkLeft, plainInk * stretch + 5 * extra * 2 / 3.0, 0.04 * plainInk + 2)
            << name;
    }
}

// A font far wider than the picture is drawn no wider than its largest font, of which only a piece of a
// letter shows: the renderer fails on the whole picture when a font that another text used unstretched comes
// stretched beyond what it can make.
TEST(Metafile, AFontFarWiderThanThePictureLeavesItsOtherTextDrawn) {
    const std::vector<std::uint16_t> face = WordsOf("Arial", 16);
    std::vector<std::vector<std::uint16_t>> fonts;
    for (const std::uint16_t width : {0, 32767}) {
        fonts.push_back({kCreateFont, static_cast<std::uint16_t>(-150), width, 0, 0, 400, 0, 0, 0, 0});
        fonts.back().insert(fonts.back().end(), face.begin(), face.end());
    }
    // 1500 by 300 units; the plain text in the top half, the wide one in the bottom half.
    const std::string wmf = WmfOf({{kSetWindowExt, 300, 1500},
                                   {kSetBkMode, 1},
                                   fonts[0],
                                   {kSelectObject, 0},
                                   {kTextOut, 2, 'M' | 'M' << 8, 0, 50},
                                   fonts[1],
                                   {kSelectObject, 1},
                                   {kTextOut, 2, 'M' | 'M' << 8, 150, 50},
                                   {kEnd}});
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(wmf));
    QImage raster(4000, 800, QImage::Format_ARGB32);
    raster.fill(Qt::transparent);
    {
        QPainter painter(&raster);
        image.DrawToGraphics(painter, {0, 0, 4000, 800});
    }
    const auto [plainLeft, plainRight] = ColumnsNear(raster.copy(0, 0, 4000, 400), Qt::black);
    EXPECT_NEAR(plainLeft, 50 * 8 / 3.0, 40);
    EXPECT_LT(plainRight, 1000);
    EXPECT_GT(PixelsNear(raster.copy(0, 400, 4000, 400), Qt::black), 0);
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
        // A metafile that ends early or holds a broken record is a damaged picture, left out whole: never a
        // part of the drawing, which could print a logo without its name or a stamp without its signature.
        CsGdiplusImage image;
        EXPECT_FALSE(image.LoadFromMemory(bytes)) << name;
        EXPECT_TRUE(image.IsEmpty()) << name;
        EXPECT_EQ(image.GetLoadError(), ImageError::Malformed) << name;
    }
    CsGdiplusImage image;
    EXPECT_FALSE(image.LoadFromEnhMetaFile("", {0, 0, 10, 10}, nullptr, 600));
    EXPECT_FALSE(image.LoadFromEnhMetaFile("not a metafile", {0, 0, 10, 10}, nullptr, 600));
    EXPECT_EQ(image.GetLoadError(), ImageError::Malformed);
}

/// An EMF written record by record, on a reference device of so many pixels on so many millimetres, with
/// its frame in hundredths of a millimetre.
class EmfOf {
public:
    enum Record : std::uint32_t {
        kPolygon = 3,
        kSetWindowExtEx = 9,
        kSetWindowOrgEx = 10,
        kSetViewportExtEx = 11,
        kSetMapMode = 17,
        kSetBkMode = 18,
        kSetTextAlign = 22,
        kSetTextColor = 24,
        kSetBkColor = 25,
        kMoveToEx = 27,
        kIntersectClipRect = 30,
        kSetWorldTransform = 35,
        kSelectObject = 37,
        kCreatePen = 38,
        kCreateBrushIndirect = 39,
        kEllipse = 42,
        kRectangle = 43,
        kArc = 45,
        kChord = 46,
        kPie = 47,
        kArcTo = 55,
        kSetArcDirection = 57,
        kBeginPath = 59,
        kEndPath = 60,
        kSelectClipPath = 67,
        kExtSelectClipRgn = 75,
        kGradientFill = 118,
        kExtCreateFontIndirectW = 82,
        kExtTextOutW = 84,
    };
    static constexpr std::uint32_t kTransparent = 1;
    static constexpr std::uint32_t kOpaque = 2;
    static constexpr std::uint32_t kBaseline = 24;
    static constexpr std::uint32_t kAnisotropic = 8;

    EmfOf(QSize devicePixels, QSize deviceMm, QRect frame)
        : m_devicePixels(devicePixels), m_deviceMm(deviceMm), m_frame(frame) {}

    EmfOf& Add(std::uint32_t type, std::initializer_list<std::int32_t> values, const std::string& tail = {}) {
        std::string record;
        Put(record, type);
        Put(record, static_cast<std::uint32_t>(8 + 4 * values.size() + tail.size()));
        for (const std::int32_t value : values)
            Put(record, static_cast<std::uint32_t>(value));
        m_records += record + tail;
        ++m_count;
        return *this;
    }
    /// Arial of the height and escapement, as object 1, selected.
    EmfOf& Font(int height, int escapement) {
        std::string face(64, '\0');
        face.replace(0, 10, std::string("A\0r\0i\0a\0l\0", 10));
        Add(kExtCreateFontIndirectW, {1, height, 0, escapement, escapement, 400, 0, 0}, face);
        return Add(kSelectObject, {1});
    }
    /// A polygon of these points, its bounds left for the player to find.
    EmfOf& Polygon(const std::vector<QPoint>& points) {
        std::string tail;
        for (const QPoint& point : points) {
            Put(tail, static_cast<std::uint32_t>(point.x()));
            Put(tail, static_cast<std::uint32_t>(point.y()));
        }
        return Add(kPolygon, {0, 0, -1, -1, static_cast<std::int32_t>(points.size())}, tail);
    }
    EmfOf& World(float m11, float m12, float m21, float m22, float dx, float dy) {
        return Add(kSetWorldTransform, {std::bit_cast<std::int32_t>(m11), std::bit_cast<std::int32_t>(m12),
                                        std::bit_cast<std::int32_t>(m21), std::bit_cast<std::int32_t>(m22),
                                        std::bit_cast<std::int32_t>(dx), std::bit_cast<std::int32_t>(dy)});
    }
    /// ExtTextOutW of ASCII text with no spacing, with ETO_OPAQUE and its rectangle when one is given, in
    /// the compatible graphics mode or the advanced one.
    EmfOf& Text(QPoint at, const std::string& text, std::optional<QRect> opaque = {}, bool advanced = false) {
        constexpr std::int32_t kEtoOpaque = 2;
        std::string string;
        for (const char c : text)
            string.append({c, '\0'});
        string.resize((string.size() + 3) / 4 * 4, '\0');
        const QRect box = opaque.value_or(QRect());
        constexpr std::int32_t kGmCompatible = 1;
        constexpr std::int32_t kGmAdvanced = 2;
        constexpr std::int32_t kScale = 0x3F800000; // 1.0f
        return Add(kExtTextOutW,
                   {0, 0, -1, -1, advanced ? kGmAdvanced : kGmCompatible, kScale, kScale, at.x(), at.y(),
                    static_cast<std::int32_t>(text.size()), 76, opaque ? kEtoOpaque : 0, box.left(),
                    box.top(), box.right() + 1, box.bottom() + 1, 0},
                   string);
    }

    std::string Bytes() const {
        std::string bytes;
        Put(bytes, 1);
        Put(bytes, 88);
        for (const std::int32_t value :
             {0, 0, -1, -1, m_frame.left(), m_frame.top(), m_frame.right() + 1, m_frame.bottom() + 1})
            Put(bytes, static_cast<std::uint32_t>(value));
        constexpr std::uint32_t kSignature = 0x464D4520;
        const auto size = static_cast<std::uint32_t>(88 + m_records.size() + 20);
        for (const std::uint32_t value : {kSignature, 0x10000U, size, m_count + 2, 2U, 0U, 0U, 0U})
            Put(bytes, value);
        for (const int value :
             {m_devicePixels.width(), m_devicePixels.height(), m_deviceMm.width(), m_deviceMm.height()})
            Put(bytes, static_cast<std::uint32_t>(value));
        bytes += m_records;
        for (const std::uint32_t value : {14U, 20U, 0U, 0U, 20U}) // EMR_EOF
            Put(bytes, value);
        return bytes;
    }

private:
    static void Put(std::string& bytes, std::uint32_t value) {
        for (int index = 0; index < 4; ++index)
            bytes += static_cast<char>((value >> (8 * index)) & 0xFF);
    }

    QSize m_devicePixels;
    QSize m_deviceMm;
    QRect m_frame;
    std::string m_records;
    std::uint32_t m_count = 0;
};

// Others' files of the kinds above that a whole picture's grey levels do not judge, against LibreOffice's
// and libwmf's renderings (which only a checkout beside the shared data has): the strip of a chart's left
// edge, where its turned axis title stands, and the opaque red box of a turned text. Each bound lies between
// the figure measured now and the one before the kind was mended, given in brackets.
TEST(Metafile, DrawsTurnedTextOfOtherProgramsFilesAsTheyDo) {
    const std::filesystem::path others = SourceFolder() / "../shared/data/metafiles";
    if (!std::filesystem::exists(others))
        GTEST_SKIP() << "no shared metafiles at " << others;
    const auto drawn = [&](const char* name) {
        CsGdiplusImage image;
        EXPECT_TRUE(image.LoadFromMemory(ReadBytes(others / name))) << name;
        return image.IsEmpty() ? QImage() : DrawnAtRenderingSize(image);
    };
    const auto reference = [&](const std::string& name) {
        return QImage(QString::fromStdString((others / name).string()));
    };
    const auto leftStrip = [](const QImage& picture) {
        return Trimmed(picture)
            .scaled(640, 480, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(0, 0, 80, 480);
    };
    // The axis title reads from the bottom up, over the middle of the axis (0.056).
    const QImage chart = drawn("emf2svg-test-001.emf");
    ASSERT_FALSE(chart.isNull());
    EXPECT_LT(Difference(leftStrip(chart), leftStrip(reference("emf2svg-test-001.libreoffice.png"))), 0.035);
    // "I am the string" turned on its red box (no red).
    const QImage text = drawn("libwmf-text.wmf");
    ASSERT_FALSE(text.isNull());
    const auto redShare = [](const QImage& picture) {
        return double(PixelsNear(picture, Qt::red)) / (double(picture.width()) * picture.height());
    };
    EXPECT_GT(redShare(text), redShare(reference("libwmf-text.libwmf.png")) / 2);
}

/// The pixels of a colour in the rectangle.
int PixelsNearIn(const QImage& image, const QRect& rect, QColor color) {
    return PixelsNear(image.copy(rect), color);
}

// GDI keeps text upright and unmirrored in any mapping, and takes the escapement as counter-clockwise with
// y down in the logical units, so a window whose y runs up turns it the other way: a chart's axis title of
// escapement 2700 under such a window reads from the bottom up, standing over where it was placed. A window
// whose x runs from right to left mirrors the baseline as well, yet the text still runs from left to right,
// never upside down. A world transform that mirrors the picture does as such a window does.
TEST(Metafile, TurnsTextByItsEscapementAsTheMappingShowsIt) {
    enum Reads { kUp, kDown, kRight };
    const struct {
        bool xLeft;
        bool yUp;
        int escapement;
        Reads reads;
    } cases[] = {{false, false, 900, kUp},  {false, false, 2700, kDown}, {false, true, 2700, kUp},
                 {false, true, 900, kDown}, {false, true, 0, kRight},    {true, false, 0, kRight},
                 {true, false, 900, kDown}, {true, true, 0, kRight},     {true, true, 900, kUp}};
    for (const auto& [xLeft, yUp, escapement, reads] : cases) {
        for (const bool world : {false, true}) {
            const std::string name = std::to_string(xLeft) + " " + std::to_string(yUp) + " " +
                                     std::to_string(escapement) + (world ? " world" : " window");
            // 50 mm square, 200 pixels; the window of 1000 units, the text's point at pixel (100, 100).
            EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 5000, 5000});
            emf.Add(EmfOf::kSetMapMode, {EmfOf::kAnisotropic})
                .Add(EmfOf::kSetWindowExtEx, {xLeft && !world ? -1000 : 1000, yUp && !world ? -1000 : 1000})
                .Add(EmfOf::kSetWindowOrgEx, {xLeft && !world ? 1000 : 0, yUp && !world ? 1000 : 0})
                .Add(EmfOf::kSetViewportExtEx, {200, 200});
            if (world)
                emf.World(xLeft ? -1.0F : 1.0F, 0, 0, yUp ? -1.0F : 1.0F, xLeft ? 1000.0F : 0.0F,
                          yUp ? 1000.0F : 0.0F);
            emf.Add(EmfOf::kSetTextAlign, {EmfOf::kBaseline})
                .Add(EmfOf::kSetBkMode, {EmfOf::kTransparent})
                .Font(-100, escapement)
                .Text({500, 500}, "MMMMMM");
            CsGdiplusImage image;
            ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << name;
            const QImage played = Played(image);
            // Where the letters are, and where nothing is: upright, their tops lean left of a line that goes
            // up, right of one that goes down, and stand above one that goes right.
            const QRect above(70, 0, 60, 98);
            const QRect below(70, 102, 60, 98);
            const QRect leftOf(70, 0, 30, 200);
            const QRect rightOf(101, 0, 30, 200);
            const QRect ahead(102, 70, 98, 28);
            const QRect behind(0, 0, 98, 200);
            const QRect under(0, 102, 200, 98);
            const QRect inked = reads == kUp ? above : reads == kDown ? below : ahead;
            EXPECT_GT(PixelsNearIn(played, inked, Qt::black), 200) << name;
            for (const QRect& blank : reads == kUp     ? std::vector{below, rightOf}
                                      : reads == kDown ? std::vector{above, leftOf}
                                                       : std::vector{behind, under})
                EXPECT_EQ(PixelsNearIn(played, blank, Qt::black), 0) << name;
        }
    }
}

// In the advanced graphics mode text follows the whole mapping, so a mapping that mirrors the picture mirrors
// the text: mirrored across x, it runs to the left of its point, still over its baseline; mirrored across y,
// it hangs from its baseline, running to the right. In the compatible mode it stays upright.
TEST(Metafile, MirrorsTextInTheAdvancedGraphicsModeAsTheMappingDoes) {
    enum Quarter { kAboveLeft, kAboveRight, kBelowLeft, kBelowRight };
    const struct {
        const char* name;
        bool advanced;
        bool windowMirrorsX;
        float m11;
        float m22;
        Quarter inked;
        bool clipped = false; ///< To the half of the picture where the text lies.
    } cases[] = {
        {"advanced, unmirrored", true, false, 1, 1, kAboveRight},
        {"advanced, world mirrors x", true, false, -1, 1, kAboveLeft},
        {"advanced, world mirrors x, clipped", true, false, -1, 1, kAboveLeft, true},
        {"advanced, world mirrors y", true, false, 1, -1, kBelowRight},
        {"advanced, window mirrors x", true, true, 1, 1, kAboveLeft},
        {"advanced, both mirror x", true, true, -1, 1, kAboveRight},
        {"compatible, world mirrors y", false, false, 1, -1, kAboveRight},
    };
    for (const auto& [name, advanced, windowMirrorsX, m11, m22, inked, clipped] : cases) {
        // 200 pixels square, with the text's point at (100, 100) through any mirror.
        EmfOf emf({200, 200}, {50, 50}, {0, 0, 5000, 5000});
        emf.Add(EmfOf::kSetMapMode, {EmfOf::kAnisotropic})
            .Add(EmfOf::kSetWindowExtEx, {windowMirrorsX ? -200 : 200, 200})
            .Add(EmfOf::kSetWindowOrgEx, {windowMirrorsX ? 200 : 0, 0})
            .Add(EmfOf::kSetViewportExtEx, {200, 200})
            .World(m11, 0, 0, m22, m11 < 0 ? 200 : 0, m22 < 0 ? 200 : 0);
        if (clipped) // The logical units' right half, the picture's left.
            emf.Add(EmfOf::kIntersectClipRect, {100, 0, 200, 200});
        emf.Add(EmfOf::kSetTextAlign, {EmfOf::kBaseline})
            .Add(EmfOf::kSetBkMode, {EmfOf::kTransparent})
            .Font(-30, 0)
            .Text({100, 100}, "MMM", {}, advanced);
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << name;
        const QImage played = Played(image);
        const QRect quarters[] = {QRect(0, 0, 98, 98), QRect(102, 0, 98, 98), QRect(0, 102, 98, 98),
                                  QRect(102, 102, 98, 98)};
        for (int quarter = kAboveLeft; quarter <= kBelowRight; ++quarter) {
            const int pixels = PixelsNearIn(played, quarters[quarter], Qt::black);
            if (quarter == inked)
                EXPECT_GT(pixels, 200) << name << " " << quarter;
            else
                EXPECT_EQ(pixels, 0) << name << " " << quarter;
        }
    }
}

// A reference device whose pixels are not square draws in its pixels, but the picture has the
// proportions of its frame in millimetres.
TEST(Metafile, AnEmfHasTheProportionsOfItsFrameInMillimetres) {
    // 4 pixels to the millimetre across and 3.33 down: the frame of 160 x 120 mm is 640 x 400 pixels.
    EmfOf emf({1280, 800}, {320, 240}, {0, 0, 16000, 12000});
    emf.Add(EmfOf::kCreateBrushIndirect, {1, 0, 0x0000FF, 0})
        .Add(EmfOf::kSelectObject, {1})
        .Add(EmfOf::kRectangle, {0, 0, 640, 400});
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(emf.Bytes()));
    EXPECT_EQ((CSize{image.GetWidth(), image.GetHeight()}), (CSize{640, 480}));
    const QImage played = Played(image);
    for (const QPoint corner : {QPoint(3, 3), QPoint(636, 3), QPoint(3, 476), QPoint(636, 476)})
        EXPECT_EQ(played.pixelColor(corner), QColor(Qt::red)) << corner.x() << ", " << corner.y();
}

// A page recorded on a printer is as many pixels as its resolution makes it, which at 1200 dpi passes the
// limit of a picture's pixels; it is drawn at the size of its place all the same, as at 300 dpi.
TEST(Metafile, APageRecordedAtPrinterResolutionIsDrawn) {
    for (const QSize device : {QSize(2551, 3295), QSize(10205, 13181)}) { // 300 and 1200 dpi on 216 x 279 mm
        const double perMm = device.width() / 216.0;
        EmfOf emf(device, {216, 279}, {0, 0, 21000, 29700});
        emf.Add(EmfOf::kCreateBrushIndirect, {1, 0, 0xFF0000, 0})
            .Add(EmfOf::kSelectObject, {1})
            .Add(EmfOf::kRectangle, {0, 0, static_cast<int>(210 * perMm), static_cast<int>(297 * perMm)});
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << device.width();
        EXPECT_LE(double(image.GetWidth()) * image.GetHeight(), kMaxImagePixels) << device.width();
        EXPECT_NEAR(double(image.GetWidth()) / image.GetHeight(), 210.0 / 297, 0.002) << device.width();
        QImage raster(105, 148, QImage::Format_ARGB32);
        raster.fill(Qt::transparent);
        QPainter painter(&raster);
        image.DrawToGraphics(painter, {0, 0, 105, 148});
        painter.end();
        EXPECT_EQ(PixelsNear(raster, Qt::blue), 105 * 148) << device.width();
    }
}

// A brush's fill is tiled by what can be seen of it, within the picture's frame and its clip: a shape that
// reaches far past the picture gets a tile no larger than the picture, starting where the shape is seen, and
// the brush covers all that is seen. A tile sized by the whole shape took the SVG renderer most of a minute
// at printer resolution, and one that started as far out drew nothing.
TEST(Metafile, TilesABrushByWhatCanBeSeenOfItsFill) {
    const struct {
        const char* name;
        std::optional<QRect> clip;
        QRect seen; ///< In the picture's pixels, its frame 256 x 128.
    } cases[] = {
        {"within the frame", {}, QRect(0, 0, 256, 128)},
        {"within a clip", QRect(100, 40, 40, 32), QRect(100, 40, 40, 32)},
    };
    for (const auto& [name, clip, seen] : cases) {
        constexpr std::int32_t kHatched = 2;
        constexpr std::int32_t kDiagonalCross = 5;
        EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 6400, 3200});
        if (clip)
            emf.Add(EmfOf::kIntersectClipRect,
                    {clip->left(), clip->top(), clip->right() + 1, clip->bottom() + 1});
        emf.Add(EmfOf::kCreateBrushIndirect, {1, kHatched, 0xC80000, kDiagonalCross})
            .Add(EmfOf::kSelectObject, {1})
            .Add(EmfOf::kRectangle, {-200000, -200000, 200000, 200000});
        const std::optional<std::string> svg = ReadMetafileAsSvg(emf.Bytes()).svg;
        ASSERT_TRUE(svg) << name;
        const double larger = std::max(seen.width(), seen.height());
        int patterns = 0;
        const QRegularExpression tile(
            QStringLiteral(R"re(<pattern [^>]*width="([0-9.]+)" height="([0-9.]+)")re"));
        for (const QRegularExpressionMatch& match : tile.globalMatch(QString::fromStdString(*svg))) {
            ++patterns;
            EXPECT_LE(match.captured(1).toDouble(), larger) << name;
            EXPECT_LE(match.captured(2).toDouble(), larger) << name;
        }
        EXPECT_GT(patterns, 0) << name;

        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << name;
        const QImage part = Played(image).copy(seen);
        const int area = seen.width() * seen.height();
        EXPECT_GT(BluePixels(part), area / 5) << name;
        EXPECT_GT(PixelsNear(part, Qt::white), area / 3) << name;
    }
}

// An opaque background fills the text's cells in the background colour, turned with the text; ETO_OPAQUE
// fills the record's own rectangle, whatever the background mode, and only that.
TEST(Metafile, FillsTheBackgroundOfTurnedText) {
    const struct {
        std::uint32_t mode;
        std::optional<QRect> opaque;
        QRect red;    ///< Filled in red.
        QRect notRed; ///< Where nothing is red.
    } cases[] = {
        // Upward from (100, 150): the cells run from y 150 to about 50 between x 82 and 104.
        {EmfOf::kOpaque, {}, QRect(86, 60, 16, 86), QRect(106, 100, 94, 100)},
        {EmfOf::kTransparent, QRect(10, 10, 40, 30), QRect(10, 10, 40, 30), QRect(60, 0, 140, 200)},
    };
    for (const auto& [mode, opaque, red, notRed] : cases) {
        EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 5000, 5000});
        emf.Add(EmfOf::kSetTextAlign, {EmfOf::kBaseline})
            .Add(EmfOf::kSetBkMode, {static_cast<std::int32_t>(mode)})
            .Add(EmfOf::kSetBkColor, {0x0000FF})
            .Add(EmfOf::kSetTextColor, {0xFFFFFF})
            .Font(-20, 900)
            .Text({100, 150}, "I am the string", opaque);
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << mode;
        const QImage played = Played(image);
        EXPECT_GT(PixelsNearIn(played, red, Qt::red), red.width() * red.height() / 2) << mode;
        EXPECT_EQ(PixelsNearIn(played, notRed, Qt::red), 0) << mode;
    }
}

// A clip lies where the picture shows it, whatever turns or scales the text that it cuts: a text that
// crosses the clip's edge, and its opaque cells, are drawn up to that edge and not past it, turned or drawn
// on pixels that are not square.
TEST(Metafile, ClipsTurnedOrScaledTextWhereThePictureShowsTheClip) {
    const struct {
        int escapement;
        QPoint at;
        QSize devicePixels; ///< On 50 mm square, which the picture's 200 pixels square show.
        QRect clip;         ///< In logical units, the device's pixels.
        QRect inside;       ///< In the picture's pixels, a margin within the clip.
        QRect outside;
    } cases[] = {
        // Upward, from the bottom half into the top one.
        {900, {100, 190}, {200, 200}, {0, 0, 200, 100}, {0, 0, 200, 98}, {0, 102, 200, 98}},
        // Up to the right, likewise.
        {450, {30, 170}, {200, 200}, {0, 0, 200, 100}, {0, 0, 200, 98}, {0, 102, 200, 98}},
        // To the right, across a clip from x 60, on pixels half as tall as they are wide.
        {0, {10, 200}, {200, 400}, {60, 0, 140, 400}, {62, 0, 138, 200}, {0, 0, 58, 200}},
    };
    for (const auto& [escapement, at, devicePixels, clip, inside, outside] : cases) {
        EmfOf emf(devicePixels, {50, 50}, {0, 0, 5000, 5000});
        emf.Add(EmfOf::kIntersectClipRect, {clip.left(), clip.top(), clip.right() + 1, clip.bottom() + 1})
            .Add(EmfOf::kSetTextAlign, {EmfOf::kBaseline})
            .Add(EmfOf::kSetBkMode, {static_cast<std::int32_t>(EmfOf::kOpaque)})
            .Add(EmfOf::kSetBkColor, {0x0000FF})
            .Font(-48, escapement)
            .Text(at, "MMMMMMMMMM");
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << escapement;
        const QImage played = Played(image);
        ASSERT_EQ(played.size(), QSize(200, 200)) << escapement;
        EXPECT_GT(PixelsNearIn(played, inside, Qt::black), 200) << escapement;
        EXPECT_GT(PixelsNearIn(played, inside, Qt::red), 200) << escapement;
        EXPECT_EQ(PixelsNearIn(played, outside, Qt::black), 0) << escapement;
        EXPECT_EQ(PixelsNearIn(played, outside, Qt::red), 0) << escapement;
    }
}

TEST(Metafile, DrawsArcsInTheirDirection) {
    // From three o'clock to twelve round a circle about (100, 100) of radius 80: counter-clockwise the
    // quarter at the top right, clockwise the three others. Its records set nothing, or AD_COUNTERCLOCKWISE
    // (1) or AD_CLOCKWISE (2).
    const QPoint topRight(150, 50);
    const QPoint bottomLeft(60, 140);
    const QPoint onTopRight(157, 43); // On the circle, for the arcs' thick pen.
    const QPoint onBottomLeft(43, 157);
    for (const std::uint32_t kind : {EmfOf::kPie, EmfOf::kChord, EmfOf::kArc, EmfOf::kArcTo}) {
        const bool filled = kind == EmfOf::kPie || kind == EmfOf::kChord;
        for (const int direction : {0, 1, 2}) {
            EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 5000, 5000});
            emf.Add(EmfOf::kCreatePen, {1, filled ? 5 : 0, filled ? 0 : 10, 0, 0x0000FF})
                .Add(EmfOf::kSelectObject, {1})
                .Add(EmfOf::kCreateBrushIndirect, {2, 0, 0x0000FF, 0})
                .Add(EmfOf::kSelectObject, {2})
                .Add(EmfOf::kMoveToEx, {180, 100});
            if (direction != 0)
                emf.Add(EmfOf::kSetArcDirection, {direction});
            emf.Add(kind, {20, 20, 180, 180, 180, 100, 100, 20});
            CsGdiplusImage image;
            ASSERT_TRUE(image.LoadFromMemory(emf.Bytes()));
            const QImage played = Played(image);
            const bool clockwise = direction == 2;
            const QPoint drawn =
                filled ? (clockwise ? bottomLeft : topRight) : (clockwise ? onBottomLeft : onTopRight);
            const QPoint left =
                filled ? (clockwise ? topRight : bottomLeft) : (clockwise ? onTopRight : onBottomLeft);
            EXPECT_EQ(played.pixelColor(drawn), QColor(Qt::red)) << kind << " " << direction;
            EXPECT_EQ(played.pixelColor(left).alpha(), 0) << kind << " " << direction;
        }
    }
}

// GDI keeps an arc's direction as the device shows it, in the compatible graphics mode, so a mapping that
// turns the picture over turns it over in logical units too; in the advanced mode the arc follows the
// mapping. Each case draws the pie from three o'clock to twelve of a circle about (100, 100) of radius 80,
// as the picture shows it, through its mapping: counter-clockwise the quarter at the top right, clockwise
// the three others.
TEST(Metafile, DrawsArcsInTheirDirectionAsTheDeviceShowsThem) {
    enum Shown { kQuarter, kThreeQuarters };
    constexpr double kTwipsToPixels = 4 * 25.4 / 1440; // At the EMF's 4 pixels a millimetre.
    const struct {
        const char* name;
        bool wmf;
        std::int32_t mapMode; // Isotropic and anisotropic: a window of 200 onto a viewport of 200.
        double sx;            // Pixels a logical unit, with their signs.
        double sy;
        bool world; // A world transform, not the window's origin, moves the picture into place.
        bool advanced;
        Shown shown; // Counter-clockwise; clockwise shows the other part.
    } cases[] = {
        {"MM_TEXT", false, 1, 1, 1, false, false, kQuarter},
        {"MM_LOMETRIC", false, 2, 0.4, -0.4, false, false, kQuarter},
        {"MM_HIENGLISH", false, 5, 0.1016, -0.1016, false, false, kQuarter},
        {"MM_TWIPS", false, 6, kTwipsToPixels, -kTwipsToPixels, false, false, kQuarter},
        {"anisotropic, y up", false, 8, 1, -1, false, false, kQuarter},
        {"anisotropic, x to the left", false, 8, -1, 1, false, false, kQuarter},
        {"anisotropic, both turned", false, 8, -1, -1, false, false, kQuarter},
        {"isotropic, y up", false, 7, 1, -1, false, false, kQuarter},
        {"world turns y", false, 1, 1, -1, true, false, kQuarter},
        {"advanced, MM_TEXT", false, 1, 1, 1, false, true, kQuarter},
        {"advanced, MM_LOMETRIC", false, 2, 0.4, -0.4, false, true, kThreeQuarters},
        {"advanced, world turns y", false, 1, 1, -1, true, true, kThreeQuarters},
        {"advanced, both turned", false, 8, -1, -1, false, true, kQuarter},
        {"WMF", true, 8, 1.0 / 15, 1.0 / 15, false, false, kQuarter},
        {"WMF, y up", true, 8, 1.0 / 15, -1.0 / 15, false, false, kQuarter},
        {"WMF, x to the left", true, 8, -1.0 / 15, 1.0 / 15, false, false, kQuarter},
    };
    const QPoint topRight(150, 50);
    const QPoint bottomLeft(60, 140);
    for (const auto& one : cases) {
        // The logical point that the picture shows at (x, y), and the window's origin that puts it there.
        const auto origin = [](double s) { return s < 0 ? 200 / -s : 0.0; };
        const auto logical = [&](double x, double y) {
            return std::pair{static_cast<std::int32_t>(std::lround(x / one.sx + origin(one.sx))),
                             static_cast<std::int32_t>(std::lround(y / one.sy + origin(one.sy)))};
        };
        const auto [left, top] = logical(20, 20);
        const auto [right, bottom] = logical(180, 180);
        const auto [startX, startY] = logical(180, 100);
        const auto [endX, endY] = logical(100, 20);
        const std::int32_t windowX = static_cast<std::int32_t>(std::lround(200 / one.sx));
        const std::int32_t windowY = static_cast<std::int32_t>(std::lround(200 / one.sy));
        for (const bool clockwise : {false, true}) {
            if (one.wmf && clockwise)
                continue; // A WMF has no direction of its own.
            std::string bytes;
            if (one.wmf) {
                const auto word = [](std::int32_t value) { return static_cast<std::uint16_t>(value); };
                bytes = WmfOf({{kSetWindowOrg, word(origin(one.sy)), word(origin(one.sx))},
                               {kSetWindowExt, word(windowY), word(windowX)},
                               {kCreatePen, 5, 0, 0, 0, 0},
                               {kSelectObject, 0},
                               {kCreateBrushIndirect, 0, 0x00FF, 0, 0},
                               {kSelectObject, 1},
                               {kPie, word(endY), word(endX), word(startY), word(startX), word(bottom),
                                word(right), word(top), word(left)},
                               {kEnd}});
            } else {
                EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 5000, 5000});
                if (one.advanced)
                    emf.Text({0, 0}, " ", {}, true);
                emf.Add(EmfOf::kSetMapMode, {one.mapMode});
                if (one.mapMode == EmfOf::kAnisotropic || one.mapMode == 7)
                    emf.Add(EmfOf::kSetWindowExtEx, {windowX, windowY})
                        .Add(EmfOf::kSetViewportExtEx, {200, 200});
                if (one.world)
                    emf.World(1, 0, 0, -1, 0, 200);
                else
                    emf.Add(EmfOf::kSetWindowOrgEx, {static_cast<std::int32_t>(std::lround(origin(one.sx))),
                                                     static_cast<std::int32_t>(std::lround(origin(one.sy)))});
                emf.Add(EmfOf::kCreatePen, {1, 5, 0, 0, 0x0000FF})
                    .Add(EmfOf::kSelectObject, {1})
                    .Add(EmfOf::kCreateBrushIndirect, {2, 0, 0x0000FF, 0})
                    .Add(EmfOf::kSelectObject, {2});
                if (clockwise)
                    emf.Add(EmfOf::kSetArcDirection, {2});
                emf.Add(EmfOf::kPie, {left, top, right, bottom, startX, startY, endX, endY});
                bytes = emf.Bytes();
            }
            CsGdiplusImage image;
            ASSERT_TRUE(image.LoadFromMemory(bytes)) << one.name;
            const QImage played = Played(image);
            ASSERT_EQ(played.size(), QSize(200, 200)) << one.name;
            const bool quarter = (one.shown == kQuarter) != clockwise;
            EXPECT_EQ(played.pixelColor(quarter ? topRight : bottomLeft), QColor(Qt::red))
                << one.name << (clockwise ? ", clockwise" : "");
            EXPECT_EQ(played.pixelColor(quarter ? bottomLeft : topRight).alpha(), 0)
                << one.name << (clockwise ? ", clockwise" : "");
        }
    }
}

TEST(Metafile, DrawsGradientFills) {
    // Red, green and blue corners, as GDI's vertices give their channels in 16 bits.
    const auto vertex = [](int x, int y, int red, int green, int blue) {
        return std::vector<std::int32_t>{x, y, static_cast<std::int32_t>(red << 8 | green << 24), blue << 8};
    };
    const auto record = [&](int mode, const std::vector<std::vector<std::int32_t>>& vertices,
                            const std::vector<std::int32_t>& indices) {
        std::vector<std::int32_t> values{0,
                                         0,
                                         200,
                                         200,
                                         static_cast<std::int32_t>(vertices.size()),
                                         static_cast<std::int32_t>(indices.size() / (mode == 2 ? 3 : 2)),
                                         mode};
        for (const auto& one : vertices)
            values.insert(values.end(), one.begin(), one.end());
        values.insert(values.end(), indices.begin(), indices.end());
        return values;
    };
    const auto add = [](EmfOf& emf, const std::vector<std::int32_t>& values) {
        std::string tail;
        for (const std::int32_t value : values) {
            for (int index = 0; index < 4; ++index)
                tail += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * index)) & 0xFF);
        }
        emf.Add(EmfOf::kGradientFill, {}, tail);
    };
    const struct {
        int mode; ///< GRADIENT_FILL_RECT_H, GRADIENT_FILL_RECT_V or GRADIENT_FILL_TRIANGLE.
        std::vector<std::pair<QPoint, QColor>> pixels;
    } cases[] = {
        {0, {{{3, 100}, Qt::red}, {{100, 100}, QColor(128, 0, 128)}, {{196, 100}, Qt::blue}}},
        {1, {{{100, 3}, Qt::red}, {{100, 100}, QColor(128, 0, 128)}, {{100, 196}, Qt::blue}}},
        // A triangle's colour runs between its corners': red at the bottom left, green at the bottom right
        // and blue at the top, which at the centres of these pixels is as given.
        {2,
         {{{3, 197}, QColor(249, 3, 3)},
          {{196, 197}, QColor(3, 249, 3)},
          {{100, 4}, QColor(2, 4, 249)},
          {{100, 133}, QColor(84, 86, 85)},
          {{60, 150}, QColor(146, 46, 63)}}},
    };
    for (const auto& [mode, pixels] : cases) {
        EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 5000, 5000});
        if (mode == 2)
            add(emf,
                record(mode,
                       {vertex(0, 200, 0xFF, 0, 0), vertex(200, 200, 0, 0xFF, 0), vertex(100, 0, 0, 0, 0xFF)},
                       {0, 1, 2}));
        else
            add(emf, record(mode, {vertex(0, 0, 0xFF, 0, 0), vertex(200, 200, 0, 0, 0xFF)}, {0, 1}));
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << mode;
        const QImage played = Played(image);
        for (const auto& [at, color] : pixels) {
            const QColor pixel = played.pixelColor(at);
            constexpr int kSlack = 8;
            EXPECT_LE(std::abs(pixel.red() - color.red()), kSlack) << mode << " " << at.x() << ", " << at.y();
            EXPECT_LE(std::abs(pixel.green() - color.green()), kSlack)
                << mode << " " << at.x() << ", " << at.y();
            EXPECT_LE(std::abs(pixel.blue() - color.blue()), kSlack)
                << mode << " " << at.x() << ", " << at.y();
            EXPECT_EQ(pixel.alpha(), 255) << mode << " " << at.x() << ", " << at.y();
        }
    }
}

TEST(Metafile, ClipsToAPath) {
    // A circle about (100, 100) of radius 80 as the path, combined in each mode with a clip of the left half
    // or with none; then a red rectangle over everything.
    const QPoint centreLeft(60, 100);
    const QPoint centreRight(140, 100);
    const QPoint cornerLeft(5, 5);
    const QPoint cornerRight(195, 5);
    const struct {
        int mode; ///< RGN_AND (1), RGN_OR, RGN_XOR, RGN_DIFF or RGN_COPY (5).
        bool leftHalf;
        std::vector<QPoint> red;
        std::vector<QPoint> clear;
    } cases[] = {
        {5, false, {centreLeft, centreRight}, {cornerLeft, cornerRight}},
        {5, true, {centreLeft, centreRight}, {cornerLeft, cornerRight}},
        {1, true, {centreLeft}, {centreRight, cornerLeft, cornerRight}},
        {2, true, {centreLeft, centreRight, cornerLeft}, {cornerRight}},
        {3, true, {centreRight, cornerLeft}, {centreLeft, cornerRight}},
        {4, true, {cornerLeft}, {centreLeft, centreRight, cornerRight}},
    };
    for (const auto& [mode, leftHalf, red, clear] : cases) {
        EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 5000, 5000});
        if (leftHalf)
            emf.Add(EmfOf::kIntersectClipRect, {0, 0, 100, 200});
        emf.Add(EmfOf::kBeginPath, {})
            .Add(EmfOf::kEllipse, {20, 20, 180, 180})
            .Add(EmfOf::kEndPath, {})
            .Add(EmfOf::kSelectClipPath, {mode})
            .Add(EmfOf::kCreatePen, {1, 5, 0, 0, 0})
            .Add(EmfOf::kSelectObject, {1})
            .Add(EmfOf::kCreateBrushIndirect, {2, 0, 0x0000FF, 0})
            .Add(EmfOf::kSelectObject, {2})
            .Add(EmfOf::kRectangle, {0, 0, 201, 201});
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << mode;
        const QImage played = Played(image);
        for (const QPoint at : red)
            EXPECT_EQ(played.pixelColor(at), QColor(Qt::red)) << mode << " " << at.x() << ", " << at.y();
        for (const QPoint at : clear)
            EXPECT_EQ(played.pixelColor(at).alpha(), 0) << mode << " " << at.x() << ", " << at.y();
    }
}

// A path whose inside takes more rectangles than a clip may have, even in coarser bands, still clips what
// follows, to a little more than its inside: a star of sharp points, then a red rectangle over everything.
TEST(Metafile, ClipsToAPathOfMoreRectanglesThanAClipMayHave) {
    for (const int points : {64, 4096}) {
        std::vector<QPoint> star;
        for (int index = 0; index < points; ++index) {
            const double angle = 2 * std::numbers::pi * index / points;
            const double radius = index % 2 == 0 ? 450 : 50;
            star.emplace_back(int(std::lround(500 + radius * std::cos(angle))),
                              int(std::lround(500 + radius * std::sin(angle))));
        }
        EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 25000, 25000});
        emf.Add(EmfOf::kBeginPath, {})
            .Polygon(star)
            .Add(EmfOf::kEndPath, {})
            .Add(EmfOf::kSelectClipPath, {5})
            .Add(EmfOf::kCreatePen, {1, 5, 0, 0, 0})
            .Add(EmfOf::kSelectObject, {1})
            .Add(EmfOf::kCreateBrushIndirect, {2, 0, 0x0000FF, 0})
            .Add(EmfOf::kSelectObject, {2})
            .Add(EmfOf::kRectangle, {0, 0, 1001, 1001});
        CsGdiplusImage image;
        ASSERT_TRUE(image.LoadFromMemory(emf.Bytes())) << points;
        const QImage played = Played(image);
        EXPECT_EQ(played.pixelColor(500, 500), QColor(Qt::red)) << points;
        int outside = 0; // Inked pixels beyond the points, and more than a band beyond.
        for (int y = 0; y < played.height(); ++y) {
            for (int x = 0; x < played.width(); ++x)
                outside +=
                    std::hypot(x + 0.5 - 500, y + 0.5 - 500) > 465 && played.pixelColor(x, y).alpha() > 0;
        }
        EXPECT_EQ(outside, 0) << points;
    }
}

// So does a region of more: 400 squares of 10 pixels, 20 apart, clip a red rectangle over everything to
// the box round them, some of their gaps closed.
TEST(Metafile, ClipsToARegionOfMoreRectanglesThanAClipMayHave) {
    std::vector<std::int32_t> region{32, 1, 400, 400 * 16, 100, 100, 490, 490};
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column)
            region.insert(region.end(),
                          {100 + 20 * column, 100 + 20 * row, 110 + 20 * column, 110 + 20 * row});
    }
    std::string tail;
    for (const std::int32_t value : region) {
        for (int index = 0; index < 4; ++index)
            tail += static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * index)) & 0xFF);
    }
    EmfOf emf({1000, 1000}, {250, 250}, {0, 0, 15000, 15000});
    emf.Add(EmfOf::kExtSelectClipRgn, {static_cast<std::int32_t>(tail.size()), 5}, tail)
        .Add(EmfOf::kCreateBrushIndirect, {1, 0, 0x0000FF, 0})
        .Add(EmfOf::kSelectObject, {1})
        .Add(EmfOf::kRectangle, {0, 0, 601, 601});
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromMemory(emf.Bytes()));
    const QImage played = Played(image);
    EXPECT_EQ(played.pixelColor(105, 105), QColor(Qt::red));
    EXPECT_EQ(played.pixelColor(485, 485), QColor(Qt::red));
    int outside = 0;
    for (int y = 0; y < played.height(); ++y) {
        for (int x = 0; x < played.width(); ++x)
            outside += !QRect(100, 100, 390, 390).contains(x, y) && played.pixelColor(x, y).alpha() > 0;
    }
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace kavina::test
