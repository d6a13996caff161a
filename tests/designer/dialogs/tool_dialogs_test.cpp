/*
 * Runs the designer's find, settings, history, field conversion and layout update dialogs through
 * scripted drivers, and checks their messages, their results and what they store. The drivers in a
 * Dialogs object take the dialogs in the order in which they open, so their sequence has to match
 * the calls that follow. The fixture's prompts record messages and file requests and supply the
 * chosen file, while MakeWindowDialogs puts the real dialogs into the context. Settings are read
 * back from the registry functions as well as from the view, because the two can differ when a
 * write or a database fails.
 */
#include "designer/designer_prompts.h"
#include "designer/dialogs/history_dialog.h"
#include "designer/dialogs/settings_dialog.h"
#include "designer/support/sheet_fixture.h"
#include "engine/data/data_binding.h"
#include "engine/files/save_document.h"
#include "engine/summary/change_history.h"
#include "engine/summary/summary_info.h"
#include "objects/items/item.h"
#include "objects/items/item_array.h"
#include "platform/system/file.h"
#include "platform/system/file_writer.h"
#include "platform/system/settings.h"
#include "platform/values/scope.h"
#include "toolkit/host_environment.h"
#include "widgets/support/layout_check.h"

#include <QListWidget>

namespace kavina::test {
namespace {

using testing::ElementsAre;

const CString kJanuary = "(2024/01/10) Logo\r\n";
// This entry runs over two lines, so cutting a range must go by the dated starts of entries and
// not by single lines.
const CString kMarch = u8"(2024/03/05) Součty\r\na zaokrouhlení\r\n";
const CString kJune = "(2024/06/01) QR\r\n";

class ToolDialogs : public EditingTest {
protected:
    ToolDialogs() { context.dialogs = MakeWindowDialogs(); }
};

TEST_F(ToolDialogs, FindAddsTheObjectsThatUseAnItemToTheSelection) {
    // A is selected beforehand to show that a hit joins the selection instead of replacing it.
    Select({"A"});
    const Dialogs dialogs{[&](QWidget& dialog) {
        CheckLayout(dialog, "find");
        const CaProm& items = document.GetItems();
        std::vector<CString> columns;
        std::vector<CString> others;
        for (int index = 0; index < items.GetSize(); ++index) {
            const CiProm& item = items[index];
            // Fields come first and the other kinds after them, each group in the order of the
            // items. The range comparison below relies on the order of the ItemKind enumerators,
            // so a kind inserted between LocalVariable and Formula would be expected in the list
            // too.
            if (item.kind == ItemKind::Field)
                columns.push_back(item.key);
            else if (!item.transient && item.kind >= ItemKind::LocalVariable &&
                     item.kind <= ItemKind::Formula)
                others.push_back(item.key);
        }
        columns.insert(columns.end(), others.begin(), others.end());
        const auto& list = Shown<QListWidget>(dialog);
        std::vector<CString> rows;
        for (int row = 0; row < list.count(); ++row)
            rows.push_back(CString::FromQString(list.item(row)->text()));
        EXPECT_EQ(rows, columns) << "The keys keep the layout's order.";
        // Vzorce is a heading and not an item, so searching with it gives no message. Polozka.ID
        // is an item that no object uses, which is reported while the dialog stays open for
        // another try.
        Pick(dialog, "Vzorce");
        test::Click(dialog, "Vyhledat");
        EXPECT_THAT(prompts.messages, ElementsAre());
        Pick(dialog, "Polozka.ID");
        test::Click(dialog, "Vyhledat");
        EXPECT_THAT(prompts.messages, ElementsAre("Nenalezeno"));
        EXPECT_TRUE(dialog.isVisible());
        Pick(dialog, "Polozka.Nazev");
        test::Press(dialog, "Return");
        EXPECT_FALSE(dialog.isVisible());
    }};
    Run(DesignerCommand::Find);
    EXPECT_EQ(prompts.messages.size(), 2);
    EXPECT_THAT(view.Selected().GetObjects(),
                testing::UnorderedElementsAre(&Text("A"), &Text("Polozka.Nazev")));
}

TEST_F(ToolDialogs, SettingsReachTheViewAndTheNextStart) {
    // A face that is not installed has to survive the dialog, though the font's size is changed
    // there.
    document.PrintOptions().font.face = "Not Installed";
    const Dialogs dialogs{[&](QWidget& dialog) {
        CheckLayout(dialog, "settings");
        Type(dialog, u8"Mřížka", "120");
        Type(dialog, "Krok kurzoru", "5");
        Type(dialog, "Velikost", "0");
        test::Click(dialog, u8"Barvy převést na černou");
        test::Click(dialog, u8"tisknout vlevo dolů");
        test::Click(dialog, "OK");
        // Size 0 lies outside 7 to 72, so OK is refused before anything is written: the read still
        // returns its fallback of -1, although the grid was already typed.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", -1), -1);
        Type(dialog, "Velikost", "11");
        test::Click(dialog, "OK");
    }};
    Run(DesignerCommand::Settings);
    EXPECT_THAT(prompts.messages, ElementsAre(CString(u8"Zadejte celé číslo od 7 do 72.")));
    // The registry holds ten times the grid step, so 120 is stored as 1200.
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", -1), 1200);

    // A second document and view on the same context stand for the next start: they can know the
    // new values only from what was stored.
    CRpDoc nextDocument;
    CRpView nextView(nextDocument, context);
    for (const CRpView* each : {&view, &nextView}) {
        const CsPrintOptions& options = each->GetDocument().PrintOptions();
        EXPECT_EQ(each->GetGridStep(), 120);
        EXPECT_EQ(each->GetCursorStep(), 5);
        EXPECT_EQ(options.font.face, "Not Installed");
        EXPECT_EQ(options.font.points, 11);
        EXPECT_TRUE(options.blackColor);
        EXPECT_EQ(options.centerPaper, PaperPlacement::FarEdge);
    }
}

// create_directories throws when a plain file already stands at the path, so no settings may have
// been stored before this point.
TEST_F(ToolDialogs, SettingsThatCannotBeStoredStillReachTheView) {
    // A folder in the place of the file makes every write fail.
    std::filesystem::create_directories(SettingsFilePath() / "blocked");
    const Dialogs dialogs{[](QWidget& dialog) {
        Type(dialog, u8"Mřížka", "120");
        test::Click(dialog, "OK");
    }};
    Run(DesignerCommand::Settings);
    // The folder goes before the checks, so that the path is free again even when one of them
    // fails. It holds a subfolder, hence remove_all.
    std::filesystem::remove_all(SettingsFilePath());
    EXPECT_THAT(prompts.messages, ElementsAre(CString(u8"Nastavení se nepodařilo uložit.")));
    EXPECT_EQ(view.GetGridStep(), 120);
}

TEST_F(ToolDialogs, ADatabaseThatCannotBeOpenedIsReportedButStored) {
    const CString open = document.Data().GetDatabase().GetName();
    prompts.chosenFile = root.Tisk("missing.sqlite");
    const Dialogs dialogs{[](QWidget& dialog) {
        test::Click(dialog, "...");
        test::Click(dialog, "OK");
    }};
    Run(DesignerCommand::Settings);
    // The file prompt has to start from the database that is open now. The missing file is stored
    // for later, but the document keeps its present database.
    EXPECT_EQ(prompts.fileRequests.at(0).name, open);
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"Nepodařilo se otevřít databázi sestavy.")));
    EXPECT_EQ(document.Data().GetDatabase().GetName(), open);
    EXPECT_EQ(ReadRegistryString(kSettingsKey, "Database"), prompts.chosenFile);
}

