/*
 * Works the sheet of PDF settings through its controls, for both ways of building it: on a loader
 * that saves to an ini file, and on a settings object that an export is about to use. Edits stay
 * in the sheet until OK, which is where lost passwords are asked about and where a save can fail.
 */
#include "preview/pdf_settings/sheet.h"
#include "preview/preview_prompts.h"
#include "resources/strings.h"
#include "support/files.h"
#include "widgets/support/layout_check.h"
#include "widgets/support/windows.h"

#include <QLineEdit>

#include <gmock/gmock.h>

namespace kavina {
namespace {

using namespace test;

class PdfSettingsSheet : public WindowTest {
protected:
    bool EditForExport(const Dialogs::Driver& driver) {
        // Has to live until EditPdfSettings returns, since the driver answers the sheet while that
        // call is running.
        const Dialogs dialogs{driver};
        return CsPreviewPrompts().EditPdfSettings(settings);
    }

    tsPdfExportSettings settings;
    TempFolder folder;
};

TEST_F(PdfSettingsSheet, PagesFit) {
    CsPdfSettingsIniLoader loader(folder / "a.ini");
    // Filled in so that the layout is checked with real content in the watermark and security
    // pages.
    settings.Text = "KOPIE";
    settings.Color = 0x000080;
    settings.Encrypt = true;
    settings.OwnerPassword = "sezame";
    ASSERT_TRUE(loader.Save(std::make_shared<tsPdfExportSettings>(settings)));
    CdPdfSettingsSheet sheet(loader);
    CheckLayout(sheet, "pdf-settings");
}

TEST_F(PdfSettingsSheet, AnExportGetsTheChangesOnlyWithOk) {
    settings.AlwaysAsk = false;
    settings.Encrypt = true;
    // The lone bit 1 has to be gone after OK, while the accessibility bit, which the test does not
    // touch, has to survive.
    settings.Permissions = kPdfPrint | kPdfAccessibility | 1;
    settings.HostUserName = "Jana";
    // Storno goes first, on the same settings. Had it leaked its edits, the second pass would
    // click the check boxes back: Tisk would be on again and Upravit off, and the permissions
    // below would not match.
    for (const bool confirm : {false, true}) {
        const auto drive = [&](QWidget& sheet) {
            EXPECT_ANY_THROW(FindControl(sheet, u8"Vždy se dotázat na název souboru"));
            for (const CString caption :
                 {u8"Výchozí", u8"Dotázat se, pokud soubor existuje", u8"Kam připojit"})
                EXPECT_FALSE(FindControl(sheet, caption).isEnabled());
            Click(sheet, u8"Připojit k existujícímu souboru");
            Choose(sheet, u8"Kam připojit", "Nahoru");
            ChooseTab(sheet, "Dokument");
            Click(sheet, "PDF/A");
            Choose(sheet, "Druh PDF/A", "PDF/A-3b");
            ChooseTab(sheet, u8"Zabezpečení");
            EXPECT_EQ(Control<QLineEdit>(sheet, u8"Heslo vlastníka").echoMode(), QLineEdit::Password);
            Click(sheet, "Tisk");
            EXPECT_FALSE(FindControl(sheet, u8"Tisk ve vysoké kvalitě").isEnabled());
            Click(sheet, "Upravit");
            Click(sheet, confirm ? "OK" : "Storno");
        };
        EXPECT_EQ(EditForExport(drive), confirm);
        EXPECT_EQ(settings.BeforeFirst, confirm);
    }
    EXPECT_EQ(settings.OverwriteMode, PdfOverwriteMode::Append);
    // Not set by hand: choosing PDF/A-3b brings version 7 with it.
    EXPECT_EQ(settings.PdfVersion, 7);
    EXPECT_EQ(settings.PdfAVersion, tsPdfExportSettings::enPdfAVersion::A3b);
    EXPECT_EQ(settings.Permissions, kPdfModify | kPdfAccessibility);
    EXPECT_EQ(settings.HostUserName, "Jana");
}

TEST_F(PdfSettingsSheet, ALostPasswordGoesOnlyWithConsent) {
    settings.Encrypt = true;
    settings.LostOwnerPassword = settings.LostUserPassword = "0A1B";
    // Answers are used in order, first for the owner password and then for the user password. No
    // keeps 0A1B, Yes clears it.
    prompts.answers = {Answer::No, Answer::Yes};
    EditForExport([](QWidget& sheet) {
        ChooseTab(sheet, u8"Zabezpečení");
        Click(sheet, "OK");
    });
    EXPECT_EQ(settings.LostOwnerPassword, "0A1B");
    EXPECT_EQ(settings.LostUserPassword, "");
}

TEST_F(PdfSettingsSheet, PlaceholdersGoToTheCaretAndAFailedSaveKeepsTheSheet) {
    WriteBytes(folder / "soubor", "");
    // Here soubor is a plain file, so no a.ini can be created beneath it and the save has to fail.
    CsPdfSettingsIniLoader loader(folder / "soubor/a.ini");
    CdPdfSettingsSheet sheet(loader);
    Show(sheet);
    auto& name = Control<QLineEdit>(sheet, u8"Název souboru");
    Type(name, "kniha.pdf");
    // Position 5 is just after "kniha". Each placeholder goes in at the caret and moves it on, so
    // the second lands behind the first: kniha, <date>, <ic>, .pdf.
    name.setCursorPosition(5);
    for (const CString item : {u8"<date> - Datum (rrr-mm-dd)", u8"<ic> - IČ účetní jednotky"}) {
        const Dialogs menus{[&](QWidget& menu) { ChooseMenuItem(menu, item); }};
        Click(sheet, "<>");
    }
    Click(sheet, "OK");
    EXPECT_THAT(prompts.messages, testing::ElementsAre(LoadResString(StringId::SettingsNotSaved)));
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(TextOf(name), "kniha<date><ic>.pdf");
}

TEST_F(PdfSettingsSheet, ThePreviewFollowsTheEditsAndTheDefaults) {
    CdPdfSettingsSheet sheet(settings);
    Show(sheet);
    ChooseTab(sheet, "Vodoznak");
    // Pictures are compared with each other and not with a stored image, so fonts and screen scale
    // do not matter.
    const auto picture = [&] { return FindControl(sheet, u8"Náhled").grab().toImage(); };
    const QImage blank = picture();
    Type(sheet, "Text", "VZOR");
    const QImage centred = picture();
    EXPECT_NE(centred, blank);
    Choose(sheet, u8"Vertikálně", "Nahoru");
    EXPECT_NE(picture(), centred);
    Type(sheet, "Velikost", "12");
    // Resets the text as well as the size: the picture is blank again and 12 is back to 36.
    Click(sheet, u8"Výchozí");
    EXPECT_EQ(picture(), blank);
    EXPECT_EQ(TextOf(FindControl(sheet, "Velikost")), "36");
}

} // namespace
} // namespace kavina
