#pragma once

#include "kavina/cstring.h"

#include <functional>
#include <optional>

namespace kavina {

/// All that the data binding needs of its document. The document fills one for each call, and afterwards
/// takes back the fields that the binding may change.
struct DataContext {
    CString layoutPath; ///< Empty for a layout that has no file yet.
    bool hostRun = false;
    bool reopen = false; ///< The "ReOpenRep" property: a host's run uses the last saved query.

    /// The caption of a table's column, when the host or the built-in list knows one. May be empty.
    std::function<std::optional<CString>(const CString& table, const CString& column)> findCaption;

    // The binding may change these.
    CString rootFolder;                  ///< When empty it becomes the library's root folder.
    CString recordId;                    ///< Outside a host's run it comes from the settings.
    CString dataKey;                     ///< The layout's `recID`: a report definition or a query.
    bool query = false;                  ///< The layout's `Query`: the data key names a query.
    std::optional<int> chosenReportKind; ///< The new `TypSestavy`, when the user chose a definition.
};

} // namespace kavina
