#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// The user's PDF settings file of that name; empty means "PdfExport.ini". Its folder is made if need be.
CString GetPdfExportIniPath(const CString& name);

} // namespace kavina
