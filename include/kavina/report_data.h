#pragma once

#include "kavina/cstring.h"

#include <map>
#include <vector>

/// What a host tells a report about the records to print, and what it is told back.
namespace kavina {

/// Table names with the names of the stored queries that stand for them.
using CMapStringToString = std::map<CString, CString>;

/// The statement that selects a report's records, in parts. Only the first holds its keywords.
struct tsSavedQuery {
    CString queryName;
    CString querySelect; ///< "SELECT … FROM …"
    CString queryWhere;
    CString queryOrderBy;
    CString queryOrderByPost; ///< Sort items that follow those of the group fields.
    CString queryGroupBy;
    CString agFilter;         ///< A further condition, joined with AND.
    bool rpGetGroupy = false; ///< Sort by the group fields of `groupLayout` too.
    CString groupSort;        ///< Their sort items; the document fills it.
    CString groupLayout;
    bool applies = false; ///< The document sets it when the main data set runs over this query.
};

/// The filter and sort order of the host's current agenda. They replace "#AND_AG_FILTER#",
/// "#OR_AG_FILTER#" and "#COMMA_AG_SORT_COMMA#" in statements.
struct tsAgendaQuery {
    CString filter;
    CString sort;
};

/// What a report is about to print: one record for each data set that is not empty.
struct _tagPrnInfo {
    struct RECINFO {
        CString statement;
        CString filter;
        int count = -1; ///< -1 when a run was cancelled or failed before it had read all.
    };

    std::vector<RECINFO> records;
    bool option = false; ///< The statement came from the layout's SQL definition file.
};

} // namespace kavina
