#pragma once

#include <string_view>

namespace kavina::fuzz {

/// Opens the bytes as a host's run opens a file of that name in "Tisk" of a report root, and exports what
/// opens to PDF; true when it opened. A layout must also save as one that opens and saves the same. The root
/// lies in the sandbox and is made once: the samples' report definitions, pictures and settings, and the
/// SQLite database of their SQL. Failures are reported as the library's functions report them; any other
/// exception escapes.
bool OpenAndExport(std::string_view bytes, std::string_view name);

} // namespace kavina::fuzz