TEST_F(ToolDialogs, SettingsWithoutAViewAreWrittenOnlyByOk) {
    WriteRegistryDword(kSettingsKey, "Grid", 255);
    // The first driver ends without pressing OK, so its 40 is dropped and 255 stays. The second
    // leaves the grid alone, yet OK writes it again: 255 is read as 25 whole steps and stored as
    // 250.
    const Dialogs dialogs{[](QWidget& dialog) { Type(dialog, u8"Mřížka", "40"); },
                          [](QWidget& dialog) {
                              // The password part of a connection string must not reach the stored
                              // settings, while the name of the source must.
                              Type(dialog, u8"Databáze", "DSN=Firma;PWD=secret");
                              test::Click(dialog, "OK");
                          }};
    EditDesignerSettings(nullptr, {});
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", -1), 255);
    EditDesignerSettings(nullptr, {});
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "Grid", -1), 250);
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "SetPaper", -1), 1);
    EXPECT_EQ(ReadRegistryString(kSettingsKey, "FontName"), "Arial");
    EXPECT_THAT(ReadRegistryString(kSettingsKey, "Database"),
                testing::AllOf(HasText("Firma"), testing::Not(HasText("secret"))));
}

TEST(ChangeHistory, ARangeHoldsBothItsDaysAndEndsAtTheFirstLaterEntry) {
    const CString all = kJanuary + kMarch + kJune;
    // Both limits fall on days that have an entry, and both entries belong to the range.
    EXPECT_EQ(CutHistoryRange(all, {2024, 1, 10}, {2024, 3, 5}), kJanuary + kMarch);
    EXPECT_EQ(CutHistoryRange(all, {2024, 1, 11}, {2025, 1, 1}), kMarch + kJune);
    EXPECT_EQ(CutHistoryRange(all, {2024, 4, 1}, {2024, 5, 1}), "");
    // Entries are expected in ascending order. June comes first here and lies after the range, so
    // the search ends there and never gets to March.
    EXPECT_EQ(CutHistoryRange(kJune + kMarch, {2024, 1, 1}, {2024, 5, 1}), "");
    EXPECT_EQ(CutHistoryRange({}, {2024, 1, 1}, {2024, 5, 1}), "");
}

