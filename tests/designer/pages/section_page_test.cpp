/*
 * Edits the sections of a layout through their sheet and checks the resulting order, group
 * membership, conditions and undo steps. Order turns the whole layout into a short string, read
 * both inside the drivers, while the sheet is still open, and after it has closed. The edits thus
 * reach the document at once, and a sheet that is not confirmed has to take them back.
 */
#include "designer/pages/section_order.h"
#include "designer/support/sheet_fixture.h"
#include "engine/model/layout_properties.h"
#include "objects/chart/chart.h"
#include "widgets/support/layout_check.h"

#include <QListWidget>

namespace kavina::test {
namespace {

using enum enSectionKind;

class SectionPageTest : public SheetTest {
protected:
    // Group numbers start afresh, so the first group a test inserts is "a" in Order.
    SectionPageTest() { document.Properties().groupCount = 0; }

    /// The digit of each section's kind, and a letter for its group.
    std::string Order() {
        std::string order;
        for (const auto& section : document.Layout().Sections()) {
            order += std::to_string(static_cast<int>(section->GetKind()));
            // Group 1 gives "a" and group 2 gives "b"; a section with group 0 adds no letter. A
            // layout "16a37a5" has one group, whose header is of kind 6 and whose footer is of
            // kind 7.
            order += section->Settings().groupId ? std::string(1, 'a' + section->Settings().groupId - 1) : "";
        }
        return order;
    }

    static void InsertGroup(QWidget& sheet, const CString& key) {
        Confirm(sheet, u8"Vložit skupinu", [&](QWidget& nested) { Pick(nested, key); });
    }
};

TEST_F(SectionPageTest, AllEditsAreOneStepOrNone) {
    // From "135" the group makes "16a37a5", two inserted sections make "16a3337a5", and deleting
    // one leaves "16a337a5". At the start, deleting is disabled, as the selected section is the
    // sole one of kind 3.
    const Driver edit = [&](QWidget& sheet) {
        EXPECT_FALSE(FindControl(sheet, "Smazat").isEnabled());
        InsertGroup(sheet, "Polozka.Skupina");
        test::Click(sheet, u8"Vložit");
        test::Click(sheet, u8"Vložit");
        test::Click(sheet, "Smazat");
        test::Click(sheet, u8"Podmíněný tisk");
        Confirm(sheet, u8"Podmínka", [](QWidget& nested) { Pick(nested, "Polozka.Kc"); });
        Shown<QListWidget>(sheet).setCurrentRow(1);
        test::Click(sheet, u8"Tisknout na další stránce");
        EXPECT_EQ(Order(), "16a337a5");
    };
    // The same driver runs twice, which works only if the first, unconfirmed run restores the
    // layout completely. The expected "a" in the second run covers the group number too.
    ExpectNoStep([&] { Edit({&Section(1)}, edit); });
    ExpectStep("editovat sekce", [&] { Apply({&Section(1)}, edit); });
    EXPECT_TRUE(Section(1).Settings().printOnNextPage);
    EXPECT_EQ(Section(3).Settings().condition, (CsCondition{true, builder.Item("Polozka.Kc")}));
    EXPECT_FALSE(Section(2).Settings().condition.enabled);

    // Section 4 is the footer of the group, and deleting the group from there removes its header
    // as well.
    Apply({&Section(4)}, [](QWidget& sheet) { test::Click(sheet, "Smazat skup."); });
    EXPECT_EQ(Order(), "1335");
}

// Cancelling the chooser leaves the condition switched on but without an item. The OK of the sheet
// then gives the message and keeps the sheet open.
TEST_F(SectionPageTest, AConditionNamesOnlyAnItemThatWasChosen) {
    const CsCondition none = Section(1).Settings().condition;
    EXPECT_FALSE(Edit({&Section(1)}, [](QWidget& sheet) {
        test::Click(sheet, u8"Podmíněný tisk");
        Open(sheet, u8"Podmínka", [](QWidget& chooser) {
            EXPECT_NO_THROW(FindControl(chooser, u8"Není vybrané žádné pole !"));
            test::Click(chooser, "Storno");
        });
        test::Click(sheet, "OK");
        EXPECT_TRUE(sheet.isVisible());
    }));
    EXPECT_THAT(prompts.messages, testing::ElementsAre(HasText(u8"Není vybrané žádné pole !")));
    EXPECT_EQ(Section(1).Settings().condition, none);
}

TEST_F(SectionPageTest, GroupsChangePlacesWithTheirFootersAndCharts) {
    Apply({&Section(1)}, [](QWidget& sheet) {
        Confirm(sheet, u8"Vložit skupinu", [&](QWidget& nested) {
            CheckLayout(nested, "group-field");
            Pick(nested, "Polozka.Skupina");
        });
        InsertGroup(sheet, "Polozka.Nazev");
        // The group inserted last is the innermost, with its header next to the section of kind 3,
        // so it has nowhere further down to go.
        EXPECT_FALSE(FindControl(sheet, u8"Dolů").isEnabled());
        Shown<QListWidget>(sheet).setCurrentRow(1);
        test::Click(sheet, u8"Vložit");
    });
    ASSERT_EQ(Order(), "16a6a6b37b7a5");
    // In "16a6a6b37b7a5" index 5 is the footer of group b. The chart refers to it by caption,
    // which has to hold when the groups change places.
    const CoSekce& feed = Section(5);
    CoGraf& chart = Add<CoGraf>();
    chart.ChartSettings().dataSection = feed.Settings().caption;

    const CoSekce& moved = Section(1);
    Apply({&Section(1)}, [&](QWidget& sheet) {
        // The first step swaps the two headers of group a. The second carries both past the header
        // of b, and the footers swap as well to keep the groups nested.
        test::Click(sheet, u8"Dolů");
        EXPECT_EQ(&Section(2), &moved);
        test::Click(sheet, u8"Dolů");
        EXPECT_EQ(Shown<QListWidget>(sheet).currentRow(), 3);
    });
    EXPECT_EQ(Order(), "16b6a6a37a7b5");
    EXPECT_EQ(chart.ChartSettings().dataSection, feed.Settings().caption);
    // Moving a footer has the same effect as moving headers: b's footer goes up past a's, and b
    // becomes the inner group again.
    MoveSection(document, feed, SectionStep::Up);
    EXPECT_EQ(Order(), "16a6a6b37b7a5");
}

TEST_F(SectionPageTest, PageFootersShareTheirPlaceAndMoveAsARun) {
    CoSekce& first = builder.AddSection(PageFooter, 50);
    CoSekce& second = builder.AddSection(PageFooter, 50);
    // Kept for the comparison below, so the test does not depend on the default. The box is
    // clicked for the first footer, but the change is read from the second.
    const bool atBottom = second.Settings().bottomPrint;
    Apply({&first}, [](QWidget& sheet) {
        test::Click(sheet, u8"Tisknout na konci stránky");
        test::Click(sheet, "Nahoru");
    });
    EXPECT_NE(second.Settings().bottomPrint, atBottom);
    EXPECT_EQ(Order(), "13445");
}

} // namespace
} // namespace kavina::test
