#pragma once

#include "platform/data/access/access_file.h"

#include <functional>
#include <optional>

/// The statements of an Access file's stored queries, built from their rows in MSysQueries. They are in
/// Access's own SQL.
namespace kavina {

/// The values of a crosstab's column headings, in their order; it gets the statement that selects them.
using PivotValues = std::function<std::vector<AccessValue>(const CString& statement)>;

/// What kind of change the query makes, in Czech ("aktualizační"), or nothing for a select, union or
/// crosstab query.
std::optional<CString> ActionQueryKind(const AccessStoredQuery& query);

/// The statement of a select, union or crosstab query. Throws CsDaoException for rows that make none.
CString BuildAccessQuery(const AccessStoredQuery& query, const PivotValues& pivotValues);

} // namespace kavina
