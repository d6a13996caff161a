#include "engine/files/file_state.h"
#include "engine/model/host_settings.h"
#include "kavina/pdf_settings.h"
#include "kavina/shell_registration.h"
#include "objects/picture/company_pictures.h"
#include "objects/picture/logo.h"
#include "objects/qr/qr_code.h"
#include "output/support/pdf_judges.h"
#include "platform/system/settings.h"
#include "preview/preview.h"
#include "preview/support/previews.h"
#include "preview/support/recording_program.h"
#include "preview/view/preview_view.h"
#include "support/metafiles.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "widgets/toast.h"

#include <QApplication>

namespace kavina {
namespace {

namespace fs = std::filesystem;
using test::HasText;
using test::RecordingProgram;
using testing::ElementsAre;
using testing::IsEmpty;

using PreviewCommands = test::PreviewTest;

TEST_F(PreviewCommands, ExportsTheChosenPagesAndTellsTheHostInOrder) {
    MakeReport(3, 2);
    const RecordingProgram viewer(ledger->root.Folder() / "bin/xdg-open");
    const test::ScopedVariable path("PATH", ledger->root.Folder() / "bin:" + std::getenv("PATH"));
    auto job = MakeJob();
    // Taken before the job is handed over, so that the test can still change the file name later.
    const auto settings = job->Settings().pdf;
    const std::string file = settings->FileName.Bytes();
    Preview(std::move(job));

    Shown().answers = {Answer::Yes};
    // The range runs backwards, so page 5 (List3) comes before page 4 (Vpravo2), and two copies
    // repeat that pair.
    test::AnswerNextDialog(test::RangeChoice{.from = "5", .to = "4", .copies = "2"});
    Execute(PreviewCommand::ExportPdf);
    test::ExpectSoundPdf(file);
    EXPECT_EQ(Read(file), "List3 Vpravo2 List3 Vpravo2");
    // The list is emptied as it is read, so each later check sees only the calls made since.
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("pre", "post", "sign"));
    EXPECT_EQ(viewer.WaitForArguments(), file + "\n");

    // Sending asks for no range and writes all six pages.
    Execute(PreviewCommand::SendPdf);
    EXPECT_EQ(Read(file), "List1 Vpravo1 List2 Vpravo2 List3 Vpravo3");
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre("pre-send", "post", "sign", "send"));
    EXPECT_EQ(CsToastManager::GetInstance().GetToasts().size(), 1U);
    EXPECT_THAT(frame.statusTexts.back(), HasText("Strana 1 / 6"));

    // Closing the dialog cancels the export without a message. The host has been called by then,
    // which is why "pre" still turns up in the calls compared below.
    test::AnswerNextDialog([](QWidget& dialog) { dialog.close(); });
    Execute(PreviewCommand::ExportPdf);
    EXPECT_THAT(Shown().messages, IsEmpty());

    // The folder part of this name is the PDF written above, a plain file, so nothing can be
    // created under it. The failure comes after "pre-send", and neither "post", "sign" nor "send"
    // may follow.
    settings->FileName = file + "/nelze.pdf";
    Execute(PreviewCommand::SendPdf);
    EXPECT_THAT(calls, ElementsAre("pre", "pre-send"));
    EXPECT_THAT(Shown().messages, testing::Contains(LoadResString(StringId::PdfExportFailed)));
    EXPECT_FALSE(settings->ExportOk);
}

