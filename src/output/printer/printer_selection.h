#pragma once

#include "engine/run/noted_problems.h"
#include "output/printer/cups_client.h"

/// The application's printer, and the settings of those that it has had. See `kavina/printer.h`.

namespace kavina {

class CRpDoc;
class IRunObserver;

struct CsPrinter {
    PrinterInfo info;
    PrinterSettings settings;
};

/// The selected printer, or else the default one as it is now. Nothing when there is neither.
std::optional<CsPrinter> GetApplicationPrinter();
/// Selects the printer with these settings.
void SetApplicationPrinter(const CsPrinter& printer);
/// Back to the default printer, with nothing remembered.
void ResetPrinterSelection();

/// Why there is no printer to print on: that the print service does not run, or that no queue is the
/// default, and which queues there are.
CString DescribeMissingPrinter();

/// Gives the settings the layout's orientation and paper, and those of the print's choices that the printer
/// can carry out. The copies stay 1 where it cannot make that many.
void ApplyPageSetupToDevMode(const CRpDoc& document, const tsPrintChoices& choices, CsPrinter& printer);

/// Tells the user, and the observer if there is one, of a job that waits on a stopped printer, with the
/// reason given, if it does.
void TellIfJobWaits(IRunObserver* observer, const CString& printer, const std::optional<CString>& reason);

/// Sends a text report to the application's printer as it is, or gives why it could not, to be told where
/// the run is concluded.
CsRunResult PrintRawText(std::string_view bytes, int copies, IRunObserver* observer);

} // namespace kavina
