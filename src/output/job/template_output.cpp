/*
 * Runs reports made from templates: it fills the template, hands the result to the printer, a
 * temporary HTML page, a word-processor document or a PDF, and reports to the host.
 * `OutputTemplateReport` owns a whole run from `BeginRun` to the printed count, while
 * `SaveTemplateReport` only returns a result for its caller to conclude. Below them, failures
 * travel as exceptions, which `CatchTemplateFailure` turns into a `CsRunResult`. The validation
 * functions fill a template in the same way but drop the text and keep only the problems.
 */
#include "output/job/template_output.h"

#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/files/file_state.h"
#include "engine/model/host_settings.h"
#include "engine/model/page_setup.h"
#include "engine/run/noted_problems.h"
#include "engine/summary/summary_info.h"
#include "engine/templates/template_steps.h"
#include "engine/templates/text_template.h"
#include "engine/templates/word_template.h"
#include "output/job/html_output.h"
#include "output/job/print_job.h"
#include "output/job/run_outcome.h"
#include "output/office/output_file.h"
#include "output/office/word.h"
#include "output/pdf/output_file.h"
#include "output/printer/printer_selection.h"
#include "platform/values/scope.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

/// No PDF file was chosen, with the status that tells why.
struct CsNoPdfFile : CsUserException {
    PdfExportStatus status;
    explicit CsNoPdfFile(PdfExportStatus why) : status(why) {}
};

/// The text of a fill that was done; what stopped it is thrown, to be told where the run is concluded.
std::string Require(CsTemplateFill filled) {
    if (!filled.result && !filled.result.failure.empty())
        throw CsRunFailure(std::move(filled.result.failure));
    // A fill that failed without listing a problem still has to stop the run, so an exception that
    // carries no problem is thrown.
    if (!filled.result)
        throw CsUserException();
    return std::move(filled.text);
}

std::string FillText(CsPrintJob& job) {
    return Require(FillTextTemplateReport(job.GetDocument(), job.Settings().observer));
}

// The extension stays on: `CWord` names its work file by it, and `SaveAsPdf` strips it for the
// PDF's name.
CString GetTemplateName(const CRpDoc& document) {
    return GetFileNameOfPath(document.File().layoutPath, true);
}

CWord FillWord(CRpDoc& document) {
    return CWord(GetTemplateName(document), Require(FillWordTemplateReport(document)));
}

void SaveByExtension(const CWord& word, const CString& path) {
    const bool docx = FileExtensionIs(path, "docx");
    if (!docx && !FileExtensionIs(path, "odt"))
        throw CsException(FormatText(u8"Dokument %s nelze uložit: přípona musí být .odt nebo .docx.", path));
    word.SaveWordDocumentAs(path, docx ? WordFormat::Docx : WordFormat::Odt);
}

void SaveAsPdf(CsPrintJob& job, const CWord& word) {
    tsPdfExportSettings& settings = *job.Settings().pdf;
    // Only an empty `FileName` leads to a choice, and it has to come first because
    // `CWord::SaveAsPdf` reads the name from the same settings. A refusal leaves as `CsNoPdfFile`,
    // from which `OutputTemplateReport` takes the status.
    if (settings.FileName.IsEmpty())
        if (const PdfExportStatus status =
                ChoosePdfFile(settings, RemoveFileExtension(GetTemplateName(job.GetDocument())));
            status != PdfExportStatus::Ok)
            throw CsNoPdfFile(status);
    word.SaveAsPdf(job.Settings().pdf);
}

/// The user places the fields, so nothing is filled in.
void EditWordTemplate(const CRpDoc& document) {
    const CString& path = document.File().wordTemplate->path;
    GetPrompts().ShowTemplateFields(document, path);
    if (!document.Host().word.doNotShow)
        ShowWordFile(path);
}

void OutputWordReport(CsPrintJob& job, TemplateOutput output) {
    CRpDoc& document = job.GetDocument();
    const CsHostSettings& host = document.Host();
    // Only printing opens the template for editing; an interactive host that asks for a PDF still
    // gets a filled document.
    if (host.word.interactive && output == TemplateOutput::Print)
        return EditWordTemplate(document);

    CWord word = FillWord(document);
    const CString& path = host.exportPath;
    if (output == TemplateOutput::Pdf)
        SaveAsPdf(job, word);
    else if (!host.word.doNotShow)
        word.ShowDocument();
    // With `doNotShow`, a PDF run whose export path is "a.docx" writes that document besides the
    // PDF. For "a.pdf" the second save is skipped, because `SaveByExtension` throws for every
    // extension but .odt and .docx.
    const bool namesThePdf = output == TemplateOutput::Pdf && FileExtensionIs(path, "pdf");
    if (host.word.doNotShow && !path.IsEmpty() && !namesThePdf)
        SaveByExtension(word, path);
}

/// What a delivered template counts as printed: each copy of a receipt goes to the printer, and any other
/// template is one document.
int DeliveredCopies(const CRpDoc& document) {
    return document.File().kind == ReportFileKind::TextTemplate ? std::max(document.PageSetup().kopie, 1) : 1;
}

