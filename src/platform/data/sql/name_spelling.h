#pragma once

#include "platform/data/sql/tokens.h"

namespace kavina {

/// A table or view, spelled as the server's catalogue has it.
struct CatalogueTable {
    CString schema;
    CString name;
    std::vector<CString> columns;
};

/// PostgreSQL folds bare names to lower case, while layouts compare names exactly. This quotes each name of a
/// table or column in the catalogue's spelling, and each alias as it was written. A quoted name keeps its
/// spelling where the query or the catalogue has something of just that spelling for it, and otherwise takes
/// the one that the bare name would get; that is how the names that the library quotes find tables made with
/// bare names. `tables` are those whose names occur in the query.
CString QuoteNames(SqlSpan query, const std::vector<CatalogueTable>& tables);

} // namespace kavina
