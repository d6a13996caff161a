/*
 * Drives the page setup, first label, new report and summary dialogs the way a user would, and
 * checks the values they hand back, the messages they give and what reaches the document. Some
 * tests build a dialog directly, show it, type into it and read its values after OK. Others go
 * through a command or CsDesignerPrompts, which open the dialog themselves, so the Dialogs object
 * holding the drivers has to exist before that call. Lengths are typed in millimetres and kept in
 * tenths of a millimetre.
 */
#include "designer/designer_prompts.h"
#include "designer/dialogs/new_report_dialog.h"
#include "designer/dialogs/page_setup_dialog.h"
#include "designer/support/editing_fixture.h"
#include "engine/summary/summary_info.h"
#include "widgets/support/layout_check.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

class ReportDialogs : public EditingTest {
protected:
    ReportDialogs() { context.dialogs = MakeWindowDialogs(); }

    // The counts must agree with the lengths, because an untouched dialog has to give back exactly
    // these values. On a sheet 2970 high, seven labels need 151 + 7 * 381 + 150 = 2968, so stitY
    // is 7.
    static CsPageSetupValues Labels() {
        return {.page = {.typSestavy = ReportKind::Labels,
                         .sizecx = 635,
                         .dolniOkraj = 150,
                         .horniOkraj = 151,
                         .levyOkraj = 72,
                         .stitMezerH = 25,
                         .stitPrvni = 5,
                         .stitX = 3,
                         .stitY = 7},
                .labelHeight = 381};
    }

    // Looks at the latest message alone; the test for an empty list comes first because back()
    // needs an element.
    bool WasTold(const CString& part) const {
        return !prompts.messages.empty() && prompts.messages.back().Contains(part);
    }
};

TEST_F(ReportDialogs, PageSetupKeepsWhatTheUserLeavesAlone) {
    const CsPageSetupValues wide{.page = {.sizecx = 1805, .dilu = 5, .horniOkraj = 1200}};
    const CsPageSetupValues envelope{.page = {.typSestavy = ReportKind::Envelope,
                                              .sizecx = 900,
                                              .strSirka = 2200,
                                              .strVyska = 1100,
                                              .strOrient = Orientation::Landscape,
                                              .strFormat = PaperFormat::EnvelopeDL},
                                     .senderHeight = 200,
                                     .addresseeHeight = 300};
    // Lengths such as 1805 and 151 are not whole millimetres, so a dialog that read back a rounded
    // text instead of keeping the stored value would fail here.
    for (const CsPageSetupValues& values : {wide, envelope, Labels()}) {
        COkrajeDlg dialog(values);
        CheckLayout(dialog, "page-setup-" + std::to_string(static_cast<int>(values.page.typSestavy)));
        dialog.PressOk();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(dialog.GetValues() == values);
    }
}

TEST_F(ReportDialogs, ATypedLengthCountsThoughItShowsTheSameMillimetres) {
    COkrajeDlg dialog(Labels());
    Show(dialog);
    Type(dialog, u8"Šířka štítku", "63");
    Type(dialog, u8"Nahoře", "15");
    // 0,26 mm is 2.6 tenths and becomes 3. These gaps cost the sheet a row: seven labels would
    // need 150 + 7 * 381 + 6 * 3 + 150 = 2985 of 2970, so stitY drops to 6.
    Type(dialog, u8"Svisle", "0,26");
    dialog.PressOk();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    CsPageSetupValues expected = Labels();
    expected.page.sizecx = 630;
    expected.page.horniOkraj = 150;
    expected.page.stitMezerV = 3;
    expected.page.stitY = 6;
    EXPECT_TRUE(dialog.GetValues() == expected);
}

TEST_F(ReportDialogs, TheFirstLabelIsLoweredOnceTheSheetHoldsFewer) {
    COkrajeDlg dialog(Labels());
    Show(dialog);
    Type(dialog, u8"První štítek", "20");
    Type(dialog, u8"Výška štítku", "60");
    // Leaving the field applies the new height. Rows of 600 fit four times into 2970 - 151 - 150 =
    // 2669, so the sheet ends at label 3 * 4 = 12 and the typed 20 is lowered to it.
    test::Press(dialog, "Tab");
    EXPECT_EQ(TextOf(FindControl(dialog, u8"První štítek")), "12");
    test::Click(dialog, "pod sebe");
    Type(dialog, u8"Výška štítku", "90");
    // No Tab comes before this OK, so OK itself has to recount: 2669 holds two rows of 900, which
    // leaves 3 * 2 = 6 labels.
    test::Click(dialog, "OK");
    ASSERT_FALSE(dialog.isVisible());
    const CsPageSetup& page = dialog.GetValues().page;
    EXPECT_EQ(std::tuple(page.stitX, page.stitY, page.stitPrvni), std::tuple(3, 2, 6));
}

