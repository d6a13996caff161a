/*
 * Takes whole reports from a layout to PDF files, and for one test to other formats, then checks
 * the files, the outcome and the messages. A test builds a layout and opens it as the fixture's
 * print job; the export functions run that job. Results come back in three places that must agree:
 * the job's outcome, its PDF settings and the recorded prompts. The job outlasts a single export,
 * so several tests run it again to show that a finished, refused or failed run leaves nothing
 * behind.
 */
#include "engine/model/run_state.h"
#include "engine/support/document_test.h"
#include "kavina/label_sheet.h"
#include "kavina/pdf_settings.h"
#include "kavina/run_observer.h"
#include "objects/qr/qr_code.h"
#include "output/job/file_export.h"
#include "output/job/page_mapping.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "output/support/pdf_judges.h"
#include "platform/support/drawing.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Holds one job at a time, together with what the job's settings point to.
class PrintJob : public DocumentTest {
protected:
    /// Two parts wide, with a page for each of the two invoices: its number left and its total right.
    void OpenWideReport() {
        LayoutBuilder layout(root, "Rep2");
        CsPageSetup& page = layout.Document().PageSetup();
        page.dilu = 2;
        page.levyOkraj = 150;
        page.pravyOkraj = 50;
        // The section is high enough to give each invoice a page of its own, so two invoices in
        // two parts make four sheets.
        CoSekce& item = layout.AddSection(enSectionKind::Item, 2000);
        layout.AddField(item, {0, 0, 400, -50}, "Faktura.Cislo");
        // A left edge of 2000 puts this text in the second part, away from the number.
        layout.AddText(item, {2000, -100, 2600, -150}, "Z<:Faktura.ID:>");
        Open(layout);
    }

    // A sheet holds two by two labels; the section's height of 300 is the height of a label.
    void OpenLabels(int copies) {
        LayoutBuilder layout(root, "Rep2", ReportKind::Labels);
        CsPageSetup& page = layout.Document().PageSetup();
        page.sizecx = 600;
        page.stitX = page.stitY = 2;
        page.kopie = copies;
        layout.AddField(layout.AddSection(enSectionKind::Label, 300), {0, 0, 400, -50}, "Faktura.Cislo");
        Open(layout);
    }

    // Turns the layout into the job and must run before Pdf() or Document() is used. A second call
    // would replace the job.
    void Open(LayoutBuilder& layout) {
        job.emplace(root.OpenForRun(layout.Document()));
        // The settings keep the hook's address, so a test can still set its callback after Open().
        job->Settings().beforePrint = &hook;
        Pdf().FileName = file;
        Pdf().AlwaysAsk = false;
        // Tests that export twice write over the same file without being asked.
        Pdf().OverwriteMode = PdfOverwriteMode::Overwrite;
    }

    tsPdfExportSettings& Pdf() { return *job->Settings().pdf; }
    CRpDoc& Document() { return job->GetDocument(); }

    TempFolder output;
    const std::string file = output / "report.pdf";
    // Declared before the job, so that it is destroyed after the job that points to it.
    tsRpBeforePrintHook hook;
    std::optional<CsPrintJob> job;
};

TEST_F(PrintJob, PutsEachPartInTheSamePlaceOnPaperAndInThePdf) {
    OpenWideReport();
    ASSERT_TRUE(ExportReportToPdf(*job));

    // Keeps a run open while the sheets are drawn; the export above has already ended its own.
    const CsJobRun run(*job, {});
    ASSERT_TRUE(job->ProvidePages());
    ASSERT_EQ(job->GetSheetCount(), 4);
    const CsPrinterPaper paper = CsPrinterPaper::OfLayout(Document().PageSetup());
    const struct {
        const char* text;
        double millimetres;
    } expected[] = {{"FV-001", 15}, {"Z1", 25}, {"FV-002", 15}, {"Z2", 25}};

    // Sheets count from 1. The parts of a page follow each other, so sheet 2 is the right half of
    // the first invoice.
    for (int sheet = 1; sheet <= 4; ++sheet) {
        const auto& [text, millimetres] = expected[sheet - 1];
        DrawingLog log;
        job->PrintSheet(log.Dc(), paper, sheet);
        ASSERT_THAT(log.Strings(), ElementsAre(text));
        // Fifty print units make a millimetre.
        EXPECT_NEAR(log.texts[0].placement.origin.x / 50, millimetres, 0.5) << text;

        const std::vector<PdfWord> words = PdfWords(file, sheet);
        ASSERT_THAT(words, SizeIs(1));
        EXPECT_EQ(words[0].text, text);
        // The PDF measures in points, so the drawn position is converted before the two are
        // compared.
        EXPECT_NEAR(words[0].left, log.texts[0].placement.origin.x / kPrintUnitsPerPoint, 0.3) << text;
    }
}

