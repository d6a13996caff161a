#pragma once

#include "engine/run/noted_problems.h"
#include "kavina/spreadsheet.h"

#include <functional>

/// Filled pages as a spreadsheet or HTML. The document must be printing, with its pages complete.
namespace kavina {

class CRpDoc;

/// Asks through the prompts what to write, and writes it. False when cancelled or failed.
bool ExportToSpreadsheet(CRpDoc& document);

/// Writes exactly the file that the settings name; see `SpreadsheetRun`. Each page is read once: the first
/// pass finds the columns and keeps the page's bands for the second. It ends the export, so it tells why
/// one failed.
bool WriteSpreadsheet(CRpDoc& document, const tsSpreadsheetSettings& settings,
                      const SpreadsheetObserver& observer = {});

/// Fills the pages by `fill` and writes them as `WriteSpreadsheet` does, but gives what stopped the fill or
/// the export to the caller, which tells it where it concludes the run. With `streams`, which needs a run
/// that makes the pages anew, each page is read as soon as the run will not change it, so that no page is
/// archived and read back.
CsRunResult FillAndWriteSpreadsheet(CRpDoc& document, const tsSpreadsheetSettings& settings, bool streams,
                                    const std::function<CsRunResult()>& fill,
                                    const SpreadsheetObserver& observer = {});

} // namespace kavina
