#include "platform/data/session.h"

#include "kavina/dao_exception.h"
#include "platform/data/sql/query_text.h"
#include "platform/values/scope.h"

#include <algorithm>

namespace kavina {

namespace {

/// Far more than one report uses; a lent connection serves any number of them.
constexpr std::size_t kMaxPrepared = 128;

} // namespace

void CsDataSession::Run(const CString& query, const SqlParameter& parameter, bool prepareAgain,
                        CsSnapshot& result) {
    auto found = m_prepared.find(query);
    if (found == m_prepared.end() || prepareAgain) {
        if (m_prepared.size() >= kMaxPrepared)
            m_prepared.clear();
        found = m_prepared.insert_or_assign(query, m_connection->Prepare(ScanSql(query, GetDialect()))).first;
    }
    CsScopeExit forget([&] { m_prepared.erase(found); });
    found->second->Run(parameter, result);
    forget.Dismiss();
}

std::vector<CString> CsDataSession::ListViews() {
    std::vector<CString> names = m_connection->ListViews();
    std::ranges::sort(names);
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void CsDataSession::CreateView(const CString& name, const CString& statement) {
    const SqlTokens query = ScanQuery(statement, GetDialect());
    m_prepared.clear();
    m_connection->CreateView(name, query);
}

void CsDataSession::DropView(const CString& name) {
    const std::vector<CString> views = ListViews();
    auto view = std::ranges::find(views, name);
    if (view == views.end())
        view = std::ranges::find_if(views, [&](const CString& other) { return IsSameSqlName(name, other); });
    if (view == views.end())
        throw CsDaoException(DaoError::UnknownStoredQuery, u8"Uložený dotaz '" + name + "' neexistuje.");
    m_prepared.clear();
    m_connection->DropView(*view);
}

} // namespace kavina
