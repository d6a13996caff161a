#pragma once

#include "kavina/database.h"
#include "kavina/report_data.h"
#include "platform/data/sql/tokens.h"

/// The host's saved query: its copy in the settings, and the statement that is made of it.
namespace kavina {

/// The settings keep neither the group sort nor the group layout, and loading leaves those two alone.
void SaveSavedQuery(const tsSavedQuery& query);
void LoadSavedQuery(tsSavedQuery& query);

/// Joins the parts, with the agenda's filter and sort in their placeholders and with `filter` as one more
/// condition. The condition joins the select's own WHERE with AND, and the sort items follow its own ORDER
/// BY. Throws CsDaoException when a part would not stay whole where it is put (ConfineClause), or the whole
/// is not one query.
CString BuildQueryStatement(const tsSavedQuery& query, const tsAgendaQuery& agenda, const CString& filter,
                            DatabaseEngine engine, SqlDialect dialect);

/// Aids for those who write layouts: notes the statement in the settings when they ask for that, and, when
/// a name is given, replaces the stored query of that name in a database file. Failures are ignored.
void StoreReportQuery(CsDaoDatabase& database, const CString& statement, const CString& storedQueryName);

} // namespace kavina
