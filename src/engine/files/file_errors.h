#pragma once

#include "kavina/error.h"

namespace kavina {

/// Tells the user, through the error processor, why a file could not be read, and gives the reason without
/// the heading. A CsUserException has been told already.
CString ReportLoadException(const CString& path, const std::exception& error);

/// The same for a write; `step` says what failed.
void ReportSaveException(const CString& step, const CString& path, const std::exception& error);

} // namespace kavina
