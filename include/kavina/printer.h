#pragma once

#include "kavina/cstring.h"

#include <vector>

/// The printer that every report of this process prints on. Until one is selected it is the system's default.

namespace kavina {

/// Switches to the CUPS queue of that name, with the settings that it had when it was last left, but for
/// duplex. False when there is no such printer or it cannot be asked; then nothing changes.
KAVINA_API bool RpSelectPrinter(const CString& name);

/// The names of the CUPS queues, sorted; none when there is no server.
KAVINA_API std::vector<CString> RpGetPrinterNames();

/// The queues as a user is told of them: "Tiskárny: " and their names, or that there is none, or that the
/// print service does not run.
KAVINA_API CString RpDescribePrinters();

/// 1 when the printer prints both sides, 0 when it does not, -1 when it cannot be asked.
KAVINA_API int RpIsDuplexPrintSupported(const CString& name);

} // namespace kavina
