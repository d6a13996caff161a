#include "engine/data/record_selection.h"

#include "platform/data/sql/query_text.h"

namespace kavina {

CString RecordSelection::ApplySqlWhere(const CString& table, const CString& filter,
                                       SqlDialect dialect) const {
    CString result = filter;
    for (const SqlCondition& condition : conditions) {
        if (condition.table != table)
            continue;
        const CString text = ConfineClause(condition.condition, dialect);
        const CString confined = text.IsEmpty() ? text : '(' + text + ')';
        if (!condition.add || result.IsEmpty())
            result = confined;
        else if (!confined.IsEmpty())
            result += " and " + confined;
    }
    return result;
}

std::vector<CString> RecordSelection::ListConditions(const CString& table) const {
    std::vector<CString> texts;
    for (const SqlCondition& condition : conditions)
        if (condition.table == table && !condition.condition.IsEmpty())
            texts.push_back(condition.condition);
    return texts;
}

} // namespace kavina
