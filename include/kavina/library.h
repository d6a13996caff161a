#pragma once

#include "kavina/cstring.h"

/// What a host sets once for the whole process. Loading the library opens nothing, and everything in it
/// belongs to one thread: the user interface's, when there is one.
///
/// Folders are kept as they are given, and in memory only. For a report see `kavina/report.h`.

namespace kavina {

/// A path of this system, as `argv` or a file dialog gives it, as the library's path text; and back. Both
/// keep characters that code page 1250 lacks.
KAVINA_API CString RpPathFromNative(std::string_view native);
KAVINA_API std::string RpPathToNative(const CString& path);

/// The root of the report files: it holds "Tisk" and "KelRp.ini". A report may be given its own.
KAVINA_API void RpSetDir(const CString& rootFolder);
/// The folder of the default database.
KAVINA_API void RpSetDataDir(const CString& folder);
/// Where print backups are offered to be saved.
KAVINA_API void RpSetBackTiskDir(const CString& folder);
/// The users' own copies of layouts.
KAVINA_API void RpSetEditTiskDir(const CString& folder);
/// Where exports are offered to be saved.
KAVINA_API void RpSetExportTiskDir(const CString& folder);

KAVINA_API void RpGetVersion(CString& version);

/// From now on, a query of this process fails at once, also one that is running, so that a host that has
/// been told to stop can. Safe in a signal handler; it cannot be taken back. A run stops when its
/// observer's `Pump` says so.
KAVINA_API void RpInterrupt() noexcept;

/// The name that layouts use for the predefined variable of that id, such as "Firma"; empty when there is
/// no such variable.
KAVINA_API CString RpGetVariableName(int id);

} // namespace kavina
