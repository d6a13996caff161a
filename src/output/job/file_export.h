#pragma once

#include "kavina/cstring.h"

namespace kavina {

class CsPrintJob;

/// See `RpExportToFile`. False when cancelled, or after a failure that has been reported or that the PDF
/// settings tell; other failures throw a CsException.
bool ExportToFile(CsPrintJob& job, const CString& path);

} // namespace kavina
