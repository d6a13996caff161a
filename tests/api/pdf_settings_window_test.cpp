/*
 * Drives the PDF settings window by a script, then exports a report to see that the saved choices
 * reach the PDF. One run ends with OK and one with Storno, and the export must show the first
 * run's file name, password and watermark.
 */
#include "kavina/pdf_settings_loader.h"
#include "kavina/pdf_settings_window.h"
#include "output/pdf/user_settings.h"
#include "output/support/pdf_judges.h"
#include "preview/support/previews.h"
#include "support/program.h"

namespace kavina {
namespace {

using namespace test;
using PdfSettingsWindow = PreviewTest;

TEST_F(PdfSettingsWindow, ShapesTheNextExportUnlessCancelled) {
    MakeReport(1);
    const std::string file = ledger->root.Folder() / "tajne.pdf";
    const auto edit = [](const CString& watermark, const CString& button, auto more) {
        // The script stands ready before the window opens. The button comes last, after the
        // caller's own edits.
        const Dialogs dialogs{[&](QWidget& sheet) {
            more(sheet);
            ChooseTab(sheet, "Vodoznak");
            Type(sheet, "Text", watermark);
            Type(sheet, u8"Otočení", "0");
            Click(sheet, button);
        }};
        // True is expected after Storno too, so the result does not tell whether anything was
        // saved.
        EXPECT_TRUE(RpOpenPDFSettings("Firma.ini"));
    };
    edit("KOPIE", "OK", [&](QWidget& sheet) {
        Click(sheet, u8"Vždy se dotázat na název souboru");
        Type(sheet, u8"Název souboru", file);
        ChooseTab(sheet, u8"Zabezpečení");
        Click(sheet, u8"Zabezpečit dokument");
        Type(sheet, u8"Heslo uživatele", "sezame");
    });
    const std::string ini = GetPdfExportIniPath("Firma.ini").Bytes();
    const std::string saved = ReadBytes(ini);
    // The ini file must stay the same byte for byte.
    edit("JINY", "Storno", [](QWidget&) {});
    EXPECT_EQ(ReadBytes(ini), saved);

    auto job = MakeJob();
    job->Settings().pdf = RpLoadPdfExportSettings("Firma.ini");
    Preview(std::move(job));
    Execute(PreviewCommand::SendPdf);
    ExpectSoundPdf(file, "sezame");
    EXPECT_THAT(ReadBytes(file), testing::HasSubstr("/Encrypt"));
    EXPECT_THAT(PdfPageTexts(file, "sezame"), testing::ElementsAre(testing::HasSubstr("KOPIE")));
}

} // namespace
} // namespace kavina
