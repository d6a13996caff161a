#pragma once

#include "engine/run/printing.h"
#include "kavina/print_choices.h"
#include "kavina/report.h"
#include "kavina/view_setters.h"
#include "output/job/run_outcome.h"

namespace kavina {

class CDC;
struct CsPrinterPaper;

/// What the job tells its host. Each may be empty; `kavina/view_setters.h` says when they are due.
struct CsJobCallbacks {
    std::function<void(int copies)> printCount;
    std::function<void()> prePdf;
    std::function<void(const CString& file)> postPdf;
    std::function<void(const CString& file)> signPdf;
    std::function<void()> preSendPdf;
    std::function<void(const CString& file)> sendPdf;
    std::function<void(CsActivityType)> userActivity;
};

/// What the host has set on its view.
struct CsJobSettings {
    tsPreviewPermissions permissions;
    bool sendPdf = false;
    CsJobCallbacks callbacks;
    tsRpBeforePrintHook* beforePrint = nullptr;
    IRunObserver* observer = nullptr;
    /// Never null in a job.
    std::shared_ptr<tsPdfExportSettings> pdf;
};

/// The side of previewing, printing and exporting one document that needs no window and no printer. A print
/// goes like this:
///
///     if (!job.ChooseFirstLabel() || !job.CallBeforePrintHook(choices))
///         return;
///     const CsJobRun run(job, {.color = printerHasColor});
///     if (job.ProvidePages())
///         for (int sheet : ListSheets(choices, job.GetSheetCount(), CopyOrder::ByDevice))
///             job.PrintSheet(dc, paper, sheet);
///
/// A sheet is one part of one page; sheets are counted from 1, part by part within a page.
class CsPrintJob {
public:
    /// For the designer, whose document must outlive the job.
    explicit CsPrintJob(CRpDoc& document);
    /// A host's view, which owns its document: deleting the job releases both.
    explicit CsPrintJob(std::unique_ptr<CRpDoc> document);
    ~CsPrintJob();
    CsPrintJob(const CsPrintJob&) = delete;
    CsPrintJob& operator=(const CsPrintJob&) = delete;

    CRpDoc& GetDocument() const { return m_document; }
    bool IsHostDriven() const { return m_ownedDocument != nullptr; }
    CsJobSettings& Settings() { return m_settings; }
    const CsJobSettings& Settings() const { return m_settings; }

    // Preparing.

    /// Throws a CsException, and concludes the run as failed, while the document has no report open.
    void RequireOpenReport();
    /// All sheets, in the layout's copies and the document's duplex mode.
    tsPrintChoices GetDefaultChoices() const;

    /// Asks where on the sheet a host's label report starts, unless its pages exist. False when cancelled.
    bool ChooseFirstLabel();

    /// Whether the host lets the print go on. When it takes the print back, the hook keeps the choices.
    bool CallBeforePrintHook(const tsPrintChoices& choices);
    bool HasKeptChoices() const { return GetKeptChoices() != nullptr; }
    /// Null without any.
    const tsPrintChoices* GetKeptChoices() const;
    std::optional<tsPrintChoices> TakeKeptChoices();

    // The run. Runs nest, as when a preview prints; prefer CsJobRun.

    /// Unless it is for a preview, the document takes the report's name as its title.
    void OnBeginPrinting(CsPrintMode mode);
    /// From within a fill it cancels that fill. The job must then live until ProvidePages has returned.
    void OnEndPrinting();

    /// Fills the pages, unless an outer run has done or is doing so. Without an observer, the host's watches.
    /// Not done when cancelled, or failed by what the caller tells as it concludes the run (`FillPages`).
    CsRunResult ProvidePages(IRunObserver* observer = nullptr);
    /// Whether `ProvidePages` makes the pages anew, rather than finding those of an outer run or a backup.
    bool FillsPages() const;

    /// Of the pages that may be shown: it grows while they are filled.
    int GetSheetCount() const;

    /// Maps the device to the paper and draws. Outside a preview the layout's print date is recorded. Throws
    /// a CsException when the page cannot be read back.
    void PrintSheet(CDC& dc, const CsPrinterPaper& paper, int sheet);

    void ReportPrintCount(int copies) const;
    void ReportActivity(CsActivityType activity) const;

    /// How the last export, print or template run ended; see `output/job/run_outcome.h`.
    const CsRunOutcome& GetOutcome() const { return m_outcome; }
    CsRunOutcome& Outcome() { return m_outcome; }

private:
    std::unique_ptr<CRpDoc> m_ownedDocument;
    CRpDoc& m_document;
    CsJobSettings m_settings;
    CsRunOutcome m_outcome;
};

/// Prints until the scope ends.
class [[nodiscard]] CsJobRun {
public:
    CsJobRun(CsPrintJob& job, CsPrintMode mode) : m_job(job) { job.OnBeginPrinting(mode); }
    ~CsJobRun() { m_job.OnEndPrinting(); }
    CsJobRun(const CsJobRun&) = delete;
    CsJobRun& operator=(const CsJobRun&) = delete;

private:
    CsPrintJob& m_job;
};

/// Makes a sheet the document's current page and part until the scope ends.
class [[nodiscard]] CsCurrentSheet {
public:
    CsCurrentSheet(CRpDoc& document, int sheet);
    ~CsCurrentSheet();
    CsCurrentSheet(const CsCurrentSheet&) = delete;
    CsCurrentSheet& operator=(const CsCurrentSheet&) = delete;

private:
    CRpDoc& m_document;
    int m_page;
    int m_part;
};

} // namespace kavina
