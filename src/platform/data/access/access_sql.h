#pragma once

#include "platform/data/sql/tokens.h"

/// Access's own SQL made into the SQLite of the private mirror. Statements, conditions and sort orders for
/// an Access file are written in Access's dialect; this parses them and writes each part in its SQLite form,
/// so that it selects the same rows. What has no such form throws CsDaoException naming it.
namespace kavina {

/// One query, scanned in SqlDialect::Access.
CString TranslateAccessQuery(SqlSpan query);

/// True when the tokens call one of Access's aggregate functions outside a subquery.
bool CallsAccessAggregate(SqlSpan expression);

} // namespace kavina
