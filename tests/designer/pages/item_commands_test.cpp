/*
 * Adds, renames and deletes variables and formulas from inside open property sheets, and checks
 * the references, the undo history and the printed result. These commands take effect in the
 * document at once as steps of their own, so cancelling the sheet around them does not take them
 * back, while the sheet's own edits are dropped. The helpers pick a heading or an item in the
 * sheet's list first, because the buttons act on what is picked there. Confirm accepts the nested
 * dialog after its driver, whereas Open leaves the closing to the driver. Variables have keys
 * starting with #, formulas with @.
 */
#include "designer/support/sheet_fixture.h"
#include "engine/model/editing.h"
#include "engine/model/undo.h"
#include "formula/named_formula.h"
#include "objects/items/item_array.h"
#include "objects/qr/qr_code.h"
#include "widgets/support/layout_check.h"

#include <QPlainTextEdit>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

void AddVariable(QWidget& sheet, const CString& name) {
    Pick(sheet, u8"Lokální proměnné");
    Confirm(sheet, u8"Přidat", [&](QWidget& dialog) { Type(dialog, u8"Název proměnné", name); });
}

// Works in any sheet or dialog that shows the item list, so tests also call it from nested
// choosers. The new formula is left picked.
void AddFormula(QWidget& sheet, const CString& name, const CString& text) {
    Pick(sheet, "Vzorce");
    Confirm(sheet, u8"Přidat", [&](QWidget& nested) {
        Type(nested, u8"Název", name);
        Type(Shown<QPlainTextEdit>(nested), text);
    });
}

void RenameFormula(QWidget& sheet, const CString& key, const CString& name) {
    Pick(sheet, key);
    Confirm(sheet, "Upravit", [&](QWidget& nested) { Type(nested, u8"Název", name); });
}

class ItemCommandsTest : public SheetTest {
protected:
    // FindKey gives a negative index for a key that does not exist.
    bool Has(const CString& key) { return document.Items().FindKey(key) >= 0; }
};

TEST_F(ItemCommandsTest, ANewVariableIsChosenAndOutlivesCancel) {
    // The sheet is left without OK, yet the variable stays and can be undone by itself.
    Edit({&Field("Polozka.Nazev")}, [](QWidget& sheet) { AddVariable(sheet, "Prvni"); });
    EXPECT_TRUE(Has("#Prvni"));
    EXPECT_EQ(document.History().GetUndoText(), u8"Zpět přidat proměnnou");
    view.Undo();
    EXPECT_FALSE(Has("#Prvni"));
    // Brings Prvni back, since the rename further down needs a name that is already taken.
    view.Redo();
    // The dialog takes an empty name, and an empty name adds nothing.
    Edit({&Field("Polozka.Nazev")}, [](QWidget& sheet) {
        Pick(sheet, u8"Lokální proměnné");
        Open(sheet, u8"Přidat", [](QWidget& dialog) {
            test::Click(dialog, "OK");
            EXPECT_FALSE(dialog.isVisible());
        });
    });
    EXPECT_FALSE(Has("#"));

    Apply({&Field("Polozka.Nazev")}, [&](QWidget& sheet) {
        AddVariable(sheet, "Druha");
        Open(sheet, "Upravit", [](QWidget& dialog) {
            CheckLayout(dialog, "variable-name");
            // The taken name is refused and the dialog stays open. Druha keeps its name and is
            // still the chosen item, so the field ends up bound to it.
            Type(dialog, u8"Název proměnné", "Prvni");
            test::Click(dialog, "OK");
            EXPECT_TRUE(dialog.isVisible());
        });
    });
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"již použit")));
    EXPECT_NO_THROW(Field("#Druha"));
}

