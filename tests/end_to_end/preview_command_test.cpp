/*
 * Runs the preview on a test desktop with keys, wheel turns and clicks, and judges it by
 * screenshots. Pages are found as wide white runs under the tool bar, and are compared, made
 * small, with renderings of the exported PDF, so the export has to come first. The window paints
 * in its own time, so most checks grab a new picture and try again through Eventually. The last
 * two tests look at the heading of the update wizard and at a preview built from the
 * documentation's example.
 */
#include "end_to_end/support/sample_root.h"
#include "output/support/pdf_judges.h"
#include "support/desktop.h"
#include "support/doc_blocks.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using namespace std::chrono_literals;
using test::Eventually;

constexpr int kToolBarHeight = 36;
constexpr int kStatusBarHeight = 22;
// 210 mm / 25.4 * 96 = 793.7. The zoom checks take whole percents of it: 80 % gives 635 and 70 %
// gives 555.
constexpr int kTrueWidth = 794; // A4 at 96 dots to the inch.

// The unbroken stretches of pure white in row y, from left to right. Only the width is measured:
// the height follows from A4, so 794 gives 1122, and the box may reach below the window. Row y
// must lie inside the picture.
std::vector<QRect> WhiteRuns(const QImage& window, int y, int leastWidth) {
    std::vector<QRect> runs;
    // Goes one step past the last column, which counts as not white, so that a run touching the
    // right edge is closed too.
    for (int x = 0, width = 0; x <= window.width(); ++x) {
        const bool white = x < window.width() && window.pixelColor(x, y) == Qt::white;
        if (!white && width >= leastWidth)
            runs.emplace_back(x - width, y, width, width * 297 / 210);
        width = white ? width + 1 : 0;
    }
    return runs;
}

/// The first row of A4 pages that begins in view.
std::vector<QRect> FindPages(const QImage& window) {
    for (int y = kToolBarHeight + 4; y < window.height() - kStatusBarHeight; ++y) {
        std::vector<QRect> pages = WhiteRuns(window, y, 200);
        // The row above must have no such run, or this row lies inside a page and not at its top
        // edge.
        if (!pages.empty() && WhiteRuns(window, y - 1, 200).empty())
            return pages;
    }
    return {};
}

/// In levels of grey for each pixel. Both are made small, because no two programs smooth letters alike.
double Difference(const QImage& first, const QImage& second) {
    const QSize size(84, 119);
    const QImage one = first.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage other = second.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            sum += std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y)));
    // The mean over 9996 pixels: 0 for equal pictures, 255 at most. The callers take less than 3
    // for the same page.
    return sum / (size.width() * size.height());
}

