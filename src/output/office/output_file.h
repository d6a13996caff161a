#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Makes or replaces a report's file. A failure keeps the old one, and throws a CsException for the user.
void WriteOutputFile(const CString& path, std::string_view bytes);

} // namespace kavina
