#pragma once

#include "platform/data/connection.h"

#include <unordered_map>

namespace kavina {

class CsDataSession;

/// A query whose result is being read as it is needed. Its session owns it, so that closing the
/// connection ends it; a recordset keeps a weak pointer.
struct CsRunningQuery {
    CsDataSession& session;
    CString text;
    std::unique_ptr<IPreparedQuery> query;
    CsSnapshot& result;
};

/// An open connection with its prepared statements. They are kept here, not in the recordsets, so that a
/// connection can close whatever recordsets still exist.
class CsDataSession {
public:
    explicit CsDataSession(std::unique_ptr<IConnection> connection) : m_connection(std::move(connection)) {}

    CString GetName() const { return m_connection->GetName(); }
    SqlDialect GetDialect() const { return m_connection->GetDialect(); }

    /// `query` has been checked to be one query.
    void Run(const CString& query, const SqlParameter& parameter, bool prepareAgain, CsSnapshot& result);

    /// As Run, but the result only gets its columns, and `Fetch` adds its rows. Meanwhile nothing else runs
    /// that prepared query, and views are created or dropped only after every running result is complete.
    std::weak_ptr<CsRunningQuery> Start(const CString& query, const SqlParameter& parameter,
                                        bool prepareAgain, CsSnapshot& result);
    /// Adds at most that many rows, and ends the query when the result is complete or the reading fails.
    void Fetch(CsRunningQuery& running, int rows);
    /// Ends the query before its result is complete: the rest is not read.
    void Stop(CsRunningQuery& running);

    std::vector<CString> ListViews();
    void CreateView(const CString& name, const CString& statement);
    void DropView(const CString& name);

private:
    std::unique_ptr<IPreparedQuery>& FindPrepared(const CString& query, bool prepareAgain);
    void End(CsRunningQuery& running);
    void CompleteRunning();

    std::unique_ptr<IConnection> m_connection;
    std::unordered_map<CString, std::unique_ptr<IPreparedQuery>> m_prepared;
    /// Before the connection closes, they stop.
    std::vector<std::shared_ptr<CsRunningQuery>> m_running;
};

} // namespace kavina
