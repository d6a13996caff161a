/*
 * Builds layouts section by section and checks their geometry, captions, hit testing, deletion and
 * the search for where an item is used. Vertical positions run downwards as negative numbers. In
 * the design view each section is followed by a strip 15 high, so the heights of all sections and
 * strips above an object enter its position, and inserting or deleting a section shifts what lies
 * below.
 */
#include "engine/document_observer.h"
#include "engine/model/editing.h"
#include "engine/model/frame_links.h"
#include "engine/model/layout.h"
#include "engine/support/document_test.h"
#include "formula/named_formula.h"
#include "objects/items/item_array.h"

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::ElementsAre;

class Layout : public DocumentTest {
protected:
    // A caption ends in a space and a letter when several sections share its name, and in two
    // spaces otherwise; the expected strings below depend on these trailing spaces.
    std::vector<std::string> Captions() const {
        std::vector<std::string> captions;
        for (const auto& section : layout.Sections())
            captions.push_back(section->Settings().caption.ToUtf8());
        return captions;
    }

    LayoutBuilder builder{root};
    CRpDoc& document = builder.Document();
    CsLayout& layout = document.Layout();
};

TEST_F(Layout, SectionsAreStackedWithTheirStrips) {
    CoSekce& first = builder.AddSection(ReportHeader, 300);
    CoSekce& second = builder.AddSection(Item, 200);
    // Two sections of 300 and 200 plus two strips of 15 make 530. The first covers 0 to -314, the
    // second -315 to -529.
    EXPECT_EQ(layout.GetDesignHeight(), 530);
    for (const auto& [y, section] : std::initializer_list<std::pair<int, CoSekce*>>{
             {1, nullptr}, {0, &first}, {-314, &first}, {-315, &second}, {-530, nullptr}})
        EXPECT_EQ(layout.SectionFromPoint({0, y}), section) << y;

    // Without a given section, the position counts from the top of the layout and picks the
    // section. The second one starts at -315, so a top of -325 becomes -10 and a bottom of -400
    // becomes -85.
    CoObj& placed = layout.AddObject(std::make_unique<CoRamec>(CRect(5, -325, 50, -400), document), nullptr);
    layout.RecalcFrameBottoms();
    EXPECT_EQ(placed.GetSection(), &second);
    EXPECT_EQ(placed.Pos(), CRect(5, -10, 50, -85));
    CoObj& stray = layout.AddObject(std::make_unique<CoText>(CRect(5, -900, 50, -950), document), nullptr);
    // An object placed below all sections falls back to the first one.
    EXPECT_EQ(stray.GetSection(), &first);
}

TEST_F(Layout, CaptionsFollowTheSections) {
    // Group numbers 6 and 7 are shown as 1 and 2, in the order of the groups, and a footer takes
    // the number of its header's group.
    for (const auto& [kind, group] : {std::pair{ReportHeader, 0},
                                      {GroupHeader, 6},
                                      {GroupHeader, 7},
                                      {Item, 0},
                                      {Item, 0},
                                      {GroupFooter, 7},
                                      {GroupFooter, 6},
                                      {GroupFooter, 6}})
        builder.AddSection(kind, 50, group);
    EXPECT_THAT(Captions(),
                ElementsAre("Hlavička sestavy  ", "Hlavička skupiny č. 1  ", "Hlavička skupiny č. 2  ",
                            "Položka a", "Položka b", "Patička skupiny č. 2  ", "Patička skupiny č. 1 a",
                            "Patička skupiny č. 1 b"));

    document.DeleteContents();
    CoSekce& page = builder.AddSection(Page, 50, 6);
    builder.AddSection(Page, 50, 9);
    CoSekce& rest = layout.InsertSection(std::make_unique<CoSekce>(Page, 6, 50, document), &page);
    EXPECT_THAT(Captions(), ElementsAre("Strana 1 a", "Strana 1 b", "Strana 2  "));
    // Deleting renames the rest: the remaining section of the first page loses its letter.
    layout.DeleteObject(rest);
    EXPECT_THAT(Captions(), ElementsAre("Strana 1  ", "Strana 2  "));
}

TEST_F(Layout, AClickHitsStripsThenObjectsThenFrames) {
    CoSekce& header = builder.AddSection(PageHeader, 200);
    CoSekce& item = builder.AddSection(Item, 100);
    CoText& lower = builder.AddText(header, {0, 0, 400, -100}, "a");
    CoText& upper = builder.AddText(header, {200, 0, 600, -100}, "b");
    // The frame starts in the header and ends 50 below the top of the item section, at -265 in the
    // layout, since that section starts at -215.
    CoRamec& frame = builder.AddFrame(header, {0, 0, 1000, -50}, &item);
    frame.Style().filled = true;

    EXPECT_EQ(layout.ObjectFromPoint({100, -50}), &lower);
    // Both texts cover this point; the one added later wins.
    EXPECT_EQ(layout.ObjectFromPoint({300, -50}), &upper);
    EXPECT_EQ(layout.ObjectFromPoint({800, -50}), &frame);
    // The header's strip covers -200 to -214 and is hit although the frame runs across it.
    EXPECT_EQ(layout.ObjectFromPoint({800, -207}), &header);
    EXPECT_EQ(layout.ObjectFromPoint({800, -240}), &frame);
    EXPECT_EQ(layout.ObjectFromPoint({800, -300}), nullptr);
}

