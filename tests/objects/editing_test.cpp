/*
 * Checks what happens to objects and sections while a layout is being edited: dragging handles,
 * dropping objects into another section, hit testing, and the captions, menus and property pages
 * that follow from the result. An object's rectangle is relative to the top of its section, while
 * handle points and band positions are in layout coordinates, so the expected values differ by the
 * section's origin. MoveTo and MoveHandleTo change the rectangle freely, even beyond the section;
 * ReattachToSection then settles which section owns the object and where it lands.
 */
#include "objects/field/field.h"
#include "objects/line.h"
#include "objects/property_page.h"
#include "objects/support/fake_document.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;

// The bands start at 0, -315 and -530, and the layout ends at -645.
class Editing : public testing::Test {
protected:
    FakeDocument document;
    FakeView view;
    CoSekce& header = document.AddSection(enSectionKind::GroupHeader, 300, 2);
    CoSekce& item = document.AddSection(enSectionKind::Item, 200);
    CoSekce& footer = document.AddSection(enSectionKind::PageFooter, 100);
};

TEST_F(Editing, DraggingAHandleKeepsTheMinimumSizeAndTheLayoutsWidth) {
    const CRect start(100, -20, 300, -120);
    // Points are in layout coordinates: in the item section, which starts at -315, a y of -325
    // becomes -10. A side stops 25 short of the opposite one, so the left edge pulled to 400 stays
    // at 300 - 25 = 275, and the top pulled below the bottom at -120 stays at -95. Sideways the
    // limits are 0 and the layout's width of 1900.
    const std::tuple<Handle, CPoint, CRect> cases[] = {
        {Handle::TopLeft, {50, -325}, {50, -10, 300, -120}},
        {Handle::Left, {400, 0}, {275, -20, 300, -120}},
        {Handle::Left, {-40, 0}, {0, -20, 300, -120}},
        {Handle::Right, {5000, 0}, {100, -20, 1900, -120}},
        {Handle::Top, {0, -500}, {100, -95, 300, -120}},
        {Handle::BottomRight, {0, 0}, {100, -20, 125, -45}},
    };
    for (const auto& [handle, point, expected] : cases) {
        auto& object = document.Add<CoObj>(item, start);
        EXPECT_EQ(object.HitTestHandle(object.GetHandle(handle) + item.GetOrigin(), view), handle);
        object.MoveHandleTo(handle, point, view);
        EXPECT_EQ(object.Pos(), expected);
    }

    auto& rounded = document.Add<CoObj>(header, start);
    rounded.Style().shape = enObjShape::RoundRect;
    document.modified = false;
    rounded.MoveTo(start, &view);
    EXPECT_FALSE(document.modified);
    // This handle changes the rounding and leaves the rectangle alone. On the object's own corner
    // the rounding stops at 2 by 2, and far away at the object's full size, 200 by 100.
    rounded.MoveHandleTo(Handle::Corner, {300, -20}, view);
    EXPECT_EQ(rounded.Style().corner, (CSize{2, 2}));
    rounded.MoveHandleTo(Handle::Corner, {0, -400}, view);
    EXPECT_EQ(rounded.Style().corner, (CSize{200, 100}));
    EXPECT_EQ(rounded.Pos(), start);
    EXPECT_TRUE(document.modified);
}

TEST_F(Editing, ALineStaysStraightAndStartsAtItsUpperEnd) {
    auto& line = document.Add<CoLinka>(header, {100, -100, 150, -100});
    ASSERT_EQ(line.GetHandleCount(), 2);
    // A pull of just 3 by 4 keeps the line horizontal and at the minimum length of 25. The next
    // one, 30 by 80, is mostly vertical and turns it upright.
    line.MoveHandleTo(Handle{2}, {103, -104}, view);
    EXPECT_EQ(line.Pos(), CRect(100, -100, 125, -100));
    line.MoveHandleTo(Handle{2}, {130, -20}, view);
    EXPECT_EQ(line.Pos(), CRect(100, -100, 100, -20));
    // While dragged, the line may end above its start; reattaching swaps the ends.
    line.ReattachToSection(&view);
    EXPECT_EQ(line.Pos(), CRect(100, -20, 100, -100));
}

