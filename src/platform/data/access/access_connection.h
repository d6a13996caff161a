#pragma once

#include "platform/data/connection.h"

namespace kavina {

bool IsAccessHeader(std::string_view start);

/// libmdb's own SQL has no joins and no sorting. So the tables are mirrored, empty, in a private temporary
/// SQLite database, and each is filled when a statement first reads it, and again after the file has
/// changed. The file is never written; views are temporary.
std::unique_ptr<IConnection> OpenAccessFile(const CString& path);

} // namespace kavina