TEST(PreviewCommandSlow, ShowsThePagesOfThePdfAndObeysKeysAndWheel) {
    const test::SampleRoot root;
    const std::string pdf = root.Export("ledger");
    std::vector<QImage> exported;
    // PDF pages count from 1 and the vector from 0: exported[3] is page 4. At 96 dots to the inch
    // the pictures have the size of a page at full zoom.
    for (int page = 1, count = static_cast<int>(test::PdfPageTexts(pdf).size()); page <= count; ++page)
        exported.push_back(test::RenderPdfPage(pdf, page, 96));
    const int last = static_cast<int>(exported.size());

    const test::Desktop desktop;
    test::BackgroundProgram host =
        desktop.Start({test::BuildFolder() / "lib/KelRd50C", root.Layout("ledger")});
    // Read once: later grabs cut out this same rectangle, also when the invoice is awaited at the
    // end.
    const QRect window = desktop.Geometry(desktop.WaitForWindow("ledger"));
    const auto grab = [&] { return desktop.Screenshot().copy(window); };
    const auto status = [&] {
        return grab().copy(0, window.height() - kStatusBarHeight, 400, kStatusBarHeight);
    };
    const auto hasWidth = [&](int width) {
        return Eventually([&] {
            const std::vector<QRect> pages = FindPages(grab());
            return !pages.empty() && std::abs(pages[0].width() - width) <= 1;
        });
    };
    // Holds only if as many pages are found as numbers are given, in the same order. The nearest
    // exported page must be the expected one and also differ by less than 3, as some page is the
    // nearest even to a wrong picture.
    const auto isShowing = [&](const std::vector<int>& numbers) {
        const QImage image = grab();
        return std::ranges::equal(FindPages(image), numbers, [&](const QRect& page, int number) {
            const auto distance = std::bind_front(Difference, image.copy(page));
            const auto best = std::ranges::min_element(exported, {}, distance);
            return best - exported.begin() + 1 == number && distance(*best) < 3;
        });
    };
    const auto shows = [&](const std::vector<int>& numbers) {
        return Eventually([&] { return isShowing(numbers); });
    };

    ASSERT_TRUE(hasWidth(kTrueWidth));
    desktop.Key("alt+m");
    ASSERT_TRUE(hasWidth(kTrueWidth * 80 / 100));
    desktop.Wheel(window.topLeft() + QPoint(20, kToolBarHeight + 4), 1, "ctrl");
    ASSERT_TRUE(hasWidth(kTrueWidth * 70 / 100));

    // "Celá stránka" is the second button after the zoom's edit.
    const int zoomEdit = WhiteRuns(grab(), 8, 30).at(0).left();
    // The edit is the first white run of 30 pixels or more in row 8; the button is reached 114
    // pixels right of its left edge, at half the bar's height.
    desktop.Click(window.topLeft() + QPoint(zoomEdit + 114, kToolBarHeight / 2));
    ASSERT_TRUE(shows({1}));
    // Until the fill has ended, the last page is another each time.
    ASSERT_TRUE(Eventually([&] {
        desktop.Key("End");
        return isShowing({last});
    }));

    // Home gives a known start after End: page 1, then three steps to page 4.
    desktop.Key("Home Next Next Next");
    ASSERT_TRUE(shows({4}));
    const QImage onPageFour = status();
    desktop.Wheel(window.center(), 20);
    ASSERT_TRUE(Eventually([&] { return status() != onPageFour; }));

    // Page 4 is the right half of its pair, so two pages side by side are 3 and 4, not 4 and 5.
    desktop.Key("Home Next Next Next alt+d");
    ASSERT_TRUE(shows({3, 4}));
    desktop.Screenshot("preview-two-pages");

    desktop.Key("ctrl+t");
    desktop.WaitForWindow("Tiskové sestavy");
    desktop.Key("Up Up Return");
    const test::Desktop::Window invoice = desktop.WaitForWindow("invoice");
    ASSERT_TRUE(hasWidth(kTrueWidth));
    desktop.Close(invoice);
    const test::ProgramResult result = host.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

// A user's copy of an older revision of the layout is asked about as the preview opens it, under the report's
// name: the layout's file name, or the one that --set gives.
TEST(PreviewCommandSlow, TheUpdateWizardNamesTheReport) {
    const test::SampleRoot root;
    std::filesystem::create_directory(root.Path("Tisk/Edit"));
    const std::string copy = root.Path("Tisk/Edit/ledger.xml");
    std::filesystem::copy_file(root.Layout("ledger"), copy);
    root.EditFile("Tisk/Edit/ledger.xml", "<SumInfo ", "<SumInfo RevNum=\"7\" ");
    std::filesystem::last_write_time(copy, std::filesystem::last_write_time(root.Layout("ledger")) - 1h);

    // The heading stands at the top of the wizard, on white, left of the icon; its text ends after the name.
    const auto headingEnd = [&](const std::vector<std::string>& options) {
        const test::Desktop desktop;
        std::vector<std::string> arguments = {test::HostProgram(), "preview", root.Layout("ledger")};
        arguments.insert(arguments.end(), options.begin(), options.end());
        test::BackgroundProgram host = desktop.Start(arguments);
        const QRect window = desktop.Geometry(desktop.WaitForWindow("Aktualizace sestavy"));
        const QImage wizard = desktop.Screenshot(options.empty() ? "update-wizard" : "").copy(window);
        // The rightmost dark column in the top 30 rows, without the 80 columns at the right where
        // the icon is; 0 if nothing is dark.
        int end = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < wizard.width() - 80; ++x)
                if (qGray(wizard.pixel(x, y)) < 100)
                    end = std::max(end, x);
        desktop.Key("Escape");
        return end;
    };
    const int named = headingEnd({});
    const int renamed = headingEnd({"--set", "ReportName=Hlavní kniha účetní jednotky"});
    // Empty quotes end at about 170 pixels, and "ledger" is some 40 wide.
    EXPECT_GT(named, 190) << "the heading holds the name of the layout";
    EXPECT_GT(renamed, named + 50) << "and the name that --set gives";
}

// The preview of docs/embedding.md, built against the build folder as a package, shows what the export holds.
TEST(PreviewSlow, TheEmbeddingExampleShowsTheInvoice) {
    const test::SampleRoot root;
    const std::string pdf = root.Export("invoice", {"--id", "2"});
    const QImage exported = test::RenderPdfPage(pdf, 1, 96);

    const test::TempFolder host;
    const std::string page = "docs/embedding.md";
    test::WriteBytes(host / "CMakeLists.txt", test::DocBlockText(page, "cmake"));
    test::WriteBytes(host / "invoice.cpp", test::DocBlockText(page, "cpp", "// usage: invoice"));
    test::WriteBytes(host / "preview.cpp", test::DocBlockText(page, "cpp", "// usage: preview"));
    test::OutputOf({"cmake", "-G", "Ninja", "-S", host.Path(), "-B", host / "build",
                    "-DKavinaReport_DIR=" + test::BuildFolder().string()});
    test::OutputOf({"cmake", "--build", host / "build", "--target", "preview"});

    const test::Desktop desktop;
    test::BackgroundProgram preview = desktop.Start({host / "build/preview", root.Path(), "2"});
    const test::Desktop::Window faktura = desktop.WaitForWindow("Faktura");
    const QRect window = desktop.Geometry(faktura);
    QImage image;
    const bool shown = Eventually([&] {
        image = desktop.Screenshot().copy(window);
        const std::vector<QRect> pages = FindPages(image);
        if (pages.empty() || std::abs(pages[0].width() - kTrueWidth) > 1)
            return false;
        // The top of the page, as much as the window shows.
        const QRect top = pages[0].intersected(image.rect().adjusted(0, 0, 0, -kStatusBarHeight));
        // The export is cut to the size of the visible part, so that both are shrunk by the same
        // factor.
        return Difference(image.copy(top), exported.copy(0, 0, top.width(), top.height())) < 3;
    });
    // Saved before the assertion, which leaves the test when it fails.
    if (!shown)
        test::SaveScreenshot(image, "embedded-preview");
    ASSERT_TRUE(shown) << preview.Errors();
    desktop.Close(faktura);
    const test::ProgramResult result = preview.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
}

} // namespace
} // namespace kavina
