/*
 * Checks how CsSvgDocument turns SVG text into sizes, images and drawings, by comparing single
 * pixels of flat colour with known values. Several tests share one strip of three pictures, loaded
 * anew for each test. The others build their own text, and two of them work on files in a
 * temporary folder: one edits cached entries between loads, the other offers pictures that refer
 * to outside content. Each document has to be loaded before it is asked for a size or an image.
 */
#include "platform/graphics/recorded_page.h"
#include "platform/support/drawing.h"
#include "support/files.h"
#include "support/listener.h"
#include "support/sandbox.h"
#include "toolkit/graphics/svg_document.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

// The coloured bands fill the upper 8 of 16 units, so a sample from the lower half shows the
// background. The group named '#guides' and the unnamed one must not count as pictures.
const CString kStrip =
    "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'svg11.dtd'>"
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 64 16'>"
    "<g id='a'><rect width='21' height='8' fill='red'/></g>"
    "<g id='b'><rect x='21' width='22' height='8' fill='lime'/></g>"
    "<g id='c'><rect x='43' width='21' height='8' fill='black'/></g><g id='#guides'/><g/></svg>";

CsSvgDocument Strip() {
    CsSvgDocument document;
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and this
    // function has to return a document.
    EXPECT_TRUE(document.LoadFromText(kStrip, SvgOption::Strip));
    return document;
}

TEST(Svg, StripHasAPictureForEachNamedGroup) {
    const CsSvgDocument strip = Strip();
    EXPECT_THAT(strip.GetGroupIds(), testing::ElementsAre("a", "b", "c"));
    EXPECT_EQ(strip.GetImageSize(), (CSize{21, 16}));
    EXPECT_EQ(strip.GetImageSize(42), (CSize{42, 32}));
    // Only the height of the window counts here: 8 is half of 16, so the width of 21 halves too
    // and rounds up to 11, and 500 plays no part.
    EXPECT_EQ(strip.GetImageSize(kSvgWindowHeight, {500, 8}), (CSize{11, 8}));
    EXPECT_EQ(strip.Generate({16, 16}, {.imageIndex = 1}).pixel(8, 4), qRgb(0, 255, 0));
    EXPECT_TRUE(strip.Generate({16, 16}, {.imageIndex = 3}).isNull());
    // At four bytes a pixel this would take about 14 GB, so a null image is expected instead.
    EXPECT_TRUE(strip.Generate({60'000, 60'000}).isNull());

    CImageList normal;
    CImageList disabled;
    ASSERT_TRUE(strip.MakeImageLists(normal, 16, &disabled));
    ASSERT_EQ(disabled.size(), 3U);
    EXPECT_EQ(normal.at(0).pixel(8, 3), qRgb(255, 0, 0));
    EXPECT_EQ(disabled[2].pixel(8, 3), qRgb(63, 63, 63));
}

TEST(Svg, RendersOnceForEachKeyAndOpaqueMeansVisible) {
    const CsSvgDocument strip = Strip();
    const QImage first = strip.Generate({64, 16});
    const QImage larger = strip.Generate({128, 32});
    // Qt gives equal cache keys to images that share their data, so equality means that nothing
    // was rendered again. Asking for the larger size in between shows that one size does not push
    // out the other.
    EXPECT_EQ(strip.Generate({64, 16}).cacheKey(), first.cacheKey());
    EXPECT_EQ(strip.Generate({128, 32}).cacheKey(), larger.cacheKey());
    EXPECT_EQ(qAlpha(first.pixel(2, 12)), 0);
    // Same size as the first image, so the opaque flag has to be part of the key, or the
    // transparent rendering would come back.
    const QImage opaque = strip.Generate({64, 16}, {.opaque = true});
    EXPECT_EQ(opaque.pixel(2, 2), qRgb(255, 0, 0));
    EXPECT_EQ(opaque.pixel(2, 12), qRgb(255, 255, 255));
}

