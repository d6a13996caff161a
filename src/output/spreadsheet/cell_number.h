#pragma once

#include "output/spreadsheet/content.h"

#include <optional>

namespace kavina {

struct SheetNumber {
    double value;
    /// As spreadsheets write it, with the text's decimals and grouping: "#,##0.00".
    CString format;
};

/// The number that a text wholly is, by its own separators. One with a leading zero, or with more digits
/// than a spreadsheet keeps, is a code and stays text.
std::optional<SheetNumber> ReadSheetNumber(const SheetText& text);

} // namespace kavina
