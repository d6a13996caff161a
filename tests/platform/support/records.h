#pragma once

#include "platform/data/recordset.h"

#include <functional>
#include <optional>
#include <ostream>

namespace kavina {

inline void PrintTo(DaoError error, std::ostream* stream) {
    *stream << static_cast<int>(error);
}

} // namespace kavina

namespace kavina::test {

/// A value in UTF-8 as sqlite3 and psql print it, but a truth value is always 1 or 0 and money has no
/// trailing zeros.
std::string ValueText(const COleVariant& value);

/// From the current record to the end, in the form of TestDatabase::Run.
std::string RemainingRecords(CsDaoRecordset& records);

/// All records of a query, in that form.
std::string Select(CsDaoDatabase& database, const CString& statement, const CString& filter = {},
                   const CString& sort = {});

/// Nothing when the action succeeds.
std::optional<DaoError> DaoErrorOf(const std::function<void()>& action);
/// The description of its failure in UTF-8, or empty when the action succeeds.
std::string DaoMessageOf(const std::function<void()>& action);

} // namespace kavina::test
