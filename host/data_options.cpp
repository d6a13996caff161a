/*
 * Turns the text of the data options into full paths, ids and database names, and derives the root
 * folder from where a layout lies. The prefix "odbc:" alone tells a server from a file, and the
 * functions for the name, the engine and the opening all test it the same way, so they must change
 * together.
 */
#include "data_options.h"

#include "command_line.h"
#include "kavina/library.h"

#include <charconv>

namespace kavina::host {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kServerPrefix = "odbc:";

} // namespace

std::optional<fs::path> RootOfPlace(const fs::path& layout) {
    // Climbs from the layout's folder, so the nearest "Tisk" wins, in any letter case:
    // /firm/Tisk/Sub/a.rkv gives /firm. The climb ends at "/", which has no relative part.
    for (fs::path folder = layout.parent_path(); folder.has_relative_path(); folder = folder.parent_path())
        if (CString::FromUtf8(folder.filename().string()).EqualsNoCase("Tisk"))
            return folder.parent_path();
    return std::nullopt;
}

fs::path FindRoot(const fs::path& layout) {
    return RootOfPlace(layout).value_or(layout.parent_path());
}

int ParseId(const std::string& text) {
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Empty or overflowing text sets `error`; "12a" parses as 12 but leaves `end` short of the
    // end, so it is refused too.
    if (error != std::errc{} || end != text.data() + text.size())
        throw CsUsageError("--id se zadává jako celé číslo");
    return id;
}

fs::path FullPath(const std::string& path, std::string_view name) {
    if (path.empty())
        throw CsUsageError(std::string(name) + " je prázdné");
    // Dots are resolved by text alone, so the file need not exist and symbolic links are not
    // followed.
    return fs::absolute(path).lexically_normal();
}

std::string FullDatabaseName(const std::string& name) {
    return name.starts_with(kServerPrefix) ? name : FullPath(name, "--database").string();
}

DatabaseEngine EngineOf(const std::string& name) {
    return name.starts_with(kServerPrefix) ? DatabaseEngine::Server : DatabaseEngine::File;
}

void OpenDatabase(CsDaoDatabase& database, const std::string& name) {
    database.Open(name.starts_with(kServerPrefix) ? CString::FromUtf8(name.substr(kServerPrefix.size()))
                                                  : RpPathFromNative(name),
                  /*exclusive=*/false, /*readOnly=*/true);
}

} // namespace kavina::host
