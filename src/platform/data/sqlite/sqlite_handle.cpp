#include "platform/data/sqlite/sqlite_handle.h"

#include "kavina/dao_exception.h"

#include <QCollator>

namespace kavina {

namespace {

constexpr int kBusyMilliseconds = 2000;

int CompareCzech(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    static const QCollator collator = [] {
        QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
        czech.setCaseSensitivity(Qt::CaseInsensitive);
        return czech;
    }();
    const auto view = [](const void* text, int bytes) {
        return QStringView(static_cast<const char16_t*>(text), bytes / sizeof(char16_t));
    };
    return collator.compare(view(left, leftBytes), view(right, rightBytes));
}

DaoError Classify(int result, const CString& message) {
    switch (result) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DaoError::Locked;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DaoError::MalformedFile;
    case SQLITE_CANTOPEN: return DaoError::FileNotFound;
    case SQLITE_READONLY: return DaoError::ReadOnly;
    default: break;
    }
    // SQLite gives all of these one code.
    static constexpr std::pair<const char*, DaoError> kPhrases[] = {
        {"syntax error", DaoError::Syntax},        {"unrecognized token", DaoError::Syntax},
        {"incomplete input", DaoError::Syntax},    {"no such column", DaoError::UnknownColumn},
        {"no such table", DaoError::UnknownTable}, {"already exists", DaoError::AlreadyExists},
    };
    for (const auto& [phrase, error] : kPhrases) {
        if (message.Contains(phrase))
            return error;
    }
    return DaoError::Other;
}

} // namespace

CsSqliteHandle::CsSqliteHandle(const std::filesystem::path& path, int openFlags) {
    sqlite3* database = nullptr;
    // A relative name could read as a URI.
    const std::filesystem::path name = path.empty() ? path : std::filesystem::absolute(path);
    const int result = sqlite3_open_v2(name.c_str(), &database, openFlags | SQLITE_OPEN_NOMUTEX, nullptr);
    m_database.reset(database);
    Check(result);
    Check(sqlite3_busy_timeout(database, kBusyMilliseconds));
    Check(sqlite3_create_collation(database, kCzechCollation, SQLITE_UTF16_ALIGNED, nullptr, CompareCzech));
}

SqliteStatement CsSqliteHandle::Prepare(const CString& statement) const {
    sqlite3_stmt* prepared = nullptr;
    Check(sqlite3_prepare_v3(Get(), statement.ToUtf8().c_str(), -1, SQLITE_PREPARE_PERSISTENT, &prepared,
                             nullptr));
    return SqliteStatement(prepared);
}

bool CsSqliteHandle::Step(const SqliteStatement& statement) const {
    const int result = sqlite3_step(statement.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Check(result);
    return result == SQLITE_ROW;
}

void CsSqliteHandle::Execute(const CString& statement) const {
    Step(Prepare(statement));
}

void CsSqliteHandle::Check(int result) const {
    if (result == SQLITE_OK)
        return;
    const CString message = FromSqliteText(sqlite3_errmsg(Get()));
    throw CsDaoException(Classify(result, message), message);
}

CString FromSqliteText(const char* utf8) {
    return utf8 ? CString::FromUtf8(utf8) : CString();
}

} // namespace kavina
