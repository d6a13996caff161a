#pragma once

#include "platform/data/sql/tokens.h"

namespace kavina {

/// A table or view, spelled as the server's catalogue has it.
struct CatalogueTable {
    CString schema;
    CString name;
    std::vector<CString> columns;
};

/// PostgreSQL folds bare names to lower case, while layouts compare names exactly. This quotes each bare or
/// bracketed name of a table or column in the catalogue's spelling, and each alias as it was written.
/// `tables` are those whose names occur in the query.
CString QuoteNames(SqlSpan query, const std::vector<CatalogueTable>& tables);

} // namespace kavina
