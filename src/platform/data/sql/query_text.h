#pragma once

#include "platform/data/sql/tokens.h"

/// The few things done to the text of a query. It stays in the database's own dialect.
namespace kavina {

/// Throws CsDaoException unless the text is exactly one query. Drops a closing ";".
SqlTokens ScanQuery(const CString& statement, SqlDialect dialect);

/// What a clause from outside the statement is, and so what it may not hold.
enum class ClauseKind {
    Condition, ///< Put in parentheses of its own.
    Sort,      ///< After ORDER BY.
    Grouping,  ///< After GROUP BY.
};

/// For a condition (no WHERE) or a list (no ORDER BY, no GROUP BY) that a host, a configuration or a
/// definition file gives. It stays one whole part of the statement where it is put: its parentheses close
/// only what they open, no ";" follows it, and a list holds nothing that would end the clause it is in
/// (LIMIT, UNION and their kin). Otherwise it throws CsDaoException that names the text.
SqlTokens ScanClause(const CString& clause, SqlDialect dialect, ClauseKind kind = ClauseKind::Condition);

/// The clause, checked as ScanClause checks it, as text without comments: a comment at its end cannot hide
/// what follows it. An empty text stays empty.
CString ConfineClause(const CString& clause, SqlDialect dialect, ClauseKind kind = ClauseKind::Condition);

/// Joins the filter to the query's own WHERE with AND and puts the sort items after its own ORDER BY
/// items. Either may be empty. A compound query is filtered as a whole.
CString AddFilterAndSort(SqlSpan query, SqlSpan filter, SqlSpan sort);

/// Gives the collation to every ORDER BY item that names none.
CString CollateSortItems(SqlSpan query, const CString& collation);

} // namespace kavina
