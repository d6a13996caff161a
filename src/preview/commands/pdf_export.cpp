/*
 * Runs the preview's two PDF commands between the host's callbacks. Both call their own opening
 * callback and then share ExportPagesToPdf; only after a written file does HandOver pass its name
 * to the host. The outcome goes back unchanged to the caller. The job's settings are the shared
 * state: they carry the callbacks, the file name and the export status.
 */
#include "preview/commands/pdf_export.h"

#include "engine/document.h"
#include "engine/run/page_store.h"
#include "kavina/pdf_settings.h"
#include "kavina/run_observer.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "output/job/sheet_list.h"
#include "platform/system/process.h"
#include "preview/event_pump.h"
#include "preview/print/print_command.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"
#include "widgets/application.h"
#include "widgets/toast.h"

namespace kavina {
namespace {

class CsStatusProgress final : public IRunObserver {
public:
    // It returns true every time, so this observer gives no way to stop an export.
    bool Pump() override {
        m_events.Pump();
        return true;
    }
    void OnStatusText(const CString& text) override { SetStatusText(text); }

private:
    // User input is held back, so no click can start another command on the same job while its
    // pages are being written.
    CsEventPump m_events{CsEventPump::Input::Hold};
};

// A host may leave a callback unset, and calling an empty one is skipped.
void Call(const auto& callback, const auto&... arguments) {
    if (callback)
        callback(arguments...);
}

/// Without a current page nothing is asked.
PdfOutcome ExportPagesToPdf(CsPrintJob& job, std::optional<int> currentPage) {
    job.TakeKeptChoices();
    std::optional choices = tsPrintChoices{.pdf = true, .toPage = job.GetDocument().Pages().GetCount()};
    // The hook runs before the user is asked, with choices that reach up to the last page. A
    // refusal ends the command without any dialog.
    if (!job.CallBeforePrintHook(*choices))
        return PdfOutcome::TakenBack;
    // The answer replaces the whole set of choices built above, and is empty when there is nothing
    // to export.
    if (currentPage)
        choices = AskForRange(job, *currentPage, nullptr);
    if (!choices)
        return PdfOutcome::NotWritten;

    {
        // The inner scope ends the wait cursor and the progress before an error message can
        // appear.
        const CWaitCursor wait;
        CsStatusProgress progress;
        if (ExportSheetsToPdf(job, ListSheets(*choices, job.GetSheetCount(), CopyOrder::Collated), &progress))
            return PdfOutcome::Written;
    }
    // A cancelled export ends without a message, though its outcome is NotWritten as after a
    // failure.
    if (job.Settings().pdf->ExportStatus != PdfExportStatus::Cancelled)
        GetErrorProcessor()->MessageById(StringId::PdfExportFailed);
    return PdfOutcome::NotWritten;
}

/// Gives the file that the host has been told of.
CString HandOver(const CsPrintJob& job) {
    // The name is copied once, so both callbacks and the caller get the same one.
    CString file = job.Settings().pdf->FileName;
    Call(job.Settings().callbacks.postPdf, file);
    Call(job.Settings().callbacks.signPdf, file);
    return file;
}

// Open and Notify decide at once, yes and no; every other action asks the user.
bool ShouldOpen(PdfFileAction action, const CString& file) {
    if (action == PdfFileAction::Open || action == PdfFileAction::Notify)
        return action == PdfFileAction::Open;
    return GetErrorProcessor()->PromptByText(FormatResText(StringId::ConfirmOpenPdf, file), Answer::No,
                                             PromptButtons::YesNo) == Answer::Yes;
}

} // namespace

PdfOutcome ExportPreviewToPdf(CsPrintJob& job, int currentPage) {
    Call(job.Settings().callbacks.prePdf);
    const PdfOutcome outcome = ExportPagesToPdf(job, currentPage);
    if (outcome != PdfOutcome::Written)
        return outcome;

    // The host's callbacks, signing included, have returned before the file is announced or
    // opened.
    const CString file = HandOver(job);
    CsToastManager::GetInstance().ShowFileToast(FormatResText(StringId::PdfCreated, file), file);
    if (ShouldOpen(job.Settings().pdf->FileAction, file))
        OpenWithDesktop(file);
    if (job.Settings().pdf->OpenPdfFolder)
        OpenWithDesktop(GetFolderOfPath(file));
    return outcome;
}

PdfOutcome SendPreviewPdf(CsPrintJob& job) {
    Call(job.Settings().callbacks.preSendPdf);
    // Without a current page no range is asked for, so the choices stay as the job and its hook
    // left them.
    const PdfOutcome outcome = ExportPagesToPdf(job, std::nullopt);
    if (outcome == PdfOutcome::Written)
        Call(job.Settings().callbacks.sendPdf, HandOver(job));
    return outcome;
}

} // namespace kavina
