/*
 * Prints through a test print server and reads back what arrived: the pages as text, the copies,
 * the options and the paper. Most paths start from the preview's Print command with a queued
 * answer for the range dialog, others call OnFilePrintReport directly. The recorded calls show
 * what was reported as printed, and the recorded messages what the user was told. The range and
 * printer dialogs are also tested by themselves.
 */
#include "engine/model/print_options.h"
#include "kavina/printer.h"
#include "output/printer/printer_selection.h"
#include "preview/preview.h"
#include "preview/print/printer_dialog.h"
#include "preview/print/printing_dialog.h"
#include "preview/print/range_dialog.h"
#include "preview/support/previews.h"
#include "support/print_server.h"
#include "support/program.h"
#include "widgets/support/layout_check.h"

#include <QAbstractButton>
#include <QApplication>

namespace kavina {
namespace {

using test::AnswerNextDialog;
using test::HasText;
using test::RangeChoice;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class Printing : public test::PreviewTest {
protected:
    explicit Printing(test::PrintServer::Default chosen = test::PrintServer::Default::Laser)
        : server(chosen) {}

    // The answer is queued before the command, which shows the dialog; NextJob then gives the job
    // that the server received.
    test::PrintedJob Print(const RangeChoice& choice) {
        AnswerNextDialog(choice);
        Execute(PreviewCommand::Print);
        return server.NextJob();
    }

    test::PrintServer server;
};

TEST_F(Printing, TheChosenPagesReachThePrinter) {
    MakeReport(10);
    Preview(MakeJob());
    // From above to prints backwards, and the odd or even filter applies within the range: 2 to 9
    // odd gives 3, 5, 7, 9, and 6 to 1 even gives 6, 4, 2.
    const std::pair<RangeChoice, const char*> cases[] = {
        {{.from = "2", .to = "9", .radio = u8"liché strany"}, "List3 List5 List7 List9"},
        {{.from = "6", .to = "1", .radio = u8"sudé strany"}, "List6 List4 List2"},
        {{.radio = u8"aktuální stránka"}, "List1"},
        // The printer makes the copies: the job holds each page once.
        {{.from = "5", .to = "2", .copies = "2"}, "List5 List4 List3 List2"},
    };
    for (const auto& [choice, pages] : cases) {
        const test::PrintedJob job = Print(choice);
        EXPECT_EQ(Read(job.file), pages);
        EXPECT_EQ(job.copies, choice.copies == "2" ? 2 : 1);
    }
    // The last case printed two copies, and the count follows the copies, not its four pages.
    EXPECT_THAT(std::span(calls).last(2), ElementsAre("count 2", "activity 20"));
    EXPECT_THAT(Shown().messages, IsEmpty());
}

TEST_F(Printing, PaperOrientationDuplexAndCopiesTravelWithTheJob) {
    CsPageSetup& page = MakeReport(2, 2).Document().PageSetup();
    page.strFormat = PaperFormat::A3;
    page.strOrient = Orientation::Landscape;
    // Tenths of a millimetre: 420 by 297 mm, which is about 1190 by 841 points in the pdfinfo
    // check below.
    page.strSirka = 4200;
    page.strVyska = 2970;
    Preview(MakeJob());

    const test::PrintedJob job = Print({.copies = "3", .duplex = u8"Horizontálně"});
    EXPECT_EQ(Read(job.file), "List1 Vpravo1 List2 Vpravo2");
    EXPECT_EQ(job.copies, 3);
    // The paper is named by its upright size and the turn travels separately; 4 is the standard
    // value for landscape.
    EXPECT_THAT(job.options,
                testing::IsSupersetOf({Pair("media", "iso_a3_297x420mm"), Pair("orientation-requested", "4"),
                                       Pair("sides", "two-sided-short-edge")}));
    EXPECT_THAT(test::OutputOf({"pdfinfo", job.file}), testing::ContainsRegex("Page size: +1190.* x 841"));
}

TEST_F(Printing, APrintThatFailsOrIsStoppedCountsNothingAndLeavesNoJob) {
    MakeReport(3);
    const auto job = MakeJob();

    // Queued before the print starts, so it fires from the event handling inside
    // OnFilePrintReport, when the progress window is the active modal one.
    QTimer::singleShot(0, [] { test::Click(*QApplication::activeModalWidget(), "Storno"); });
    EXPECT_FALSE(OnFilePrintReport(*job));
    EXPECT_THAT(Shown().messages, IsEmpty());

    // The same job is used for every attempt, so a failure must leave it fit to be printed again.
    ASSERT_TRUE(RpSelectPrinter("Plna"));
    EXPECT_FALSE(OnFilePrintReport(*job));
    EXPECT_EQ(server.CountJobs(), 0);

    ASSERT_TRUE(RpSelectPrinter("Pokladna"));
    EXPECT_TRUE(OnFilePrintReport(*job));
    EXPECT_EQ(server.NextJob().printer, "Pokladna");

    server.Stop();
    EXPECT_FALSE(OnFilePrintReport(*job));
    ResetPrinterSelection();
    EXPECT_FALSE(OnFilePrintReport(*job));

    // One entry for each of the five attempts, in order: stopped by the user, Plna, Pokladna,
    // server stopped, selection reset. Just the third printed. Stopping by hand gives no message,
    // so there are three messages for four failures.
    EXPECT_THAT(calls, ElementsAre("count 0", "count 0", "count 1", "count 0", "count 0"));
    EXPECT_THAT(Shown().messages, ElementsAre(HasText("Plna"), HasText(u8"neodpovídá"),
                                              HasText(u8"Tisková služba (CUPS) neběží.")));
}

TEST_F(Printing, APrintOnAStoppedPrinterCountsAndSaysThatItWaits) {
    MakeReport(2);
    Preview(MakeJob());
    server.StopQueue("Laser", "paper jam");
    AnswerNextDialog(RangeChoice{});
    Execute(PreviewCommand::Print);
    EXPECT_THAT(Shown().messages,
                ElementsAre(HasText(u8"Tiskárna Laser je zastavena: paper jam. Úloha čeká")));
    // A stopped queue still accepts the job, so unlike a failure it counts as printed although
    // nothing has come out yet.
    EXPECT_THAT(calls, testing::Contains("count 1"));
    // The waiting job can be read only after the queue runs again.
    server.StartQueue("Laser");
    EXPECT_EQ(Read(server.NextJob().file), "List1 List2");
}

TEST_F(Printing, APrintTakenBackIsRepeatedByTheNextPreview) {
    tsRpBeforePrintHook hook;
    // The counter lives in the callback, and both previews share this one hook. The first question
    // takes the print back and the second lets it pass; a hook made anew for each preview would
    // take back every print.
    hook.callback = [asked = 0](CRpDoc*, const tsPrintChoices&, bool& reopen) mutable {
        reopen = ++asked == 1;
        return true;
    };
    const auto preview = [&] {
        auto job = MakeJob();
        job->Settings().beforePrint = &hook;
        Preview(std::move(job));
    };
    MakeReport(5);
    preview();
    AnswerNextDialog(RangeChoice{.from = "4", .to = "3", .copies = "2"});
    Execute(PreviewCommand::Print);
    ASSERT_TRUE(test::WaitUntil([this] { return !frame.preview; }));
    // The host is asked to make the report again, and no job may have reached the server.
    EXPECT_THAT(frame.commands, ElementsAre(HostCommand::RemakeReport));
    EXPECT_EQ(server.CountJobs(), 0);

    // No dialog is answered here: the print starts by itself with the choices made before, pages 4
    // to 3 in two copies.
    preview();
    const test::PrintedJob job = server.NextJob();
    EXPECT_EQ(Read(job.file), "List4 List3");
    EXPECT_EQ(job.copies, 2);
    EXPECT_THAT(calls, ElementsAre("activity 20", "count 2"));
    CloseAndWait();
}

TEST_F(Printing, ABackupPrintsWithoutItsDatabaseAndItsCloseEndsTheHost) {
    MakeReport(3);
    Preview(MakeJob());
    const CString backup = ledger->root.Folder() / "zaloha.zkv";
    // Set before the command, which takes the file name from here.
    Shown().chosenFile = backup;
    Execute(PreviewCommand::Backup);
    CloseAndWait();
    EXPECT_THAT(calls, ElementsAre("activity 24"));
    EXPECT_THAT(frame.commands, IsEmpty());

    // With the database closed and its data deleted, the pages can come from nothing but the
    // backup file.
    ledger->root.Database().Close();
    std::filesystem::remove_all(ledger->root.Folder() / "Data");
    auto job = MakeJob(ledger->root.Open(backup, DocumentUse::HostRun));
    // A direct run is what makes closing this preview send Exit to the host; the ordinary preview
    // closed above sent no command.
    job->Settings().permissions = {.backup = false, .directRun = true};
    EXPECT_TRUE(OnFilePrintReport(*job));
    EXPECT_EQ(Read(server.NextJob().file), "List1 List2 List3");

    Preview(std::move(job));
    EXPECT_EQ(frame.statusTexts.back(), CString(u8"Strana 1 / 3  (tisková záloha KAVINA)"));
    EXPECT_EQ(Read(Print({}).file), "List1 List2 List3");
    CloseAndWait();
    EXPECT_THAT(frame.commands, ElementsAre(HostCommand::Exit));
}

TEST_F(Printing, TheDesignerChoosesAPrinterOrAFileInTheSystemsDialog) {
    CsPrintJob job(MakeReport(4).Document());
    const std::string file = ledger->root.Folder() / "tisk.pdf";

    AnswerNextDialog([](QWidget& dialog) {
        test::SaveGrab(dialog, "print-system");
        dynamic_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(OnFilePrintReport(job));
    const test::PrintedJob printed = server.NextJob();
    EXPECT_EQ(printed.printer, "Laser");
    EXPECT_EQ(Read(printed.file), "List1 List2 List3 List4");

    AnswerNextDialog([&](QWidget& dialog) {
        QComboBox& printers = *dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        // The last entry of the system dialog's printer list prints to a file, whose name is then
        // typed in.
        printers.setCurrentIndex(printers.count() - 1);
        test::Type(*dialog.findChild<QWidget*>(QStringLiteral("filename")), file);
        dynamic_cast<QDialog&>(dialog).accept();
    });
    ASSERT_TRUE(OnFilePrintReport(job));
    EXPECT_EQ(Read(file), "List1 List2 List3 List4");
    // Still the one job from the first print: the file must not have passed through the server.
    EXPECT_EQ(server.CountJobs(), 1);
}

class PrintingWithoutDefault : public Printing {
protected:
    PrintingWithoutDefault() : Printing(test::PrintServer::Default::None) {}

    // Finds the place by elimination: the first label that has no buddy control and is not the
    // "Kde:" caption. It returns an empty string if there is none, and a further plain label in
    // the dialog could be taken for it.
    static CString PlaceOf(const QWidget& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (!label->buddy() && label->text() != u"Kde:")
                return CString::FromQString(label->text());
        return {};
    }
};

TEST_F(PrintingWithoutDefault, ThePreviewAsksForAQueueOnceAndPrintsOnItsPaper) {
    MakeReport(2);
    {
        test::Dialogs dialogs{[](QWidget& dialog) {
            test::CheckLayout(dialog, "printer-setup");
            EXPECT_EQ(test::TextOf(test::FindControl(dialog, u8"Tiskárna")), "Laser");
            test::Choose(dialog, u8"Tiskárna", "Pokladna");
            EXPECT_THAT(PlaceOf(dialog).ToUtf8(), testing::StartsWith("test://"));
            dynamic_cast<CsDialog&>(dialog).PressOk();
        }};
        auto host = MakeJob();
        // The report does not impose its paper, so the queue's own is used: 419.5 by 595 points is
        // A5, 148 by 210 mm.
        host->GetDocument().PrintOptions().setPaper = false;
        Preview(std::move(host));
    }
    const test::PrintedJob job = Print({});
    EXPECT_EQ(job.printer, "Pokladna");
    EXPECT_EQ(Read(job.file), "List1 List2");
    EXPECT_THAT(test::OutputOf({"pdfinfo", job.file}), testing::ContainsRegex("Page size: +419.5.* x 595"));
    CloseAndWait();

    // Chosen once, it stays the printer of the process.
    {
        // Empty, so no answer is prepared: the second preview has to open without asking for a
        // printer.
        const test::Dialogs unexpected(std::initializer_list<test::Dialogs::Driver>{});
        Preview(MakeJob());
        CloseAndWait();
    }
    EXPECT_THAT(Shown().messages, IsEmpty());
}

TEST_F(PrintingWithoutDefault, AQueueThatHasGoneKeepsTheChooserOpenAndCancelShowsNoPreview) {
    MakeReport(2);
    test::Dialogs dialogs{[this](QWidget& dialog) {
        // Stopped while the chooser is open, so the queue was there when listed and is gone when
        // OK is pressed.
        server.Stop();
        dynamic_cast<CsDialog&>(dialog).PressOk();
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(PlaceOf(dialog), CString(u8"Tiskárna pravděpodobně není zapnuta."));
        test::Click(dialog, "Storno");
    }};
    // A start that fails still takes over the job, hence release(); Settle then lets the pending
    // events run.
    EXPECT_FALSE(ShowPrintPreview(*MakeJob().release()));
    test::Settle();
    EXPECT_FALSE(frame.preview);
    EXPECT_THAT(Shown().messages, ElementsAre(HasText(u8"není zapnuta")));
}

using RangeDialog = test::WindowTest;

TEST_F(RangeDialog, KeepsItsFieldsInStepAndRefusesWhatIsOutOfRange) {
    // The stored last page 7 lies beyond the report's 5, so the dialog has to open with 1-5.
    CdPrint dialog({.choices = {.toPage = 7},
                    .maxPage = 5,
                    .currentPage = 3,
                    .printer = "Laser",
                    .port = "socket://10.0.0.7"});
    test::CheckLayout(dialog, "print-range");
    test::Show(dialog);
    const auto range = [&] {
        return test::TextOf(test::FindControl(dialog, "od")) + "-" +
               test::TextOf(test::FindControl(dialog, "do"));
    };
    EXPECT_EQ(range(), "1-5");

    test::Click(dialog, u8"sudé strany");
    test::Click(dialog, u8"aktuální stránka");
    EXPECT_EQ(range(), "3-3");
    EXPECT_FALSE(test::FindControl(dialog, u8"sudé strany").isEnabled());
    // Typing a page checks "strany" and changes nothing else.
    test::Type(dialog, "od", "2");
    EXPECT_TRUE(test::Control<QAbstractButton>(dialog, "strany").isChecked());
    EXPECT_EQ(range(), "2-3");
    EXPECT_FALSE(test::FindControl(dialog, u8"sudé strany").isEnabled());
    test::Click(dialog, "strany");
    EXPECT_TRUE(test::FindControl(dialog, u8"sudé strany").isEnabled());
    test::Click(dialog, u8"vše");
    EXPECT_EQ(range(), "1-5");

    // Page 6 is beyond the last page and 1001 copies are too many, so each gives a message and the
    // dialog stays open. The 4 typed in the second try remains in its field, which is why the
    // final choices start at page 4.
    RangeChoice{.from = "6"}(dialog);
    RangeChoice{.from = "4", .copies = "1001"}(dialog);
    EXPECT_EQ(prompts.messages.size(), 2U);
    RangeChoice{.copies = "2", .duplex = "Ne"}(dialog);
    EXPECT_EQ(
        dialog.GetChoices(),
        (tsPrintChoices{.range = true, .fromPage = 4, .toPage = 5, .copies = 2, .duplex = Duplex::Simplex}));
}

TEST_F(RangeDialog, ThePdfFormAndTheProgressWindowAreWellLaidOut) {
    // With copies disabled, the given 4 must not come through; the result is 1.
    CdPrint labels({.choices = {.pdf = true, .copies = 4}, .copiesEnabled = false});
    test::CheckLayout(labels, "pdf-range");
    EXPECT_EQ(labels.GetChoices().copies, 1);

    // A long title, to see that the window still lays out its texts without a fault.
    CMPrintingDialog progress(u8"Hlavní kniha za všechna střediska a zakázky, včetně počátečních stavů",
                              "Laser", "na socket://10.0.0.7");
    progress.SetPageText("Strana 12");
    test::CheckLayout(progress, "print-progress");
}

} // namespace
} // namespace kavina
