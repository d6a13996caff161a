#include "designer/status_texts.h"
#include "designer/support/editing_fixture.h"
#include "designer/tools/select_tool.h"
#include "designer/tools/selection_moves.h"
#include "platform/system/settings.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class DesignerTools : public EditingTest {
protected:
    std::vector<CoObj*> Selected() { return {view.Selected().begin(), view.Selected().end()}; }
};

TEST_F(DesignerTools, ClicksAndRubberBandsSelect) {
    ExpectNoStep([&] {
        Click({200, -70});
        Click({700, -150}, Qt::ControlModifier);
        EXPECT_THAT(Selected(), ElementsAre(&Text("B"), &Text("A")));
        EXPECT_EQ(GetSelectionText(view), CString(u8"Počet objektů: 2"));
        Click({200, -70}, Qt::ControlModifier);
        Click({1700, -250}, Qt::ControlModifier);
        EXPECT_THAT(Selected(), ElementsAre(&Text("A"), &Text("B")));

        // A section joins no selection, and gives way to the next object.
        Click({900, -307}, Qt::ControlModifier);
        EXPECT_EQ(view.Selected().GetCount(), 2);
        Click({900, -307});
        EXPECT_EQ(GetPositionText(view, {}), "(19.00 x 3.00)");
        Click({200, -70}, Qt::ControlModifier);
        EXPECT_THAT(Selected(), ElementsAre(&Text("A")));
        EXPECT_EQ(GetPositionText(view, {}), "x=1.00   y=0.50   (3.00 x 0.50)");

        Drag({50, -20}, {700, -250});
        EXPECT_THAT(Selected(), UnorderedElementsAre(&Text("A"), &Text("B")));
        Drag({700, -250}, {50, -20}, Qt::ShiftModifier);
        EXPECT_THAT(Selected(), ElementsAre(&Text("A")));
        SelectNextObject(view);
        EXPECT_THAT(Selected(), ElementsAre(&Text("B")));

        Click({1700, -250});
        EXPECT_EQ(GetSelectionText(view), "kurzor");
        EXPECT_EQ(GetPositionText(view, view.GetGeometry().LayoutToClient(CPoint{254, -381})),
                  "x=2.54   y=0.66");
        EXPECT_EQ(GetPositionText(view, {20, 180}).Trimmed(), CString(u8"Položka"));
    });
}

TEST_F(DesignerTools, ADragMovesOnTheGridAndIntoTheSectionBelowAtAnyZoomAndScroll) {
    for (const int zoom : {0, 3, 11}) {
        SCOPED_TRACE(zoom);
        view.Geometry().SetZoomIndex(zoom);
        view.Geometry().SetClientSize({2000, 2000});
        view.Geometry().ScrollTo({100, 0});
        ExpectStep(u8"přesunout", [&] { Drag({710, -160}, {910, -515}); });
        EXPECT_EQ(Text("B").GetSection(), &Section(2));
        EXPECT_EQ(Text("B").Pos(), CRect(800, -50, 1000, -125));
        Run(DesignerCommand::Undo);
    }
}

TEST_F(DesignerTools, ASelectionStaysInTheLayoutAndOneThatSpansSectionsGoesOnlySideways) {
    Select({"A", "B"});
    Drag({710, -160}, {710, 400});
    EXPECT_EQ(Text("A").Pos().top, 0);
    EXPECT_EQ(Text("B").Pos().top, -75);

    Select({"Polozka.Nazev", "C"});
    Drag({1110, -35}, {1210, -200});
    NudgeSelection(view, {0, -1});
    EXPECT_EQ(Text("C").Pos(), CRect(1100, -25, 1500, -75));
    EXPECT_EQ(Text("Polozka.Nazev").Pos(), CRect(200, 0, 600, -50));
}

TEST_F(DesignerTools, ATremblingClickMovesNothingEvenOffTheGrid) {
    Text("A").Pos().OffsetRect(12, 0);
    ExpectNoStep([&] { Drag({210, -70}, {212, -70}); });
}

TEST_F(DesignerTools, CtrlLeavesACopyAndAHandleResizes) {
    const int id = Text("A").GetId();
    ExpectStep(u8"přesunout", [&] { Drag({210, -60}, {210, -210}, Qt::ControlModifier); });
    EXPECT_EQ(Text("A").Pos(), CRect(100, -200, 400, -250));
    const CoObj& copy = Section(0).GetObjects().GetTail();
    EXPECT_EQ(copy.Pos(), CRect(100, -50, 400, -100));
    EXPECT_NE(copy.GetId(), id);

    // The section grows with it.
    ExpectStep(u8"změnit velikost", [&] { Drag({400, -250}, {560, -350}); });
    EXPECT_EQ(Text("A").Pos(), CRect(100, -200, 550, -340));
    EXPECT_EQ(Section(0).GetHeight(), 340);
}

