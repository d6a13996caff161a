#pragma once

#include "kavina/print_choices.h"

#include <optional>

namespace kavina {

class CsPrintJob;
struct PrinterInfo;

/// What a print or an export needs to know of the preview that it comes from.
struct PreviewPosition {
    int currentPage = 1;
    bool complete = true; ///< All the report's pages are there.
    bool failed = false;  ///< The fill has ended before its last page.
};

enum class PrintOutcome { Printed, NotPrinted, TakenBack };

/// Prints a report that has pages: asks the user and the host, runs the loop, and tells the host the count.
/// When the host takes a preview's print back there is no count; the preview must then be made again.
PrintOutcome PrintBandReport(CsPrintJob& job, std::optional<PreviewPosition> preview);

/// The range dialog: for a PDF when there is no printer. Nothing when cancelled.
std::optional<tsPrintChoices> AskForRange(const CsPrintJob& job, int currentPage, const PrinterInfo* printer);

} // namespace kavina
