/*
 * Edits fields through their property sheet and checks which item, format, function and value list
 * they end up with, often by printing the report as well. Apply confirms the sheet once the driver
 * is done; Edit leaves that to the driver, so a driver that does not confirm changes nothing.
 * Several tests pick an item and then withdraw it, because defaults brought in by a passing choice
 * must not stick to the field. Fields are added to the report through the builder, outside the
 * sheet.
 */
#include "designer/pages/grid.h"
#include "designer/support/sheet_fixture.h"
#include "engine/model/editing.h"
#include "objects/field/value_list.h"
#include "widgets/support/layout_check.h"

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using FieldPagesTest = SheetTest;

TEST_F(FieldPagesTest, AnotherItemBringsTheDefaultsOfItsType) {
    CoField& field = Field("Polozka.Nazev");
    EXPECT_TRUE(Edit({&field}, [](QWidget& sheet) {
        Pick(sheet, "Polozka.Kc");
        auto& list = Shown<QListWidget>(sheet);
        // Double-clicking an item both chooses it and closes the sheet as accepted, which is why
        // Edit returns true without a click on OK.
        Q_EMIT list.itemDoubleClicked(list.currentItem());
    }));
    // A field made afresh for the same item serves as the model, so the test need not spell out
    // the defaults.
    const CoField& model = builder.AddField(Section(1), {}, "Polozka.Kc");
    EXPECT_EQ(field.GetItem(), model.GetItem());
    EXPECT_EQ(field.Format(), model.Format());
    EXPECT_EQ(field.TextSettings().alignment, TextAlignment::Right);
}

TEST_F(FieldPagesTest, AChoiceThatGoesAwayLeavesTheFieldItsOwnFormat) {
    CoField& amount = Field("Polozka.Nazev");
    const int half = builder.AddFormula("Polovina", "<:Polozka.Kc:> / 2;");
    amount.SetItem(half);
    // These settings differ from the defaults on purpose, so that a reset to the defaults of some
    // item would show.
    amount.Format().number.decimals = 3;
    amount.Format().number.roundAt = 3;
    amount.TextSettings().alignment = TextAlignment::Center;
    const CsFieldFormat own = amount.Format();
    AddLocalVariable(document, "Pryc");
    // Two ways for a choice to go away: the chosen variable is deleted, or a heading is picked,
    // which is no item. In both cases the field falls back to the formula it had.
    const Driver drivers[] = {
        [](QWidget& sheet) {
            Pick(sheet, "#Pryc");
            test::Click(sheet, "Smazat");
        },
        [](QWidget& sheet) {
            Pick(sheet, "Polozka.Nazev");
            Pick(sheet, "Vzorce");
        },
    };
    for (const Driver& driver : drivers) {
        prompts.answers = {Answer::Yes};
        Apply({&amount}, [&](QWidget& sheet) {
            driver(sheet);
            // The format page is brought up after the choice is gone, so defaults it still held
            // from that choice would be stored at OK.
            ChooseTab(sheet, u8"Formát");
        });
        EXPECT_EQ(amount.GetItem(), half);
        EXPECT_EQ(amount.Format(), own);
        EXPECT_EQ(amount.TextSettings().alignment, TextAlignment::Center);
        // The three decimals in 125,250 come from the field's own format.
        EXPECT_THAT(Print(), HasSubstr("125,250"));
    }
}

TEST_F(FieldPagesTest, AWithdrawnChoiceLeavesASumItsFunction) {
    CoField& sum = builder.AddField(Section(1), {600, 0, 900, -50}, "Polozka.Kc", enSumType::Sum);
    Apply({&sum}, [](QWidget& sheet) {
        Pick(sheet, "Polozka.Nazev");
        // A text cannot be added up, so the function falls back to counting. Picking the heading
        // withdraws the text, and the sum returns with the original item.
        EXPECT_EQ(TextOf(Control<QComboBox>(sheet, "Funkce")), u8"Počet");
        Pick(sheet, "Vzorce");
        EXPECT_EQ(TextOf(Control<QComboBox>(sheet, "Funkce")), u8"Součet");
    });
    EXPECT_EQ(sum.GetItem(), builder.Item("Polozka.Kc"));
    EXPECT_EQ(sum.GetSumType(), enSumType::Sum);
}

TEST_F(FieldPagesTest, ANewFieldOfANewFormulaIsPlacedAndPrinted) {
    const Dialogs dialogs{[](QWidget& sheet) {
        Pick(sheet, "Vzorce");
        Confirm(sheet, u8"Přidat", [](QWidget& nested) {
            // The name is typed into whatever has the focus, which also checks that the dialog
            // opens with the cursor in the name.
            Type(*nested.focusWidget(), "Dvakrat");
            Type(Shown<QPlainTextEdit>(nested), "2 * Count(<:Polozka.ID:>);");
        });
        test::Click(sheet, "OK");
    }};
    Run(DesignerCommand::InsertField);
    // InsertField only prepares the field; this click places it. The formula counts the rows and
    // doubles them, so three rows print 6.
    Click({500, -500});
    EXPECT_THAT(Print(), testing::EndsWith(" 6"));
    // The formula and the field are separate steps: one undo takes the field away and leaves the
    // formula.
    view.Undo();
    EXPECT_THROW(Field("@Dvakrat"), std::runtime_error);
    EXPECT_NO_THROW(builder.Item("@Dvakrat"));
}

