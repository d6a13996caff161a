#pragma once

#include "engine/data/query_map.h"

namespace kavina {

/// A host's condition for one data set.
struct SqlCondition {
    CString table; ///< Spelled exactly as the data set's name after the query map.
    CString condition;
    bool add = false; ///< Narrow the data set's own filter; otherwise replace it.
};

/// All the ways in which a host chooses a report's records.
struct RecordSelection {
    CsQueryMap queryMap;
    std::vector<SqlCondition> conditions;
    tsSavedQuery savedQuery;
    tsAgendaQuery agendaQuery;

    /// The filter as the first condition for that table leaves it.
    CString ApplySqlWhere(const CString& table, const CString& filter) const;
};

} // namespace kavina
