#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Converts a document to "pdf" or "docx" and gives the new file's path, which lies below `workFolder`. That
/// also gets a profile of its own, so a LibreOffice that is already running does not take the work over.
///
/// Waits for two minutes at most. A failure throws a CsException that names the program.
CString ConvertWithLibreOffice(const CString& source, const CString& extension, const CString& workFolder);

} // namespace kavina
