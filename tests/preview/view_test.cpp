/*
 * Checks the page view by itself and inside a preview window. The PageView tests give the view a
 * drawing callback that records page numbers, which tells a fresh drawing from a kept one. The
 * PreviewKeys tests preview a small report, send keys to the main window and compare the zoom,
 * page, status text and zoom box. One of them also runs again in a child process on an X display.
 */
#include "preview/support/previews.h"
#include "preview/view/preview_view.h"
#include "support/desktop.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QWheelEvent>

namespace kavina {
namespace {

using testing::ElementsAre;
using FitMode = CsPreviewView::FitMode;

class PageView : public test::WindowTest {
protected:
    PageView() {
        view.resize(900, 600);
        view.SetPageCount(400);
        test::Show(view);
    }

    // Declared before the view, so that it exists for as long as the view's callback may write to
    // it.
    std::vector<int> drawn;
    CsPreviewView view{{2100, 2970}, [this](QPainter&, double, int page) {
                           drawn.push_back(page);
                           return true;
                       }};
};

TEST_F(PageView, DrawsOnlyWhatIsSeenAndKeepsAFewPages) {
    const auto visit = [this](std::initializer_list<int> pages) {
        // repaint() draws at once, without the event loop, so each page is recorded before the
        // next is visited. The exchange then empties the record for the next call.
        for (int page : pages) {
            view.SetCurrentPage(page);
            view.viewport()->repaint();
        }
        return std::exchange(drawn, {});
    };
    // The 1 was recorded when the fixture showed the view. The first visit draws 200, and the
    // return to 1 and 200 draws nothing.
    EXPECT_THAT(visit({200, 1, 200}), ElementsAre(1, 200));
    visit({10, 20, 30, 200, 40, 50, 200, 60, 70});
    // Page 200 was revisited among the others and is still kept. Page 1 was not, so it has been
    // dropped and is drawn again.
    EXPECT_THAT(visit({200, 1}), ElementsAre(1));

    // Page 1 was seen a moment ago, but a picture made at another zoom cannot serve.
    view.SetPreviewZoom(120);
    EXPECT_THAT(visit({1}), ElementsAre(1));
}

TEST_F(PageView, ZoomsAboutTheMouse) {
    view.SetCurrentPage(300);
    const QPoint mouse(500, 400);
    // The position as a fraction of the page does not depend on the zoom, so it must stay the same
    // when the view zooms about the mouse.
    const auto shareUnderMouse = [&] {
        const QRectF page = view.GetPageRect(300);
        return QPointF((mouse.x() - page.x()) / page.width(), (mouse.y() - page.y()) / page.height());
    };
    view.SetPreviewZoom(150);
    const QPointF before = shareUnderMouse();
    // An angle of 120 is one wheel notch. It takes 150 to 160, not to 170, although the keypad
    // test moves in steps of 20.
    QWheelEvent wheel(mouse, mouse, {}, {0, 120}, {}, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);

    EXPECT_EQ(view.GetZoom(), 160);
    // Scroll bars move by whole pixels, so the point may drift by a small part of the page.
    EXPECT_LT((shareUnderMouse() - before).manhattanLength(), 0.005);
    view.SetPreviewZoom(900);
    EXPECT_EQ(view.GetZoom(), 500);
}

TEST_F(PageView, PagesByRowsWhileTheyFitAndKeepsAFitThroughResizing) {
    // With two pages to a row, page 4 shares its row with 3, which becomes the current page. While
    // the row does not fit, the next page is 4; once it fits whole, paging jumps to the next row,
    // at 5.
    view.SetCurrentPage(4);
    view.OnNumPageChange();
    EXPECT_EQ(view.GetCurrentPage(), 3);
    EXPECT_EQ(view.GetNextPage(), 4);

    view.SetFitMode(FitMode::WholePage);
    EXPECT_EQ(view.GetNextPage(), 5);
    // Two pages side by side are about 1.41 times as wide as high. The first size is wider than
    // that, so height limits the fit; the second is narrower, so width does.
    for (const QSize size : {QSize(1400, 800), QSize(700, 790)}) {
        view.resize(size);
        test::Settle();
        const QRect row = view.GetPageRect(3).united(view.GetPageRect(4));
        const QRect room = view.viewport()->rect();
        EXPECT_TRUE(room.contains(row));
        // One direction must be nearly filled, or a fit that is far too small would pass.
        EXPECT_LT(std::min(room.width() - row.width(), room.height() - row.height()), 40);
    }

    // The last row is 399 and 400, but the row above may still be in sight at the bottom, hence
    // 397.
    view.verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    EXPECT_GE(view.GetCurrentPage(), 397);
}

using PreviewKeys = test::PreviewTest;

TEST_F(PreviewKeys, TheKeypadZooms) {
    MakeReport(3);
    Preview(MakeJob());
    const CsPreviewView& view = Window().View();
    // Each case starts from the zoom the one before left: 120, two steps up to 160, one down to
    // 140. In "Num++" the first plus joins the modifier to the key, which is the second plus.
    for (const auto& [keys, xKeys, zoom] : {std::tuple{"Num++", "KP_Add", 120},
                                            {"Num++, Num++", "KP_Add KP_Add", 160},
                                            {"Num+-", "KP_Subtract", 140}}) {
        test::PressAsTheDesktopDoes(frame, keys, xKeys);
        EXPECT_TRUE(test::WaitUntil([&] { return view.GetZoom() == zoom; }))
            << keys << ": " << view.GetZoom();
    }
}

TEST(PreviewKeysSlow, TheKeypadZoomsOnARealDesktop) {
    // The name in the list must report success, so a filter that matches no test fails here.
    test::ExpectPassOnADesktop("PreviewKeys.TheKeypadZooms", {"PreviewKeys.TheKeypadZooms"});
}

TEST_F(PreviewKeys, PageAndZoomWithTheStatusFollowing) {
    MakeReport(12);
    Preview(MakeJob());
    const CsPreviewView& view = Window().View();
    test::Press(frame, "End, Ctrl+PgUp, Alt+P");
    // The layout lies in "Tisk", writable: still the supplied one.
    EXPECT_EQ(frame.statusTexts.back(), CString(u8"Strana 10 / 12  (originální předloha sestavy)"));

    test::Press(frame, "Num++, Alt+V, Num+-");
    auto& combo = *Window().findChild<QComboBox*>();
    EXPECT_EQ(test::TextOf(combo), "120%");
    // Text that is no number restores the old zoom, 10 is raised to 30, a percent sign is
    // accepted, and Esc drops what was typed. Each case builds on the zoom before it.
    for (const auto& [typed, key, zoom] : {std::tuple{"abc", "Return", 120},
                                           {"10", "Return", 30},
                                           {"75 %", "Return", 75},
                                           {"200", "Esc", 75}}) {
        test::Type(combo, typed);
        test::Press(frame, key);
        test::Settle();
        EXPECT_EQ(view.GetZoom(), zoom);
        EXPECT_EQ(test::TextOf(combo), CString(std::to_string(zoom) + "%"));
    }

    // The command is a toggle: given again below, it returns the view to no fit.
    Execute(PreviewCommand::WholePage);
    test::Press(frame, "Home, PgDown, PgDown");
    EXPECT_EQ(view.GetCurrentPage(), 3);
    Execute(PreviewCommand::WholePage);
    EXPECT_EQ(view.GetFitMode(), FitMode::None);

    // This closes the preview, so `view` and `combo` must not be used from here on.
    test::Press(frame, "Ctrl+T");
    EXPECT_TRUE(test::WaitUntil([this] { return !frame.preview; }));
    EXPECT_THAT(frame.commands, ElementsAre(HostCommand::ShowReportList));
}

} // namespace
} // namespace kavina