/// The pages show a marker where a print or export without a preview fails: the user is told why, without
/// being stopped, and a sound report tells nothing.
TEST_F(PreviewCommands, TellsWhatAnExportWouldFailOn) {
    test::Ledger& report = MakeReport(1);
    CoSekce& footer = report.layout.AddSection(enSectionKind::ReportFooter, 100);
    report.layout.AddText(footer, {0, 0, 600, -60}, "<:Radek.Nic:>");
    auto& code =
        report.layout.Add(footer, std::make_unique<CoQRcode>(CRect(700, 0, 800, -100), report.Document()));
    code.SetQrType(enQrType::Payment);
    code.TextSettings().hasFields = true;
    code.QrValues().SetData("ACC", "CZ1");
    code.QrValues().SetData("X-VS", "<:Radek.Vs:>");
    CsToastManager::GetInstance().RemoveAllToasts();
    Preview(MakeJob());
    const auto& toasts = CsToastManager::GetInstance().GetToasts();
    ASSERT_EQ(toasts.size(), 1U);
    const std::string text = toasts.front()->GetText().toStdString();
    // The two unknown fields share one toast, with the heading given once. The object numbers are
    // matched loosely, as the test does not set them.
    EXPECT_THAT(text,
                testing::MatchesRegex("Sestava je chybná, tisk nebo export bez náhledu by selhal:\n"
                                      "Neznámá položka Radek.Nic v objektu Text s vloženými poli č. [0-9]+, "
                                      "sekce Patička sestavy\n"
                                      "Neznámá položka Radek.Vs v objektu QR kód s vloženými poli č. [0-9]+, "
                                      "sekce Patička sestavy"));
    // The faults do not stop the preview: its page is still there.
    EXPECT_EQ(Window().View().GetPageCount(), 1);
}

std::vector<std::string> ToastTexts() {
    std::vector<std::string> texts;
    for (const auto& toast : CsToastManager::GetInstance().GetToasts())
        texts.push_back(toast->GetText().toStdString());
    return texts;
}

