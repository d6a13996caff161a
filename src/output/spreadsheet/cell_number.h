#pragma once

#include "output/spreadsheet/content.h"

#include <optional>

namespace kavina {

enum class SheetNumberKind { Number, Percentage, Amount, Date };

struct SheetNumber {
    double value; ///< A percentage as a fraction, a date as days from 30 December 1899.
    /// As spreadsheets write it, so that it shows the same text: "#,##0.00", "0\ %", "#,##0.00\ "Kč"" or
    /// "dd\.mm\.yyyy".
    CString format;
    SheetNumberKind kind = SheetNumberKind::Number;
};

/// The number that a text wholly is, by its own separators: a plain number, a percentage, an amount with a
/// currency after it, or a date "d.m.yyyy". A number with a leading zero, or with more digits than a
/// spreadsheet keeps, is a code and stays text.
std::optional<SheetNumber> ReadSheetNumber(const SheetText& text);

} // namespace kavina