TEST_F(PrintJob, ExportsCollatedCopiesAndEndsTheRun) {
    OpenWideReport();
    // Two copies of four sheets make eight pages, and zero copies print as one.
    for (const auto& [copies, sheets] : {std::pair{2, 8u}, {0, 4u}}) {
        Document().PageSetup().kopie = copies;
        // Taken after the number of copies is set, since the export must leave that number in
        // place too.
        const CsPageSetup before = Document().PageSetup();
        ASSERT_TRUE(ExportReportToPdf(*job));

        const std::vector<std::string> pages = PdfPageLines(file);
        ASSERT_THAT(pages, SizeIs(sheets));
        // The last copy must start with the first invoice. If copies were not collated, page 5 of
        // 8 would show FV-002.
        EXPECT_THAT(pages[sheets - 4], HasSubstr("FV-001"));
        EXPECT_THAT(pages[sheets - 1], HasSubstr("Z2"));
        EXPECT_FALSE(Document().GetModes().IsPrinting());
        EXPECT_EQ(Document().PageSetup(), before);
    }
}

TEST_F(PrintJob, ExportsChosenSheetsOfAPreviewWithoutEndingIt) {
    OpenWideReport();
    const CsJobRun preview(*job, {.preview = true});
    ASSERT_TRUE(job->ProvidePages());

    struct : IRunObserver {
        std::vector<CString> texts;
        void OnStatusText(const CString& text) override { texts.push_back(text); }
    } observer;
    job->Settings().observer = &observer;
    // Sheets come out in the order given, here 4 before 1. The status text counts down the sheets
    // that remain.
    ASSERT_TRUE(ExportSheetsToPdf(*job, std::array{4, 1}));
    EXPECT_THAT(PdfPageLines(file), ElementsAre(HasSubstr("Z2"), HasSubstr("FV-001")));
    EXPECT_THAT(observer.texts, ElementsAre("Export strany 2 / 2", "Export strany 1 / 2"));
    // The preview goes on after the export, with all its sheets.
    EXPECT_TRUE(Document().GetModes().preview);
    EXPECT_EQ(job->GetSheetCount(), 4);
}

TEST_F(PrintJob, StartsAtTheChosenLabelAndDoesNotRepeatTheSheets) {
    // Stands in for the user: a number picks the first label, and no number cancels.
    struct : IPrompts {
        std::optional<int> first = 4;
        int labelHeight = 0;
        bool ChooseFirstLabel(LabelSheet& sheet) override {
            labelHeight = sheet.labelHeight;
            sheet.firstLabel = first.value_or(1);
            return first.has_value();
        }
    } user;
    // Two copies of two invoices make four labels. Starting at place 4 leaves room for one on the
    // first sheet, and the other three go to the second. Copies repeat labels, so the sheets are
    // not printed twice.
    OpenLabels(2);
    const CsScopedPrompts installed(user);

    ASSERT_TRUE(ExportReportToPdf(*job));
    EXPECT_EQ(user.labelHeight, 300);
    ASSERT_THAT(PdfPageLines(file), SizeIs(2));
    EXPECT_THAT(PdfWords(file, 1), SizeIs(1));
    EXPECT_THAT(PdfWords(file, 2), SizeIs(3));

    user.first.reset();
    EXPECT_FALSE(ExportReportToPdf(*job));
    EXPECT_EQ(Pdf().ExportStatus, PdfExportStatus::Cancelled);
    // A cancelled choice is not taken over, although the dialog had already written 1 to the
    // sheet; the 4 of the earlier export stays.
    EXPECT_EQ(Document().PageSetup().stitPrvni, 4);
}

