#include "output/job/pdf_commands.h"

#include "engine/document.h"
#include "engine/drawing/document_painter.h"
#include "engine/files/file_state.h"
#include "engine/items/item_values.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/run/page_store.h"
#include "engine/run/run_progress.h"
#include "kavina/error.h"
#include "kavina/run_observer.h"
#include "output/job/page_sink.h"
#include "output/job/print_job.h"
#include "output/job/sheet_list.h"
#include "output/job/template_output.h"
#include "output/pdf/output_file.h"
#include "output/pdf/pdf_export.h"
#include "platform/values/scope.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

/// Passes everything on, and so learns whether a run that ended early was cancelled or failed.
class CsCancelWatch final : public IRunObserver {
public:
    explicit CsCancelWatch(IRunObserver& observer) : m_observer(observer) {}

    bool WasCancelled() const { return m_cancelled; }

    bool Pump() override { return !(m_cancelled = m_cancelled || !m_observer.Pump()); }
    int GetPagesSideBySide() const override { return m_observer.GetPagesSideBySide(); }
    void OnPagesOffered(int pages) override { m_observer.OnPagesOffered(pages); }
    void OnNoRecords() override { m_observer.OnNoRecords(); }
    void OnRunEnded(bool completed, int pages) override { m_observer.OnRunEnded(completed, pages); }
    void OnFileWritten(const CString& file) override { m_observer.OnFileWritten(file); }
    void OnStatusText(const CString& text) override { m_observer.OnStatusText(text); }

private:
    IRunObserver& m_observer;
    bool m_cancelled = false;
};

IRunObserver& ChooseObserver(const CsPrintJob& job, IRunObserver* preferred = nullptr) {
    static IRunObserver nobody;
    IRunObserver* observer = preferred ? preferred : job.Settings().observer;
    return observer ? *observer : nobody;
}

bool Refuse(CsPrintJob& job, const CString& reason) {
    BeginRun(job, true);
    return ConcludeRun(job, PdfExportStatus::WriteFailed, reason, {},
                       {{.kind = RunProblemKind::ExportFailed, .detail = reason}});
}

ExportPage DescribeSheet(const CRpDoc& document, int part) {
    const CsPageSetup& page = document.PageSetup();
    return {.size = {page.strSirka, page.strVyska},
            .leftMargin = page.levyOkraj,
            .topMargin = page.horniOkraj,
            .partOffset = page.sizecx * part};
}

/// Draws each sheet that it takes into the file. The status names the page among the pages made so far.
class CsPdfSink final : public IPageSink {
public:
    CsPdfSink(CRpDoc& document, CsPdfExport& pdf, IRunObserver& observer)
        : m_document(document), m_pdf(pdf), m_observer(observer) {}

    void Take(const CsSinkPage& sheet) override {
        m_observer.OnStatusText(
            FormatResText(StringId::StatusExportingPage, sheet.index + 1, sheet.pageCount));
        if (!m_observer.Pump())
            throw CsRunCancelled();
        // A file that failed keeps its status, which the export then reports.
        if (CDC* dc = m_pdf.StartPage(DescribeSheet(m_document, sheet.part)))
            DrawPage(*dc, m_document, sheet.page, sheet.part);
    }

    void Finish() override { m_pdf.EndDocument(); }

private:
    CRpDoc& m_document;
    CsPdfExport& m_pdf;
    IRunObserver& m_observer;
};

/// How writing one file of sheets ended. Writing it concludes nothing, so that an export of several files
/// concludes once.
struct CsFileWritten {
    PdfExportStatus status = PdfExportStatus::WriteFailed;
    /// For the host; see CsRunOutcome.
    CString reason;
    /// What stopped it, to be told.
    std::vector<CsRunProblem> failure;
    std::vector<CString> files;
};

/// After the run: the sheets that the driver has not given the file yet, and the file's end. An error of the
/// drawing or of the file is the host's reason; of these only a file that cannot be made is told, and what
/// stopped the export otherwise.
CsFileWritten FinishFile(CsPrintJob& job, CsPageDriver& driver, CsPdfExport& pdf,
                         std::span<const int> sheets) {
    const CsPrinting asForPaper(job.GetDocument(), {});
    CsRunResult written = driver.Finish(sheets);
    if (written.done) {
        CsFileWritten file{.status = pdf.GetStatus(),
                           .reason = pdf.GetErrorMessage(),
                           .failure = std::move(written.failure)};
        if (file.status == PdfExportStatus::Ok)
            file.files = {job.Settings().pdf->FileName};
        if (file.status == PdfExportStatus::CannotCreate)
            file.failure.push_back({.kind = RunProblemKind::ExportFailed, .detail = file.reason});
        return file;
    }
    if (written.failure.empty())
        return {.status = PdfExportStatus::Cancelled};
    CsFileWritten file;
    for (CsRunProblem& problem : written.failure) {
        if (problem.kind == RunProblemKind::ExportFailed)
            file.reason = problem.detail;
        else
            file.failure.push_back(std::move(problem));
    }
    return file;
}

/// Sheets of the run in progress into one file, without concluding.
CsFileWritten WriteSheetsFile(CsPrintJob& job, std::span<const int> sheets, IRunObserver* observer) {
    CRpDoc& document = job.GetDocument();
    CsPdfExport pdf(GetReportTitle(document));
    pdf.SetSettings(job.Settings().pdf);
    CsPdfSink sink(document, pdf, ChooseObserver(job, observer));
    CsPageDriver driver(document, sink, SinkUnit::Sheets);
    return FinishFile(job, driver, pdf, sheets);
}

