#include "platform/data/sqlite/sqlite_connection.h"

#include "kavina/dao_exception.h"
#include "platform/data/sql/query_text.h"
#include "platform/data/sqlite/sqlite_query.h"
#include "platform/system/file_status.h"
#include "platform/system/file_writer.h"
#include "platform/system/native_path.h"

#include <algorithm>

namespace kavina {

std::unique_ptr<IPreparedQuery> CsSqliteConnection::Prepare(const SqlTokens& query) {
    return PrepareSqliteQuery(m_database, CollateSortItems(query, kCzechCollation));
}

std::vector<CString> CsSqliteConnection::ListObjects(const CString& type) const {
    const SqliteStatement list = m_database.Prepare(
        "SELECT name FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master) WHERE type = '" +
        type + "'");
    std::vector<CString> names;
    while (m_database.Step(list))
        names.push_back(FromSqliteText(reinterpret_cast<const char*>(sqlite3_column_text(list.get(), 0))));
    return names;
}

std::vector<CString> CsSqliteConnection::ListViews() {
    return ListObjects("view");
}

void CsSqliteConnection::CreateView(const CString& name, const SqlTokens& query) {
    // SQLite would store a view of unknown columns, and let a temporary one hide a table.
    CsSqliteConnection::Prepare(query);
    if (std::ranges::any_of(ListObjects("table"),
                            [&](const CString& table) { return table.EqualsNoCase(name); }))
        throw CsDaoException(DaoError::AlreadyExists, "Tabulka '" + name + u8"' již existuje.");

    // Other programs could not read a stored view that names our collation.
    m_database.Execute(m_temporaryViews ? "CREATE TEMP VIEW " + QuoteSqlName(name, SqlDialect::Sqlite) +
                                              " AS " + CollateSortItems(query, kCzechCollation)
                                        : "CREATE VIEW " + QuoteSqlName(name, SqlDialect::Sqlite) + " AS " +
                                              JoinSql(query));
}

void CsSqliteConnection::DropView(const CString& name) {
    m_database.Execute("DROP VIEW " + QuoteSqlName(name, SqlDialect::Sqlite));
}

bool IsSqliteHeader(std::string_view start) {
    using namespace std::string_view_literals;
    return start.starts_with("SQLite format 3\0"sv);
}

std::unique_ptr<IConnection> OpenSqliteFile(const CString& path, bool exclusive, bool readOnly) {
    readOnly = readOnly || GetFileStatus(path).value_or(CFileStatus()).isReadOnly;
    CsSqliteHandle database(RequireNativePath(path), readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (exclusive)
        database.Execute("PRAGMA locking_mode = EXCLUSIVE");
    if (exclusive && !readOnly) {
        database.Execute("BEGIN EXCLUSIVE");
        database.Execute("COMMIT");
    }
    // A damaged or locked file is to fail here, not at the first query.
    database.Execute("SELECT COUNT(*) FROM sqlite_master");
    return std::make_unique<CsSqliteConnection>(path, std::move(database), readOnly);
}

void CreateSqliteFile(const CString& path) {
    if (GetFileStatus(path))
        throw CsDaoException(DaoError::AlreadyExists, "Soubor '" + path + u8"' již existuje.");
    try {
        // Another process may make the file meanwhile: the rename then replaces nothing either.
        CsFileWriter file(path, {.replace = false});
        // It is the first write that gives the file its header.
        CsSqliteHandle(file.SiblingPath(), SQLITE_OPEN_READWRITE).Execute("PRAGMA user_version = 0");
        file.Commit();
    } catch (const CsFileException& error) {
        if (error.GetCause() == std::errc::file_exists)
            throw CsDaoException(DaoError::AlreadyExists, "Soubor '" + path + u8"' již existuje.");
        throw CsDaoException(DaoError::Other, error.GetErrorMessage());
    }
}

} // namespace kavina
