/*
 * Opens a database for a document by trying the path from the settings, or the sample's when they
 * hold none, and after each reported failure a file that the user picks, until one opens or no
 * choice is left.
 */
#include "engine/data/default_database.h"

#include "platform/system/settings.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"

namespace kavina {

namespace {

CString DataFolder(const CString& rootFolder) {
    const CString& folder = GetHostEnvironment().dataDir;
    return folder.IsEmpty() ? AppendBackslash(rootFolder) + "Data" : folder;
}

/// Hosts store paths with doubled backslashes. The pair that starts a network path is no such doubling.
CString WithSingleBackslashes(const CString& path) {
    CString single = path;
    single.Replace(R"(\\)", R"(\)");
    // The replacement also halves the leading pair, so "\\server\\share" has become
    // "\server\share" here and gets its first backslash back.
    return IsNetworkPath(path) ? '\\' + single : single;
}

} // namespace

CString GetSampleDatabasePath() {
    const CString access = JoinPath(DataFolder({}), "Ukazka.mdb");
    const CString sqlite = JoinPath(DataFolder({}), "Sample.sqlite");
    // With neither file present the Access path is returned, so the caller still has a name to try
    // and to report.
    return !FileExists(access) && FileExists(sqlite) ? sqlite : access;
}

bool OpenDefaultDatabase(CDatabaseWrapper& database, const CString& rootFolder) {
    auto engine = static_cast<DatabaseEngine>(
        ReadRegistryDword(kSettingsKey, "DbEngine", static_cast<int>(DatabaseEngine::File)));
    std::optional<CString> name = ReadRegistryString(kSettingsKey, "Database");
    if (name->IsEmpty())
        name = GetSampleDatabasePath();
    if (engine == DatabaseEngine::File)
        name = WithSingleBackslashes(*name);

    while (name) {
        try {
            database.Open(engine, *name);
            return true;
        } catch (const CsDaoException& error) {
            GetErrorProcessor()->DatabaseErrorById(StringId::CannotOpenDatabase, &error);
        }
        // An empty choice ends the loop, so a run that cannot ask makes a single attempt.
        name = GetErrorProcessor()->IsInteractive() ? ChooseDatabaseFile(rootFolder) : std::nullopt;
        // What the user picks is a file, so an engine of another kind from the settings must not
        // be used for the next attempt.
        engine = DatabaseEngine::File;
    }
    return false;
}

std::optional<CString> ChooseDatabaseFile(const CString& rootFolder, const CString& offeredPath) {
    const std::optional<FileChoice> choice =
        GetPrompts().ChooseFile({.folder = DataFolder(rootFolder),
                                 .name = offeredPath,
                                 .filters = {{u8"databáze Microsoft Access (*.mdb)", "*.mdb"},
                                             {u8"databáze SQLite (*.sqlite;*.db)", "*.sqlite;*.db"}}});
    return choice ? std::optional(choice->path) : std::nullopt;
}

} // namespace kavina
