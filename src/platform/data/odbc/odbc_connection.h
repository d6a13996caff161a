#pragma once

#include "platform/data/connection.h"

namespace kavina {

/// `name` is a data source or a connection string, and `connect` holds further attributes. No connection
/// is pooled. PostgreSQL gets its names quoted; any other server gets each statement as it was written.
std::unique_ptr<IConnection> OpenOdbcConnection(const CString& name, const CString& connect, bool readOnly);

} // namespace kavina
