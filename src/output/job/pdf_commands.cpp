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
#include "output/job/print_job.h"
#include "output/job/sheet_list.h"
#include "output/job/template_output.h"
#include "output/pdf/output_file.h"
#include "output/pdf/pdf_export.h"
#include "platform/values/scope.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "toolkit/text/format.h"

#include <optional>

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
    GetErrorProcessor()->MessageByText(reason);
    return ConcludeRun(job, PdfExportStatus::WriteFailed, reason);
}

ExportPage DescribeSheet(const CRpDoc& document, int part) {
    const CsPageSetup& page = document.PageSetup();
    return {.size = {page.strSirka, page.strVyska},
            .leftMargin = page.levyOkraj,
            .topMargin = page.horniOkraj,
            .partOffset = page.sizecx * part};
}

/// False when cancelled. The status names the page of each sheet among the document's pages. The sheets of
/// the pages that the run has handed on were drawn as they were made.
bool DrawSheets(CRpDoc& document, std::span<const int> sheets, CsPdfExport& pdf, IRunObserver& observer) {
    const int parts = document.PageSetup().dilu;
    for (int sheet : sheets) {
        if ((sheet - 1) / parts < document.Pages().GetHandedOnCount())
            continue;
        observer.OnStatusText(FormatResText(StringId::StatusExportingPage, (sheet - 1) / parts + 1,
                                            document.Pages().GetCount()));
        if (!observer.Pump())
            return false;
        const CsCurrentSheet current(document, sheet);
        CDC* dc = pdf.StartPage(DescribeSheet(document, document.Run().currentPart));
        if (!dc)
            break;
        Draw(*dc, document);
    }
    return true;
}

bool WriteSheets(CsPrintJob& job, std::span<const int> sheets, CsPdfExport& pdf, IRunObserver* observer) {
    const CsPrinting asForPaper(job.GetDocument(), {});
    try {
        if (!DrawSheets(job.GetDocument(), sheets, pdf, ChooseObserver(job, observer)))
            return ConcludeRun(job, PdfExportStatus::Cancelled);
    } catch (const CsException& error) {
        return ConcludeRun(job, PdfExportStatus::WriteFailed, error.GetErrorMessage());
    }
    pdf.EndDocument();
    return ConcludeRun(job, pdf.GetStatus(), pdf.GetErrorMessage(), {job.Settings().pdf->FileName});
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
    return job.ProvidePages(&watch) ||
           ConcludeRun(job, watch.WasCancelled() ? PdfExportStatus::Cancelled : PdfExportStatus::WriteFailed);
}

/// The export of a whole report. Each page goes into the file as soon as the run will not change it, so that
/// no page is archived and read back. The file is then chosen at the first page, within the run, so this is
/// only done where that asks no question, and where the sheets are all pages once and in order.
class CsReportPdf {
public:
    /// The observer is told each page, and may cancel the run.
    CsReportPdf(CsPrintJob& job, IRunObserver& observer)
        : m_job(job), m_observer(observer), m_pdf(GetReportTitle(job.GetDocument())) {
        m_pdf.SetSettings(job.Settings().pdf);
        const tsPrintChoices choices = job.GetDefaultChoices();
        if (job.FillsPages() && choices.copies == 1 && ChoosesPdfFileUnasked(*job.Settings().pdf))
            job.GetDocument().Pages().SetConsumer([this](int index, ClSekce& page) { Draw(index, page); });
    }
    ~CsReportPdf() { m_job.GetDocument().Pages().SetConsumer(nullptr); }
    CsReportPdf(const CsReportPdf&) = delete;
    CsReportPdf& operator=(const CsReportPdf&) = delete;

    /// After the run: draws the pages that are left, in the layout's copies, and finishes the file.
    bool Write() {
        m_job.GetDocument().Pages().SetConsumer(nullptr);
        if (m_failure)
            return ConcludeRun(m_job, PdfExportStatus::WriteFailed, *m_failure);
        const tsPrintChoices choices = m_job.GetDefaultChoices();
        return WriteSheets(m_job, ListSheets(choices, m_job.GetSheetCount(), CopyOrder::Collated), m_pdf,
                           &m_observer);
    }

private:
    /// The number of pages is not known yet: the status counts those made so far.
    void Draw(int index, const ClSekce& page) {
        CRpDoc& document = m_job.GetDocument();
        m_observer.OnStatusText(
            FormatResText(StringId::StatusExportingPage, index + 1, document.Pages().GetCount()));
        if (!m_observer.Pump())
            throw CsRunCancelled();
        for (int part = 0; part < document.PageSetup().dilu && !m_failure; ++part) {
            try {
                CDC* dc = m_pdf.StartPage(DescribeSheet(document, part));
                if (!dc)
                    return;
                DrawPage(*dc, document, page, part);
            } catch (const CsException& error) {
                m_failure = error.GetErrorMessage();
            }
        }
    }

    CsPrintJob& m_job;
    IRunObserver& m_observer;
    CsPdfExport m_pdf;
    std::optional<CString> m_failure;
};

std::vector<int> ListGroupSheets(const CsPrintJob& job, const tsPDFGroupInfo& group, tsPrintChoices choices) {
    const int parts = job.GetDocument().PageSetup().dilu;
    choices.range = true;
    choices.fromPage = (group.firstPage - 1) * parts + 1;
    choices.toPage = group.lastPage * parts;
    return ListSheets(choices, job.GetSheetCount(), CopyOrder::Collated);
}

bool WriteGroups(CsPrintJob& job, const tsPrintChoices& choices) {
    const std::vector<tsPDFGroupInfo> groups = job.GetDocument().Run().pdfGroups;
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
        if (!ExportSheetsToPdf(job, ListGroupSheets(job, group, choices))) {
            job.Outcome().files.insert(job.Outcome().files.begin(), files.begin(), files.end());
            return false;
        }
        group.file = settings.FileName;
        files.push_back(group.file);
        settings.Groups.Add(group);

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
    CsPdfExport pdf(GetReportTitle(job.GetDocument()));
    pdf.SetSettings(job.Settings().pdf);
    return WriteSheets(job, sheets, pdf, observer);
}

bool ExportReportToPdf(CsPrintJob& job) {
    if (IsTemplateReport(job.GetDocument()))
        return OutputTemplateReport(job, TemplateOutput::Pdf);
    if (!MayExport(job))
        return false;
    const CsJobRun run(job, {});
    CsCancelWatch watch(ChooseObserver(job));
    CsReportPdf pdf(job, watch);
    return FillForExport(job, watch) && pdf.Write();
}

bool ExportGroupsToPdf(CsPrintJob& job) {
    job.Settings().pdf->Groups.RemoveAll();
    if (IsTemplateReport(job.GetDocument()))
        return Refuse(job, u8"Sestavu ze šablony nelze rozdělit podle odběratelů.");

    CsRunState& run = job.GetDocument().Run();
    const CsScopedValue groupExport(run.groupExport, true);
    run.pdfGroups.clear();
    if (!MayExport(job))
        return false;
    const CsJobRun jobRun(job, {});
    CsCancelWatch watch(ChooseObserver(job));
    return FillForExport(job, watch) && WriteGroups(job, job.GetDefaultChoices());
}

} // namespace kavina
