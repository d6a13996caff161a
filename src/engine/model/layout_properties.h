#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// What a layout file says of itself besides its page. The fields have the names that files give them.
struct CsLayoutProperties {
    /// Where the records come from: "Rep" and the number of a report definition or, with `query`, the name
    /// of a stored query. Empty until the user has chosen.
    CString recID;
    bool query = false;

    bool repUseDecimal = false; ///< Exact decimal arithmetic.
    int groupCount = 5;         ///< The highest group number given out.
    int selIDCounter = 0;       ///< The next object ID.

    /// `recID` as files hold it: a definition's number goes without its "Rep".
    CString GetStoredRecID() const;
    /// Needs `query` to be set already.
    void SetStoredRecID(const CString& stored);

    friend bool operator==(const CsLayoutProperties&, const CsLayoutProperties&) = default;
};

} // namespace kavina