TEST_F(PrintJob, LetsTheHostRefuseOrTakeBackAnExport) {
    OpenWideReport();
    Document().PageSetup().kopie = 3;

    // Returning false refuses the export, and the choices are not kept.
    hook.callback = [](CRpDoc*, const tsPrintChoices&, bool&) { return false; };
    EXPECT_FALSE(ExportReportToPdf(*job));
    EXPECT_EQ(Pdf().ExportStatus, PdfExportStatus::Cancelled);
    EXPECT_FALSE(job->HasKeptChoices());

    // Sets the reopen flag and returns true in one expression. The export still reports failure,
    // but the choices are kept for the host.
    hook.callback = [](CRpDoc*, const tsPrintChoices&, bool& reopen) { return reopen = true; };
    EXPECT_FALSE(ExportGroupsToPdf(*job));
    EXPECT_EQ(job->TakeKeptChoices(), (tsPrintChoices{.pdf = true, .copies = 3}));
    // Taking the choices also clears them.
    EXPECT_FALSE(job->HasKeptChoices());
    EXPECT_THAT(output.Files(), IsEmpty());
}

TEST_F(PrintJob, FailsWhenTheRunIsRefusedAndForgetsTheGroupsFlag) {
    OpenWideReport();
    // An entry left from an earlier export must not survive a failed one.
    Pdf().Groups.Add({.file = "old.pdf"});

    // The layout lacks the formulas that name the recipients, so the run is refused with a
    // message.
    EXPECT_FALSE(ExportGroupsToPdf(*job));
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("##GroupEmail")));
    EXPECT_EQ(Pdf().ExportStatus, PdfExportStatus::WriteFailed);
    EXPECT_TRUE(Pdf().Groups.IsEmpty());
    EXPECT_THAT(output.Files(), IsEmpty());
    // A plain export works straight afterwards, so the request for groups does not stick to the
    // job.
    EXPECT_TRUE(ExportReportToPdf(*job));
}

TEST_F(PrintJob, FailsToDivideAReportWithoutGroups) {
    LayoutBuilder layout(root, "Rep2");
    layout.AddField(layout.AddSection(enSectionKind::Item, 50), {0, 0, 400, -50}, "Faktura.Cislo");
    // All the recipient formulas are there, so the missing group header is what makes the export
    // fail.
    for (const char* name : {"##GroupEmail", "##GroupEmailDod", "##GroupRecordID"})
        layout.AddFormula(name, "<:Faktura.ID:>;");
    Open(layout);

    EXPECT_FALSE(ExportGroupsToPdf(*job));
    EXPECT_FALSE(Pdf().ExportOk);
    EXPECT_THAT(prompts.messages, SizeIs(1));
    EXPECT_THAT(output.Files(), IsEmpty());
}

TEST_F(PrintJob, ConcludesAnExportByRecipientOnceWithTheFilesItWrote) {
    LayoutBuilder layout(root, "Rep2");
    // Grouping by invoice number gives two recipients, hence two files to write.
    layout.AddGroupHeader(1, "Faktura.Cislo", 50);
    layout.AddField(layout.AddSection(enSectionKind::Item, 50), {0, 0, 400, -50}, "Faktura.Cislo");
    for (const char* name : {"##GroupEmail", "##GroupEmailDod", "##GroupRecordID"})
        layout.AddFormula(name, "<:Faktura.ID:>;");
    Open(layout);
    const std::string folder = output / "recipients", moved = output / "moved";
    std::filesystem::create_directory(folder);
    Pdf().FileName = folder + "/report.pdf";
    // The first recipient's file is written, and then its folder goes away.
    struct MovesTheFolder : IRunObserver {
        std::function<void()> move;
        // The function is taken out before it is called. A second written file would call an empty
        // function, which throws, so the test also proves that one file was written.
        void OnFileWritten(const CString&) override { std::exchange(move, nullptr)(); }
    } observer;
    observer.move = [&] { std::filesystem::rename(folder, moved); };
    job->Settings().observer = &observer;

    EXPECT_FALSE(ExportGroupsToPdf(*job));
    EXPECT_EQ(job->GetOutcome().status, PdfExportStatus::CannotCreate);
    EXPECT_EQ(Pdf().ExportStatus, PdfExportStatus::CannotCreate);
    EXPECT_FALSE(Pdf().ExportOk);
    // The outcome lists the file under the path where it was written, even though the folder has
    // since moved.
    EXPECT_THAT(job->GetOutcome().files, ElementsAre(CString(folder + "/report.pdf")));
    EXPECT_EQ(Pdf().Groups.GetSize(), 1);
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("recipients/report.pdf")));
    // The failure of the second file leaves the first one on disk.
    EXPECT_TRUE(std::filesystem::exists(moved + "/report.pdf"));
}

