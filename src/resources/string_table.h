#pragma once

#include "resources/string_ids.h"

#include <span>

namespace kavina {

struct StringTableRow {
    StringId id;
    const char8_t* text;
};

/// Every row, sorted by id. For a text, use LoadResString.
std::span<const StringTableRow> GetStringTable();

} // namespace kavina
