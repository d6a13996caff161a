#pragma once

#include "kavina/cstring.h"
#include "platform/values/scope.h"

#include <sqlite3.h>

#include <filesystem>
#include <memory>

namespace kavina {

using SqliteStatement = std::unique_ptr<sqlite3_stmt, CsFreeWith<sqlite3_finalize>>;

/// Czech order that ignores case. Every handle knows it; it is never written into a user's file.
inline constexpr const char* kCzechCollation = "CZECH";

/// An open SQLite database whose failures throw CsDaoException. Its statements must go before it does.
class CsSqliteHandle {
public:
    /// An empty path makes a private temporary database.
    CsSqliteHandle(const std::filesystem::path& path, int openFlags);

    sqlite3* Get() const { return m_database.get(); }

    SqliteStatement Prepare(const CString& statement) const;
    /// False when there is no further row.
    bool Step(const SqliteStatement& statement) const;
    void Execute(const CString& statement) const;
    void Check(int result) const;

private:
    std::unique_ptr<sqlite3, CsFreeWith<sqlite3_close_v2>> m_database;
};

/// Empty for null.
CString FromSqliteText(const char* utf8);

} // namespace kavina
