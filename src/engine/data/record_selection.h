#pragma once

#include "engine/data/query_map.h"
#include "platform/data/sql/tokens.h"

namespace kavina {

/// A host's condition for one data set.
struct SqlCondition {
    CString table; ///< Spelled exactly as the data set's name after the query map.
    CString condition;
    bool add = false; ///< Narrow the data set's own filter; otherwise replace it.

    bool operator==(const SqlCondition&) const = default;
};

/// All the ways in which a host chooses a report's records.
struct RecordSelection {
    CsQueryMap queryMap;
    std::vector<SqlCondition> conditions;
    tsSavedQuery savedQuery;
    tsAgendaQuery agendaQuery;

    /// The filter as the conditions for that table leave it, in the order given: each in parentheses of
    /// its own, which it is checked not to leave. Throws CsDaoException for a condition that would.
    CString ApplySqlWhere(const CString& table, const CString& filter, SqlDialect dialect) const;
    /// The same for one condition, whatever its table.
    static CString ApplySqlWhere(const SqlCondition& condition, const CString& filter, SqlDialect dialect);
    /// The conditions for that table that are not empty, as they were given.
    std::vector<CString> ListConditions(const CString& table) const;
};

} // namespace kavina
