#pragma once

#include <span>

namespace kavina {

/// An operator or a function that the formula page offers.
struct CsLanguageItem {
    const char8_t* caption;
    const char* insertion;
};

std::span<const CsLanguageItem> GetFormulaLanguageItems();

} // namespace kavina
