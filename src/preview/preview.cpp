/*
 * Opens, finds, closes and prints the preview of a report job. The window is looked up by its job
 * each time, so no pointer to it is kept here. Opening takes over a host's job: a guard releases
 * it on an early exit, and is dismissed just before the window takes the job. Printing goes
 * through the open preview if there is one, and directly otherwise.
 */
#include "preview/preview.h"

#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/files/file_state.h"
#include "output/job/print_job.h"
#include "output/job/template_output.h"
#include "platform/values/scope.h"
#include "preview/preview_window.h"
#include "preview/print/print_command.h"
#include "preview/print/printer_dialog.h"
#include "toolkit/error_processor.h"

#include <QCoreApplication>

namespace kavina {
namespace {

/// The host may still be using the job in the call that failed.
void ReleaseLater(CsPrintJob& job) {
    // Without an application there is no event loop to wait for, so the job is deleted on return.
    // Otherwise the queued call holds it and deletes it when that call is discarded.
    std::shared_ptr<CsPrintJob> owned(&job);
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            application, [owned = std::move(owned)] {}, Qt::QueuedConnection);
}

} // namespace

bool ShowPrintPreview(CsPrintJob& job, PreviewData data) {
    // Comes before the guard, so that a job whose preview is open is not released.
    if (HasPreview(job))
        return true;
    CsScopeExit release([&job] {
        // A job that is printing is still in use, and stays its host's.
        if (job.IsHostDriven() && !job.GetDocument().GetModes().IsPrinting())
            ReleaseLater(job);
    });

    CRpDoc& document = job.GetDocument();
    IMainWindow* frame = GetMainWindow();
    // Whether the file is opened matters only for a host's job. If the job is refused because it
    // is printing, the guard leaves it alone too.
    if (!frame || (job.IsHostDriven() && !document.File().opened) || IsTemplateReport(document) ||
        document.GetModes().IsPrinting()) {
        GetErrorProcessor()->MessageById(StringId::CommandFailed);
        return false;
    }
    if (data == PreviewData::Requery && document.File().kind != ReportFileKind::PrintBackup)
        RequeryDataSets(document);
    // The pages take the printer's paper, so it is chosen first.
    if (!ChoosePrinterUnlessSelected() || !job.ChooseFirstLabel())
        return false;
    // The guard would also run after success, so it has to be dismissed before the window opens. A
    // failed fill is then no reason to delete the job here.
    release.Dismiss();
    return CsPreviewWindow::Open(job, *frame).Fill();
}

bool HasPreview(const CsPrintJob& job) {
    return CsPreviewWindow::Find(job) != nullptr;
}

void ClosePreview(const CsPrintJob& job) {
    if (CsPreviewWindow* preview = CsPreviewWindow::Find(job))
        preview->OnPreviewClose();
}

bool OnFilePrintReport(CsPrintJob& job) {
    // Template reports leave before BeginRun, so they do not pass through ConcludeRun here either;
    // both remaining paths pair the two calls.
    if (IsTemplateReport(job.GetDocument()))
        return OutputTemplateReport(job, TemplateOutput::Print);
    BeginRun(job, false);
    if (CsPreviewWindow* preview = CsPreviewWindow::Find(job))
        return ConcludeRun(job, CsRunResult{.done = preview->Print()});
    const PrintOutcome printed = PrintBandReport(job, std::nullopt);
    // A print that was taken back counts as cancelled, and an outcome other than these two as a
    // failed write.
    return ConcludeRun(job, printed == PrintOutcome::Printed     ? PdfExportStatus::Ok
                            : printed == PrintOutcome::TakenBack ? PdfExportStatus::Cancelled
                                                                 : PdfExportStatus::WriteFailed);
}

bool OpenPreviewedLayoutInDesigner(const CsPrintJob& job) {
    CsPreviewWindow* preview = CsPreviewWindow::Find(job);
    // Without a preview the second operand is not evaluated and the result is false.
    return preview && preview->Router().Execute(PreviewCommand::Designer);
}

} // namespace kavina
