/*
 * Makes throw-away databases for tests and runs SQL in them through sqlite3 or psql. A
 * TestDatabase sends its scripts either to a file in its own folder or to a PostgreSQL server, and
 * falls back on one server shared by the process. That server starts on first use and is stopped
 * when the test environment is torn down. Starting a server means running initdb, writing the
 * access rules and then trying ports until postgres reports that it is ready; it is ended by
 * signals.
 */
#include "support/databases.h"

#include "support/listener.h"
#include "support/program.h"

#include <QProcess>

#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <charconv>
#include <csignal>
#include <ostream>
#include <sstream>

namespace fs = std::filesystem;

namespace kavina {

// GoogleTest finds this through the argument's namespace, so it must stay beside the enum.
void PrintTo(DatabaseEngine engine, std::ostream* stream) {
    *stream << (engine == DatabaseEngine::Server ? "Server" : "File");
}

} // namespace kavina

namespace kavina::test {

namespace {

const std::string kOwner = "tester";

/// Debian keeps the server's programs off the PATH.
fs::path ServerPrograms() {
    // A version folder without initdb is passed over. Directory order is unspecified, so with
    // several servers installed either may be taken.
    for (const auto& version : fs::directory_iterator("/usr/lib/postgresql")) {
        if (fs::exists(version.path() / "bin/initdb"))
            return version.path() / "bin";
    }
    throw std::runtime_error("The PostgreSQL server is not installed.");
}

/// The server's children, by their parent. They make themselves session leaders, so no process group
/// holds them all.
std::vector<pid_t> ChildrenOf(pid_t parent) {
    std::vector<pid_t> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        pid_t pid = 0;
        const std::string name = entry.path().filename();
        // The whole name must be a number: "812" is a process, while "self" stops the parser early
        // and is skipped.
        if (std::from_chars(name.data(), name.data() + name.size(), pid).ptr != name.data() + name.size())
            continue;
        // "pid (name) state ppid ...", where the name may hold anything but the last ")".
        std::string stat;
        try {
            stat = ReadBytes(entry.path() / "stat");
        } catch (const std::exception&) {
            continue; // It has just ended.
        }
        // For "812 (postgres) S 800 1" the rest is " S 800 1", which gives state S and parent 800.
        // From an empty text nothing can be read, so the process is left out.
        std::istringstream fields(stat.substr(stat.rfind(')') + 1));
        std::string state;
        pid_t ppid = 0;
        if (fields >> state >> ppid && ppid == parent)
            children.push_back(pid);
    }
    return children;
}

} // namespace

