#pragma once

#include "kavina/database.h"
#include "support/files.h"

#include <iosfwd>
#include <optional>

namespace kavina {

/// Names the cases of a test that runs on both engines.
void PrintTo(DatabaseEngine engine, std::ostream* stream);

} // namespace kavina

namespace kavina::test {

/// Makes a SQLite file, and the folders on the way, from UTF-8 SQL; or changes one that exists.
void MakeSqliteFile(const std::filesystem::path& path, const std::string& sql);

/// The Access sample that KAVINA_TEST_ACCESS_FILE names. A test skips without it.
std::optional<std::string> AccessSamplePath();

/// A new database, made and judged by the engine's own program: a SQLite file, or a database of the test
/// process's private PostgreSQL server. That server starts on first use, listens on loopback, sorts in
/// Czech and ends with the process.
///
/// One script serves both engines when it quotes its names: for the server "CURRENCY REAL" becomes
/// "numeric(19,4)" and "DATETIME" becomes "timestamp".
class TestDatabase {
public:
    TestDatabase(DatabaseEngine engine, const std::string& sql);

    DatabaseEngine Engine() const { return m_engine; }

    /// What CsDaoDatabase::Open takes: the path, or a connection string that needs no password.
    std::string Name() const;

    /// The server's connection string for a role of the script's own making. Such a role needs its
    /// password, and belongs to the whole server.
    std::string NameFor(const std::string& role) const;

    /// Runs SQL through sqlite3 or psql. Gives one line for each row, with "|" between the values.
    std::string Run(const std::string& sql) const;

private:
    DatabaseEngine m_engine;
    TempFolder m_folder;
    std::string m_database;
};

/// A port of the loopback interface on which nothing listens.
int FreePort();

} // namespace kavina::test
