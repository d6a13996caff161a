/*
 * Exports the open report to a file whose extension selects the format. ExportToFile works out the
 * kind of report, looks for a row in kFormats that matches both kind and extension, and hands the
 * job to that row's writer. The spreadsheet and template writers open a run with BeginRun and turn
 * its outcome into the returned bool through ConcludeRun, while the PDF writer lends its settings
 * to ExportReportToPdf. When no row matches, an exception lists the extensions that would have
 * worked.
 */
#include "output/job/file_export.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/templates/template_steps.h"
#include "kavina/error.h"
#include "kavina/pdf_settings.h"
#include "kavina/run_observer.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "output/job/template_output.h"
#include "output/spreadsheet/spreadsheet_export.h"
#include "platform/values/scope.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

namespace kavina {
namespace {

using enum ReportFileKind;

/// The host's settings are as they were afterwards, but for the results.
bool ExportPdf(CsPrintJob& job, const CString& path) {
    // A reference to the host's own settings, not a copy, so the pointer must be set. The scoped
    // values put back each changed member on return, also when the export throws.
    tsPdfExportSettings& settings = *job.Settings().pdf;
    const CsScopedValue fileName(settings.FileName, path);
    const CsScopedValue alwaysAsk(settings.AlwaysAsk, false);
    const CsScopedValue openSettings(settings.OpenSettings, false);
    // Append is kept; every other mode becomes Overwrite for this export.
    const CsScopedValue overwriteMode(settings.OverwriteMode,
                                      settings.OverwriteMode == PdfOverwriteMode::Append
                                          ? PdfOverwriteMode::Append
                                          : PdfOverwriteMode::Overwrite);
    return ExportReportToPdf(job);
}

template <SpreadsheetType Type>
bool ExportTable(CsPrintJob& job, const CString& path) {
    // The run is begun before the label is chosen, so that a cancelled choice can be concluded
    // like any other outcome.
    BeginRun(job, false);
    if (!job.ChooseFirstLabel())
        return ConcludeRun(job, PdfExportStatus::Cancelled);
    const CsJobRun run(job, {});
    IRunObserver* observer = job.Settings().observer;
    const tsSpreadsheetSettings settings{path, Type, {.noRepeatedPageHeaders = true, .showConflicts = true}};
    // Pages are provided through a callback while the sheet is filled. Without an observer the
    // progress callback yields true each time; with one, Pump() decides.
    const CsRunResult written = FillAndWriteSpreadsheet(
        job.GetDocument(), settings, job.FillsPages(), [&job] { return job.ProvidePages(); },
        [&](const SpreadsheetProgress&) { return !observer || observer->Pump(); });
    return ConcludeRun(job, written, {path});
}

bool ExportTemplate(CsPrintJob& job, const CString& path) {
    BeginRun(job, false);
    const CsRunResult saved = SaveTemplateReport(job, path);
    // The result is kept before the verdict is given, so the verdict has no part in the returned
    // value.
    const bool succeeded = ConcludeRun(job, saved, {path});
    GiveTemplateVerdict(job.GetDocument());
    return succeeded;
}

struct Format {
    ReportFileKind source;
    const char* extension;
    bool (*write)(CsPrintJob& job, const CString& path);
};

// The same extension can mean different writers: "html" goes to the spreadsheet export for a
// layout but to ExportTemplate for an HTML template. The order of the rows is also the order in
// the error message.
constexpr Format kFormats[] = {
    {Layout, "pdf", ExportPdf},
    {Layout, "xls", ExportTable<SpreadsheetType::Excel97>},
    {Layout, "html", ExportTable<SpreadsheetType::Html>},
    {Layout, "htm", ExportTable<SpreadsheetType::Html>},
    {TextTemplate, "txt", ExportTemplate},
    {HtmlTemplate, "html", ExportTemplate},
    {HtmlTemplate, "htm", ExportTemplate},
    {OpenDocumentTemplate, "odt", ExportTemplate},
    {OpenDocumentTemplate, "docx", ExportTemplate},
    {OpenDocumentTemplate, "pdf", ExportPdf},
};

} // namespace

bool ExportToFile(CsPrintJob& job, const CString& path) {
    job.RequireOpenReport();
    const CRpDoc& document = job.GetDocument();
    const ReportFileKind source = IsTemplateReport(document) ? document.File().kind : Layout;
    CString possible;
    for (const Format& format : kFormats) {
        if (format.source != source)
            continue;
        if (FileExtensionIs(path, format.extension))
            return format.write(job, path);
        // Collected along the way for the message below: a layout sent to "a.csv" ends up with
        // ".pdf, .xls, .html, .htm".
        CsText::AppendWithSeparator(possible, ", ", CString('.') + format.extension);
    }
    throw CsException(FormatText(u8"Tuto sestavu nelze exportovat do souboru %s. Možné přípony: %s.",
                                 GetFileNameOfPath(path, true), possible));
}

} // namespace kavina