TEST_F(Layout, DeletingASectionTakesItsObjectsAndTheFramesThatEndInIt) {
    struct View final : IDocumentObserver {
        std::vector<int> deleted;
        void OnObjectDeleting(const CoObj& object) override { deleted.push_back(object.GetId()); }
    } view;
    CoSekce& header = builder.AddSection(PageHeader, 200);
    CoSekce& item = builder.AddSection(Item, 100);
    CoSekce& footer = builder.AddSection(PageFooter, 100);
    CoRamec& passing = builder.AddFrame(header, {0, 0, 500, -30}, &footer);
    // Elements of a braced list are evaluated from left to right, so the frame is added before the
    // field. The list also gives the expected order of the notices: the frame that ends in the
    // section, the object inside it, then the section itself.
    const std::vector<int> ids{builder.AddFrame(header, {0, 0, 400, -30}, &item).GetId(),
                               builder.AddField(item, {0, 0, 400, -40}, "Polozka.Kc", enSumType::Sum).GetId(),
                               item.GetId()};
    // The footer starts at -330 (215 for the header, 115 for the item section), and the frame ends
    // 30 below that. After the deletion the 115 are gone, which gives -245.
    EXPECT_EQ(passing.Pos().bottom, -360);

    document.AddObserver(view);
    // This text does not belong to the layout, so nothing is deleted and no notice is sent.
    layout.DeleteObject(CoText({}, document));
    layout.DeleteObject(item);
    // The observer is a local of this test, while the document belongs to the fixture and outlives
    // it.
    document.RemoveObserver(view);

    EXPECT_EQ(view.deleted, ids);
    EXPECT_THAT(layout.GetObjects(), ElementsAre(&passing));
    EXPECT_EQ(passing.Pos().bottom, -245);
    EXPECT_EQ(document.GetSums().GetCount(), 0);
}

TEST_F(Layout, AFrameWhoseEndIsMissingStopsAtThePageFooter) {
    CoSekce& header = builder.AddSection(PageHeader, 200);
    builder.AddSection(Item, 100);
    builder.AddSection(PageFooter, 70);
    CoRamec& frame = builder.AddFrame(header, {0, 0, 500, -30});
    const auto link = [&](const CString& caption) {
        frame.End().caption = caption;
        const bool found = LinkFrameEndSection(frame, &header, layout.Sections(), layout.Sections());
        return std::pair(found, frame.Pos().bottom);
    };
    // Strips do not count here: the item section starts at -200, and the end lies 30 below. The
    // lowercase caption finds nothing, so the frame stops at the top of the page footer, 200 +
    // 100.
    EXPECT_EQ(link(u8"Položka  "), std::pair(true, -230));
    EXPECT_EQ(link(u8"položka  "), std::pair(false, -300));
    builder.AddSection(ReportFooter, 50);
    // With another section after the page footer, the frame runs to the end of all sections: 200 +
    // 100 + 70 + 50. After a miss its end section is the header passed in.
    EXPECT_EQ(link("nic"), std::pair(false, -420));
    EXPECT_EQ(frame.GetEndSection(), &header);
}

TEST_F(Layout, AnItemIsFoundWhereItIsUsedAndDeletedInPlace) {
    const int formula = builder.AddFormula("Velka", "1;");
    const int variable = AddLocalVariable(document, "Mena");
    // A predefined variable already has this name, so no variable is added.
    EXPECT_EQ(AddLocalVariable(document, "Strana"), -1);
    CoSekce& item = builder.AddSection(Item, 100);
    item.Settings().condition = {true, formula};
    CoField& field = builder.AddField(item, {0, 0, 400, -40}, "@Velka");
    field.Condition() = {true, formula};
    CoText& text = builder.AddText(item, {0, -50, 400, -90}, "<:@Velka:> <:#Mena:>");

    const CsItemUsage usage = FindItemUsage(document, formula);
    EXPECT_EQ(usage.report.ToUtf8(),
              "V sekci Položka   podmínka\r\nV poli 1 \r\nV obj 1 podmínka\r\nV poli 2 \r\n");
    // The field uses the formula twice, by its binding and its condition, but is listed once.
    EXPECT_THAT(usage.objects, ElementsAre(&field, &text));
    // A condition that is switched off holds index 0.
    EXPECT_FALSE(FindItemUsage(document, 0).IsUsed());

    EXPECT_FALSE(DeleteItem(document, builder.Item("#Strana")));
    EXPECT_TRUE(DeleteItem(document, formula));
    EXPECT_TRUE(document.Formulas().IsEmpty());
    EXPECT_EQ(field.GetBoundItem()->kind, ItemKind::Unknown);
    // Deleting turns the item into an unknown one in its place. Indexes held elsewhere, such as
    // that of Mena, therefore stay valid.
    EXPECT_EQ(builder.Item("#Mena"), variable);
}

} // namespace
} // namespace kavina::test
