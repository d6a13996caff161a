/*
 * Runs queries over one connection and keeps their prepared forms by query text for reuse. Run
 * borrows a prepared query from that cache, while Start takes it out for as long as its result is
 * being read, and End puts it back. Creating or dropping a view first reads all running results to
 * the end and then empties the cache.
 */
#include "platform/data/session.h"

#include "kavina/dao_exception.h"
#include "platform/data/snapshot.h"
#include "platform/data/sql/query_text.h"
#include "platform/values/scope.h"

#include <algorithm>
#include <limits>

namespace kavina {

namespace {

/// Far more than one report uses; a lent connection serves any number of them.
constexpr std::size_t kMaxPrepared = 128;

} // namespace

std::unique_ptr<IPreparedQuery>& CsDataSession::FindPrepared(const CString& query, bool prepareAgain) {
    auto found = m_prepared.find(query);
    if (found == m_prepared.end() || prepareAgain) {
        // A full cache is dropped whole. Running queries are not affected, since Start has taken
        // theirs out.
        if (m_prepared.size() >= kMaxPrepared)
            m_prepared.clear();
        found = m_prepared.insert_or_assign(query, m_connection->Prepare(ScanSql(query, GetDialect()))).first;
    }
    return found->second;
}

void CsDataSession::Run(const CString& query, const SqlParameter& parameter, bool prepareAgain,
                        CsSnapshot& result) {
    IPreparedQuery& prepared = *FindPrepared(query, prepareAgain);
    // A query that throws is forgotten, so the next call prepares it anew; only success keeps it.
    CsScopeExit forget([&] { m_prepared.erase(query); });
    prepared.Run(parameter, result);
    forget.Dismiss();
}

std::weak_ptr<CsRunningQuery> CsDataSession::Start(const CString& query, const SqlParameter& parameter,
                                                   bool prepareAgain, CsSnapshot& result) {
    // Taken out, so that no other recordset runs it again meanwhile.
    std::unique_ptr<IPreparedQuery> prepared = std::move(FindPrepared(query, prepareAgain));
    // If Start below throws, the local pointer destroys the query and nothing of it stays in the
    // cache.
    m_prepared.erase(query);
    prepared->Start(parameter, result);
    auto running = std::make_shared<CsRunningQuery>(*this, query, std::move(prepared), result);
    // A result that is complete at once never enters m_running, so the weak pointer returned for
    // it has already expired.
    if (result.IsComplete())
        End(*running);
    else
        m_running.push_back(running);
    return running;
}

void CsDataSession::Fetch(CsRunningQuery& running, int rows) {
    bool more = false;
    try {
        more = running.query->Fetch(running.result, rows);
    } catch (...) {
        // It may be broken, and is prepared anew the next time.
        running.query.reset();
        // With the query reset, End puts nothing back and only takes the entry off the list.
        End(running);
        throw;
    }
    if (!more)
        End(running);
}

void CsDataSession::Stop(CsRunningQuery& running) {
    running.query->Stop();
    End(running);
}

void CsDataSession::End(CsRunningQuery& running) {
    // The same text may have been prepared again meanwhile. Then, or when the cache is full, the
    // query is not kept and goes with its CsRunningQuery.
    if (running.query && !m_prepared.contains(running.text) && m_prepared.size() < kMaxPrepared)
        m_prepared.emplace(running.text, std::move(running.query));
    // This may release the last owner, so callers must not touch `running` after End.
    std::erase_if(m_running, [&](const auto& other) { return other.get() == &running; });
}

void CsDataSession::CompleteRunning() {
    while (!m_running.empty()) {
        CsRunningQuery& running = *m_running.front();
        // Fetch takes the entry off the list when it is complete or fails, so the loop ends. A
        // failure also leaves the loop, with the later queries still running.
        Fetch(running, std::numeric_limits<int>::max());
    }
}

std::vector<CString> CsDataSession::ListViews() {
    std::vector<CString> names = m_connection->ListViews();
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void CsDataSession::CreateView(const CString& name, const CString& statement) {
    // Scanned first, so a statement that is refused leaves the running results and the cache as
    // they were.
    const SqlTokens query = ScanQuery(statement, GetDialect());
    CompleteRunning();
    // Only after CompleteRunning, because each query that ends there returns to the cache.
    m_prepared.clear();
    m_connection->CreateView(name, query);
}

void CsDataSession::DropView(const CString& name) {
    const std::vector<CString> views = ListViews();
    // The exact spelling wins over one that merely counts as the same name, and the connection
    // gets the spelling from the list.
    auto view = std::ranges::find(views, name);
    if (view == views.end())
        view = std::ranges::find_if(views, [&](const CString& other) { return IsSameSqlName(name, other); });
    if (view == views.end())
        throw CsDaoException(DaoError::UnknownStoredQuery, u8"Uložený dotaz '" + name + "' neexistuje.");
    CompleteRunning();
    m_prepared.clear();
    m_connection->DropView(*view);
}

} // namespace kavina
