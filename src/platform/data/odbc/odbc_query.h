/*
 * Prepares a statement on an ODBC connection, which must outlive the query.
 */
#pragma once

#include "platform/data/connection.h"

namespace kavina {

class CsOdbcHandle;

std::unique_ptr<IPreparedQuery> PrepareOdbcQuery(const CsOdbcHandle& connection, const CString& statement);

} // namespace kavina