TEST(Svg, KeepsItsSizeAndLargeRenderingsForTheNextRunAndTrustsNoDamagedEntry) {
    const TempFolder cache;
    // Has to outlive each load below, as it sends the cache to the temporary folder.
    const ScopedVariable cacheVariable{"XDG_CACHE_HOME", cache.Path()};
    const CString square = "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='200'>"
                           "<rect width='300' height='200' fill='red'/></svg>";
    const auto load = [](const CString& text) {
        CsSvgDocument document;
        EXPECT_TRUE(document.LoadFromText(text));
        return document;
    };
    const QImage rendered = load(square).Generate({300, 200});
    EXPECT_EQ(rendered.pixel(150, 100), qRgb(255, 0, 0));
    // The small rendering must leave no file, which the count of two below confirms.
    EXPECT_EQ(load(square).Generate({20, 10}).pixel(5, 5), qRgb(255, 0, 0));
    // The size, and the one rendering worth reading back.
    const std::vector<std::string> files = cache.Files();
    ASSERT_THAT(files, testing::SizeIs(2));
    const std::string entry = cache.Path() / files[1];
    ASSERT_THAT(entry, testing::EndsWith("-300x200"));

    // The next document of the same text takes what is kept, whatever it holds.
    std::string bytes = ReadBytes(entry);
    // The pixels are the last 240,000 bytes (300 x 200 x 4), so whatever precedes them stays
    // intact. The length of 4 is spelled out because the string holds zero bytes. Blue where the
    // text says red then proves that the image came from disk.
    for (std::size_t at = bytes.size() - 300 * 200 * 4; at < bytes.size(); at += 4)
        bytes.replace(at, 4, std::string_view("\xFF\x00\x00\xFF", 4)); // Blue, as ARGB32 in memory.
    WriteBytes(entry, bytes);
    const CsSvgDocument next = load(square);
    EXPECT_EQ(next.GetImageSize(), (CSize{300, 200}));
    EXPECT_EQ(next.Generate({300, 200}).pixel(150, 100), qRgb(0, 0, 255));

    // An entry cut short, or a size that is not one, is rendered or parsed again.
    WriteBytes(entry, bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(load(square).Generate({300, 200}), rendered);
    WriteBytes(cache.Path() / files[0], "kavina rendering 1\n-3 5\n");
    EXPECT_EQ(load(square).GetImageSize(), (CSize{300, 200}));
    // The rendering made after the cut has replaced the short entry with a full one.
    EXPECT_EQ(ReadBytes(entry).size(), bytes.size());

    // Built-in pictures are never kept.
    const std::vector<std::string> before = cache.Files();
    // Larger than the 300 by 200 rendering that was kept, so size cannot be why no file appears.
    EXPECT_FALSE(LoadSvgResourceBitmap("icons/save.svg", {400, 400}).isNull());
    EXPECT_EQ(cache.Files(), before);
}

// The reader's copy of the process limits its address space, which the threads of the library's filters
// would otherwise each take a heap of.
TEST(Svg, AUserPictureWithAFilterAndTextRendersInTheReader) {
    CsSvgDocument document;
    ASSERT_TRUE(document.LoadFromText(
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50'><defs><filter id='f'>"
        "<feGaussianBlur stdDeviation='3'/></filter></defs><rect width='100' height='50' fill='red' "
        "filter='url(#f)'/><text y='30'>Ahoj</text></svg>"));
    const QImage image = document.Generate({400, 200});
    ASSERT_FALSE(image.isNull());
    // At four times the size this is point (75, 25) of the picture, 25 units from the nearest
    // edge. That is over eight standard deviations of the blur, so the red is undiluted.
    EXPECT_EQ(image.pixel(300, 100), qRgb(255, 0, 0));
}

// Built-in pictures are rendered in this process. A filter would start the library's threads here, which
// the copies that the isolated reader forks later would wait for in vain.
TEST(Svg, BuiltInPicturesHaveNoFilter) {
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(SourceFolder() / "src/resources/files")) {
        if (entry.path().extension() != ".svg")
            continue;
        EXPECT_THAT(ReadBytes(entry.path()), testing::Not(testing::HasSubstr("<filter"))) << entry.path();
    }
}

