#pragma once

#include "kavina/pdf_settings.h"

namespace kavina {

/// Settles which file an export writes, and prompts where the settings say so. On Ok `FileName` names it, and
/// `File` names it too when the pages are to be appended to it. Otherwise the status is Cancelled, or
/// WriteFailed when there is no name and no desktop.
PdfExportStatus ChoosePdfFile(tsPdfExportSettings& settings, const CString& reportName);

/// Whether `ChoosePdfFile` settles the file without any question, whatever files there are.
bool ChoosesPdfFileUnasked(const tsPdfExportSettings& settings);

} // namespace kavina
