#pragma once

#include "platform/data/field_info.h"

#include <span>

namespace kavina {

class CaProm;

/// A variable that every layout has. The host supplies most of their values, by id.
struct tsPromDef {
    int id;
    const char* name; ///< The item's key without its "#".
    DataType type;
    int size;
    const char8_t* description;
};

std::span<const tsPromDef> GetPredefinedVariables();

/// Appends one item for each.
void AddPredefinedVariables(CaProm& items);

} // namespace kavina