TEST_F(ToolDialogs, HistoryListsTheEntriesInRangeAndReportsAnUnreadableFile) {
    // Points the host's root folder at the test's own folder for this scope, so the history finds
    // just the files made here.
    const CsScopedValue rootDir(GetHostEnvironment().rootDir, CString(root.Folder().Path().string()));
    document.Summary().SetTitle("Faktura");
    document.Summary().SetSubject("Prodej");
    document.Summary().SetHistory(kJanuary + kMarch + kJune);
    ASSERT_TRUE(OnSaveDocument(document, root.Tisk("a.rkv")));
    // Cut off after 600 bytes, the copy is still listed by its name but its summary cannot be
    // read.
    WriteWholeFile(root.Tisk("b.rkv"), ReadWholeFile(root.Tisk("a.rkv")).substr(0, 600));

    const auto chooseRange = [&](QWidget& dialog) {
        CheckLayout(dialog, "history");
        // There is no 31 February, so the first OK asks for a date. The next pair is valid but
        // reversed, and is refused with a message of its own.
        Type(dialog, "Od data", "31.2.2024");
        test::Click(dialog, "OK");
        Type(dialog, "Od data", "1.6.2024");
        Type(dialog, "Do data", "31.5.2024");
        test::Click(dialog, "OK");
        EXPECT_TRUE(dialog.isVisible());
        // From 1 February to 31 May only the March entry is left: January lies before the range
        // and 1 June one day after it.
        Type(dialog, "Od data", "1.2.2024");
        Shown<QListWidget>(dialog).selectAll();
        test::Click(dialog, "OK");
    };
    // The first call opens two dialogs, the range and the resulting text. The empty third driver
    // belongs to the second call, which is left without OK and so gives nullopt.
    const Dialogs dialogs{chooseRange, [](QWidget& dialog) { CheckLayout(dialog, "history-text"); },
                          [](QWidget&) {}};
    EXPECT_EQ(ShowLayoutHistory(),
              CString(u8"Změněné sestavy:\r\n-----------------------------\r\na.rkv : Prodej : Faktura\r\n") +
                  kMarch + u8"\r\n\r\nBeze změny:\r\n--------------------\r\nb.rkv\r\n");
    EXPECT_THAT(prompts.messages,
                ElementsAre("Zadejte datum.", CString(u8"První datum je větší než druhé."),
                            CString(u8"Nelze přečíst informace o souboru ") + root.Tisk("b.rkv")));
    EXPECT_EQ(ShowLayoutHistory(), std::nullopt);
}

