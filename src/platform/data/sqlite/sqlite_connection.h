#pragma once

#include "platform/data/connection.h"
#include "platform/data/sqlite/sqlite_handle.h"

namespace kavina {

/// A connection whose statements SQLite runs. They sort in Czech.
class CsSqliteConnection : public IConnection {
public:
    CsSqliteConnection(CString name, CsSqliteHandle database, bool temporaryViews)
        : m_name(std::move(name)), m_database(std::move(database)), m_temporaryViews(temporaryViews) {}

    CString GetName() const override { return m_name; }
    SqlDialect GetDialect() const override { return SqlDialect::Sqlite; }
    std::unique_ptr<IPreparedQuery> Prepare(const SqlTokens& query) override;
    std::vector<CString> ListViews() override;
    void CreateView(const CString& name, const SqlTokens& query) override;
    void DropView(const CString& name) override;

protected:
    const CsSqliteHandle& GetHandle() const { return m_database; }
    /// The names of the tables, or of the views.
    std::vector<CString> ListObjects(const CString& type) const;

private:
    CString m_name;
    CsSqliteHandle m_database;
    bool m_temporaryViews;
};

bool IsSqliteHeader(std::string_view start);

std::unique_ptr<IConnection> OpenSqliteFile(const CString& path, bool exclusive, bool readOnly);

/// Makes an empty database. Throws CsDaoException, also when the file exists.
void CreateSqliteFile(const CString& path);

} // namespace kavina