TEST_F(ItemCommandsTest, AFormulaIsPutTogetherFromTheListsAndMustCompile) {
    CoField& total = builder.AddField(Section(2), {0, 0, 500, -50}, "Faktura.ID");
    Apply({&total}, [&](QWidget& sheet) {
        Pick(sheet, "Vzorce");
        Confirm(sheet, u8"Přidat", [&](QWidget& nested) {
            auto& text = Shown<QPlainTextEdit>(nested);
            Type(text, "1 +");
            // Two refusals follow each other for different reasons. Without a name OK is disabled
            // and gives no message; with a name the text fails to compile, which accounts for the
            // single message counted at the end.
            test::Press(nested, "Return");
            EXPECT_TRUE(nested.isVisible()) << "OK is disabled without a name.";
            Type(nested, u8"Název", "Pocet");
            test::Press(nested, "Return");
            EXPECT_TRUE(nested.isVisible());

            Type(text, "1000 + Count();");
            // Two steps left from the end pass the semicolon and the closing parenthesis, so the
            // item is inserted between the parentheses.
            test::Press(nested, "Left,Left");
            Pick(nested, "Polozka.Kc");
            test::Click(nested, u8"Vložit");
            EXPECT_EQ(TextOf(text), "1000 + Count(<:Polozka.Kc:>);");
            // The choice of a resetting section appears only once testing has found a sum in the
            // formula, so the layout is checked both without it and with it.
            EXPECT_THROW(FindControl(nested, "Nulovat v sekci"), std::runtime_error);
            CheckLayout(nested, "formula-without-sums");
            test::Click(nested, "Test");
            EXPECT_EQ(TextOf(FindControl(nested, "Nulovat v sekci")),
                      Section(0).Settings().caption.Trimmed());
            CheckLayout(nested, "formula");
        });
    });
    EXPECT_EQ(prompts.messages.size(), 1U);
    EXPECT_EQ(document.Formulas().GetSize(), 1);
    // 1000 plus three rows is 1003, printed with a no-break space between the thousands.
    EXPECT_THAT(Print(), HasSubstr("1\u00A0003"));
}

// What the code page cannot hold is shown as what will be stored, at once, rather than lost unseen at OK.
TEST_F(ItemCommandsTest, AFormulaShowsWhatTheCodePageKeepsOfWhatIsTyped) {
    Apply({&Field("Polozka.Nazev")}, [&](QWidget& sheet) {
        Pick(sheet, "Vzorce");
        Confirm(sheet, u8"Přidat", [&](QWidget& nested) {
            Type(nested, u8"Název", "Sipka");
            auto& text = Shown<QPlainTextEdit>(nested);
            // Neither character exists in the code page. The emoji takes two UTF-16 units in a
            // QString but must become one question mark, not two.
            text.insertPlainText(QString::fromUtf8(u8"\"a\u2192b\U0001F600\";"));
            EXPECT_EQ(text.toPlainText(), QString::fromUtf8(u8"\"a?b?\";"));
        });
    });
    const int item = document.Items().FindKey("@Sipka");
    // Stops the test on a missing key, which would otherwise be used as a negative index below.
    ASSERT_GE(item, 0);
    EXPECT_EQ(document.Items()[item].formula->GetText(), "\"a?b?\";");
}

TEST_F(ItemCommandsTest, RenamingReachesFormulasTextsCodesAndTheOpenPage) {
    builder.AddFormula("Pocet", "Count(<:Polozka.ID:>);");
    builder.AddFormula("Sedm", "7;");
    builder.AddFormula("Soucin", "<:@Sedm:> * Count(<:Polozka.ID:>);");
    builder.AddText(Section(2), {0, 0, 900, -50}, "jinde=<:@Sedm:>,<:@Soucin:>,<:@Pocet:>");
    CoText& text = builder.AddText(Section(2), {0, -50, 900, -100}, "tady=<:@Sedm:>,;");
    CoQRcode& code = Add<CoQRcode>();
    code.QrValues().SetData("AM", "<:@Sedm:>");
    // Called after the report is built, so that the undo steps counted below come from the sheet
    // alone.
    StartHistory();

    Apply({&text}, [](QWidget& sheet) {
        // Puts the cursor before the final semicolon, where the item picked in the nested dialog
        // will be inserted.
        test::Press(sheet, "End,Left");
        Confirm(sheet, u8"Vložit", [](QWidget& nested) {
            RenameFormula(nested, "@Sedm", u8"Sedmička");
            // Pocet stays picked under its new name, so confirming the nested dialog inserts Kolik
            // into the text.
            RenameFormula(nested, "@Pocet", "Kolik");
        });
    });
    EXPECT_EQ(text.TextSettings().source, u8"tady=<:@Sedmička:>,<:@Kolik:>;");
    EXPECT_EQ(code.QrValues().GetData("AM"), u8"<:@Sedmička:>");
    // Sedm gives 7, Soucin 7 * 3 = 21 and Pocet 3. The renamed references still print the same
    // values, and the inserted one adds the 3 after tady=7.
    EXPECT_THAT(Print(), HasSubstr("jinde=7,21,3=tady=7,3;"));
    // Three steps: the two renames and the change of the text. Undoing them restores the old keys
    // and removes the inserted 3.
    for (int step = 0; step < 3; ++step)
        view.Undo();
    EXPECT_TRUE(Has("@Sedm"));
    EXPECT_THAT(Print(), HasSubstr("jinde=7,21,3=tady=7,;"));
    for (int step = 0; step < 3; ++step)
        view.Redo();
    EXPECT_THAT(Print(), HasSubstr("jinde=7,21,3=tady=7,3;"));
}

