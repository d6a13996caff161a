#pragma once

#include "output/job/page_mapping.h"
#include "output/printer/printer_selection.h"

namespace kavina {

class CsPrintJob;

/// All that has been decided about one print.
struct CsPrintRequest {
    CsPrinter printer;
    tsPrintChoices choices;
    CString file; ///< A PDF to write in place of printing; may be empty.
};

/// The paper that the document gets in that printer; without one, its own page.
CsPrinterPaper GetPrinterPaper(const CRpDoc& document, const std::optional<CsPrinter>& printer);

/// Fills the report unless a preview has, draws the chosen sheets into a PDF and only then hands that to the
/// printer, so a print that is stopped or fails prints nothing. Where there are windows it shows its
/// progress. False when stopped, or after a failure that has been shown.
[[nodiscard]] bool RunPrintLoop(CsPrintJob& job, CsPrintRequest request);

} // namespace kavina
