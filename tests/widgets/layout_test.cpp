/*
 * Checks layout from the inside out: bare panels in plain rectangles, containers that divide their
 * length, a resizer that moves real widgets, and last the scaling by resolution. The panel tests
 * need no shown window: they build a tree with Add, change its size with Resize and compare
 * rectangles. The Resizer fixture hooks a window with two stacked children, and many expected
 * numbers in its tests come from their starting geometry.
 */
#include "widgets/layout/dpi.h"
#include "widgets/layout/resizer.h"
#include "widgets/support/windows.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>

namespace kavina {
namespace {

using enum PanelOrientation;

CsPanel& Add(CsPanel& parent, const CRect& rect, Anchor anchor = Anchor::TopLeft) {
    CsPanel& child = *parent.AddChild(std::make_unique<CsPanel>(rect));
    child.SetAnchor(anchor);
    return child;
}

// OnResized must follow by hand, because writing through Rect() alone does not move the children.
void Resize(CsPanel& panel, CSize size) {
    panel.Rect() = {panel.Rect().TopLeft(), size};
    panel.OnResized();
}

TEST(Panel, PlacesAChildByItsAnchorsAndLimits) {
    struct Case {
        Anchor anchor;
        CSize parent, min, max;
        CRect expected;
    };
    constexpr CSize kLarger{200, 150};
    constexpr CSize kAny = CsPanel::kNoLimit;
    for (const Case& c : {
             // Children share the parent's coordinates, and the parent grows to {20, 10, 220,
             // 160}. With Anchor::All the right edge stays 50 from the parent's: 220 - 50 = 170.
             // In a parent 70 wide that edge falls at 40 and leaves the child 10, so the minimum
             // of 30 applies: 30 to 60 from the left edge, or 10 to 40 with PreferRight. Centred,
             // the child lies around (120, 85).
             Case{Anchor::TopLeft, kLarger, {1, 1}, kAny, {30, 30, 70, 50}},
             Case{Anchor::All, kLarger, {1, 1}, kAny, {30, 30, 170, 100}},
             Case{Anchor::BottomRight, kLarger, {1, 1}, kAny, {130, 80, 170, 100}},
             Case{Anchor::Right, kLarger, {1, 1}, kAny, {130, 30, 170, 50}},
             Case{Anchor::All, kLarger, {1, 1}, {60, 30}, {30, 30, 90, 60}},
             Case{Anchor::Wide, {70, 100}, {30, 1}, kAny, {30, 30, 60, 50}},
             Case{Anchor::Wide | Anchor::PreferRight, {70, 100}, {30, 1}, kAny, {10, 30, 40, 50}},
             Case{Anchor::CentreX | Anchor::CentreY, kLarger, {60, 1}, kAny, {90, 75, 150, 95}},
         }) {
        CsPanel parent({20, 10, 120, 110});
        CsPanel& child = Add(parent, {30, 30, 70, 50}, c.anchor);
        ASSERT_TRUE(child.SetMinSize(c.min) && child.SetMaxSize(c.max));
        Resize(parent, c.parent);
        EXPECT_EQ(child.Rect(), c.expected) << static_cast<unsigned>(c.anchor);
    }
}

TEST(Panel, RefusesLimitsThatContradict) {
    CsPanel panel;
    ASSERT_TRUE(panel.SetMaxSize({50, 50}) && panel.SetMinSize({20, 20}));
    EXPECT_FALSE(panel.SetMinSize({10, 51}));
    EXPECT_FALSE(panel.SetMaxSize({19, 90}));
    EXPECT_EQ(panel.GetMinSize(), (CSize{20, 20}));
    EXPECT_EQ(panel.GetMaxSize(), (CSize{50, 50}));
}

TEST(SharedContainer, DividesItsLength) {
    using Spans = std::vector<std::pair<int, int>>;
    const auto divide = [](int length, std::vector<int> percents, int gap) {
        CsSharedContainer container({}, Stacked);
        container.SetSharePercents(std::move(percents));
        container.SetSharedSpacing(gap);
        for (int child = 0; child < 3; ++child)
            Add(container, {});
        Resize(container, {10, length});
        Spans spans;
        for (const auto& child : container.GetChildren())
            spans.emplace_back(child->Rect().top, child->Rect().Height());
        return spans;
    };
    // The two gaps come off first: 108 - 8 leaves 100 for the percentages, and the third child
    // takes the 25 left over.
    EXPECT_EQ(divide(108, {50, 25}, 4), (Spans{{0, 50}, {54, 25}, {83, 25}}));
    EXPECT_EQ(divide(100, {}, 0), (Spans{{0, 33}, {33, 33}, {66, 34}}));
    EXPECT_EQ(divide(100, {20}, 0), (Spans{{0, 20}, {20, 40}, {60, 40}}));
    EXPECT_EQ(divide(100, {80, 80}, 0), (Spans{{0, 80}, {80, 20}, {100, 0}}));
}

TEST(SplitContainer, KeepsItsRatioOrItsFixedPanelAndLetsTheSecondMinimumWin) {
    struct Case {
        FixedPanel fixed;
        int width, expected;
    };
    // The panels start 40 and 60 wide with 4 between, so 204 leaves 200: by ratio the first gets
    // 80, with Second fixed 200 - 60 = 140. A width of 74 leaves 70, too little for the minimums
    // 30 + 50: by ratio the first shrinks to 70 - 50 = 20, but with Second fixed it keeps 30.
    for (const Case& c : {Case{FixedPanel::None, 204, 80}, Case{FixedPanel::First, 204, 40},
                          Case{FixedPanel::Second, 204, 140}, Case{FixedPanel::None, 74, 20},
                          Case{FixedPanel::Second, 74, 30}}) {
        CsSplitContainer split(std::make_unique<CsPanel>(CRect(0, 0, 40, 10)),
                               std::make_unique<CsPanel>(CRect(44, 0, 104, 10)), SideBySide);
        CsPanel& first = *split.GetChildren().front();
        CsPanel& second = *split.GetChildren().back();
        first.SetMinSize({30, 1});
        second.SetMinSize({50, 1});
        split.SetFixedPanel(c.fixed);
        Resize(split, {c.width, 20});
        EXPECT_EQ(first.Rect(), CRect(0, 0, c.expected, 20)) << c.width;
        EXPECT_EQ(second.Rect(), CRect(c.expected + 4, 0, c.width, 20));
        EXPECT_EQ(split.RemoveChild(first), nullptr);
    }
}

class Resizer : public test::WindowTest {
protected:
    Resizer() {
        window.resize(200, 100);
        top.setGeometry(10, 10, 180, 30);
        bottom.setGeometry(10, 46, 180, 44);
        resizer.Hook(window);
    }

