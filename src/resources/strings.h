#pragma once

#include "kavina/cstring.h"
#include "resources/string_ids.h"

namespace kavina {

/// The text of the string table; empty for an unknown id.
const CString& LoadResString(StringId id);

/// Field `index`, from 0, of a text that is split at `separator`; empty when there are fewer fields.
CString LoadResSubString(StringId id, int index, char separator);

/// The id `offset` places after `first`, for texts that are numbered in a row.
constexpr StringId operator+(StringId first, int offset) {
    return static_cast<StringId>(static_cast<int>(first) + offset);
}

} // namespace kavina
