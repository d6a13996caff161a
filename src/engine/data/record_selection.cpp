#include "engine/data/record_selection.h"

#include <algorithm>

namespace kavina {

CString RecordSelection::ApplySqlWhere(const CString& table, const CString& filter) const {
    const auto first = std::ranges::find(conditions, table, &SqlCondition::table);
    if (first == conditions.end())
        return filter;
    if (!first->add || filter.IsEmpty())
        return first->condition;
    return first->condition.IsEmpty() ? filter : filter + " and " + first->condition;
}

} // namespace kavina