TEST_F(ItemCommandsTest, DeletingLeavesTheOtherReferencesTheirValues) {
    AddLocalVariable(document, "Pryc");
    builder.AddFormula("Soucet", "Sum(<:Polozka.Kc:>);");
    builder.AddFormula("Osm", "8;");
    builder.AddField(Section(2), {0, -100, 900, -150}, "@Soucet");
    CoText& text = builder.AddText(Section(2), {0, 0, 900, -50}, "<:@Soucet:><:#Pryc:>[<:@Osm:>]");
    StartHistory();
    // The answers are used in the order of the deletions below, so Osm is kept while Soucet and
    // Pryc go.
    prompts.answers = {Answer::No, Answer::Yes, Answer::Yes};
    Apply({&text}, [&](QWidget& sheet) {
        Open(sheet, "Vlastnosti", [&](QWidget& nested) {
            for (const char* key : {"@Osm", "@Soucet", "#Pryc"}) {
                Pick(nested, key);
                test::Click(nested, "Smazat");
            }
        });
    });
    // A reference to a deleted item becomes the marker for an unknown one and keeps its place, so
    // the text around it is not disturbed.
    const CString unknown = "<:" + CiProm::UnknownMarker().key + ":>";
    EXPECT_EQ(text.TextSettings().source, unknown + unknown + "[<:@Osm:>]");
    EXPECT_THAT(Print(), HasSubstr("[8]"));
    for (int step = 0; step < 3; ++step)
        view.Undo();
    EXPECT_TRUE(Has("@Soucet") && Has("#Pryc"));
}

TEST_F(ItemCommandsTest, CancelTakesSectionEditsBackButKeepsAFormulaMadeMeanwhile) {
    Edit({&Section(1)}, [](QWidget& sheet) {
        // Both this click and the inserted group belong to the sheet, so they vanish with it: the
        // section is not hidden and the count of sections is back at 3. The formula made inside
        // the group dialog remains and leaves the document modified.
        test::Click(sheet, "Netisknout");
        Confirm(sheet, u8"Vložit skupinu", [](QWidget& nested) { AddFormula(nested, "Klic", "1;"); });
    });
    EXPECT_EQ(document.Layout().Sections().GetCount(), 3);
    EXPECT_FALSE(Section(1).Settings().hidden);
    EXPECT_TRUE(Has("@Klic"));
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(document.History().GetUndoText(), u8"Zpět přidat vzorec");
}

TEST_F(ItemCommandsTest, AConditionCannotBeAFormulaWithASum) {
    builder.AddFormula("Soucet", "Sum(<:Polozka.Kc:>);");
    // Only B gets a condition, so the two selected texts differ and the sheet has to show the
    // mixed state.
    Text("B").Condition() = {true, builder.Item("Polozka.Kc")};
    Apply({&Text("A"), &Text("B")}, [](QWidget& sheet) {
        ChooseTab(sheet, u8"Podmínka");
        test::Click(sheet, u8"při splnění podmínky");
        EXPECT_NO_THROW(FindControl(sheet, u8"...různé podmínky..."));
        Confirm(sheet, u8"Podmínka", [](QWidget& nested) {
            EXPECT_EQ(TextOf(FindControl(nested, u8"Náhled")),
                      u8"Nastavte podmínku pro všechny vybrané objekty.");
            CheckLayout(nested, "condition-chooser");
            // OK is tried three times. With nothing picked it asks about the missing field, a
            // formula with a sum is refused with a message, and the new formula is accepted by
            // Confirm.
            test::Click(nested, "OK");
            Pick(nested, "@Soucet");
            test::Click(nested, "OK");
            AddFormula(nested, "Nikdy", "1 == 2;");
        });
    });
    EXPECT_THAT(prompts.questions, ElementsAre(HasText(u8"Nebylo zadáno pole.")));
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"Vzorec se součtem")));
    // 1 == 2 never holds, so neither A nor B is printed and the output begins with C.
    EXPECT_THAT(Print(), testing::StartsWith("C "));
}

} // namespace
} // namespace kavina::test