TEST_F(Editing, AMovedObjectLandsInsideTheSectionUnderIt) {
    struct Case {
        const char* name;
        CRect moved;
        CoSekce* section;
        CRect landed;
        int height;
    };
    // The rectangles are relative to the item section at -315. In the first case -225 is -540 in
    // the layout, 10 below the footer's top at -530. An object dropped outside the layout goes
    // back into its own section. The last case has its top on the strip under the item section, so
    // it is pulled up to -200 and the section grows to 240; it must stay last, as the others
    // expect a height of 200.
    const Case cases[] = {
        {"into the next section", {10, -225, 60, -265}, &footer, {10, -10, 60, -50}, 100},
        {"above the first", {10, 400, 60, 360}, &item, {10, 0, 60, -40}, 200},
        {"below the last", {10, -900, 60, -940}, &item, {10, -160, 60, -200}, 200},
        {"past the right edge", {1890, -10, 1940, -50}, &item, {1850, -10, 1900, -50}, 200},
        {"onto the strip", {10, -205, 60, -245}, &item, {10, -200, 60, -240}, 240},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto& object = document.Add<CoObj>(item, test.moved);
        object.ReattachToSection(&view);
        EXPECT_EQ(object.GetSection(), test.section);
        EXPECT_EQ(&test.section->GetObjects().GetTail(), &object);
        EXPECT_EQ(object.Pos(), test.landed);
        EXPECT_EQ(test.section->GetHeight(), test.height);
    }
}

TEST_F(Editing, AFrameEndsInALowerSectionAndHoldsItOpen) {
    auto& frame = document.Add<CoRamec>(header, {10, -50, 500, -600});
    frame.Condition().enabled = true;
    frame.ReattachToSection(&view);
    EXPECT_EQ(frame.GetEndSection(), &footer);
    EXPECT_EQ(frame.End().caption, footer.Settings().caption);
    EXPECT_FALSE(frame.Condition().enabled);
    EXPECT_EQ(header.GetHeight(), 300);
    // A frame that ends in another section counts here with its top alone, so it does not stretch
    // the header.
    EXPECT_EQ(header.GetContentBottom(), -50);

    // Asks for a height of 20, but the frame ends at -600, which is 70 below the footer's top. The
    // band stops at 70, and the result is the part refused: 20 - 70 = -50.
    EXPECT_EQ(footer.ResizeBand({0, -35, 0, -20}, &view), (CSize{0, -50}));
    EXPECT_EQ(footer.GetHeight(), 70);
    item.ResizeBand({0, -115, 0, -100}, &view);
    // The bottom is measured from the header, so with the item section 100 lower in height it
    // rises by 100 to stay at the same place in the footer.
    EXPECT_EQ(frame.Pos().bottom, -500);

    document.sections.Take(&footer);
    EXPECT_EQ(frame.GetEndSection(), &header);
}

TEST_F(Editing, AFrameDraggedOutOfTheLayoutComesBack) {
    auto& above = document.Add<CoRamec>(item, {10, 500, 90, 420});
    // Unlike a plain object, a frame goes to the nearest section, not back to its own.
    above.ReattachToSection(&view);
    EXPECT_EQ(above.GetSection(), &header);
    EXPECT_EQ(above.Pos(), CRect(10, 0, 90, -80));
    auto& below = document.Add<CoRamec>(item, {10, -900, 90, -980});
    below.ReattachToSection(&view);
    EXPECT_EQ(below.GetSection(), &footer);
    EXPECT_EQ(below.Pos(), CRect(10, -20, 90, -100));
}

