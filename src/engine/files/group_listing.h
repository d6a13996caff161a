#pragma once

#include "kavina/cstring.h"

#include <optional>

namespace kavina {

class CRpDoc;

/// The group fields of a layout as a sort list: "Table.Column, …". The document is left empty, and its next
/// open takes the same file without asking about a user's copy again.
///
/// Nothing when the layout cannot be opened; `CsFileState::updateCancelled` tells whether the user wished so.
std::optional<CString> GetGroupy(CRpDoc& document, const CString& path);

} // namespace kavina