TEST_F(ReportDialogs, FormatSetsThePaperInOneUndoStep) {
    Dialogs dialogs{[&](QWidget& dialog) {
        Choose(dialog, u8"Formát", "A5");
        test::Click(dialog, "OK");
        // Upright A5 is 1480 wide, too narrow for the report, so the first OK is refused. Turned
        // on its side the paper offers 2100, and the second OK passes.
        EXPECT_TRUE(WasTold(u8"Zmenšete šířku sestavy"));
        test::Click(dialog, u8"na šířku");
        test::Click(dialog, "OK");
    }};
    ExpectStep(u8"nastavení stránky", DesignerCommand::PageSetup);
    EXPECT_EQ(document.PageSetup().paperSize, (CSize{2100, 1480}));
}

TEST_F(ReportDialogs, LabelsAreCountedAndMustFit) {
    COkrajeDlg dialog(Labels());
    Show(dialog);
    Type(dialog, u8"Šířka štítku", "300");
    test::Click(dialog, "OK");
    EXPECT_TRUE(dialog.isVisible() && WasTold(u8"upravte levý okraj"));
    Type(dialog, u8"Šířka štítku", "99");
    Type(dialog, u8"Výška štítku", "33,86");
    Type(dialog, u8"První štítek", "30");
    // 33,86 mm rounds to 339. Across, two labels take 72 + 2 * 990 + 25 = 2077 of 2100; down,
    // seven take 151 + 7 * 339 + 150 = 2674 of 2970. That makes 14 labels, so the typed 30 is cut
    // to 14.
    test::Click(dialog, "OK");
    const CsPageSetup& page = dialog.GetValues().page;
    EXPECT_EQ(std::tuple(dialog.GetValues().labelHeight, page.stitX, page.stitY, page.stitPrvni),
              std::tuple(339, 2, 7, 14));
}

TEST_F(ReportDialogs, FirstLabelFallsBackToTheStoredCounts) {
    // Below a top margin of 2900 only 70 is left, less than one label of 370. No row can be
    // counted from the lengths, so the stored 3 by 8 has to serve.
    LabelSheet sheet{.paperWidth = 2100,
                     .paperHeight = 2970,
                     .topMargin = 2900,
                     .labelWidth = 700,
                     .labelHeight = 370,
                     .labelsAcross = 3,
                     .labelsDown = 8};
    Dialogs dialogs{[&](QWidget& dialog) {
        CheckLayout(dialog, "first-label");
        Type(dialog, u8"První štítek", "7");
        test::Click(dialog, "pod sebe");
        dialog.findChild<QCheckBox*>()->click();
        test::Click(dialog, "OK");
        EXPECT_TRUE(WasTold(u8"bude dodržen zvolený počet"));
        // The first OK gave the notice and left the dialog open; this one accepts.
        test::Click(dialog, "OK");
    }};
    ASSERT_TRUE(CsDesignerPrompts().ChooseFirstLabel(sheet));
    EXPECT_EQ(std::tuple(sheet.firstLabel, sheet.fillDown, sheet.labelsAcross, sheet.labelsDown),
              std::tuple(7, true, 3, 8));
}

TEST_F(ReportDialogs, NewReportListsItsSourcesInCzechOrder) {
    Dialogs dialogs{[](QWidget& dialog) {
        CheckLayout(dialog, "new-report");
        // Čísla leads although it is passed second: Czech sorts Č before F, while a comparison of
        // character codes would put it after.
        EXPECT_EQ(CString::FromQString(dialog.findChild<QListWidget*>()->currentItem()->text()),
                  CString(u8"Čísla (dotaz)"));
        test::Click(dialog, u8"Obálka");
        test::Click(dialog, "OK");
    }};
    const auto choice =
        CsDesignerPrompts().ChooseDataSource({{"Faktury", "Rep2"}, {u8"Čísla", "Cisla", true}});
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::tuple(choice->source.key, choice->source.isQuery, choice->reportKind),
              std::tuple(CString("Cisla"), true, 2));
    // With no source to choose from, OK must stay disabled.
    EXPECT_FALSE(CRecordDlg(std::vector<DataSource>()).OkButton().isEnabled());
}

TEST_F(ReportDialogs, SummaryChangesOnlyOnOk) {
    // Both sheets get the same edit and differ just in the button, so a changed title can come
    // from OK alone.
    const auto retitle = [](const char* button) {
        return [button](QWidget& sheet) {
            Type(sheet, u8"Název", "Faktura");
            CheckLayout(sheet, "summary");
            test::Click(sheet, button);
        };
    };
    Dialogs dialogs{retitle("Storno"), retitle("OK")};
    ExpectNoStep([&] { Run(DesignerCommand::ReportProperties); });
    Run(DesignerCommand::ReportProperties);
    EXPECT_EQ(document.Summary().GetTitle(), "Faktura");
    EXPECT_TRUE(document.IsModified());
}

} // namespace
} // namespace kavina::test
