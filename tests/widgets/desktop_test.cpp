/*
 * Runs the demo program in a separate process on a desktop of its own and operates it from outside
 * with real clicks, drags, keys and window resizes. The program prints the place of its control as
 * it changes; the tests read that output and poll until the expected place appears, since the two
 * processes run side by side. What the output does not tell, such as colours, is read from
 * screenshots. The window tests run at scales 1 and 2.
 */
#include "crypto/support/certificates.h"
#include "support/desktop.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kavina {
namespace {

/// The demo program on a desktop of its own.
struct Demo {
    // The members start in their declared order, and each needs the one before: the program its
    // desktop, the window its program. The body then waits for the first reported place, so a test
    // can use Control at once.
    Demo(const std::string& kind, const std::string& title, int scale = 1)
        : program(desktop.Start({(test::BuildFolder() / "tests/window_demo").string(), kind},
                                {{"QT_SCALE_FACTOR", std::to_string(scale)}})),
          window(desktop.WaitForWindow(title)) {
        EXPECT_TRUE(test::Eventually([this] { return Control().isValid(); }));
    }

    /// The last place that it reported.
    QRect Control() const {
        std::istringstream lines(program.Output());
        QRect last;
        // Takes four numbers at a time and keeps the last full set: after "0 0 100 50" and "0 0
        // 120 50" the result is 120 wide. Without any output the rectangle stays invalid, which
        // the constructor relies on.
        for (int x = 0, y = 0, width = 0, height = 0; lines >> x >> y >> width >> height;)
            last = {x, y, width, height};
        return last;
    }

    bool ControlBecomes(const std::function<bool(QRect)>& wanted) const {
        return test::Eventually([&] { return wanted(Control()); });
    }

    test::Desktop desktop{{1800, 1400}};
    test::BackgroundProgram program;
    test::Desktop::Window window;
};

class RealWindows : public testing::TestWithParam<int> {};

TEST_P(RealWindows, DialogFollowsAResizeAndASplitterDragAndStopsAtItsMinimum) {
    const int scale = GetParam();
    Demo demo("dialog", "Vzorový štítek", scale);
    // The window opens at its minimum, so its first size is also the limit checked at the end.
    const QSize smallest = demo.desktop.Geometry(demo.window).size();
    const QRect list = demo.Control();

    demo.desktop.Resize(demo.window, smallest + QSize(200, 100));
    // The control gets all the added height, but has to share the added width with what lies
    // beyond the splitter.
    ASSERT_TRUE(demo.ControlBecomes([&](QRect now) { return now.height() == list.height() + 100; }));
    EXPECT_GT(demo.Control().width(), list.width());

    // Finds the splitter afresh for each drag, as it moves with the control. QRect::right is the
    // last column inside, so 1 leads onto the bar and 2 * scale further into it: 3 pixels at scale
    // 1 and 5 at scale 2.
    const auto bar = [&] {
        const QRect now = demo.Control();
        return demo.desktop.Geometry(demo.window).topLeft() +
               QPoint(now.right() + 1 + 2 * scale, now.center().y());
    };
    const int before = demo.Control().width();
    demo.desktop.Drag(bar(), bar() + QPoint(80, 0));
    EXPECT_TRUE(demo.ControlBecomes([&](QRect now) { return now.width() == before + 80; }));
    demo.desktop.Screenshot("desktop-dialog-" + std::to_string(scale));
    // Drags to the left edge of the screen, far beyond what the control allows, so it stops at its
    // own minimum width.
    demo.desktop.Drag(bar(), {0, bar().y()});
    EXPECT_TRUE(demo.ControlBecomes([&](QRect now) { return now.width() == 60 * scale; }));

    demo.desktop.Resize(demo.window, {50, 50});
    EXPECT_TRUE(demo.ControlBecomes([&](QRect now) { return now.height() == list.height(); }));
    EXPECT_EQ(demo.desktop.Geometry(demo.window).size(), smallest);

    demo.desktop.Key("Return");
    const test::ProgramResult result = demo.program.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

TEST_P(RealWindows, WizardFollowsAResizeAndStopsAtItsMinimum) {
    Demo demo("wizard", "Průvodce štítky", GetParam());
    const QSize smallest = demo.desktop.Geometry(demo.window).size();
    const QRect edit = demo.Control();

    demo.desktop.Resize(demo.window, smallest + QSize(200, 100));
    // Just the right edge moves, by the whole 200: the edit grows wider but neither taller nor
    // lower.
    EXPECT_TRUE(demo.ControlBecomes([&](QRect now) { return now == edit.adjusted(0, 0, 200, 0); }));
    demo.desktop.Resize(demo.window, {50, 50});
    EXPECT_TRUE(demo.ControlBecomes([&](QRect now) { return now == edit; }));
    EXPECT_EQ(demo.desktop.Geometry(demo.window).size(), smallest);

    demo.desktop.Key("Return Return");
    const test::ProgramResult result = demo.program.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

INSTANTIATE_TEST_SUITE_P(Scale, RealWindows, testing::Values(1, 2));

TEST(RealCertificateList, ShowsAnExpiredCertificateInRedSelectedOrNot) {
    // A validity of -1 days makes the certificate expired from the start.
    test::MakeCertificate(enCertStore::My, "a", "/CN=Prošlý/O=Velmi dlouhý název účetní kanceláře a spol.",
                          {.days = -1});
    test::MakeCertificate(enCertStore::My, "b", "/CN=Platný");
    Demo demo("certificates", "Certifikáty");
    const QPoint corner = demo.desktop.Geometry(demo.window).topLeft() + demo.Control().topLeft();
    // Searches a strip of 10 rows and 100 columns, measured from the control's corner, for one
    // clearly red pixel.
    const auto hasRed = [&](const QImage& screen, int top) {
        for (int y = top; y < top + 10; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QColor color = screen.pixelColor(corner + QPoint(x, y));
                if (color.red() > 220 && color.green() < 70 && color.blue() < 70)
                    return true;
            }
        }
        return false;
    };

    // The first click, at 26, selects the valid certificate in the second row and leaves the
    // expired one unselected; the second click, at 8, selects the expired one. Its text has to be
    // red both times.
    for (const int clickedRow : {26, 8}) {
        const QPoint clicked = corner + QPoint(90, clickedRow);
        demo.desktop.Click(clicked);
        QImage screen;
        ASSERT_TRUE(test::Eventually([&] {
            screen = demo.desktop.Screenshot();
            // Waits for the selection to darken the clicked spot, so the picture is not taken
            // before the list has reacted.
            return screen.pixelColor(clicked).red() < 220;
        }));
        EXPECT_TRUE(hasRed(screen, 4));
        EXPECT_FALSE(hasRed(screen, 24));
        test::SaveScreenshot(screen, "desktop-certificates");
    }
}

} // namespace
} // namespace kavina
