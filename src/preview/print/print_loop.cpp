/*
 * Turns a print request into a PDF, which is either the file asked for or a temporary one
 * submitted to the printer. RunPrintLoop adapts the printer settings, Print has the job provide
 * its pages, and WriteSheets draws the chosen ones. One CsPrintProgress accompanies both steps,
 * passing news to the dialog and the host's observer and bringing back a wish to stop. A stop
 * comes back as false, while errors travel as exceptions to RunPrintLoop.
 */
#include "preview/print/print_loop.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "kavina/run_observer.h"
#include "output/job/print_job.h"
#include "output/job/sheet_list.h"
#include "output/pdf/pdf_export.h"
#include "preview/event_pump.h"
#include "preview/print/printing_dialog.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/format.h"

#include <QApplication>

namespace kavina {
namespace {

constexpr int kPrinterResolution = 600;

/// Tells the host's observer and the progress dialog how far a print is, and asks both whether to go on.
class CsPrintProgress final : public IRunObserver {
public:
    CsPrintProgress(IRunObserver* host, const CString& title, const CsPrintRequest& request) : m_host(host) {
        // Widgets need a QApplication. Under a plain QCoreApplication the dialog stays empty, so
        // each later use tests for it.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        const CString port =
            request.file.IsEmpty()
                ? FormatResMessage(StringId::PrintingOnPort, request.printer.info.port)
                : FormatResMessage(StringId::PrintingToFile, GetFileNameOfPath(request.file));
        m_dialog.emplace(title, request.printer.info.name, port).show();
    }

    bool Pump() override {
        if (m_dialog)
            m_events.Pump();
        // False means stop. Once the dialog is cancelling, the host's observer is no longer
        // pumped.
        return !(m_dialog && m_dialog->IsCancelling()) && (!m_host || m_host->Pump());
    }

    /// A click that is still waiting counts too.
    bool PumpNow() {
        m_events.MakeDue();
        return Pump();
    }

    void OnPagesOffered(int pages) override {
        if (m_host)
            m_host->OnPagesOffered(pages);
    }

    void OnNoRecords() override {
        if (m_host)
            m_host->OnNoRecords();
    }

    void OnRunEnded(bool completed, int pages) override {
        if (m_host)
            m_host->OnRunEnded(completed, pages);
    }

    void OnStatusText(const CString& text) override {
        if (m_dialog)
            m_dialog->SetPageText(text);
        if (m_host)
            m_host->OnStatusText(text);
    }

private:
    IRunObserver* m_host;
    std::optional<CMPrintingDialog> m_dialog;
    CsEventPump m_events;
};

// Overwrites without asking, as the path is settled already: it is the request's file or a fresh
// temporary one.
std::shared_ptr<tsPdfExportSettings> MakeSpoolSettings(const CString& file) {
    auto settings = std::make_shared<tsPdfExportSettings>();
    settings->FileName = file;
    settings->KeepExtension = true;
    settings->AlwaysAsk = false;
    settings->OverwriteMode = PdfOverwriteMode::Overwrite;
    settings->ImageCompression = PdfImageCompression::Lossless;
    settings->ImageResolution = kPrinterResolution;
    return settings;
}

/// False when stopped. Throws when a page or the file fails. Each sheet is drawn once: the printer makes the
/// copies, collated, and lays them on two sides; only a file, or a printer that cannot make that many, gets
/// them whole one after another.
bool WriteSheets(CsPrintJob& job, const CsPrintRequest& request, const CString& file,
                 CsPrintProgress& progress) {
    // With 3 copies chosen and 3 set in the printer settings, the printer multiplies them; with
    // only 1 set there, or for a file, the sheets are repeated in the PDF.
    const CopyOrder order =
        request.file.IsEmpty() && request.printer.settings.copies >= request.choices.copies
            ? CopyOrder::ByDevice
            : CopyOrder::Collated;
    const CsPrinterPaper paper = GetPrinterPaper(job.GetDocument(), request.printer);

    CsPdfExport pdf(job.GetDocument().File().GetTitle());
    pdf.SetSettings(MakeSpoolSettings(file));
    for (int sheet : ListSheets(request.choices, job.GetSheetCount(), order)) {
        progress.OnStatusText(FormatResText(StringId::PrintingPage, sheet));
        // Returning before EndDocument leaves the PDF unfinished, and the caller then submits
        // nothing.
        if (!progress.Pump())
            return false;
        CDC* dc = pdf.StartPage({.size = {paper.size.cx * kPrintScale, paper.size.cy * kPrintScale}});
        // Leaves only the loop, so that the status check below can turn the failure into an
        // exception with its message.
        if (!dc)
            break;
        job.PrintSheet(*dc, paper, sheet);
    }
    if (!progress.PumpNow())
        return false;
    pdf.EndDocument();
    // Read after EndDocument, so that an error in finishing the file is noticed too.
    if (pdf.GetStatus() != PdfExportStatus::Ok)
        throw CsException(pdf.GetErrorMessage());
    return true;
}

bool Print(CsPrintJob& job, const CsPrintRequest& request) {
    // Lives until the function returns and so covers both the fill and the drawing.
    const CsJobRun run(job, {.color = request.printer.info.color});
    const CString title = job.GetDocument().File().GetTitle();
    CsPrintProgress progress(job.Settings().observer, title, request);
    if (const CsRunResult filled = job.ProvidePages(&progress); !filled) {
        TellRunFailure(filled.failure);
        return false;
    }
    if (!request.file.IsEmpty())
        return WriteSheets(job, request, request.file, progress);

    // Belongs to this function rather than WriteSheets, as the file is still needed when
    // SubmitPdfJob reads it.
    const CsTempPath spool = CsTempPath::NewFile("Tisk", ".pdf");
    if (!WriteSheets(job, request, spool.Path(), progress))
        return false;
    TellIfJobWaits(
        job.Settings().observer, request.printer.info.name,
        SubmitPdfJob(request.printer.info.name, request.printer.settings, title, spool.NativePath()));
    return true;
}

} // namespace

CsPrinterPaper GetPrinterPaper(const CRpDoc& document, const std::optional<CsPrinter>& printer) {
    const CsPageSetup& page = document.PageSetup();
    // The layout's own page is used when there is no printer or when setPaper is on. Otherwise the
    // printer's media size is taken as upright and its sides are swapped for landscape: 210 by 297
    // becomes 297 by 210.
    if (!printer || document.PrintOptions().setPaper)
        return CsPrinterPaper::OfLayout(page);
    const CSize upright = printer->settings.media.size;
    return {.size = page.strOrient == Orientation::Portrait ? upright : CSize{upright.cy, upright.cx}};
}

bool RunPrintLoop(CsPrintJob& job, CsPrintRequest request) {
    ApplyPageSetupToDevMode(job.GetDocument(), request.choices, request.printer);
    // Set after the call above so that this value stands. The copies of a file are written into
    // the PDF itself. The request is a copy, so the caller's settings do not change.
    if (!request.file.IsEmpty())
        request.printer.settings.copies = 1;
    try {
        // Of the exceptions caught below, CsUserException alone ends the print without a message.
        return Print(job, request);
    } catch (const CsRunFailure& failure) {
        TellRunFailure(failure.GetProblems());
    } catch (const CsUserException&) {
    } catch (const CsException& error) {
        GetErrorProcessor()->MessageByText(LoadResString(StringId::PrintNotStarted) + "\n" +
                                           error.GetErrorMessage());
    }
    return false;
}

} // namespace kavina
