#pragma once

#include "kavina/cstring.h"

#include <optional>

namespace kavina {

/// The built-in caption of a column, for a host that supplies none. Names are compared exactly, and a leading
/// "#" is ignored. The table may be empty. Nothing means that the column goes by its own name.
std::optional<CString> FindGridLabel(const CString& table, const CString& field);

} // namespace kavina
