/*
 * Drives the spreadsheet export from the preview command through to the opened file, then the
 * dialog by itself for its naming and its failure handling. Answers are queued with
 * AnswerNextDialog before the command runs, because they have to be ready when the dialog appears.
 * A dialog built directly takes a callback that does the export, and a false result from it leaves
 * the dialog open for another try.
 */
#include "preview/export_dialog.h"
#include "preview/preview_prompts.h"
#include "preview/support/previews.h"
#include "preview/support/recording_program.h"
#include "support/sandbox.h"
#include "widgets/support/layout_check.h"

namespace kavina {
namespace {

using namespace test;
using ExportDialog = PreviewTest;

const CString kFileLabel = u8"Výstupní soubor";

TEST_F(ExportDialog, ThePreviewsCommandWritesAndOpensTheFile) {
    MakeReport(3);
    // The recorder takes the place of xdg-open, so its folder has to come first in PATH or the
    // desktop's own opener would be found.
    const RecordingProgram viewer(ledger->root.Folder() / "bin/xdg-open");
    const ScopedVariable path("PATH", ledger->root.Folder() / "bin:" + std::getenv("PATH"));
    const std::string file = ledger->root.Folder() / "kniha.htm";
    Preview(MakeJob());

    CsPreviewPrompts windows;
    const CsScopedPrompts installed(windows);
    AnswerNextDialog([&](QWidget& dialog) {
        // Typed as .txt on purpose: choosing HTML 3.2 has to turn it into kniha.htm.
        Type(dialog, kFileLabel, ledger->root.Folder() / "kniha.txt");
        Click(dialog, "HTML 3.2");
        Click(dialog, "Export");
    });
    Execute(PreviewCommand::Spreadsheet);
    EXPECT_THAT(ReadBytes(file), testing::HasSubstr("List3"));
    EXPECT_EQ(viewer.WaitForArguments(), file + "\n");
    EXPECT_THAT(calls, testing::ElementsAre(testing::StartsWith("activity")));
}

TEST_F(ExportDialog, TheTypeDecidesTheNameAndTheOptions) {
    const TempFolder folder;
    // The empty file occupies the name, so the switch from htm to xls has to give Export(2).xls.
    WriteBytes(folder / "Export.xls", "");
    CdExport dialog({.file = folder / "Export.htm", .type = SpreadsheetType::Html}, {});
    CheckLayout(dialog, "spreadsheet-export");
    Show(dialog);
    Click(dialog, "MS Excel  97 (xls)");
    EXPECT_EQ(TextOf(FindControl(dialog, kFileLabel)), CString(folder / "Export(2).xls"));
    EXPECT_NO_THROW(FindControl(dialog, u8"Exportovat prázdné texty"));
    EXPECT_ANY_THROW(FindControl(dialog, u8"Zobrazit konfliktní překrývající se texty"));
    EXPECT_THAT(LayoutFaults(dialog), testing::IsEmpty());
}

TEST_F(ExportDialog, AFailureKeepsItOpenAndStornoStopsTheRun) {
    int runs = 0;
    CdExport dialog({.file = "/kniha.htm"}, [&](const auto& settings, const SpreadsheetObserver& observer) {
        EXPECT_TRUE(settings.options.noRepeatedPageHeaders);
        EXPECT_FALSE(dialog.OkButton().isEnabled());
        EXPECT_TRUE(observer({}));
        // The observer returns true until Storno is clicked and false after it. The dialog stays
        // visible until the callback has returned, since the run is still using it.
        if (++runs == 2) {
            Click(dialog, "Storno");
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_FALSE(observer({}));
        }
        return false;
    });
    Show(dialog);
    Click(dialog, u8"Neopakovat hlavičky stránek");
    Click(dialog, "Export");
    EXPECT_TRUE(dialog.isVisible());
    Click(dialog, "Export");
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

} // namespace
} // namespace kavina