// Test says what is wrong with a formula and keeps the sheet open; a formula that compiles passes in silence.
TEST_F(FieldPagesTest, TestSaysWhatIsWrongWithAFormula) {
    // Holds the number of messages after each test. The faulty formula adds the first, and the
    // good one must leave the count at 1.
    std::vector<std::size_t> shown;
    const Dialogs dialogs{[&](QWidget& sheet) {
        Pick(sheet, "Vzorce");
        Open(sheet, u8"Přidat", [&](QWidget& nested) {
            Type(*nested.focusWidget(), "Chyba");
            auto& text = Shown<QPlainTextEdit>(nested);
            Type(text, "2 * ;");
            test::Click(nested, "&Test");
            shown.push_back(prompts.messages.size());
            text.clear();
            Type(text, "2 * 3;");
            test::Click(nested, "&Test");
            shown.push_back(prompts.messages.size());
            test::Click(nested, "Storno");
        });
        test::Click(sheet, "Storno");
    }};
    Run(DesignerCommand::InsertField);
    EXPECT_THAT(shown, ElementsAre(1, 1));
}

TEST_F(FieldPagesTest, EachFieldTakesOnlyTheFormatOfItsOwnType) {
    CoField& amount = builder.AddField(Section(1), {0, 0, 300, -50}, "Polozka.Kc");
    CoField& date = builder.AddField(Section(1), {400, 0, 700, -50}, "Faktura.Datum");
    CsFieldFormat amountFormat = amount.Format(), dateFormat = date.Format();
    // Each expected format changes in one member alone. Comparing whole formats then shows that
    // the mask did not reach the amount, nor the decimals the date.
    amountFormat.number.decimals = CsNumberFormat::kWords;
    dateFormat.dateMask = kIsoDateMask;
    Apply({&date, &amount}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Formát");
        // Neither field is a yes/no value, so this control is disabled and empty. An amount
        // written in words leaves nothing to round, which disables rounding too.
        EXPECT_FALSE(FindControl(sheet, "Text pro Ano").isEnabled());
        EXPECT_EQ(TextOf(FindControl(sheet, "Text pro Ano")), "");
        Choose(sheet, u8"Desetinná místa", "Slovy");
        EXPECT_FALSE(FindControl(sheet, "Zaokrouhlovat").isEnabled());
        Choose(sheet, "Maska", "rrrr-mm-dd");
    });
    EXPECT_EQ(amount.Format(), amountFormat);
    EXPECT_EQ(date.Format(), dateFormat);
    EXPECT_EQ(date.GetItem(), builder.Item("Faktura.Datum"));
    EXPECT_THAT(prompts.questions, ElementsAre());
}

TEST_F(FieldPagesTest, ASumOffersWhatItsItemAndSectionAllow) {
    CoField& sum = builder.AddField(Section(1), {600, 0, 900, -50}, "Polozka.Kc", enSumType::Sum);
    // A group must exist first, since its header is the second place where the sum can be reset.
    const Dialogs group{[](QWidget& sheet) {
        Pick(sheet, "Polozka.Skupina");
        test::Click(sheet, "OK");
    }};
    Select({"Polozka.Nazev"});
    Run(DesignerCommand::InsertGroup);
    Apply({&sum}, [](QWidget& sheet) {
        auto& function = Control<QComboBox>(sheet, "Funkce");
        // A number offers one function more than a text. After the change to Polozka.Nazev the
        // list has four entries and shows the count.
        EXPECT_EQ(function.count(), 5);
        Pick(sheet, "Polozka.Nazev");
        EXPECT_EQ(function.count(), 4);
        EXPECT_EQ(TextOf(function), u8"Počet");
        Choose(function, "Maximum");
        auto& reset = Control<QComboBox>(sheet, "Nulovat v sekci");
        ASSERT_EQ(reset.count(), 2);
        reset.setCurrentIndex(1);
    });
    EXPECT_EQ(sum.GetCaption(), "Maximum Polozka.Nazev");
    EXPECT_EQ(sum.SumReset(), (CsSumReset{enSectionKind::GroupHeader, Section(1).Settings().groupId}));
}

TEST_F(FieldPagesTest, ListRowsAreSortedAndKeepTheirTexts) {
    CoField& field = AddCodeField();
    const Driver fill = [](QWidget& sheet) {
        ChooseTab(sheet, "Seznam");
        test::Click(sheet, "Povolit seznam");
        // Typing starts at row 2, below the rows for 0 and 1 that lead the expected list. The
        // codes are out of order and one is empty: the typed rows come back sorted below the first
        // two, and the one without a code is dropped.
        int row = 2;
        for (const char* code : {"5", "", "1", "0"}) {
            TypeInCell(sheet, row, 0, code);
            TypeInCell(sheet, row++, 2, "k" + CString(code));
        }
        test::Click(sheet, "Povolit pole");
        // Row 4 holds the code 1, the third one typed from row 2 on. The nested dialog replaces
        // its text k1 and clears its permission, the final 0 in the expected row.
        Shown<CHGrid>(sheet).setCurrentCell(4, 2);
        Confirm(sheet, "Editovat", [](QWidget& nested) {
            CheckLayout(nested, "list-row-text");
            Type(Shown<QPlainTextEdit>(nested), "typ <:Faktura.ID:>");
            test::Click(nested, "Povolit");
        });
        // Ends on another page, so the rows have to survive leaving the list.
        ChooseTab(sheet, u8"Písmo");
    };
    // The same edits without a confirmation must leave no undo step; the second run adds Return
    // and keeps them.
    ExpectNoStep([&] { Edit({&field}, fill); });
    Edit({&field}, [&](QWidget& sheet) {
        fill(sheet);
        test::Press(sheet, "Return");
    });
    EXPECT_THAT(field.GetValueList().items,
                ElementsAre(CiSezn{0}, CiSezn{1}, CiSezn{0, "k0"}, CiSezn{1, "typ <:Faktura.ID:>", "", 0},
                            CiSezn{5, "k5"}));
    EXPECT_THAT(Print(), HasSubstr("typ 1"));
}

} // namespace
} // namespace kavina::test
