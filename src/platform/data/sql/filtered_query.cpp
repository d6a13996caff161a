#include "platform/data/sql/filtered_query.h"

#include "platform/data/sql/query_text.h"
#include "platform/values/number_text.h"

namespace kavina {

namespace {

/// Puts a "?" in place of the value of a filter "column = value", and gives that value.
SqlParameter TakeParameter(SqlTokens& filter) {
    constexpr std::size_t kValue = 2;
    if (filter.size() <= kValue || !filter[0].IsName() || !filter[1].IsSymbol('='))
        return {};
    const SqlSpan value = SqlSpan(filter).subspan(kValue);
    SqlParameter parameter;
    if (value.size() == 1 && value[0].kind == SqlToken::Kind::String &&
        (value[0].text[0] == '\'' || value[0].text[0] == '"'))
        parameter = value[0].Unquoted();
    else if (const std::optional<int> number = ParseInt(JoinSql(value)))
        parameter = *number;
    else
        return {};
    filter.resize(kValue);
    filter.push_back({SqlToken::Kind::Symbol, "?"});
    return parameter;
}

} // namespace

void CsFilteredQuery::Update(const CString& filter, const CString& sort, SqlDialect dialect) {
    SqlTokens condition = ScanClause(filter, dialect);
    m_parameter = TakeParameter(condition);
    Parts parts{JoinSql(condition), sort, dialect};
    if (parts == m_parts)
        return;
    const CString text = AddFilterAndSort(ScanQuery(m_statement, dialect), condition,
                                          ScanClause(sort, dialect, ClauseKind::Sort));
    // The filter and the sort have a say in whether it is still a query.
    m_text = JoinSql(ScanQuery(text, dialect));
    m_parts = std::move(parts);
}

} // namespace kavina