    // Declared in this order so that the resizer goes first and the children go before their
    // parent, which would otherwise try to delete members of the fixture.
    QWidget window;
    QWidget top{&window};
    QWidget bottom{&window};
    CsWndResizer resizer;
};

TEST_F(Resizer, TheMouseMovesASplitterUnlessItIsFixed) {
    CsSplitContainer& split = *resizer.CreateSplitContainer("split", top, bottom);
    test::Show(window);
    const auto drag = [&](int from, int to) {
        QTest::mousePress(&window, Qt::LeftButton, {}, {50, from});
        QTest::mouseMove(&window, {50, to});
        QTest::mouseRelease(&window, Qt::LeftButton, {}, {50, to});
    };
    // The gap covers 40 to 45, and the pointer holds it at its third pixel. A drag must find the
    // bar where the last one left it; after 18 of them the top is 48 high and the bottom still
    // ends at 90.
    for (int bar = 42; bar < 60; ++bar) {
        drag(bar, bar + 1);
        ASSERT_EQ(top.height(), bar - 11);
    }
    EXPECT_EQ(window.cursor().shape(), Qt::SplitVCursor);
    EXPECT_EQ(bottom.geometry(), QRect(10, 64, 180, 26));

    split.SetIsSplitterFixed(true);
    drag(60, 30);
    EXPECT_EQ(top.height(), 48);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(Resizer, RefusesWhatCannotBeBuilt) {
    QWidget stranger;
    EXPECT_FALSE(resizer.SetAnchor(stranger, Anchor::All));
    EXPECT_FALSE(resizer.CreateSplitContainer("a", bottom, top));
    EXPECT_FALSE(resizer.CreateSplitContainer("a", top, top));
    ASSERT_TRUE(resizer.CreateSplitContainer("a", top, bottom));
    // Refused for the name, which differs from "a" in case alone. The taken control is not the
    // reason, since panel "c" below is created, though empty.
    EXPECT_FALSE(resizer.CreatePanel("A", {top}));
    EXPECT_FALSE(resizer.CreateSplitContainer("b", top, bottom));
    EXPECT_TRUE(resizer.CreatePanel("c", {top})->GetChildren().empty());
}

TEST_F(Resizer, KeepsTheAspectRatioWithinTheLimits) {
    using enum CsWndResizer::Edge;
    ASSERT_TRUE(resizer.SetMinSizeToCurrent() && resizer.SetMaxSize({600, 200}));
    EXPECT_EQ(resizer.OnSizing({150, 0, 200, 100}, Left, Bottom), CRect(0, 0, 200, 100));
    ASSERT_TRUE(resizer.SetKeepAspectRatio(true));
    // At 2:1 a width of 500 asks for a height of 250, above the limit of 200, so the height stops
    // there and the width follows to 400.
    EXPECT_EQ(resizer.OnSizing({0, 0, 500, 110}, Right, Bottom), CRect(0, 0, 400, 200));
    test::Show(window);
    window.resize(300, 110);
    EXPECT_TRUE(test::WaitUntil([&] { return window.size() == QSize(300, 150); }));
}

TEST_F(Resizer, FollowsScrollBarsAndLetsGoOfAWindowThatIsDestroyed) {
    auto area = std::make_unique<QAbstractScrollArea>();
    auto* control = new QWidget(area->viewport());
    control->setGeometry(10, 200, 20, 20);
    area->verticalScrollBar()->setRange(0, 500);
    resizer.Hook(*area);
    resizer.SetAnchor(*control, Anchor::TopLeft);
    area->verticalScrollBar()->setValue(120);
    EXPECT_EQ(control->y(), 80);
    area.reset();
    EXPECT_FALSE(resizer.IsHooked());
}

TEST(Dpi, RoundsHalvesAwayAndPicksTheNearestVariant) {
    const CsDPI dpi({120, 144});
    // The scales are 1.25 across and 1.5 down: 2 becomes 2.5 and then 3, -1 becomes -1.5 and then
    // -2.
    EXPECT_EQ(dpi.ScaledRect({17, 1, 2, -1}), CRect(21, 2, 3, -2));
    EXPECT_EQ(dpi.UnscaleX(21), 17);
    EXPECT_EQ(dpi.PointsToPixels(10), 20);
    // At 144 the scale of 1.5 lies midway between 1 and 2, at 288 the scale of 3 midway between 2
    // and 4; a tie goes to the larger variant.
    for (const auto& [resolution, name] : {std::pair(120, "a"), {144, "a2"}, {287, "a2"}, {288, "a4"}}) {
        CsDPI screen({resolution, resolution});
        screen.RegisterResourceIds("a", "a2", "a4");
        EXPECT_EQ(screen.GetResourceIdForScale("a").name, name) << resolution;
    }
    EXPECT_TRUE(dpi.CreateImageList("missing.png", 16).empty());
}

} // namespace
} // namespace kavina
