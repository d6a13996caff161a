#include "engine/data/record_selection.h"

#include "platform/data/sql/query_text.h"

namespace kavina {

CString RecordSelection::ApplySqlWhere(const CString& table, const CString& filter,
                                       SqlDialect dialect) const {
    CString result = filter;
    for (const SqlCondition& condition : conditions)
        if (condition.table == table)
            result = ApplySqlWhere(condition, result, dialect);
    return result;
}

CString RecordSelection::ApplySqlWhere(const SqlCondition& condition, const CString& filter,
                                       SqlDialect dialect) {
    const CString text = ConfineClause(condition.condition, dialect);
    CString confined = text.IsEmpty() ? text : '(' + text + ')';
    if (!condition.add || filter.IsEmpty())
        return confined;
    return confined.IsEmpty() ? filter : filter + " and " + confined;
}

std::vector<CString> RecordSelection::ListConditions(const CString& table) const {
    std::vector<CString> texts;
    for (const SqlCondition& condition : conditions)
        if (condition.table == table && !condition.condition.IsEmpty())
            texts.push_back(condition.condition);
    return texts;
}

} // namespace kavina
