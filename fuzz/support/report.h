#pragma once

#include <string_view>

namespace kavina::fuzz {

/// Opens the bytes as a host's run opens a file of that name in "Tisk" of a report root, and exports what
/// opens: a template to a file of its kind, anything else to a PDF, which must then read back without
/// complaint. True when it opened. A layout must also save, as a compound file and as XML, as one that opens
/// and saves the same. The root lies in the sandbox and is made once: the samples' report definitions,
/// pictures and settings, and the SQLite database of their SQL. Failures are reported as the library's
/// functions report them; any other exception escapes.
bool OpenAndExport(std::string_view bytes, std::string_view name);

} // namespace kavina::fuzz
