#pragma once

#include "kavina/pdf_settings.h"
#include "platform/system/file_writer.h"

namespace kavina {

/// Settles which file an export writes, and prompts where the settings say so. On Ok `FileName` names it, or
/// the name from which a free one is taken (TakesFreePdfName), and `File` names it too when the pages are to
/// be appended to the file that is there now. Otherwise the status is Cancelled, or
/// WriteFailed when there is no name and no desktop.
PdfExportStatus ChoosePdfFile(tsPdfExportSettings& settings, const CString& reportName);

/// Whether the pages go onto the end of the file, or before its first page, when it exists.
bool AppendsToPdf(const tsPdfExportSettings& settings);

/// Whether the file must replace none, and takes a free name as it is committed. So it is where the settings
/// say never to overwrite, and where an ISDOC companion with the same name is to be free too: that is then
/// made empty, for the host to fill.
bool TakesFreePdfName(const tsPdfExportSettings& settings);

/// Commits the export's file where the settings say, and sets `FileName` to the name taken. A writer of a
/// file that takes a free name replaces none. Throws CsFileException.
void CommitPdfFile(CsFileWriter& writer, tsPdfExportSettings& settings);

/// Whether `ChoosePdfFile` settles the file without any question, whatever files there are.
bool ChoosesPdfFileUnasked(const tsPdfExportSettings& settings);

} // namespace kavina
