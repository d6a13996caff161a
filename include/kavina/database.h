#pragma once

#include "kavina/dao_exception.h"

#include <memory>
#include <vector>

namespace kavina {

class CsDataSession;

/// The numbers are stored in the settings.
enum class DatabaseEngine {
    None = 0,
    File = 1,   ///< A SQLite or an Access file, told by its header.
    Server = 2, ///< An ODBC data source or connection string.
};

/// A connection to a database. A host may open one and lend it to its reports; it stays the host's, must
/// outlive them, and is never closed by them. Every failure throws CsDaoException.
class KAVINA_API CsDaoDatabase {
public:
    explicit CsDaoDatabase(DatabaseEngine engine = DatabaseEngine::File);
    virtual ~CsDaoDatabase();
    CsDaoDatabase(const CsDaoDatabase&) = delete;
    CsDaoDatabase& operator=(const CsDaoDatabase&) = delete;

    /// Closes what was open, and never creates a file. `connect` holds further ODBC attributes, such as
    /// "UID=jana;PWD={a;b}"; a file ignores it. `exclusive` locks other connections out of a SQLite file.
    /// An Access file is always read-only.
    virtual void Open(const CString& name, bool exclusive = false, bool readOnly = false,
                      const CString& connect = {});
    void Close();
    bool IsOpen() const { return m_session != nullptr; }

    DatabaseEngine GetEngine() const { return m_engine; }

    /// The file's path, or the connection string without its password; empty while closed. As long as
    /// this connection is open, opening that name in this process needs no password.
    CString GetName() const;

    /// The stored queries, which are the database's views, sorted by name.
    std::vector<CString> GetQueryDefs() const;

    /// On a read-only connection the view is temporary: only this connection sees it, until it closes.
    void CreateQueryDef(const CString& name, const CString& statement);

    /// Never drops a table.
    void DeleteQueryDef(const CString& name);

    /// For the library's recordsets. Throws while closed.
    CsDataSession& GetSession() const;

private:
    DatabaseEngine m_engine;
    std::unique_ptr<CsDataSession> m_session;
};

} // namespace kavina
