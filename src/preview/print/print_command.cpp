/*
 * Settles what a print will do and then starts it. DoPreparePrinting gets the printer and the
 * choices from the system dialog, the preview's range dialog or the job's defaults;
 * PrintBandReport then asks the job's hook and runs the loop, each step only if the one before
 * succeeded.
 */
#include "preview/print/print_command.h"

#include "engine/document.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "output/job/print_job.h"
#include "preview/print/print_loop.h"
#include "preview/print/range_dialog.h"
#include "preview/print/system_dialog.h"
#include "toolkit/error_processor.h"

namespace kavina {
namespace {

bool IsLabelReport(const CsPrintJob& job) {
    return job.GetDocument().PageSetup().typSestavy == ReportKind::Labels;
}

std::optional<tsPrintChoices> ChooseInPreview(CsPrintJob& job, const PreviewPosition& preview,
                                              const PrinterInfo& printer) {
    while (true) {
        // Taking the choices has to remove them: a refusal below would otherwise repeat with them
        // forever, and PrintBandReport would mistake them for a print taken back.
        std::optional<tsPrintChoices> choices = job.TakeKeptChoices();
        if (!choices)
            choices = AskForRange(job, preview.currentPage, &printer);
        if (!choices)
            return std::nullopt;

        // A label report's copies are those of each label, which its pages hold already.
        if (!IsLabelReport(job))
            job.GetDocument().PageSetup().kopie = choices->copies;
        job.GetDocument().PrintOptions().duplex = choices->duplex;
        // A range is accepted at any time. The whole report needs a complete fill, or a direct run
        // whose fill has not failed; a pending fill without either brings the message and the
        // dialog again.
        if (choices->range || preview.complete || (job.Settings().permissions.directRun && !preview.failed))
            return choices;
        GetErrorProcessor()->MessageById(StringId::PagesNotReady);
    }
}

std::optional<CsPrintRequest> DoPreparePrinting(CsPrintJob& job,
                                                const std::optional<PreviewPosition>& preview) {
    if (!preview && !job.IsHostDriven())
        return ShowSystemPrintDialog(job.GetDocument(), job.GetDefaultChoices());

    const std::optional<CsPrinter> printer = GetApplicationPrinter();
    if (!printer) {
        GetErrorProcessor()->MessageByText(DescribeMissingPrinter());
        return std::nullopt;
    }
    std::optional<tsPrintChoices> choices;
    // If ChooseFirstLabel returns false, the choices stay empty and the print is cancelled.
    if (preview)
        choices = ChooseInPreview(job, *preview, printer->info);
    else if (job.ChooseFirstLabel())
        choices = job.GetDefaultChoices();
    return choices ? std::optional(CsPrintRequest{*printer, *choices}) : std::nullopt;
}

} // namespace

PrintOutcome PrintBandReport(CsPrintJob& job, std::optional<PreviewPosition> preview) {
    const std::optional<CsPrintRequest> request = DoPreparePrinting(job, preview);
    const bool printed = request && job.CallBeforePrintHook(request->choices) && RunPrintLoop(job, *request);
    // Choices kept at this point came up during the hook or the loop, as ChooseInPreview took the
    // earlier ones.
    if (request && preview && job.HasKeptChoices())
        return PrintOutcome::TakenBack;
    // A print of 3 copies reports 3, a cancelled or failed one 0.
    job.ReportPrintCount(printed ? request->choices.copies : 0);
    return printed ? PrintOutcome::Printed : PrintOutcome::NotPrinted;
}

// Without a printer, a job of 12 sheets opens with both toPage and maxPage at 12.
std::optional<tsPrintChoices> AskForRange(const CsPrintJob& job, int currentPage,
                                          const PrinterInfo* printer) {
    // The run stands still while the dialog is open, so the count holds.
    CdPrint dialog({.choices = printer ? job.GetDefaultChoices()
                                       : tsPrintChoices{.pdf = true, .toPage = job.GetSheetCount()},
                    .maxPage = job.GetSheetCount(),
                    .currentPage = currentPage,
                    .copiesEnabled = !IsLabelReport(job),
                    .printer = printer ? printer->name : CString(),
                    .port = printer ? printer->port : CString()});
    return dialog.DoModal() ? std::optional(dialog.GetChoices()) : std::nullopt;
}

} // namespace kavina
