#pragma once

#include "kavina/database.h"
#include "support/files.h"

#include <iosfwd>
#include <memory>
#include <optional>

namespace kavina {

/// Names the cases of a test that runs on both engines.
void PrintTo(DatabaseEngine engine, std::ostream* stream);

} // namespace kavina

namespace kavina::test {

/// Makes a SQLite file, and the folders on the way, from UTF-8 SQL; or changes one that exists.
void MakeSqliteFile(const std::filesystem::path& path, const std::string& sql);

/// The Access samples that .ci/run names in these variables. A test skips without its own.
enum class AccessSample {
    Types,   ///< KAVINA_TEST_ACCESS_FILE: a table with a column of each type.
    Queries, ///< KAVINA_TEST_ACCESS_QUERIES: stored queries of each kind.
    Linker,  ///< KAVINA_TEST_ACCESS_LINKER: a table linked to Table1 of the next.
    Linkee,  ///< KAVINA_TEST_ACCESS_LINKEE
};
std::optional<std::string> AccessSamplePath(AccessSample sample = AccessSample::Types);

/// A private PostgreSQL server in a folder of its own. It listens on loopback, sorts in Czech and lets its
/// owner in without a password. It ends with the object, or with the test process.
class PostgresServer {
public:
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    const std::string& Port() const;
    /// The role that owns the server, which it lets in from loopback without a password.
    static const std::string& Owner();

    /// Runs SQL through psql as the owner.
    std::string Run(const std::string& database, const std::string& sql) const;

    /// A fast shutdown: the server ends every session, tells its clients so, and has ended on return.
    void Stop();
    /// As a crash would: the server and every process of its own die at once, and nobody is told.
    void Kill();

private:
    class Process;
    std::unique_ptr<Process> m_process;
};

/// A new database, made and judged by the engine's own program: a SQLite file, or a database of a
/// PostgreSQL server. Unless a test brings its own, that server is the test process's shared one, which
/// starts on first use.
///
/// One script serves both engines when it quotes its names: for the server "CURRENCY REAL" becomes
/// "numeric(19,4)" and "DATETIME" becomes "timestamp".
class TestDatabase {
public:
    /// The server must outlive the database.
    TestDatabase(DatabaseEngine engine, const std::string& sql, const PostgresServer* server = nullptr);

    DatabaseEngine Engine() const { return m_engine; }

    /// What CsDaoDatabase::Open takes: the path, or a connection string that needs no password.
    std::string Name() const;

    /// The server's connection string for a role of the script's own making. Such a role needs its
    /// password, and belongs to the whole server.
    std::string NameFor(const std::string& role) const;

    /// Runs SQL through sqlite3 or psql. Gives one line for each row, with "|" between the values.
    std::string Run(const std::string& sql) const;

    /// The database's name on the server.
    const std::string& ServerName() const { return m_database; }

private:
    DatabaseEngine m_engine;
    const PostgresServer* m_server = nullptr;
    TempFolder m_folder;
    std::string m_database;
};

/// A port of the loopback interface on which nothing listens.
int FreePort();

} // namespace kavina::test
