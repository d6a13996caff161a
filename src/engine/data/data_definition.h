#pragma once

#include "kavina/cstring.h"

#include <vector>

namespace kavina {

/// One table of a report and how it hangs on the others. Without link fields it is read whole.
struct TableDefinition {
    CString name;
    CString mainLinkField;   ///< A column of the main table; its value at the opening selects the records.
    CString detailLinkField; ///< A column of the detail table; its value selects them record by record.
    CString ownLinkField;    ///< The column that must equal that value. Empty means "ID".

    friend bool operator==(const TableDefinition&, const TableDefinition&) = default;
};

/// Which tables a report reads, from the report configuration or the layout's SQL definition file.
struct tsDataDefinition {
    CString mainTable;
    CString mainSort;
    bool allMainRecords = false; ///< The host's record id does not filter the main table.
    CString detailTable;
    CString detailReference; ///< The detail table's column that holds the main record's ID.
    CString detailSort;
    std::vector<TableDefinition> tables; ///< Only these give the layout fields.

    friend bool operator==(const tsDataDefinition&, const tsDataDefinition&) = default;
};

} // namespace kavina
