/*
 * Opens a database file or server and passes view requests to the session that holds its
 * connection. For a file, the leading bytes choose between the SQLite and the Access engine, so
 * its extension plays no part. A session lasts from a successful Open until Close or the next
 * Open, and the view methods reach it through GetSession, which throws when there is none.
 */
#include "kavina/database.h"

#include "platform/data/access/access_connection.h"
#include "platform/data/odbc/odbc_connection.h"
#include "platform/data/session.h"
#include "platform/data/sqlite/sqlite_connection.h"
#include "platform/system/file.h"
#include "platform/system/file_status.h"

#include <array>

namespace kavina {

namespace {

std::string ReadFileHeader(const CString& path) {
    try {
        // Opening a pipe would wait for ever.
        if (const auto status = GetFileStatus(path); status && !status->isPlainFile)
            return {};
        std::array<char, 32> header{};
        return {header.data(), CsFile(path).Read(header)};
    } catch (const CsFileException& error) {
        // Whatever stopped the reading is reported as FileNotFound, while the message keeps the
        // actual cause.
        throw CsDaoException(DaoError::FileNotFound, error.GetErrorMessage());
    }
}

std::unique_ptr<IConnection> OpenFile(const CString& path, bool exclusive, bool readOnly) {
    const std::string header = ReadFileHeader(path);
    if (IsSqliteHeader(header))
        return OpenSqliteFile(path, exclusive, readOnly);
    if (IsAccessHeader(header))
        return OpenAccessFile(path);
    throw CsDaoException(DaoError::MalformedFile,
                         "Soubor '" + path + u8"' není databáze SQLite ani Microsoft Access.");
}

} // namespace

CsDaoDatabase::CsDaoDatabase(DatabaseEngine engine) : m_engine(engine) {}

CsDaoDatabase::~CsDaoDatabase() = default;

void CsDaoDatabase::Open(const CString& name, bool exclusive, bool readOnly, const CString& connect) {
    // The old session goes before anything is checked or opened, so a failed Open leaves the
    // database closed rather than on its former file.
    Close();
    // The choice below takes every engine but File for a server, so other values must be stopped
    // here.
    if (m_engine != DatabaseEngine::File && m_engine != DatabaseEngine::Server)
        throw CsDaoException(DaoError::Unsupported, u8"Neznámý typ databáze.");
    m_session = std::make_unique<CsDataSession>(m_engine == DatabaseEngine::File
                                                    ? OpenFile(name, exclusive, readOnly)
                                                    : OpenOdbcConnection(name, connect, readOnly));
}

void CsDaoDatabase::Close() {
    m_session.reset();
}

CString CsDaoDatabase::GetName() const {
    // A closed database has an empty name; this does not throw as GetSession would.
    return m_session ? m_session->GetName() : CString();
}

std::vector<CString> CsDaoDatabase::GetQueryDefs() const {
    return GetSession().ListViews();
}

void CsDaoDatabase::CreateQueryDef(const CString& name, const CString& statement) {
    GetSession().CreateView(name, statement);
}

void CsDaoDatabase::DeleteQueryDef(const CString& name) {
    GetSession().DropView(name);
}

CsDataSession& CsDaoDatabase::GetSession() const {
    if (!m_session)
        throw CsDaoException(DaoError::NotOpen, u8"Databáze není otevřena.");
    return *m_session;
}

} // namespace kavina
