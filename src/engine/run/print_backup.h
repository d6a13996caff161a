#pragma once

#include "kavina/cstring.h"

/// A print backup (".zkv") is a filled report that can be shown and printed again without its data: the page
/// setup, the fonts and every page. Version 2 is written, and versions 0 to 2 are read. Memory holds only a
/// few pages in either direction. Failures are reported through the error processor.

namespace kavina {

class CRpDoc;

/// Asks for a file name, then writes the backup. False also when the user cancelled.
bool SavePrintBackup(CRpDoc& document);

/// The document must be printing, and its run must be complete. A failure leaves an older file as it was.
[[nodiscard]] bool WritePrintBackup(CRpDoc& document, const CString& path);

/// For `OnOpenDocument`, which passes an empty document marked as a backup and empties it again on failure.
[[nodiscard]] bool OpenPrintBackup(CRpDoc& document, const CString& path);

} // namespace kavina