/// Gives the path for the host's output-file callback. What failed while the run went on is added to
/// `failed`.
CString Deliver(CsPrintJob& job, TemplateOutput output, std::vector<CsRunProblem>& failed) {
    CRpDoc& document = job.GetDocument();
    if (document.File().kind == ReportFileKind::OpenDocumentTemplate) {
        OutputWordReport(job, output);
        // This is the host's own setting, passed back unchanged, and not a result of
        // `OutputWordReport`.
        return document.Host().exportPath;
    }
    if (output == TemplateOutput::Pdf)
        throw CsException(u8"Sestavu z textové šablony nebo šablony HTML nelze exportovat do PDF.");

    // Stays empty for a text template, whose output goes to the printer as raw text, so the run
    // then lists no file.
    CString path;
    if (document.File().kind == ReportFileKind::HtmlTemplate)
        path = WriteTemporaryHtml(document, FillText(job), failed);
    else if (CsRunResult printed =
                 PrintRawText(FillText(job), DeliveredCopies(document), job.Settings().observer);
             !printed)
        throw CsRunFailure(std::move(printed.failure));
    NotifyPrintInfo(document);
    return path;
}

void Validate(CRpDoc& document, const std::function<CsTemplateFill()>& fill) {
    IErrorProcessor* const previous = GetErrorProcessor();
    // Set up before the switch, so that the host's error processor comes back even when `fill`
    // throws.
    const CsScopeExit restore([&] { SetErrorProcessor(previous); });
    // A host that is in the background already also wants what the opening has logged.
    if (previous->IsInteractive())
        UseBackgroundErrorProcessor();
    TellRunFailure(fill().result.failure);
    GiveTemplateVerdict(document);
}

} // namespace

bool IsTemplateReport(const CRpDoc& document) {
    // The test excludes kinds, so a kind added to `ReportFileKind` counts as a template until it
    // is named here.
    const ReportFileKind kind = document.File().kind;
    return kind != ReportFileKind::Layout && kind != ReportFileKind::PrintBackup;
}

bool OutputTemplateReport(CsPrintJob& job, TemplateOutput output) {
    CRpDoc& document = job.GetDocument();
    const bool pdf = output == TemplateOutput::Pdf;
    BeginRun(job, pdf);
    CString path;
    // `Ok` means here that no refusal was caught; a failure is then concluded as `WriteFailed`.
    PdfExportStatus notChosen = PdfExportStatus::Ok;
    std::vector<CsRunProblem> failed;
    CsRunResult delivered = CatchTemplateFailure([&] {
        // The inner handler only notes the status and rethrows, so that `CatchTemplateFailure`
        // still makes a failed result of the refusal.
        try {
            path = Deliver(job, output, failed);
        } catch (const CsNoPdfFile& refusal) {
            notChosen = refusal.status;
            throw;
        }
        // Reached only when `Deliver` returned, so a failed delivery leaves the print date alone.
        document.Summary().RecordPrintDate();
    });
    // Problems noted along the way go before what ended the run: A in `failed` and B in `failure`
    // give A, B. Both `ConcludeRun` calls below pass the joined list.
    delivered.failure.insert(delivered.failure.begin(), failed.begin(), failed.end());
    // As the fill ends: what failed is told and the host has its verdict and result before it hears of the
    // output file and the copies printed.
    const CString written = pdf ? job.Settings().pdf->FileName : path;
    const bool succeeded =
        delivered
            ? ConcludeRun(job, PdfExportStatus::Ok, {},
                          written.IsEmpty() ? std::vector<CString>{} : std::vector{written},
                          delivered.failure)
            : ConcludeRun(job, notChosen == PdfExportStatus::Ok ? PdfExportStatus::WriteFailed : notChosen,
                          {}, {}, delivered.failure);
    GiveTemplateVerdict(document);
    // The callback also runs after a failure. `path` is assigned only when `Deliver` returns, so a
    // delivery that threw gives it an empty path.
    const auto& outputFile = document.Host().callbacks.outputFile;
    if (outputFile && document.File().kind != ReportFileKind::TextTemplate)
        outputFile(path);
    // A text template with `kopie` 3 reports 3, one with `kopie` 0 reports 1, and a failure of
    // either reports 0.
    job.ReportPrintCount(delivered ? DeliveredCopies(document) : 0);
    return succeeded;
}

CsRunResult SaveTemplateReport(CsPrintJob& job, const CString& path) {
    CRpDoc& document = job.GetDocument();
    if (document.File().kind == ReportFileKind::OpenDocumentTemplate)
        return CatchTemplateFailure([&] { SaveByExtension(FillWord(document), path); });
    const CsTemplateFill filled = FillTextTemplateReport(document, job.Settings().observer);
    if (!filled.result)
        return filled.result;
    // The files first, so that no page names one that could not be written.
    CsRunResult copied{.done = true};
    // A text template has no files to copy and keeps the `done` set above, so it passes the next
    // test.
    if (document.File().kind == ReportFileKind::HtmlTemplate)
        copied = CopyHtmlTemplateFiles(document, GetFolderOfPath(path, true));
    if (!copied)
        return copied;
    CsRunResult written = CatchTemplateFailure([&] { WriteOutputFile(path, filled.text); });
    // Copying can succeed and still have noted problems; they are put first, in the order in which
    // they arose.
    written.failure.insert(written.failure.begin(), copied.failure.begin(), copied.failure.end());
    return written;
}

void ValidateTextTemplate(CRpDoc& document) {
    Validate(document, [&] { return FillTextTemplateReport(document); });
}

void ValidateWordTemplate(CRpDoc& document) {
    Validate(document, [&] { return FillWordTemplateReport(document); });
}

} // namespace kavina
