#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// By the extension alone, ignoring case: from the built-in table, else from /etc/mime.types, else
/// "application/octet-stream".
CString GetFileMimeType(const CString& path);

} // namespace kavina