TEST_F(PrintJob, EndsAFailedExportWithItsProblemsAsDataThatTheSettingsAgreeWith) {
    LayoutBuilder layout(root, "Rep2");
    layout.AddText(layout.AddSection(enSectionKind::Item, 50), {0, 0, 400, -50}, "<:Faktura.Neni:>");
    Open(layout);

    EXPECT_FALSE(ExportReportToPdf(*job));
    // The reference is read after the export, when the outcome is complete.
    const CsRunOutcome& outcome = job->GetOutcome();
    EXPECT_EQ(outcome.status, PdfExportStatus::WriteFailed);
    EXPECT_FALSE(Pdf().ExportOk);
    EXPECT_EQ(Pdf().ExportStatus, outcome.status);
    EXPECT_EQ(Pdf().ExportError, outcome.reason);
    EXPECT_THAT(outcome.files, IsEmpty());
    // The problem names the field and the object apart from the message, so a host need not parse
    // text.
    EXPECT_THAT(outcome.problems,
                ElementsAre(AllOf(Field(&CsRunProblem::kind, RunProblemKind::UnknownNameInObject),
                                  Field(&CsRunProblem::name, CString("Faktura.Neni")),
                                  Field(&CsRunProblem::place,
                                        Field(&CsRunPlace::object, CString(u8"Text s vloženými poli"))))));
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("Faktura.Neni")));
    EXPECT_THAT(output.Files(), IsEmpty());
}

/// Each value of a code is a text of its own, so a name in any of them that resolves to nothing is a problem
/// of the code, as it is of a text; a code that evaluates no values has none, and nor do the values that a
/// code keeps of another type, which it does not encode and the designer does not show.
TEST_F(PrintJob, FailsNamingTheQrCodeWhoseValueNamesWhatResolvesToNothing) {
    LayoutBuilder layout(root, "Rep2");
    CoSekce& item = layout.AddSection(enSectionKind::Item, 500);
    item.Settings().caption = u8"Položka";
    // Returns the code's id, by which the expected problems tell one code from another.
    const auto addCode = [&](int left, enQrType type,
                             const std::vector<std::pair<CString, CString>>& values) {
        auto& code =
            layout.Add(item, std::make_unique<CoQRcode>(CRect(left, 0, left + 400, -400), layout.Document()));
        code.SetQrType(type);
        code.TextSettings().hasFields = true;
        for (const auto& [key, text] : values)
            code.QrValues().SetData(key, text);
        return code.GetId();
    };
    // The unknown names under X-VS and MSG_P count. ID and PBS_KS belong to other types, so what
    // they name is not looked at.
    const int payment = addCode(0, enQrType::Payment,
                                {{"ACC", "CZ1"},
                                 {"AM", "<:Faktura.KcCelkem:>"},
                                 {"X-VS", "<:Faktura.Cisla:>"},
                                 {"MSG_P", "Faktura <:Faktura.Cislo:> <:@Zadny:>"},
                                 {"ID", "<:Faktura.Doklad:>"},
                                 {"PBS_KS", "<:Faktura.Konst:>"}});
    const int slovak =
        addCode(450, enQrType::PayBySquare, {{"PBS_VS", "<:#Nikdo:>"}, {"X-KS", "<:Faktura.Konst:>"}});
    // A text code encodes its source, so the unknown name under X-VS goes unreported.
    addCode(900, enQrType::Text, {{"X-VS", "<:Faktura.Nic:>"}});
    Open(layout);

    EXPECT_FALSE(ExportReportToPdf(*job));
    const auto inCode = [](const char* name, int id) {
        return AllOf(
            Field(&CsRunProblem::kind, RunProblemKind::UnknownNameInObject),
            Field(&CsRunProblem::name, CString(name)),
            Field(&CsRunProblem::place,
                  CsRunPlace{.object = u8"QR kód s vloženými poli", .objectId = id, .section = u8"Položka"}));
    };
    // Problems follow the order of the codes, and within a code the order of its values.
    EXPECT_THAT(job->GetOutcome().problems, ElementsAre(inCode("Faktura.Cisla", payment),
                                                        inCode("@Zadny", payment), inCode("#Nikdo", slovak)));
    // The run ends in a single message, whose text gives the name, the object's id and its
    // section.
    EXPECT_THAT(
        prompts.messages,
        ElementsAre(HasText(FormatText(u8"Neznámá položka Faktura.Cisla v objektu QR kód s vloženými poli "
                                       u8"č. %d, sekce Položka",
                                       payment))));
    EXPECT_THAT(output.Files(), IsEmpty());
}

