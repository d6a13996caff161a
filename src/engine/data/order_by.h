#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Drops each sort item that repeats an earlier one's column, whatever its direction: some servers refuse
/// such a list. The rest are joined with ", ".
CString NormalizeOrderBy(const CString& sortList);

} // namespace kavina
