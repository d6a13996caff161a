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
/// spelling where the catalogue has it so, and otherwise takes the catalogue's, as the bare name would; that
/// is how the names that the library quotes find tables made with bare names. `tables` are those whose
/// names occur in the query.
CString QuoteNames(SqlSpan query, const std::vector<CatalogueTable>& tables);

} // namespace kavina
