#pragma once

#include "kavina/cstring.h"

#include <functional>

namespace kavina {

/// In the order of the export dialog.
enum class SpreadsheetType { ExcelHtml = 0, Excel97 = 1, Html = 2, Html32 = 3, Html20 = 4 };

/// Each option acts only in the types named; `SpreadsheetOptionsOf` tells the same.
struct tsSpreadsheetOptions {
    bool nonBreakingSpaces = false; ///< Html, Html32 and Html20.
    bool noRepeatedPageHeaders = false;
    bool exportEmptyTexts = false; ///< Excel97.
    bool narrowEmptyRows = false;  ///< ExcelHtml and Html: the filling at the end of a page.
    /// ExcelHtml and Html: the second text of one cell gets a marked row instead of being left out. The
    /// other types always give it a row.
    bool showConflicts = false;
};

struct tsSpreadsheetSettings {
    CString file;
    SpreadsheetType type = SpreadsheetType::ExcelHtml;
    tsSpreadsheetOptions options;
};

struct SpreadsheetProgress {
    CString step; ///< What is being done, for a person to read.
    int page = 0; ///< From 1, in each of the passes.
    int pageCount = 0;
    int done = 0; ///< Pages of all passes.
    int total = 0;
};

/// Returns false to stop the export.
using SpreadsheetObserver = std::function<bool(const SpreadsheetProgress&)>;

/// Writes the file. False, with the old file kept, when it was stopped or has failed with a message.
/// The observer may be empty.
using SpreadsheetRun = std::function<bool(const tsSpreadsheetSettings&, const SpreadsheetObserver&)>;

} // namespace kavina
