#pragma once

#include "platform/data/sql/tokens.h"

/// The few things done to the text of a query. It stays in the database's own dialect.
namespace kavina {

/// Throws CsDaoException unless the text is exactly one query. Drops a closing ";".
SqlTokens ScanQuery(const CString& statement, SqlDialect dialect);

/// For a filter or a sort list. Throws CsDaoException when it holds a ";".
SqlTokens ScanClause(const CString& clause, SqlDialect dialect);

/// Joins the filter to the query's own WHERE with AND and puts the sort items after its own ORDER BY
/// items. Either may be empty. A compound query is filtered as a whole.
CString AddFilterAndSort(SqlSpan query, SqlSpan filter, SqlSpan sort);

/// Gives the collation to every ORDER BY item that names none.
CString CollateSortItems(SqlSpan query, const CString& collation);

} // namespace kavina
