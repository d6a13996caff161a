#pragma once

#include "platform/data/connection.h"

#include <unordered_map>

namespace kavina {

/// An open connection with its prepared statements. They are kept here, not in the recordsets, so that a
/// connection can close whatever recordsets still exist.
class CsDataSession {
public:
    explicit CsDataSession(std::unique_ptr<IConnection> connection) : m_connection(std::move(connection)) {}

    CString GetName() const { return m_connection->GetName(); }
    SqlDialect GetDialect() const { return m_connection->GetDialect(); }

    /// `query` has been checked to be one query.
    void Run(const CString& query, const SqlParameter& parameter, bool prepareAgain, CsSnapshot& result);

    std::vector<CString> ListViews();
    void CreateView(const CString& name, const CString& statement);
    void DropView(const CString& name);

private:
    std::unique_ptr<IConnection> m_connection;
    std::unordered_map<CString, std::unique_ptr<IPreparedQuery>> m_prepared;
};

} // namespace kavina
