#pragma once

#include "kavina/spreadsheet.h"

/// Filled pages as a spreadsheet or HTML. The document must be printing, with its pages complete.
namespace kavina {

class CRpDoc;

/// Asks through the prompts what to write, and writes it. False when cancelled or failed.
bool ExportToSpreadsheet(CRpDoc& document);

/// Writes exactly the file that the settings name; see `SpreadsheetRun`. The pages are read twice: the first
/// pass finds the columns.
bool WriteSpreadsheet(CRpDoc& document, const tsSpreadsheetSettings& settings,
                      const SpreadsheetObserver& observer = {});

} // namespace kavina