bool Conclude(CsPrintJob& job, CsFileWritten written) {
    return ConcludeRun(job, written.status, written.reason, std::move(written.files), written.failure);
}

/// Asks the host whether to go on; false, with the status set, when not.
bool MayExport(CsPrintJob& job) {
    BeginRun(job, true);
    if (job.GetDocument().Run().filling)
        return Refuse(job, LoadResString(StringId::PagesNotReady));

    tsPrintChoices choices = job.GetDefaultChoices();
    choices.pdf = true;
    if (!job.ChooseFirstLabel() || !job.CallBeforePrintHook(choices))
        return ConcludeRun(job, PdfExportStatus::Cancelled);
    return true;
}

/// Within the job's run; false, with the status set, when it was cancelled or failed.
bool FillForExport(CsPrintJob& job, CsCancelWatch& watch) {
    const CsRunResult filled = job.ProvidePages(&watch);
    return filled ||
           ConcludeRun(job, watch.WasCancelled() ? PdfExportStatus::Cancelled : PdfExportStatus::WriteFailed,
                       {}, {}, filled.failure);
}

std::vector<int> ListGroupSheets(const CsPrintJob& job, const tsPDFGroupInfo& group, tsPrintChoices choices) {
    const int parts = job.GetDocument().PageSetup().dilu;
    choices.range = true;
    choices.fromPage = (group.firstPage - 1) * parts + 1;
    choices.toPage = group.lastPage * parts;
    return ListSheets(choices, job.GetSheetCount(), CopyOrder::Collated);
}

bool WriteGroups(CsPrintJob& job, const tsPrintChoices& choices) {
    const std::vector<tsPDFGroupInfo> groups = job.GetDocument().Run().recipients;
    if (groups.empty())
        return Refuse(job, u8"Sestavu nelze rozdělit podle odběratelů, protože neobsahuje žádnou skupinu.");

    tsPdfExportSettings& settings = *job.Settings().pdf;
    const CsScopedValue overwriteMode(settings.OverwriteMode, PdfOverwriteMode::NeverOverwrite);
    const CsScopedValue alwaysAsk(settings.AlwaysAsk, settings.AlwaysAsk);
    const CsScopedValue openSettings(settings.OpenSettings, settings.OpenSettings);

    CString name = settings.FileName;
    std::vector<CString> files;
    for (tsPDFGroupInfo group : groups) {
        const bool asks = settings.AlwaysAsk || settings.OpenSettings;
        settings.FileName = name;
        CsFileWritten written = WriteSheetsFile(job, ListGroupSheets(job, group, choices), nullptr);
        if (written.status != PdfExportStatus::Ok) {
            // The files of the recipients before stay written.
            written.files = std::move(files);
            return Conclude(job, std::move(written));
        }
        group.file = settings.FileName;
        files.push_back(group.file);
        settings.Groups.Add(group);
        ChooseObserver(job).OnFileWritten(group.file);

        // What the user chose for the first recipient holds for the rest.
        if (asks)
            name = settings.FileName;
        settings.OverwriteMode = PdfOverwriteMode::NeverOverwrite;
        settings.AlwaysAsk = settings.OpenSettings = false;
    }
    return ConcludeRun(job, PdfExportStatus::Ok, {}, std::move(files));
}

} // namespace

bool ExportSheetsToPdf(CsPrintJob& job, std::span<const int> sheets, IRunObserver* observer) {
    BeginRun(job, true);
    return Conclude(job, WriteSheetsFile(job, sheets, observer));
}

bool ExportReportToPdf(CsPrintJob& job) {
    if (IsTemplateReport(job.GetDocument()))
        return OutputTemplateReport(job, TemplateOutput::Pdf);
    if (!MayExport(job))
        return false;
    const CsJobRun run(job, {});
    CsCancelWatch watch(ChooseObserver(job));
    CRpDoc& document = job.GetDocument();
    // The file is then chosen at the first page, within the run, so pages are drawn as the run makes them
    // only where that asks no question, and where the sheets are all pages once and in order.
    CsPdfExport pdf(GetReportTitle(document));
    pdf.SetSettings(job.Settings().pdf);
    CsPdfSink sink(document, pdf, watch);
    CsPageDriver driver(document, sink, SinkUnit::Sheets);
    const tsPrintChoices choices = job.GetDefaultChoices();
    if (job.FillsPages() && choices.copies == 1 && ChoosesPdfFileUnasked(*job.Settings().pdf))
        driver.Follow();
    return FillForExport(job, watch) &&
           Conclude(job, FinishFile(
                             job, driver, pdf,
                             ListSheets(job.GetDefaultChoices(), job.GetSheetCount(), CopyOrder::Collated)));
}

bool ExportGroupsToPdf(CsPrintJob& job) {
    job.Settings().pdf->Groups.RemoveAll();
    if (IsTemplateReport(job.GetDocument()))
        return Refuse(job, u8"Sestavu ze šablony nelze rozdělit podle odběratelů.");

    CsRunState& run = job.GetDocument().Run();
    const CsScopedValue byRecipient(run.byRecipient, true);
    run.recipients.clear();
    if (!MayExport(job))
        return false;
    const CsJobRun jobRun(job, {});
    CsCancelWatch watch(ChooseObserver(job));
    return FillForExport(job, watch) && WriteGroups(job, job.GetDefaultChoices());
}

} // namespace kavina
