#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Lets the user edit the settings that `RpLoadPdfExportSettings` gives for the same name, in a modal window,
/// so it needs a QApplication. Only OK writes the file. True also when the user cancels.
KAVINA_API bool RpOpenPDFSettings(const CString& name = {});

} // namespace kavina
