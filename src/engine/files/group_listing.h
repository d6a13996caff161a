#pragma once

#include "kavina/cstring.h"

#include <optional>

namespace kavina {

class CRpDoc;

/// How the group fields are written.
enum class GroupNames {
    Plain,  ///< "Table.Column, …", as a host is told them.
    Quoted, ///< "\"Table\".\"Column\", …", as they go into a statement.
};

/// The group fields of a layout as a sort list. The document is left empty, and its next
/// open takes the same file without asking about a user's copy again.
///
/// Nothing when the layout cannot be opened; `CsFileState::updateCancelled` tells whether the user wished so.
std::optional<CString> GetGroupy(CRpDoc& document, const CString& path, GroupNames names);

} // namespace kavina
