#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// The numbers of these two are stored in layouts.
enum class RoundingKind { Ceiling = 0, AwayFromZero = 1, Nearest = 2, TowardZero = 3, Floor = 4 };
enum class CurrencySymbol { None = 0, Standard = 1, Own = 2 };

/// How a number is printed. Each comment starts with the stored name.
struct CsNumberFormat {
    /// The `roundAt` of whole units; 4 rounds to hundredths and 8 to hundreds.
    static constexpr int kUnits = 6;
    /// Choices of `decimals` that print something else than digits with a fraction.
    static constexpr int kWords = 7;
    static constexpr int kCrowns = 8;
    static constexpr int kHellers = 9;

    /// `iRound`: rounds to a multiple of 10^(roundAt - kUnits).
    int roundAt = kUnits;
    /// `ZaokrTyp`.
    RoundingKind rounding = RoundingKind::Nearest;
    /// `indexDesetMista`: the least number of decimals. More are shown when the rounding keeps them.
    int decimals = 0;
    /// `Tisice`.
    bool groupThousands = true;
    /// `BezNul`: an exact zero prints nothing.
    bool hideZero = false;
    /// `OddelTis` and `OddelDes`. Empty means the locale's.
    CString thousandsSeparator;
    CString decimalSeparator;
    /// `Symbol`, `strSymbol` and `Mezera`.
    CurrencySymbol symbol = CurrencySymbol::None;
    CString ownSymbol = "$$";
    bool spaceBeforeSymbol = false;

    friend bool operator==(const CsNumberFormat&, const CsNumberFormat&) = default;
};

/// `useDecimal` rounds the number as it is written, so that 1,005 becomes 1,01; otherwise its binary value
/// is rounded. A rounded zero has no sign. Infinity and not-a-number give an empty text.
CString FormatNumber(double value, const CsNumberFormat& format, bool useDecimal);

} // namespace kavina
