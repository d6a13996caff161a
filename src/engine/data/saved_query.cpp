#include "engine/data/saved_query.h"

#include "engine/data/order_by.h"
#include "engine/data/placeholders.h"
#include "platform/data/sql/query_text.h"
#include "platform/system/settings.h"
#include "toolkit/text/text.h"

namespace kavina {

namespace {

constexpr std::pair<const char*, CString tsSavedQuery::*> kStoredTexts[] = {
    {"QueryName", &tsSavedQuery::queryName},
    {"QuerySelect", &tsSavedQuery::querySelect},
    {"QueryWhere", &tsSavedQuery::queryWhere},
    {"QueryOrderBy", &tsSavedQuery::queryOrderBy},
    {"QueryOrderByPost", &tsSavedQuery::queryOrderByPost},
    {"QueryGroupBy", &tsSavedQuery::queryGroupBy},
    {"AgFilter", &tsSavedQuery::agFilter},
};
constexpr const char* kGroupsValue = "RpGetGroupy";

CString Both(const CString& first, const CString& second) {
    return first.IsEmpty() || second.IsEmpty() ? first + second : '(' + first + ") AND (" + second + ')';
}

void IgnoringErrors(const auto& action) {
    try {
        action();
    } catch (const CsDaoException&) {
        // The run does not depend on the stored query.
    }
}

} // namespace

void SaveSavedQuery(const tsSavedQuery& query) {
    for (const auto& [name, text] : kStoredTexts)
        WriteRegistryString(kQueryKey, name, query.*text);
    WriteRegistryDword(kQueryKey, kGroupsValue, query.rpGetGroupy);
}

void LoadSavedQuery(tsSavedQuery& query) {
    for (const auto& [name, text] : kStoredTexts)
        query.*text = ReadRegistryString(kQueryKey, name);
    query.rpGetGroupy = ReadRegistryDword(kQueryKey, kGroupsValue, 1) != 0;
    query.applies = false;
}

CString BuildQueryStatement(const tsSavedQuery& query, const tsAgendaQuery& agenda, const CString& filter,
                            DatabaseEngine engine, SqlDialect dialect) {
    const tsAgendaQuery confined = ConfineAgendaQuery(agenda, dialect);
    const auto withFilter = [&](const CString& text) {
        return ConfineClause(ReplaceAgFilterPlaceholders(text, confined.filter), dialect);
    };
    const auto withSort = [&](const CString& text) { return ReplaceAgSortPlaceholder(text, confined.sort); };

    CString statement = ReplaceAgFilterPlaceholders(withSort(query.querySelect), confined.filter);
    const CString condition =
        Both(Both(withFilter(query.queryWhere), withFilter(query.agFilter)), ConfineClause(filter, dialect));
    if (!query.queryGroupBy.IsEmpty())
        statement += " GROUP BY " + ConfineClause(query.queryGroupBy, dialect, ClauseKind::Grouping);
    CString order =
        CsText::Join({withSort(query.queryOrderBy), query.rpGetGroupy ? query.groupSort : CString(),
                      withSort(query.queryOrderByPost)},
                     ",");
    if (engine == DatabaseEngine::Server && !order.IsEmpty())
        order = NormalizeOrderBy(order);
    // The select may have a condition and a sort of its own, which these join.
    return AddFilterAndSort(ScanQuery(statement, dialect), ScanClause(condition, dialect),
                            ScanClause(order, dialect, ClauseKind::Sort));
}

void StoreReportQuery(CsDaoDatabase& database, const CString& statement, const CString& storedQueryName) {
    static const bool saveFullQuery = ReadRegistryDword(kQueryKey, "_SaveFullQuery", 0) != 0;
    if (saveFullQuery)
        WriteRegistryString(kQueryKey, "_FullQuery", statement);
    if (storedQueryName.IsEmpty() || statement.IsEmpty() || database.GetEngine() != DatabaseEngine::File)
        return;
    IgnoringErrors([&] { database.DeleteQueryDef(storedQueryName); });
    IgnoringErrors([&] { database.CreateQueryDef(storedQueryName, statement); });
}

} // namespace kavina