TEST(Svg, RendersForADeviceNoFinerThanItsPictures) {
    const CsSvgDocument document = Strip();
    CsRecordedPage page;
    const CRect inchWide{0, 0, kPrintUnitsPerInch, -kPrintUnitsPerInch / 4};
    // A limit of 0 means none, and one above the device's 600 changes nothing. The first element
    // is a spelled-out pair so that the type of the list can be deduced.
    for (const auto& [finest, pixels] : {std::pair(0, 600), {300, 300}, {1200, 600}}) {
        const CDC dc(page, {.resolution = 600, .printing = true, .pictureResolution = finest});
        const QImage image = document.GenerateFor(dc, inchWide);
        EXPECT_EQ(image.size(), QSize(pixels, pixels / 4)) << finest;
    }
}

TEST(Svg, BackgroundFillsTheLetterbox) {
    Sheet sheet({1000, 1000});
    ASSERT_TRUE(Strip().Draw(sheet.Dc(), {0, 0, 1000, -1000}, FitMode::Fit, {0, RGB(0, 0, 255)}));
    // The first picture, fitted to a width of 1000, is about 750 high, which leaves some 250 for
    // the letterbox. This point lies in it, while the one at -700 lies in the transparent lower
    // half of the picture, where the background shows through as well.
    EXPECT_EQ(sheet.ColorAt({500, -50}), RGB(0, 0, 255));
    EXPECT_EQ(sheet.ColorAt({500, -300}), RGB(255, 0, 0));
    EXPECT_EQ(sheet.ColorAt({500, -700}), RGB(0, 0, 255));
}

TEST(Svg, ReadsNoFileOrUrlThatItNames) {
    const TempFolder folder;
    const Listener server;
    const std::string open = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:x='http://www.w3.org/1999/xlink' "
                             "xmlns:xi='http://www.w3.org/2001/XInclude' width='8' height='8'>";
    // Covers the full 8 by 8 area in black, so a reference that was followed would show up against
    // the blank image.
    WriteBytes(folder / "secret.svg", open + "<g id='secret'><rect width='8' height='8'/></g></svg>");
    // QImage equality takes in size and format, so both have to match what Generate returns.
    QImage blank(8, 8, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    for (const std::string& place : {"file://" + folder / "secret.svg", folder / "secret.svg",
                                     std::string("secret.svg"), server.Url()}) {
        for (const std::string& text :
             {open + "<image width='8' height='8' x:href='" + place + "'/><use x:href='" + place +
                  "#secret'/></svg>",
              open + "<xi:include href='" + place + "'><xi:fallback/></xi:include></svg>",
              "<!DOCTYPE svg SYSTEM '" + place + "' [<!ENTITY e SYSTEM '" + place + "'>]>" + open +
                  "&e;</svg>"}) {
            WriteBytes(folder / "logo.svg", text);
            for (const SvgOption option : {SvgOption::Picture, SvgOption::Strip}) {
                CsSvgDocument document;
                // Refusing the text is accepted only for the variant with an entity. The other two
                // have to load and leave the image blank.
                if (document.LoadFromFile(folder / "logo.svg", option))
                    EXPECT_TRUE(document.Generate({8, 8}) == blank) << text;
                else
                    EXPECT_THAT(text, testing::HasSubstr("ENTITY")) << "only an entity may fail the load";
            }
        }
    }
    // Checked after the loops, so it covers the refused loads too.
    EXPECT_FALSE(server.WasCalled());
}

} // namespace
} // namespace kavina::test
