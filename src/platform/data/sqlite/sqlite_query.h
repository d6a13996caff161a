#pragma once

#include "platform/data/connection.h"

namespace kavina {

class CsSqliteHandle;

/// Columns get their types from the declared type names that docs/databases.md lists.
std::unique_ptr<IPreparedQuery> PrepareSqliteQuery(const CsSqliteHandle& database, const CString& statement);

} // namespace kavina
