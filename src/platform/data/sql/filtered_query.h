#pragma once

#include "platform/data/connection.h"

#include <optional>

namespace kavina {

/// A recordset's statement together with its filter and sort. The value of a filter "column = value"
/// becomes a parameter, so a linked table runs one prepared statement for all its linking values.
class CsFilteredQuery {
public:
    explicit CsFilteredQuery(CString statement) : m_statement(std::move(statement)) {}

    /// Throws CsDaoException when the parts do not make exactly one query.
    void Update(const CString& filter, const CString& sort, SqlDialect dialect);

    const CString& GetText() const { return m_text; }
    const SqlParameter& GetParameter() const { return m_parameter; }

private:
    /// What the text was made of, beside the statement.
    struct Parts {
        CString filter;
        CString sort;
        SqlDialect dialect;

        bool operator==(const Parts&) const = default;
    };

    CString m_statement;
    std::optional<Parts> m_parts;
    CString m_text;
    SqlParameter m_parameter;
};

} // namespace kavina