TEST_F(DesignerTools, AStripResizesItsSectionButNotAboveItsObjects) {
    ExpectStep(u8"přesunout", [&] { Drag({900, -307}, {1000, -434}); });
    EXPECT_EQ(Section(0).GetHeight(), 427);
    EXPECT_EQ(view.Selected().GetSection(), &Section(0));
    Drag({900, -434}, {900, -10});
    EXPECT_EQ(Section(0).GetHeight(), 200);
}

TEST_F(DesignerTools, ArrowKeysGoFromLineToLineAndMakeOneStep) {
    Text("A").Pos().OffsetRect(-63, 0);
    Select({"A"});
    NudgeSelection(view, {1, 0});
    EXPECT_EQ(Text("A").Pos().left, 50);
    ExpectStep(u8"přesunout", [&] {
        for (const CSize direction : {CSize{-1, 0}, CSize{0, 1}, CSize{0, -1}, CSize{0, -1}})
            NudgeSelection(view, direction);
    });
    EXPECT_EQ(Text("A").Pos(), CRect(25, -75, 325, -125));

    Run(DesignerCommand::ToggleGrid);
    ExpectStep(u8"změnit velikost", [&] {
        StretchSelection(view, {1, 0});
        StretchSelection(view, {0, -1});
    });
    EXPECT_EQ(Text("A").Pos(), CRect(25, -75, 335, -135));
}

TEST_F(DesignerTools, AFrameIsDrawnOverSectionsAndFollowsThem) {
    Run(DesignerCommand::FrameTool);
    ExpectStep(u8"změnit velikost", [&] { Drag({1510, -110}, {1810, -490}); });
    const auto frame = [&]() -> CoRamec& { return *document.Layout().GetObjects<CoRamec>().at(0); };
    EXPECT_EQ(frame().Pos(), CRect(1500, -100, 1800, -480));
    EXPECT_EQ(frame().GetEndSection(), &Section(2));

    // A click draws nothing, and selects.
    ExpectNoStep([&] { Click({200, -70}); });
    EXPECT_EQ(context.tool, ToolKind::Select);
    EXPECT_THAT(Selected(), ElementsAre(&Text("A")));

    Drag({900, -422}, {900, -549});
    EXPECT_EQ(frame().Pos().bottom, -607);
}

TEST_F(DesignerTools, EscAndUndoTakeBackADragInProgress) {
    for (const DesignerCommand tool : {DesignerCommand::SelectTool, DesignerCommand::LineTool}) {
        Run(tool);
        ExpectNoStep([&] {
            Press({210, -60}, Qt::ControlModifier);
            MoveTo({500, -500}, Qt::ControlModifier);
            Run(DesignerCommand::Cancel);
            MoveTo({600, -500});
            Release();
        });
    }

    // Another view's undo frees the objects under this one's drag.
    CRpView other(document, context);
    Drag({210, -60}, {310, -60});
    Press({310, -60});
    MoveTo({510, -60});
    other.Undo();
    MoveTo({710, -60});
    Release();
    EXPECT_EQ(Text("A").Pos().left, 100);
    EXPECT_THAT(Selected(), ElementsAre(&Text("A")));
}

TEST_F(DesignerTools, ADragNearTheEdgeScrollsAndTheRubberBandStaysAnchored) {
    view.Geometry().SetClientSize({500, 800});
    Press({50, -20});
    for (int move = 0; move < 20; ++move)
        view.GetTool().OnMouseMove({{490, 150}, {}});
    EXPECT_EQ(view.GetGeometry().GetScrollPosition(), view.GetGeometry().GetScrollLimit());
    Release();
    EXPECT_EQ(view.Selected().GetCount(), 3);
}

TEST_F(DesignerTools, TheStripSplitterKeepsItsLimitsAndBadSettingsTakeDefaults) {
    view.GetTool().OnLButtonDown({{150, 300}, {}});
    view.GetTool().OnMouseMove({{900, 300}, {}});
    EXPECT_EQ(view.GetGeometry().GetSectionStripWidth(), 465);
    view.GetTool().OnMouseMove({{250, 300}, {}});
    Release();
    view.SaveSettings();

    WriteRegistryDword(kSettingsKey, "Grid", 5);
    WriteRegistryDword(kSettingsKey, "Cursor", -100);
    WriteRegistryDword(kSettingsKey, "ZoomIdx", 99);
    const CRpView next(document, context);
    EXPECT_EQ(next.GetGeometry().GetSectionStripWidth(), 255);
    EXPECT_EQ(next.GetGridStep(), 25);
    EXPECT_EQ(next.GetCursorStep(), 10);
    EXPECT_EQ(next.GetGeometry().GetZoomPercent(), 350);
}

} // namespace
} // namespace kavina::test
