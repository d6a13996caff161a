/*
 * Puts pictures through loading, saving, archiving, fitting and drawing, and turns bare DIB blocks
 * into BMP files. Many tests start from one of two samples, the raster of Flag() or the vector
 * picture of Svg(), and compare what comes out with known bytes, pixels or rectangles. Several
 * saved files are judged by the command line programs convert and identify, so a mistake that
 * saving and loading have in common still shows; these programs and cwebp must be installed. Tests
 * that need files write them to a TempFolder of their own, and the tests share no state that
 * changes.
 */
#include "kavina/image.h"
#include "platform/storage/archive.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/program.h"
#include "toolkit/graphics/dib.h"
#include "toolkit/graphics/fit.h"
#include "toolkit/graphics/jpeg_writer.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// The fractional width shows how a size becomes whole pixels, and the \r\n makes any translation
// of line ends visible when saved bytes are compared with this source.
const std::string kSvg = "<svg xmlns='http://www.w3.org/2000/svg' width='40.9' height='20'>\r\n"
                         "<rect width='41' height='10' fill='red'/></svg>";

/// 64 by 32: red above; below, blue on the left and nothing on the right.
CsGdiplusImage Flag() {
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Each painter is a temporary that ends with its statement, so the painting is finished before
    // the next painter opens the image and before the holder takes it.
    QPainter(&image).fillRect(0, 0, 64, 16, Qt::red);
    QPainter(&image).fillRect(0, 16, 32, 16, Qt::blue);
    CsGdiplusImage holder;
    EXPECT_TRUE(holder.LoadFromBitmap(image));
    return holder;
}

CsGdiplusImage Svg() {
    CsGdiplusImage holder;
    // The second argument declares the bytes to be SVG; without it the same bytes are refused.
    EXPECT_TRUE(holder.LoadFromMemory(kSvg, true));
    return holder;
}

std::string BytesOf(const CsGdiplusImage& image, const tsImageSaveOptions& options = {}) {
    std::string bytes;
    // An EXPECT, since gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failure the caller goes on with whatever bytes there are.
    EXPECT_TRUE(image.SaveToByteArray(bytes, options));
    return bytes;
}

/// What ImageMagick sees: format, size, two colours, and the red and alpha of the empty corner.
std::string Describe(const std::string& file) {
    // Samples a pixel in the red half, one in the blue quarter and one in the empty corner, three
    // pixels or less from the edges so that a scaled picture works too. The corner's red is
    // multiplied by its alpha because a transparent pixel may keep any colour: transparent prints
    // 00, opaque white 11.
    return OutputOf({"convert", file, "-alpha", "set", "-format",
                     "%m %wx%h %[fx:round(p{4,2}.r)]%[fx:round(p{4,2}.b)] %[fx:round(p{4,h-3}.r)]"
                     "%[fx:round(p{4,h-3}.b)] %[fx:round(p{w-3,h-3}.r*p{w-3,h-3}.a)]%[fx:p{w-3,h-3}.a]",
                     "info:"});
}

TEST(Image, SavesEveryFormatAndLoadsItBack) {
    // BMP and JPEG are expected to show the empty corner as opaque white, the others to keep it
    // transparent. The last case scales the sides apart: 51 % of 64 is 32.64, cut to 32, and 200 %
    // of 32 is 64.
    const std::pair<tsImageSaveOptions, const char*> cases[] = {
        {{ImageFormat::AsHeld}, "PNG 64x32 10 01 00"}, {{ImageFormat::Bmp}, "BMP3 64x32 10 01 11"},
        {{ImageFormat::Jpeg}, "JPEG 64x32 10 01 11"},  {{ImageFormat::Gif}, "GIF 64x32 10 01 00"},
        {{ImageFormat::Tiff}, "TIFF 64x32 10 01 00"},  {{ImageFormat::Png, 51, 200}, "PNG 32x64 10 01 00"},
    };
    const TempFolder folder;
    for (const auto& [options, description] : cases) {
        // The name has no extension, so the format written follows from the options, and loading
        // gets no hint from the name.
        ASSERT_TRUE(Flag().SaveToFile(folder / "picture", options));
        EXPECT_EQ(Describe(folder / "picture"), description);
        CsGdiplusImage loaded;
        EXPECT_TRUE(loaded.LoadFromFile(folder / "picture")) << description;
    }
    CsGdiplusImage tiny;
    // 1 % of 64 and 0 % of 32 both come to less than a pixel; a product of 1 means that each side
    // was raised to one.
    ASSERT_TRUE(tiny.LoadFromMemory(BytesOf(Flag(), {ImageFormat::Png, 1, 0})));
    EXPECT_EQ(tiny.GetWidth() * tiny.GetHeight(), 1);
}

