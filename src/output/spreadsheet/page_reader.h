#pragma once

#include "kavina/spreadsheet.h"
#include "output/spreadsheet/content.h"

namespace kavina {

class ClSekce;

/// The texts and lines of a filled page, band by band. Pictures, charts and oblique lines are left out.
/// Without repeated page headers, only the first page keeps its header, and only the first and the last
/// their footers.
std::vector<SheetBand> ReadSheetPage(const ClSekce& page, int index, int pageCount,
                                     const tsSpreadsheetOptions& options);

} // namespace kavina
