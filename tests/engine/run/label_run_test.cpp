/*
 * Runs label reports through a Ledger and checks where each label lands on its sheet. Positions
 * lays out every page and turns each text's corner back into a grid cell, so that a case can state
 * the expected sheets as one string. The second test makes the rows too tall for the paper and
 * expects the run to throw. The page setup has to be filled in before Run, and the pages are read
 * after it.
 */
#include "engine/model/section_rules.h"
#include "engine/support/ledger.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

// Label width 700 plus gap 20, and below it height 300 plus gap 30: the same numbers that
// FillsTheGrid gives to the setup and the band, so change them together.
constexpr int kColumnPitch = (700 + 20) * kPrintScale;
constexpr int kRowPitch = (300 + 30) * kPrintScale;

/// "id@column,row" for each label, by where it lies on its sheet.
std::string Positions(Ledger& ledger) {
    std::string text;
    for (int index = 0; index < ledger.Document().Pages().GetCount(); ++index) {
        const ClSekce& page = ledger.Page(index);
        LayoutSections(page, Stacking::Page);
        text += index == 0 ? "" : "| ";
        for (const auto& section : page) {
            for (const auto& object : section->GetObjects()) {
                const CPoint corner = object->Pos().TopLeft() + object->GetOrigin();
                // The division below would round a label that is off the grid into some cell; a
                // remainder of zero rules that out.
                EXPECT_EQ(CPoint(corner.x % kColumnPitch, corner.y % kRowPitch), CPoint());
                text += dynamic_cast<CoText&>(*object).GetDisplayText().ToUtf8() + '@' +
                        std::to_string(corner.x / kColumnPitch) + ',' +
                        std::to_string(-corner.y / kRowPitch) + ' ';
            }
        }
    }
    return text;
}

TEST(LabelRun, FillsTheGrid) {
    using enum LabelDirection;
    const struct {
        const char* name;
        int rows, stitX, stitY, first, copies;
        LabelDirection direction;
        // Listed row by row, not by record: in "down", record 1 takes cell 4 at column 1, row 1,
        // but record 2 in row 0 comes first.
        const char* positions;
    } cases[] = {
        {"across", 5, 3, 2, 3, 1, Across, "1@2,0 2@0,1 3@1,1 4@2,1 | 5@0,0 "},
        {"down", 4, 3, 2, 4, 1, Down, "2@2,0 1@1,1 3@2,1 | 4@0,0 "},
        {"copies, and no sheet after a full one", 2, 2, 2, 1, 2, Across, "1@0,0 1@1,0 2@0,1 2@1,1 "},
        {"no grid and no copies", 2, 0, 0, 1, 0, Across, "1@0,0 | 2@0,0 "},
        {"a start beyond the sheet", 1, 2, 2, 5, 1, Down, "1@0,0 "},
        {"a start before it", 1, 2, 2, 0, 1, Across, "1@0,0 "},
        {"no records", 0, 2, 2, 1, 1, Across, ""},
    };
    for (const auto& c : cases) {
        Ledger ledger(c.rows ? NumberedRows(c.rows) : "", ReportKind::Labels);
        CsPageSetup& setup = ledger.Document().PageSetup();
        setup.sizecx = 700;
        setup.stitMezerH = 20;
        setup.stitMezerV = 30;
        std::tie(setup.stitX, setup.stitY, setup.stitPrvni, setup.kopie, setup.stitSmer) =
            std::tie(c.stitX, c.stitY, c.first, c.copies, c.direction);
        CoSekce& label = ledger.Band(enSectionKind::Label, 300, "<:Radek.ID:>");
        // The labels print although their band is hidden, while the note, whose condition is 0,
        // adds no text.
        label.Settings().hidden = true;
        ledger.AddNote(label).Condition() = {true, ledger.layout.AddFormula("no", "0;")};

        ledger.Run();
        EXPECT_EQ(Positions(ledger), c.positions) << c.name;
        // Two rows make 3 sections, even without records; a grid of 0 counts as one row.
        EXPECT_EQ(ledger.Page(0).GetCount(), 2 * std::max(c.stitY, 1) - 1) << c.name;
    }
}

TEST(LabelRun, RefusesLabelsThatRunOffTheSheet) {
    for (const int rows : {2, 3}) {
        Ledger ledger(NumberedRows(4), ReportKind::Labels);
        CsPageSetup& setup = ledger.Document().PageSetup();
        setup.stitX = 1;
        setup.stitY = rows;
        // Two rows of 400 fit into the 1000, three need at least 1200.
        setup.strVyska = 1000 + setup.horniOkraj;
        setup.SyncPageSize();
        CoSekce& label = ledger.Band(enSectionKind::Label, 400, "<:Radek.ID:>");
        ledger.layout.AddText(label, {0, -360, 300, -400}, "bottom");
        if (rows == 2) {
            EXPECT_EQ(ledger.Run(), "1=bottom 2=bottom | 3=bottom 4=bottom");
            continue;
        }
        EXPECT_THAT([&] { ledger.Run(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(
                                               "Sekce '" + label.Settings().caption.Trimmed().ToUtf8() +
                                               "' se nevejde na stránku 1")));
    }
}

} // namespace
} // namespace kavina::test
