/*
 * Checks how a layout with one placeholder field and one placeholder caption grows into a column
 * for each visible grid column when a host opens it. The template is built and saved first, then
 * opened in a second document whose host settings supply the widths and captions.
 */
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/editing.h"
#include "engine/model/host_settings.h"
#include "engine/support/document_test.h"
#include "objects/items/item.h"

namespace kavina::test {
namespace {

using testing::ElementsAre;

TEST(DynamicFields, BecomeTheColumnsOfTheHostsGrid) {
    ReportRoot root(
        "CREATE TABLE Faktura (Sel INTEGER, Cislo VARCHAR(10), RelTyp INTEGER, Kc CURRENCY REAL);",
        "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=1\nMAIN=Faktura NoID\ntab0=Faktura\n");
    LayoutBuilder layout(root);
    layout.Document().PageSetup().sizecx = 2000;
    AddLocalVariable(layout.Document(), "DynamicField");
    layout.AddText(layout.AddSection(enSectionKind::PageHeader, 50), {0, 0, 100, -40}, "DynamicPopis");
    layout.AddField(layout.AddSection(enSectionKind::Item, 50), {0, 0, 100, -40}, "#DynamicField");
    ASSERT_TRUE(OnSaveDocument(layout.Document(), root.Tisk("grid.rkv")));

    // The widths 20, 30 and 50 share the page width of 2000 in proportion, so the columns end at
    // 400, 1000 and 2000. The second and third start 20 further right, which leaves a gap. Sel
    // gets no column.
    const int widths[] = {110, 10, 20, 30, 50};
    const auto document = root.MakeDocument(DocumentUse::HostRun);
    document->Host().dynamicWidths = widths;
    document->Host().callbacks.findName = [](const CString&, const CString& column, CString& caption) {
        caption = "Sloupec " + column;
        return true;
    };
    // Widths and callback must be set before this call, because the columns are made during the
    // load. The load also clears the pointer to the widths, as checked below.
    ASSERT_TRUE(OnOpenDocument(*document, root.Tisk("grid.rkv")));

    std::vector<std::tuple<CString, int, int, TextAlignment>> columns;
    // A field is a text too, so this list holds the captions and the fields; the cast tells them
    // apart.
    for (const CoText* text : document->Layout().GetObjects<CoText>()) {
        const auto* field = dynamic_cast<const CoField*>(text);
        columns.emplace_back(field ? field->GetBoundItem()->key : text->TextSettings().source,
                             text->Pos().left, text->Pos().right, text->TextSettings().alignment);
    }
    using enum TextAlignment;
    EXPECT_THAT(columns, ElementsAre(std::tuple("Sloupec Cislo", 0, 400, Left),
                                     std::tuple("Sloupec RelTyp", 420, 1000, Left),
                                     std::tuple("Sloupec Kc", 1020, 2000, Right),
                                     std::tuple("Faktura.Cislo", 0, 400, Left),
                                     std::tuple("Faktura.RelTyp", 420, 1000, Left),
                                     std::tuple("Faktura.Kc", 1020, 2000, Right)));
    EXPECT_TRUE(document->Layout().GetObjects<CoField>()[1]->Format().list.fromHost);
    EXPECT_EQ(document->Host().dynamicWidths, nullptr);
}

} // namespace
} // namespace kavina::test