TEST_F(PrintJob, TellsEachProblemOfARunOnceInTheOrderFound) {
    LayoutBuilder layout(root, "Rep2");
    CoSekce& item = layout.AddSection(enSectionKind::Item, 100);
    layout.AddText(item, {0, 0, 400, -50}, "<:Faktura.Neni:>");
    layout.AddText(item, {0, -50, 400, -100}, "<:Faktura.Zadna:>");
    // A formula that no object uses is checked as well.
    layout.AddFormula("Spatny", "<:Faktura.Chybi:>;");
    Open(layout);

    const auto expectToldOnceInOrder = [&](const char* how) {
        // What the run found, in order, each once.
        std::vector<CString> names;
        // The order is taken from the outcome and not fixed here; the message must follow the same
        // order.
        for (const CsRunProblem& problem : job->GetOutcome().problems)
            names.push_back(problem.name);
        EXPECT_THAT(names, testing::UnorderedElementsAre("Faktura.Neni", "Faktura.Zadna", "Faktura.Chybi"))
            << how;
        ASSERT_THAT(prompts.messages, SizeIs(1)) << how;
        const std::string told = prompts.messages[0].ToUtf8();
        // Starting from 0 also requires some text before the first name.
        std::size_t last = 0;
        for (const CString& name : names) {
            const std::size_t at = told.find(name.ToUtf8());
            EXPECT_NE(at, std::string::npos) << how << ": " << name;
            // When the name is missing, at + 1 wraps round to 0 and the search again finds
            // nothing, so no false duplicate is reported.
            EXPECT_EQ(told.find(name.ToUtf8(), at + 1), std::string::npos) << how << ": " << name << " twice";
            EXPECT_GT(at, last) << how << ": " << name << " out of order";
            last = at;
        }
        // Each export must start with an empty list, or the count of one would fail the next time.
        prompts.messages.clear();
    };
    EXPECT_FALSE(ExportReportToPdf(*job));
    expectToldOnceInOrder("PDF");
    // The other formats must report the same problems in the same way as the PDF.
    for (const char* name : {"report.xls", "report.html"}) {
        EXPECT_FALSE(ExportToFile(*job, CString(output / name)));
        expectToldOnceInOrder(name);
    }
    EXPECT_THAT(output.Files(), IsEmpty());
}

TEST_F(PrintJob, TellsAFileThatCannotBeMadeOnceWhereTheExportEnds) {
    OpenWideReport();
    // The folder does not exist, so the file cannot be created.
    Pdf().FileName = output / "missing/report.pdf";
    EXPECT_FALSE(ExportReportToPdf(*job));
    // One message and one problem: the failure is not told a second time on the way out.
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("missing/report.pdf")));
    EXPECT_THAT(job->GetOutcome().problems,
                ElementsAre(Field(&CsRunProblem::kind, RunProblemKind::ExportFailed)));
    EXPECT_EQ(Pdf().ExportStatus, PdfExportStatus::CannotCreate);
}

TEST_F(PrintJob, EndsAnExportWithTheFileItWrote) {
    OpenWideReport();
    ASSERT_TRUE(ExportReportToPdf(*job));
    // Success is checked in the settings and in the outcome, which must agree.
    EXPECT_TRUE(Pdf().ExportOk);
    EXPECT_EQ(job->GetOutcome().status, PdfExportStatus::Ok);
    EXPECT_THAT(job->GetOutcome().problems, IsEmpty());
    EXPECT_THAT(job->GetOutcome().files, ElementsAre(CString(file)));
}

} // namespace
} // namespace kavina