// Owns the server process, its folder and its port. The constructor returns only when the server
// takes connections, and throws with the server's log otherwise.
class PostgresServer::Process {
public:
    Process() {
        // The server refuses to run as root.
        if (const passwd* nobody = geteuid() == 0 ? getpwnam("nobody") : nullptr) {
            // Set before the first Start, which copies it for the child. The folder changes hands
            // because initdb and the server write into it under this account.
            m_account = {nobody->pw_uid, nobody->pw_gid};
            if (chown(m_folder.Path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0)
                throw std::runtime_error("The server's folder cannot be handed over.");
        }
        Start("initdb", {"-U", kOwner, "--auth=trust", "--no-sync", "--encoding=UTF8", "--locale=C.UTF-8",
                         "--locale-provider=icu", "--icu-locale=cs-CZ"});
        if (!m_process.waitForFinished(-1) || m_process.exitCode() != 0)
            Fail();
        // The first matching line decides, so the owner enters without a password and other roles
        // need theirs. Written before the server starts, the rules need no reload.
        WriteBytes(m_folder / "data/pg_hba.conf",
                   "host all " + kOwner + " 127.0.0.1/32 trust\nhost all all 127.0.0.1/32 scram-sha-256\n");

        // Another process may take the port first.
        constexpr int kAttempts = 5;
        // Each try takes a new port. The fifth failure throws, so there are at most five starts.
        for (int attempt = 1; !Listen(); ++attempt) {
            if (attempt == kAttempts)
                Fail();
        }
    }

    // An immediate shutdown skips the final checkpoint, which is no loss, as the folder is thrown
    // away. After Stop or Kill this does nothing.
    ~Process() { Signal(SIGQUIT); }

    const std::string& Port() const { return m_port; }

    // The flags skip the user's start-up file and print bare rows with "|" between values.
    // ON_ERROR_STOP makes psql fail at the first bad statement instead of carrying on with the
    // next.
    std::string Run(const std::string& database, const std::string& sql) const {
        return OutputOf({m_programs / "psql", "-XqAt", "-v", "ON_ERROR_STOP=1", "-h", "127.0.0.1", "-p",
                         m_port, "-U", kOwner, "dbname=" + database + " client_encoding=UTF8"},
                        {sql});
    }

    /// The server's own way of ending fast.
    void Stop() { Signal(SIGINT); }

    void Kill() {
        const auto server = static_cast<pid_t>(m_process.processId());
        if (m_process.state() == QProcess::NotRunning || server <= 0)
            return;
        // Held still, it can neither start another child nor notice the others die.
        kill(server, SIGSTOP);
        for (const pid_t child : ChildrenOf(server))
            kill(child, SIGKILL);
        // SIGKILL ends even a stopped process. The wait then collects it, so that the destructor
        // finds nothing left to signal.
        kill(server, SIGKILL);
        m_process.waitForFinished(-1);
    }

private:
    void Signal(int signal) {
        // A process id of 0 would signal the test's own group.
        if (m_process.state() == QProcess::NotRunning || m_process.processId() <= 0)
            return;
        kill(static_cast<pid_t>(m_process.processId()), signal);
        m_process.waitForFinished(-1);
    }

    // Serves initdb and postgres alike, as both take the data folder with -D. Output and errors
    // share one log, which is emptied at each start, so Listen cannot find a message from an
    // earlier try.
    void Start(const std::string& program, const std::vector<std::string>& arguments) {
        QStringList words{QStringLiteral("-D"), QString::fromStdString(m_folder / "data")};
        for (const std::string& argument : arguments)
            words.append(QString::fromStdString(argument));
        m_process.setWorkingDirectory(QString::fromStdString(m_folder.Path()));
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setStandardOutputFile(QString::fromStdString(m_folder / "log"));
        // This runs in the child before the program starts. Groups go first and the user last,
        // because without root the others could no longer be changed. The death signal comes after
        // them, since a change of user clears it.
        m_process.setChildProcessModifier([account = m_account] {
            if (account &&
                (setgroups(0, nullptr) != 0 || setgid(account->second) != 0 || setuid(account->first) != 0))
                _exit(EXIT_FAILURE);
            prctl(PR_SET_PDEATHSIG, SIGQUIT);
        });
        m_process.start(QString::fromStdString(m_programs / program), words);
    }

    bool Listen() {
        m_port = std::to_string(FreePort());
        Start("postgres", {"-h", "127.0.0.1", "-p", m_port, "-k", "", "-F", "-c", "shared_buffers=16MB", "-c",
                           "dynamic_shared_memory_type=mmap", "-c", "autovacuum=off"});
        constexpr int kPollMilliseconds = 20;
        if (!m_process.waitForStarted())
            return false;
        // The wait is both the pause between two looks at the log and the check that the server is
        // alive. If it ends, for instance because the port is taken, the caller tries again.
        while (!m_process.waitForFinished(kPollMilliseconds)) {
            if (ReadBytes(m_folder / "log").find("ready to accept connections") != std::string::npos)
                return true;
        }
        return false;
    }

    [[noreturn]] void Fail() const {
        throw std::runtime_error("The PostgreSQL server did not start:\n" + ReadBytes(m_folder / "log"));
    }

    // Declared before the process, so the folder is destroyed after it.
    TempFolder m_folder;
    fs::path m_programs = ServerPrograms();
    std::optional<std::pair<uid_t, gid_t>> m_account;
    std::string m_port;
    QProcess m_process;
};

namespace {

std::unique_ptr<PostgresServer> g_server;

/// The server must go while its folder, which lies in the sandbox, still exists.
class ServerStopper : public testing::Environment {
    void TearDown() override { g_server.reset(); }
};
// GoogleTest owns the environment and deletes it. Registering it here, during static
// initialisation, puts it in place before the tests run.
const auto* const kServerStopper = testing::AddGlobalTestEnvironment(new ServerStopper);

// If the start throws, the pointer stays null and the next caller tries again.
const PostgresServer& SharedServer() {
    if (!g_server)
        g_server = std::make_unique<PostgresServer>();
    return *g_server;
}

std::string RunSqlite(const fs::path& path, const std::string& sql) {
    return OutputOf({"sqlite3", "-bail", "-cmd", "PRAGMA synchronous = OFF", path}, {sql});
}

// A plain, case-sensitive replacement that also reaches into string literals: "Cena" CURRENCY REAL
// becomes "Cena" numeric(19,4).
std::string WithServerTypes(const std::string& sql) {
    return QByteArray::fromStdString(sql)
        .replace("CURRENCY REAL", "numeric(19,4)")
        .replace("DATETIME", "timestamp")
        .toStdString();
}

} // namespace

PostgresServer::PostgresServer() : m_process(std::make_unique<Process>()) {}

// Defined here, where Process is a complete type, because the unique_ptr needs that to delete it.
PostgresServer::~PostgresServer() = default;

const std::string& PostgresServer::Owner() {
    return kOwner;
}

const std::string& PostgresServer::Port() const {
    return m_process->Port();
}

std::string PostgresServer::Run(const std::string& database, const std::string& sql) const {
    return m_process->Run(database, sql);
}

void PostgresServer::Stop() {
    m_process->Stop();
}

void PostgresServer::Kill() {
    m_process->Kill();
}

void MakeSqliteFile(const fs::path& path, const std::string& sql) {
    fs::create_directories(path.parent_path());
    // Without a write the file would have no header.
    RunSqlite(path, "PRAGMA user_version = 1;\n" + sql);
}

std::optional<std::string> AccessSamplePath(AccessSample sample) {
    // The order must follow AccessSample, whose values are the indexes.
    constexpr const char* kVariables[] = {"KAVINA_TEST_ACCESS_FILE", "KAVINA_TEST_ACCESS_QUERIES",
                                          "KAVINA_TEST_ACCESS_LINKER", "KAVINA_TEST_ACCESS_LINKEE"};
    const char* path = std::getenv(kVariables[static_cast<int>(sample)]);
    return path ? std::optional<std::string>(path) : std::nullopt;
}

TestDatabase::TestDatabase(DatabaseEngine engine, const std::string& sql, const PostgresServer* server)
    : m_engine(engine) {
    // For a file the server pointer stays null and the database name empty, so NameFor is only for
    // the other engine.
    if (engine == DatabaseEngine::File) {
        MakeSqliteFile(Name(), sql);
        return;
    }
    m_server = server ? server : &SharedServer();
    // One counter serves the shared server and private ones alike, so the names test1, test2 and
    // so on do not repeat within the process.
    static int count = 0;
    m_database = "test" + std::to_string(++count);
    // The script connects to the existing "postgres" database first; \c then moves psql to the new
    // one, where the rest runs.
    m_server->Run("postgres",
                  "CREATE DATABASE " + m_database + ";\n\\c " + m_database + "\n" + WithServerTypes(sql));
}

std::string TestDatabase::Name() const {
    return m_engine == DatabaseEngine::File ? m_folder / "data.sqlite" : NameFor(kOwner);
}

std::string TestDatabase::NameFor(const std::string& role) const {
    return "Driver=PostgreSQL Unicode;Server=127.0.0.1;Port=" + m_server->Port() + ";Database=" + m_database +
           ";UID=" + role + ";CommLog=0";
}

std::string TestDatabase::Run(const std::string& sql) const {
    return m_engine == DatabaseEngine::File ? RunSqlite(Name(), sql)
                                            : m_server->Run(m_database, WithServerTypes(sql));
}

int FreePort() {
    // The temporary listener closes on return. The port is then free but not reserved, so a caller
    // must allow for its being taken.
    return Listener().Port();
}

} // namespace kavina::test