/// What a page finds only as it is painted, as a logo past a limit of the picture reader on the last page, is
/// told when that page is first shown, as what the fill found is, but only what was not told: and not again
/// on a repaint, a zoom or a page turn.
TEST_F(PreviewCommands, TellsOnceWhatAPageFindsAsItIsPainted) {
    test::Ledger& report = MakeReport(3);
    // The report footer comes after all the records, so the logo in it is not painted while the
    // first page is on view.
    CoSekce& footer = report.layout.AddSection(enSectionKind::ReportFooter, 300);
    report.layout.AddText(footer, {0, 0, 600, -60}, "<:Radek.Nic:>");
    report.layout.Add(footer, std::make_unique<CoLogo>(CRect{0, -80, 180, -260}, report.Document()));
    auto job = MakeJob();
    CsCompanyPictures& pictures = job->GetDocument().GetCompanyPictures();
    pictures.logoKind = LogoKind::Metafile;
    // The metafile has so many lines that its SVG passes the 32 MiB limit, which is discovered
    // only when the logo is drawn.
    pictures.logoMetafile = test::WmfOfLines(450'000, 1);
    CsToastManager::GetInstance().RemoveAllToasts();
    Preview(std::move(job));
    const std::string heading = "Sestava je chybná, tisk nebo export bez náhledu by selhal:\n";
    // Filling the report finds the unknown field at once; the logo's fault is not known yet.
    ASSERT_THAT(ToastTexts(), ElementsAre(testing::StartsWith(heading + "Neznámá položka Radek.Nic")));

    Execute(PreviewCommand::LastPage);
    // The page is painted after the command returns, so the toast has to be waited for.
    ASSERT_TRUE(test::WaitUntil([] { return ToastTexts().size() == 2; }));
    // The second toast holds the logo's fault alone, without the field already told in the first.
    EXPECT_EQ(ToastTexts()[1], heading + "Logo nelze vykreslit: jeho SVG by bylo delší než 32 MiB.");
    // These commands paint the faulty page again at other sizes and after leaving it, and the
    // count must stay at two.
    for (const PreviewCommand command : {PreviewCommand::ZoomIn, PreviewCommand::FirstPage,
                                         PreviewCommand::LastPage, PreviewCommand::ZoomOut}) {
        Execute(command);
        Window().View().viewport()->repaint();
        test::Settle();
    }
    EXPECT_EQ(ToastTexts().size(), 2U);
}

// One test, because the launcher has one place, which all the tests of this program would share.
TEST_F(PreviewCommands, HandsTheLayoutToTheDesignerAndNoticesItsChange) {
    MakeReport(2);
    // Quotes, spaces and a dollar sign would be changed or split if the path went through a shell
    // without quoting.
    const std::string layout = ledger->root.Tisk("moje \"nová\" $sestava.rkv");
    fs::copy_file(ledger->root.OpenForRun(ledger->Document())->File().layoutPath.Bytes(), layout);
    auto job = MakeJob(ledger->root.Open(CString::FromUtf8(layout), DocumentUse::HostRun, "2"));
    // The reference is taken before the job moves into the preview, so the test can change the
    // host's state while the window is open.
    CsHostSettings& host = job->GetDocument().Host();
    Preview(std::move(job));

    CString folder;
    CString launcher;
    EXPECT_FALSE(RpSetRegistryDDE(LayoutProgram::Designer, folder, launcher));
    Execute(PreviewCommand::Designer);
    EXPECT_THAT(frame.commands, IsEmpty());

    const RecordingProgram designer((folder + launcher).ToUtf8());
    // With the database held exclusively the designer must not start. The flag is cleared right
    // after, so that the next attempt can succeed.
    host.dbOpenedExclusive = true;
    Execute(PreviewCommand::Designer);
    host.dbOpenedExclusive = false;
    // The first message is left from the attempt without a launcher, the second comes from the
    // exclusive database.
    EXPECT_THAT(Shown().messages,
                ElementsAre(HasText(u8"Nelze otevřít návrh.\n#2("), HasText(u8"exkluzivně")));

    Execute(PreviewCommand::Designer);
    EXPECT_EQ(designer.WaitForArguments(), layout + "\n");
    EXPECT_THAT(frame.commands, ElementsAre(HostCommand::DesignerStarted));
    // The database, the root folder and the report's number are left in the settings; 2 is the
    // number the document was opened with.
    EXPECT_EQ(ReadRegistryString(kSettingsKey, "Database"), ledger->root.Database().GetName());
    EXPECT_EQ(ReadRegistryString(kSettingsKey, "RootDir"), CString(ledger->root.Folder().Path().string()));
    EXPECT_EQ(ReadRegistryDword(kSettingsKey, "ID", 0), 2);

    const fs::path data = std::getenv("XDG_DATA_HOME");
    EXPECT_EQ(test::OutputOf({"desktop-file-validate", data / "applications/kavina-report.desktop"}), "");
    test::OutputOf({"xmllint", "--noout", data / "mime/packages/kavina-report.xml"});
    {
        // The variable names a plain file, so no folders can be made below it and the registration
        // has to report failure.
        const test::ScopedVariable unwritable("XDG_DATA_HOME", layout);
        EXPECT_FALSE(RpSetRegistryDDE(LayoutProgram::Designer, folder, launcher));
    }

    // Showing another window and then the frame again imitates a user who leaves the preview and
    // comes back, which is when a changed layout is noticed.
    const auto workElsewhere = [this](const std::function<void()>& work) {
        QWidget other;
        test::Show(other);
        work();
        test::Show(frame);
    };
    // Coming back with nothing changed must not raise a question.
    workElsewhere([] {});
    EXPECT_THAT(Shown().questions, IsEmpty());

    // The designer saves a supplied layout as the user's copy.
    Shown().answers = {Answer::Yes};
    workElsewhere([&] {
        // The copy goes to the Edit folder under the same file name, and the layout that was
        // opened is not touched.
        const fs::path copy = ledger->root.Tisk("Edit") / fs::path(layout).filename();
        test::WriteBytes(copy, test::ReadBytes(layout));
        // The time is set a minute ahead because a copy written within the same clock step could
        // look as old as the original.
        last_write_time(copy, fs::last_write_time(layout) + std::chrono::minutes(1));
    });
    EXPECT_THAT(Shown().questions, ElementsAre(HasText(u8"Sestava byla změněna")));
    // The answer Yes closes the preview, which may take a few turns of the event loop, and the
    // last command to the host asks for the report to be made again.
    EXPECT_TRUE(test::WaitUntil([this] { return !frame.preview; }));
    EXPECT_EQ(frame.commands.back(), HostCommand::RemakeReport);
}

} // namespace
} // namespace kavina
