#include "output/job/pdf_commands.h"

#include "engine/document.h"
#include "engine/drawing/document_painter.h"
#include "engine/files/file_state.h"
#include "engine/items/item_values.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/run/page_store.h"
#include "kavina/error.h"
#include "kavina/run_observer.h"
#include "output/job/print_job.h"
#include "output/job/sheet_list.h"
#include "output/job/template_output.h"
#include "output/pdf/pdf_export.h"
#include "platform/values/scope.h"
#include "toolkit/error_processor.h"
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

bool SetResult(CsPrintJob& job, PdfExportStatus status, const CString& reason = {}) {
    tsPdfExportSettings& settings = *job.Settings().pdf;
    settings.ExportStatus = status;
    settings.ExportError = reason;
    return settings.ExportOk = status == PdfExportStatus::Ok;
}

bool Refuse(CsPrintJob& job, const CString& reason) {
    GetErrorProcessor()->MessageByText(reason);
    return SetResult(job, PdfExportStatus::WriteFailed, reason);
}

ExportPage DescribeCurrentSheet(const CRpDoc& document) {
    const CsPageSetup& page = document.PageSetup();
    return {.size = {page.strSirka, page.strVyska},
            .leftMargin = page.levyOkraj,
            .topMargin = page.horniOkraj,
            .partOffset = page.sizecx * document.Run().currentPart};
}

/// False when cancelled. The status names the page of each sheet among the document's pages.
bool DrawSheets(CRpDoc& document, std::span<const int> sheets, CsPdfExport& pdf, IRunObserver& observer) {
    for (int sheet : sheets) {
        observer.OnStatusText(FormatResText(StringId::StatusExportingPage,
                                            (sheet - 1) / document.PageSetup().dilu + 1,
                                            document.Pages().GetCount()));
        if (!observer.Pump())
            return false;
        const CsCurrentSheet current(document, sheet);
        CDC* dc = pdf.StartPage(DescribeCurrentSheet(document));
        if (!dc)
            break;
        Draw(*dc, document);
    }
    return true;
}

/// Asks, fills, and lets `write` export what was filled.
bool RunExport(CsPrintJob& job, bool (*write)(CsPrintJob&, const tsPrintChoices&)) {
    // Should a callback throw, the result of an earlier export must not stand.
    SetResult(job, PdfExportStatus::WriteFailed);
    if (job.GetDocument().Run().filling)
        return Refuse(job, LoadResString(StringId::PagesNotReady));

    tsPrintChoices choices = job.GetDefaultChoices();
    choices.pdf = true;
    if (!job.ChooseFirstLabel() || !job.CallBeforePrintHook(choices))
        return SetResult(job, PdfExportStatus::Cancelled);

    const CsJobRun run(job, {});
    CsCancelWatch watch(ChooseObserver(job));
    if (!job.ProvidePages(&watch))
        return SetResult(job,
                         watch.WasCancelled() ? PdfExportStatus::Cancelled : PdfExportStatus::WriteFailed);
    return write(job, job.GetDefaultChoices());
}

bool WriteReport(CsPrintJob& job, const tsPrintChoices& choices) {
    return ExportSheetsToPdf(job, ListSheets(choices, job.GetSheetCount(), CopyOrder::Collated));
}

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
    for (tsPDFGroupInfo group : groups) {
        const bool asks = settings.AlwaysAsk || settings.OpenSettings;
        settings.FileName = name;
        if (!ExportSheetsToPdf(job, ListGroupSheets(job, group, choices)))
            return false;
        group.file = settings.FileName;
        settings.Groups.Add(group);

        // What the user chose for the first recipient holds for the rest.
        if (asks)
            name = settings.FileName;
        settings.OverwriteMode = PdfOverwriteMode::NeverOverwrite;
        settings.AlwaysAsk = settings.OpenSettings = false;
    }
    return true;
}

} // namespace

bool ExportSheetsToPdf(CsPrintJob& job, std::span<const int> sheets, IRunObserver* observer) {
    CRpDoc& document = job.GetDocument();
    const CsPrinting asForPaper(document, {});
    // What the PDF is called unless the settings say otherwise.
    CsPdfExport pdf(GetReportTitle(document));
    pdf.SetSettings(job.Settings().pdf);
    try {
        if (!DrawSheets(document, sheets, pdf, ChooseObserver(job, observer)))
            return SetResult(job, PdfExportStatus::Cancelled);
    } catch (const CsException& error) {
        return SetResult(job, PdfExportStatus::WriteFailed, error.GetErrorMessage());
    }
    pdf.EndDocument();
    return SetResult(job, pdf.GetStatus(), pdf.GetErrorMessage());
}

bool ExportReportToPdf(CsPrintJob& job) {
    if (!IsTemplateReport(job.GetDocument()))
        return RunExport(job, WriteReport);

    SetResult(job, PdfExportStatus::WriteFailed);
    return OutputTemplateReport(job, TemplateOutput::Pdf) && SetResult(job, PdfExportStatus::Ok);
}

bool ExportGroupsToPdf(CsPrintJob& job) {
    job.Settings().pdf->Groups.RemoveAll();
    if (IsTemplateReport(job.GetDocument()))
        return Refuse(job, u8"Sestavu ze šablony nelze rozdělit podle odběratelů.");

    CsRunState& run = job.GetDocument().Run();
    const CsScopedValue groupExport(run.groupExport, true);
    run.pdfGroups.clear();
    return RunExport(job, WriteGroups);
}

} // namespace kavina