TEST(Image, JpegOfGreyShadesHasOneChannel) {
    QImage gray(40, 20, QImage::Format_Grayscale8);
    gray.fill(90);
    // The same grey as palette entries, so that a picture counts as grey by its colours and not by
    // its pixel format. 90 of 255 is 0.35, and the blue's 200 of 255 is 0.78.
    QImage palette = gray.convertToFormat(QImage::Format_Indexed8);
    QImage colored(40, 20, QImage::Format_RGB32);
    colored.fill(qRgb(0, 0, 200));
    const TempFolder folder;
    for (const auto& [image, description] :
         {std::pair(gray, "Gray 40x20 0.35"), {palette, "Gray 40x20 0.35"}, {colored, "sRGB 40x20 0.78"}}) {
        const std::optional<std::string> bytes = EncodeJpeg(image);
        ASSERT_TRUE(bytes) << description;
        WriteBytes(folder / "a.jpg", *bytes);
        EXPECT_EQ(OutputOf({"identify", "-format", "%[colorspace] %wx%h %[fx:round(100*maxima)/100]",
                            folder / "a.jpg"}),
                  description);
    }
    EXPECT_FALSE(EncodeJpeg(QImage()));
    // JPEG stores each side in 16 bits, so 70,000 cannot be written. One bit a pixel keeps the
    // picture itself small.
    EXPECT_FALSE(EncodeJpeg(QImage(70'000, 1, QImage::Format_Mono)));
}

TEST(Image, GifKeepsFewColoursExactlyAndTransparencyAmongMany) {
    const TempFolder folder;
    // A GIF palette holds 256 colours. Pixel 0 is transparent and every other pixel has a colour
    // of its own, so 200 leaves room to spare, 256 fills the palette and 1000 needs colours
    // merged. The exact green of 17 is asked for only at 200; transparency must survive in all
    // three.
    for (const int colors : {200, 256, 1000}) {
        QImage image(colors, 1, QImage::Format_ARGB32);
        for (int x = 0; x < colors; ++x)
            image.setPixel(x, 0, x == 0 ? 0 : qRgb(x % 256, 17, x / 256));
        CsGdiplusImage holder;
        ASSERT_TRUE(holder.LoadFromBitmap(image) && holder.SaveToFile(folder / "a.gif", {ImageFormat::Gif}));
        const std::string format = "%[fx:p{0,0}.a] %[fx:p{9,0}.a] %[fx:round(255*p{9,0}.g)]";
        EXPECT_THAT(OutputOf({"convert", folder / "a.gif", "-format", format, "info:"}),
                    testing::StartsWith(colors < 256 ? "0 1 17" : "0 1 "));
    }
}

TEST(Image, ReadsWebPAndIconsButNoOtherFormatOfQt) {
    const TempFolder folder;
    ASSERT_TRUE(Flag().SaveToFile(folder / "flag.png"));
    OutputOf({"cwebp", "-quiet", "-lossless", folder / "flag.png", "-o", folder / "flag.webp"});
    for (const char* name : {"flag.ico", "flag.ppm", "flag.tga"})
        OutputOf({"convert", folder / "flag.png", folder / name});
    CsGdiplusImage image;
    for (const char* name : {"flag.webp", "flag.ico"}) {
        ASSERT_TRUE(image.LoadFromFile(folder / name) && image.SaveToFile(folder / "copy")) << name;
        EXPECT_EQ(Describe(folder / "copy"), "PNG 64x32 10 01 00") << name;
    }
    EXPECT_FALSE(image.LoadFromFile(folder / "flag.ppm"));
    EXPECT_FALSE(image.LoadFromFile(folder / "flag.tga"));
    // Without the SVG flag the source is not recognized by its content.
    EXPECT_FALSE(image.LoadFromMemory(kSvg));
}

TEST(Image, SvgSavesOnlyAsItsSource) {
    const TempFolder folder;
    // LoadFromFile is given no SVG flag here, so the file has to be recognized in spite of its
    // extension in capitals.
    WriteBytes(folder / "logo.SVG", kSvg);
    CsGdiplusImage image;
    ASSERT_TRUE(image.LoadFromFile(folder / "logo.SVG"));
    // The width of 40.9 is cut, not rounded to 41.
    EXPECT_EQ(image.GetWidth(), 40);
    EXPECT_EQ(BytesOf(image), kSvg);
    // Aimed at the file that was just loaded: a refused save must leave what is already on disk as
    // it was, which the next check reads back.
    EXPECT_FALSE(image.SaveToFile(folder / "logo.SVG", {ImageFormat::Png}));
    EXPECT_EQ(ReadBytes(folder / "logo.SVG"), kSvg);
    // Filled beforehand to show that a failed save clears the caller's string instead of leaving
    // old bytes that could pass for a result.
    std::string bytes = "old";
    EXPECT_FALSE(Flag().SaveToByteArray(bytes, {ImageFormat{6}}));
    EXPECT_EQ(bytes, "");
}

TEST(Image, BadInputLeavesTheHolderEmpty) {
    const std::string png = BytesOf(Flag());
    // The huge pictures take few bytes but declare enormous sides, the SVG 60,000 x 60,000 or 3.6
    // billion pixels, and must be reported as TooLarge rather than Malformed. The cut PNG loses 30
    // bytes, more than its closing chunk of 12, so what stands before that is damaged as well. The
    // cut SVG ends inside the tag of its rectangle.
    const struct {
        const char* name;
        std::string bytes;
        ImageError error;
        bool svg = false;
    } cases[] = {
        {"nothing", "", ImageError::Malformed},
        {"cut PNG", png.substr(0, png.size() - 30), ImageError::Malformed},
        {"bad WebP", "RIFF" + FromHex("20000000") + "WEBPVP8 " + std::string(24, 'x'), ImageError::Malformed},
        {"huge GIF", "GIF89a" + FromHex("60EA60EA 000000 2C 00000000 60EA60EA 00 02 02 4401 00 3B"),
         ImageError::TooLarge},
        {"huge WebP", "RIFF" + FromHex("16000000") + "WEBPVP8X" + FromHex("0A000000 02000000 5FEA00 5FEA00"),
         ImageError::TooLarge},
        {"huge SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='60000' height='60000'/>",
         ImageError::TooLarge, true},
        {"cut SVG", kSvg.substr(0, 70), ImageError::Malformed, true},
        {"cut metafile", FromHex("01000000") + std::string(36, '\0') + " EMF", ImageError::Malformed},
    };
    for (const auto& [name, bytes, error, svg] : cases) {
        // Starts with a picture loaded, so that an empty holder afterwards proves that the failed
        // load dropped the old one.
        CsGdiplusImage image = Flag();
        EXPECT_FALSE(image.LoadFromMemory(bytes, svg)) << name;
        EXPECT_TRUE(image.IsEmpty()) << name;
        EXPECT_EQ(image.GetLoadError(), error) << name;
    }
    CsGdiplusImage image;
    EXPECT_FALSE(image.LoadFromFile("/no/such/file.png"));
    EXPECT_EQ(image.GetLoadError(), ImageError::Unreadable);
}

TEST(Image, SurvivesTheArchive) {
    for (CsGdiplusImage original : {Flag(), Svg()}) {
        CArchive out = CArchive::ForStoring();
        original.Serialize(out);
        CArchive in = CArchive::ForLoading(out.GetBytes());
        CsGdiplusImage loaded;
        loaded.Serialize(in);
        EXPECT_EQ(BytesOf(loaded), BytesOf(original));
    }
    // An empty holder writes a record too. Comparing it byte for byte pins the layout, which
    // archives already stored depend on.
    CArchive empty = CArchive::ForStoring();
    CsGdiplusImage().Serialize(empty);
    EXPECT_EQ(empty.GetBytes(), FromHex("02000000 00000000 0000"));
}

TEST(Image, ArchiveLoadsVersionOneAndRefusesUnknownOnes) {
    // Writes a record by hand in the order in which Serialize reads it: version, byte count,
    // picture. Nothing follows the picture, so loading version 1 must not ask for more.
    const auto load = [](int version) {
        const std::string png = BytesOf(Flag());
        CArchive out = CArchive::ForStoring();
        out.WriteDword(version);
        out.WriteCount(png.size());
        out.WriteBytes(png);
        CArchive in = CArchive::ForLoading(out.GetBytes());
        CsGdiplusImage image;
        image.Serialize(in);
        return image;
    };
    EXPECT_EQ(load(1).GetWidth(), 64);
    EXPECT_THROW(load(3), CArchiveException);
}

TEST(Image, PictureThatCannotBeEncodedFailsTheSave) {
    QImage line(1'000'001, 1, QImage::Format_Mono); // Wider than the PNG library accepts.
    line.fill(0);
    CsGdiplusImage image;
    // Holding the line works; encoding it is what fails. Serialize has no result to return, so it
    // must throw rather than leave a record without its picture.
    ASSERT_TRUE(image.LoadFromBitmap(line));
    CArchive out = CArchive::ForStoring();
    EXPECT_THROW(image.Serialize(out), CArchiveException);
}

TEST(Image, MoveLeavesTheGrayscaleFlagBehind) {
    CsGdiplusImage source = Flag();
    source.SetFitMode(FitMode::Stretch);
    source.SetGrayscale(true);
    // The fit mode travels with the picture, while the new holder starts with grayscale off.
    const CsGdiplusImage moved = std::move(source);
    EXPECT_EQ(moved.GetFitMode(), FitMode::Stretch);
    EXPECT_FALSE(moved.IsGrayscale());
}

TEST(Image, FitsItsTarget) {
    // For a picture of 50 x 50 the scales are 4 across and 2 down. Fit takes the smaller, giving
    // 100 x 100, and Fill the larger, giving 200 x 200 that overhangs by 50 above and below; both
    // are centred.
    const CRect target(0, 0, 200, 100);
    EXPECT_EQ(CalcFitRect(target, {50, 50}, FitMode::Natural), CRect(75, 25, 125, 75));
    EXPECT_EQ(CalcFitRect(target, {50, 50}, FitMode::Fit), CRect(50, 0, 150, 100));
    EXPECT_EQ(CalcFitRect(target, {50, 50}, FitMode::Fill), CRect(0, -50, 200, 150));
    EXPECT_EQ(CalcFitRect(target, {50, 50}, FitMode::Stretch), target);
    // A target with its sides swapped gives a result swapped the same way, so the direction of the
    // axes is kept.
    EXPECT_EQ(CalcFitRect({200, 100, 0, 0}, {50, 50}, FitMode::Fit), CRect(150, 100, 50, 0));
    // A missing side becomes one unit, centred at (200 - 1) / 2, cut to 99. Fill leaves the other
    // side at its natural 50.
    EXPECT_EQ(CalcFitRect(target, {0, 50}, FitMode::Fill), CRect(99, 25, 100, 75));
    // Fitted, a picture without one side takes the scale of the other.
    EXPECT_EQ(CalcFitRect(target, {0, 50}, FitMode::Fit), CRect(99, 0, 100, 100));
    EXPECT_EQ(CalcFitRect(target, {50, 0}, FitMode::Fit), CRect(0, 49, 200, 50));
    EXPECT_EQ(CalcFitRect(target, {0, 0}, FitMode::Fit), CRect(99, 49, 100, 50));
    // Stretched, it fills the target along the side it has.
    EXPECT_EQ(CalcFitRect(target, {0, 50}, FitMode::Stretch), CRect(99, 0, 100, 100));
    EXPECT_EQ(CalcFitRect(target, {50, 0}, FitMode::Stretch), CRect(0, 49, 200, 50));
}

TEST(Image, LandsUprightWhereItsFitModeSays) {
    // The y axis runs up here, so top is greater than bottom, and moving into the picture means
    // subtracting from top and adding to bottom.
    const CRect target(200, -100, 400, -300);
    for (const FitMode mode : {FitMode::Natural, FitMode::Fit, FitMode::Fill, FitMode::Stretch}) {
        Sheet sheet({600, 400}, {.resolution = kPrintUnitsPerInch});
        CsGdiplusImage image = Flag();
        image.SetFitMode(mode);
        image.Draw(sheet.Dc(), target);
        const CRect place = CalcFitRect(target, {64, 32}, mode);
        // Red spans the full width and blue reaches the bottom, so the ink's box equals the whole
        // place despite the empty corner. In Fill the scale is 200 / 32 = 6.25 and the place 400
        // wide, from x 100 to 500: drawing is not clipped to the target.
        EXPECT_EQ(sheet.InkBox(), place);
        EXPECT_EQ(sheet.ColorAt({place.right - 3, place.top - 3}), kRed);
        EXPECT_EQ(sheet.ColorAt({place.left + 3, place.bottom + 3}), kBlue);
        EXPECT_EQ(sheet.ColorAt({place.right - 3, place.bottom + 3}), kWhite);
    }
}

TEST(Image, IsGreyOnPrintersTooAndSharesItsPixelsBetweenPages) {
    for (CsGdiplusImage image : {Flag(), Svg()}) {
        DrawingLog log;
        image.SetGrayscale(true);
        image.Draw(log.Dc(), {0, 0, 1270, -1270});
        // Moved but of the same size, 1270 each way, so the grey pixels made for the first page
        // can serve again. Equal cache keys below mean that both QImages share one set of pixels.
        image.Draw(log.Dc(), {7, -9, 1277, -1279});
        const QImage& drawn = log.pictures.at(0).image;
        EXPECT_EQ(drawn.pixel(1, 1), qRgb(77, 77, 77));
        EXPECT_EQ(qAlpha(drawn.pixel(drawn.width() - 1, drawn.height() - 1)), 0);
        EXPECT_EQ(drawn.cacheKey(), log.pictures.at(1).image.cacheKey());
    }
}

TEST(Image, SvgIsRenderedAtTheResolutionOfTheDevice) {
    DrawingLog log;
    Svg().Draw(log.Dc(), {0, 0, 1270, -1270});
    // Far more than the natural 40 x 20, so the drawing is rendered anew and not enlarged; the
    // ratio of 2 to 1 is kept within the square target.
    EXPECT_EQ(log.pictures.at(0).image.size(), QSize(600, 300));
}

// A DIB block without a file header: ten fields of four bytes make the header of 40, and rest
// counts the filler bytes that stand for palette, masks and pixels. The fourth field packs two
// 16-bit numbers, one plane in the low half and the bits per pixel in the high half.
std::string Dib(int width, int height, int bits, int compression, std::size_t rest, int imageSize = 0) {
    CArchive out = CArchive::ForStoring();
    for (const int field : {40, width, height, 1 | bits << 16, compression, imageSize, 0, 0, 0, 0})
        out.WriteLong(field);
    return out.TakeBytes() + std::string(rest, '\x7F');
}

TEST(Dib, BecomesABmpFile) {
    // Rows are padded to four bytes: 3 pixels of 24 bits take 9, padded to 12, so two rows take 24
    // and the file 14 + 40 + 24 = 78 (0x4E), the 6 spare bytes not counted. At 8 bits a palette of
    // 1024 bytes moves the pixels to 1078 (0x436). Compressed rows are counted by imageSize, and
    // compression 3 puts 12 bytes of masks before the pixels.
    const struct {
        std::string dib;
        const char* sizeAndOffset;
    } cases[] = {
        {Dib(3, 2, 24, 0, 30), "4E000000 00000000 36000000"},
        {Dib(3, -2, 24, 0, 24), "4E000000 00000000 36000000"},
        {Dib(3, 2, 8, 0, 1032), "3E040000 00000000 36040000"},
        {Dib(3, 2, 8, 1, 1030, 6), "3C040000 00000000 36040000"},
        {Dib(3, 2, 32, 3, 36), "5A000000 00000000 42000000"},
    };
    for (const auto& [dib, sizeAndOffset] : cases) {
        std::string file;
        ASSERT_TRUE(SaveDIB(dib, file)) << sizeAndOffset;
        EXPECT_EQ(file.substr(0, 14), "BM" + FromHex(sizeAndOffset));
    }
    CsGdiplusImage image;
    // The block with height -2, whose rows run from the top down; the height reported is positive.
    ASSERT_TRUE(image.LoadFromOleItem(cases[1].dib));
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_FALSE(image.LoadFromOleItem(""));
}

TEST(Dib, ShortOrForeignBlockWritesNothing) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // One byte short of the 24 needed, a negative width, a height whose absolute value does not
    // fit an int, and 0x10000 x 0x4000 pixels of 4 bytes, which is 2^32 and would wrap to 0 in 32
    // bits and seem to fit. The last block has a header of another kind.
    for (const std::string& dib :
         {Dib(3, 2, 24, 0, 23), Dib(-3, 2, 24, 0, 24), Dib(kMax, -kMax - 1, 32, 0, 64),
          Dib(0x10000, 0x4000, 32, 0, 64), FromHex("0C000000 0100 0100 0100 1800 00000000")}) {
        std::string file;
        EXPECT_FALSE(SaveDIB(dib, file));
        EXPECT_EQ(file, "");
    }
}

} // namespace
} // namespace kavina::test
