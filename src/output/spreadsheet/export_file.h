#pragma once

#include "kavina/prompts.h"
#include "kavina/spreadsheet.h"

/// What the export dialog decides about its file and its options.
namespace kavina {

/// The options that act in a type are true.
tsSpreadsheetOptions SpreadsheetOptionsOf(SpreadsheetType type);

/// The file with the type's extension in place of its own.
CString ApplyType(const CString& file, SpreadsheetType type);

/// While the file exists: "Export.htm" becomes "Export(2).htm", and that "Export(3).htm".
CString NumberExportFile(CString file);

/// For the browse button.
FileRequest MakeExportFileRequest(const tsSpreadsheetSettings& settings);

/// What the dialog opens with: a free name in the host's export folder, which is created.
tsSpreadsheetSettings ProposeSpreadsheetSettings(const CString& rootFolder);

} // namespace kavina
