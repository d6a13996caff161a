#pragma once

#include "kavina/spreadsheet.h"
#include "output/spreadsheet/table.h"

namespace kavina {

struct SheetSetup {
    SpreadsheetType type;
    const CsGridLines& columns; ///< Outlives the writer.
    CString name;               ///< Of the sheets.
    CString title;              ///< Of an HTML document.
    bool portrait;
    bool nonBreakingSpaces;
};

inline constexpr int kMostXlsColumns = 256;

/// Rows that one sheet cannot hold go on to another. No cell ever becomes a formula. Throws CsException for
/// a text too long for a cell.
std::unique_ptr<ISheetWriter> MakeXlsWriter(const SheetSetup& setup);

/// UTF-8. `Html20` is preformatted text, `Html32` a plain table, and the others a table with a style sheet.
std::unique_ptr<ISheetWriter> MakeHtmlWriter(const SheetSetup& setup);

} // namespace kavina
