#pragma once

#include "platform/data/access/access_file.h"

#include <mdbtools.h>

#include <optional>

/// The types and values of Access columns. Values are read raw: libmdb's own texts have two-digit years, a
/// limited length and the process's decimal point.
namespace kavina {

/// The declaration under which SQLite gives the column's values their type, and compares its texts in Czech.
CString SqliteTypeOf(const MdbColumn& column);

/// `field` lies in the handle's current page. Nothing when it is damaged.
std::optional<AccessValue> ReadAccessValue(MdbHandle& mdb, const MdbColumn& column, const MdbField& field,
                                           std::uintmax_t fileBytes);

} // namespace kavina
