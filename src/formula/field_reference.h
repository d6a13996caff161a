#pragma once

#include "formula/context.h"

#include <optional>

namespace kavina {

/// A reference "<:name:>" in a text or in the source of a formula.
struct FieldReference {
    int begin = 0;           ///< Position of "<:".
    int end = 0;             ///< Position just behind ":>".
    std::optional<int> item; ///< Empty for a name that nothing resolves.
};

/// Finds the next complete reference at or after `start` and resolves it. A name that differs from
/// its item's key is replaced by the key in `text`; `end` already allows for that.
std::optional<FieldReference> ParseNextFieldRef(IFormulaContext& context, CString& text, int start);

/// "<:key:>".
CString MakeFieldReference(const CString& key);

[[nodiscard]] CString RenameReferences(CString text, const CString& key, const CString& newKey);

} // namespace kavina