TEST_F(ToolDialogs, HistoryListsTheFolderThatWasTyped) {
    WriteWholeFile(root.Tisk("a.rkv"), "");
    // The second file has another extension and must not be counted. The first is empty and still
    // counts, so listing does not depend on a file's content.
    WriteWholeFile(root.Tisk("a.dat"), "");
    CdDateRange dialog;
    Show(dialog);
    Type(dialog, u8"v adresáři", root.Tisk(""));
    test::Press(dialog, "Tab");
    EXPECT_EQ(Shown<QListWidget>(dialog).count(), 1);
}

TEST_F(ToolDialogs, AnUnknownTableIsConvertedToTheChosenOne) {
    const CString path = root.Tisk("old.xml");
    builder.AddField(Section(1), {600, 0, 900, -50}, "Polozka.ID");
    ASSERT_TRUE(OnSaveDocument(document, path));
    CString xml = ReadWholeFile(path);
    // Renames the table in the saved text to one the data does not have. At least two references
    // must change, or the test would not show that one answer converts several fields.
    ASSERT_GE(xml.Replace("Polozka.", "Radek."), 2);
    WriteWholeFile(path, xml.Bytes());

    CsDesignerPrompts windows;
    // Replaces the fixture's recording prompts with the real windows while the file is opened. The
    // prompts object is declared first, so it outlives its installation.
    const CsScopedPrompts installed(windows);
    const Dialogs dialogs{[](QWidget& dialog) {
        CheckLayout(dialog, "conversion");
        Choose(dialog, u8"Převést na", "Polozka");
        test::Click(dialog, "OK");
    }};
    const auto opened = root.Open(path, DocumentUse::HostRun);
    std::vector<CString> keys;
    for (const CoField* field : opened->Layout().GetObjects<CoField>())
        keys.push_back(field->GetBoundItem()->key);
    EXPECT_THAT(keys, testing::UnorderedElementsAre("Polozka.Nazev", "Polozka.ID"));
}

TEST_F(ToolDialogs, AConversionMayNameATableThatIsNotListed) {
    const Dialogs dialogs{[](QWidget& dialog) {
        // The table can be typed as well as chosen. The arrow has no place in the code page and
        // comes back as a question mark.
        Type(dialog, u8"Převést na", u8"Sklad→2");
        // The box starts out ticked, so this click clears it and allFields comes back false.
        test::Click(dialog, u8"Automaticky převést všechna pole");
        test::Click(dialog, "OK");
    }};
    const auto conversion = CsDesignerPrompts().ConvertField({"Radek", "ID", {"Faktura", "Polozka"}});
    ASSERT_TRUE(conversion);
    EXPECT_EQ(std::tuple(conversion->table, conversion->allFields), std::tuple(CString("Sklad?2"), false));
}

TEST_F(ToolDialogs, TheUpdateWizardGivesEachChoice) {
    const Dialogs dialogs{[](QWidget& wizard) { CheckLayout(wizard, "update"); },
                          [](QWidget& wizard) { test::Click(wizard, u8"Dokončit"); },
                          [](QWidget& wizard) {
                              test::Click(wizard,
                                          u8"Z uživatelské náhrady originálu vytvořit uživatelskou sestavu");
                              test::Click(wizard, u8"Dokončit");
                          }};
    using enum LayoutUpdate;
    // Each round opens one wizard and takes the next driver: leaving it means Cancel, finishing it
    // untouched keeps the user's copy, and the third driver picks the other choice first.
    for (const LayoutUpdate expected : {Cancel, KeepUserCopy, MakeCustomReport})
        EXPECT_EQ(CsDesignerPrompts().ChooseLayoutUpdate(u8"Faktura v cizí měně"), expected);
}

} // namespace
} // namespace kavina::test
