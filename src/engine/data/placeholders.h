#pragma once

#include "kavina/report_data.h"
#include "platform/data/sql/tokens.h"

/// The placeholders through which a statement takes in the filter and sort order of the host's agenda.
/// Inserted text is not searched again.
namespace kavina {

/// Drops blanks, tabs and line feeds at both ends.
CString TrimSqlText(const CString& text);

/// "#AND_AG_FILTER#" and "#OR_AG_FILTER#" become the filter in parentheses, after their operator where
/// something precedes.
CString ReplaceAgFilterPlaceholders(const CString& text, const CString& filter);

/// "#COMMA_AG_SORT_COMMA#" becomes the sort items with the commas that they need.
CString ReplaceAgSortPlaceholder(const CString& text, const CString& sort);

/// The agenda's filter as a condition and its sort as a list, each checked to stay whole where a
/// placeholder puts it (ConfineClause).
tsAgendaQuery ConfineAgendaQuery(const tsAgendaQuery& agenda, SqlDialect dialect);

} // namespace kavina