TEST_F(Editing, EmptyFramesAndLinesAreHitOnlyNearTheirInk) {
    auto& frame = document.Add<CoRamec>(header, {100, -100, 300, -200});
    EXPECT_TRUE(frame.PtInObject({95, -150}));
    EXPECT_FALSE(frame.PtInObject({85, -150}));
    EXPECT_FALSE(frame.PtInObject({200, -150}));
    // A selection lying wholly inside an unfilled frame touches no edge and so misses it; one that
    // crosses an edge or encloses the frame hits.
    EXPECT_FALSE(frame.Intersects({150, -130, 250, -170}));
    EXPECT_TRUE(frame.Intersects({50, -130, 250, -170}));
    EXPECT_TRUE(frame.Intersects({0, 0, 900, -900}));
    frame.Style().shape = enObjShape::Ellipse;
    EXPECT_FALSE(frame.PtInObject({101, -101}));
    EXPECT_TRUE(frame.PtInObject({200, -101}));
    frame.Style().filled = true;
    EXPECT_TRUE(frame.PtInObject({200, -150}));

    auto& line = document.Add<CoLinka>(header, {300, -100, 100, -300});
    line.SetOblique(true);
    // At y -150 the slanted line passes x 250, so this point is 3 away; the next is inside the
    // bounding box but far from the line.
    EXPECT_TRUE(line.PtInObject({253, -150}));
    EXPECT_FALSE(line.PtInObject({150, -150}));
}

TEST_F(Editing, ATextTakesItsWrappingFromItsHeightAndItsSumsFromItsSection) {
    auto& text = document.Add<CoText>(item, {});
    text.SetMinSize({25, 50});
    text.MoveTo({0, 0, 100, -80}, &view);
    EXPECT_FALSE(text.TextSettings().multiLine);
    text.MoveTo({0, 0, 100, -81}, &view);
    EXPECT_TRUE(text.TextSettings().multiLine);

    document.AddItem("FA.Kc");
    text.TextSettings() = {.source = "<:FA.Kc:>", .hasFields = true};
    text.SetSampleContent();
    text.MoveTo({0, 200, 100, 150}, &view);
    text.ReattachToSection(&view);
    EXPECT_EQ(text.Fields().GetHead().SumReset(), (CsSumReset{enSectionKind::GroupHeader, 2}));
    EXPECT_EQ(text.Fields().GetHead().GetSection(), &header);
    // The given point picks the section instead of the text's own position: -550 lies in the page
    // footer, whose sums start again at the page header.
    text.ReattachToSection(&view, CPoint{0, -550});
    EXPECT_EQ(text.SumReset(), CsSumReset{enSectionKind::PageHeader});
}

TEST_F(Editing, ASectionNamesItsGroupAndCondition) {
    header.SetGroupField(std::make_unique<CoField>(CRect(), document));
    header.GetGroupField()->SetItem(document.AddItem("FA.Firma"));
    header.Settings().condition = {true, document.AddItem("#Show")};
    EXPECT_EQ(header.GetToolTipText(), CString(u8"Hlavička skupiny č. 2  \n(FA.Firma)\n[#Show]"));
    EXPECT_EQ(header.GetContextMenu().back().command, ObjectCommand::ChangeGroup);
    document.kind = ReportKind::Form;
    EXPECT_THAT(item.GetContextMenu(),
                testing::Contains(testing::Field(&CsMenuEntry::text, CString(u8"Vložit stránku"))));
    EXPECT_THAT(document.AddSection(enSectionKind::DesignerCustom, 10).Settings().caption.Bytes(),
                testing::MatchesRegex("Sekce No\\.[0-9]+  "));
}

TEST_F(Editing, AFrameAcrossSectionsTakesTheConditionPageFromTheWholeSelection) {
    struct Page final : IPropertyPage {
        std::vector<CoObj*> stored;
        void LoadFromObject(CoObj&) override {}
        void StoreToObject(CoObj& object) override { stored.push_back(&object); }
    } framePage, conditionPage;
    ObjectPageSet pages;
    pages.SetPage(ObjectPage::Frame, framePage);
    pages.SetPage(ObjectPage::Condition, conditionPage);
    auto& text = document.Add<CoText>(header, {});
    auto& frame = document.Add<CoRamec>(header, {});
    frame.SetEndSection(&item);

    // Load both objects before applying either. The frame rules out the condition page while
    // loading, and the text, which comes first, must already find it excluded when it stores.
    text.LoadProperties(pages);
    frame.LoadProperties(pages);
    text.ApplyProperties(pages);
    frame.ApplyProperties(pages);
    EXPECT_THAT(framePage.stored, ElementsAre(&text, &frame));
    EXPECT_THAT(conditionPage.stored, ElementsAre());
    EXPECT_THAT(ClObj::CopySortedByTop(header.GetObjects().GetPointers(), false), ElementsAre(&text));
}

} // namespace
} // namespace kavina::test
