#pragma once

#include "kavina/print_choices.h"

#include <vector>

namespace kavina {

enum class CopyOrder {
    ByDevice, ///< 1, 2: the printer makes the copies.
    Collated, ///< 1, 2, 1, 2: in a PDF, or for a printer that cannot make them.
};

/// The sheets to print, from 1, in their order. A range is clamped to the sheets that there are, and may
/// fall. A range of one sheet is printed whether it is odd or even. Fewer copies than one count as one.
std::vector<int> ListSheets(const tsPrintChoices& choices, int sheetCount, CopyOrder order);

} // namespace kavina
