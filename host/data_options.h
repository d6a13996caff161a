#pragma once

#include "kavina/database.h"

#include <filesystem>
#include <optional>

/// The values of the data options. One that makes no sense throws CsUsageError.

namespace kavina::host {

/// `name` is what the usage calls it.
std::filesystem::path FullPath(const std::string& path, std::string_view name);
/// The folder above the layout's "Tisk", if it lies in one.
std::optional<std::filesystem::path> RootOfPlace(const std::filesystem::path& layout);
/// That root, else the layout's own folder.
std::filesystem::path FindRoot(const std::filesystem::path& layout);
int ParseId(const std::string& text);

/// A file's full path, or a server's "odbc:CONNECT" as it is.
std::string FullDatabaseName(const std::string& name);
DatabaseEngine EngineOf(const std::string& name);
/// For reading. The connection was made for `EngineOf(name)`.
void OpenDatabase(CsDaoDatabase& database, const std::string& name);

} // namespace kavina::host
