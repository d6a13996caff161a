#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Markup as a piece of HTML in code page 1250. Tabs are dropped, and a tag that is not markup is shown as
/// text.
[[nodiscard]] CString MarkupToHtml(const CString& markup);

} // namespace kavina
