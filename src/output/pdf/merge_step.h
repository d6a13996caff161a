#pragma once

#include "kavina/pdf_settings.h"

namespace kavina {

/// Merges the pages of a finished export, which is not encrypted, into an existing PDF, and encrypts the
/// result as asked. Gives Ok, WrongPassword or CannotCreate; after a failure the existing file is unchanged.
PdfExportStatus MergeExportedPdf(const CString& existing, const CString& exported, bool beforeFirst,
                                 const tsPdfEncryptSettings& encryption);

} // namespace kavina
