/*
 * Turns a double into printed text. The value is first rounded as the format asks, either as a
 * binary number or as a decimal made from it, with the same bounded count of places. Plain digits
 * then pass as text with a point through one routine that groups, trims and pads them, while
 * amounts in words and hundredths go to functions of their own. The currency symbol is appended
 * last.
 */
#include "objects/field/number_format.h"

#include "formula/amount_words.h"
#include "kavina/decimal96.h"
#include "platform/values/locale.h"
#include "platform/values/number_text.h"
#include "toolkit/numbers/rounding.h"

#include <algorithm>
#include <cmath>

namespace kavina {
namespace {

/// Bounds for the settings of a damaged file; the designer offers far less.
constexpr int kMostRoundedPlaces = 10;
constexpr int kMostDecimals = 30;

/// Beyond this place a double that was written as a decimal holds only noise.
constexpr int kNoisePlaces = 10;
constexpr int kHellerPlaces = 2;
constexpr std::size_t kGroupDigits = 3;

bool IsSpelledOut(const CsNumberFormat& format) {
    return format.decimals >= CsNumberFormat::kWords && format.decimals <= CsNumberFormat::kHellers;
}

/// Negative for tens, hundreds and so on.
int RoundedPlaces(const CsNumberFormat& format) {
    constexpr int kUnits = CsNumberFormat::kUnits;
    // The setting counts upward and the result downward from units: 4 gives 2 places, 6 gives 0
    // and 8 gives -2. The clamp keeps the result within -10 to 10.
    return kUnits - std::clamp(format.roundAt, kUnits - kMostRoundedPlaces, kUnits + kMostRoundedPlaces);
}

double RoundByKind(double value, RoundingKind kind) {
    switch (kind) {
    case RoundingKind::Ceiling: return std::ceil(value);
    case RoundingKind::AwayFromZero: return std::copysign(std::ceil(std::abs(value)), value);
    case RoundingKind::TowardZero: return std::trunc(value);
    case RoundingKind::Floor: return std::floor(value);
    default: return std::copysign(std::floor(std::abs(value) + 0.5), value);
    }
}

double RoundBinaryValue(double value, const CsNumberFormat& format) {
    const int places = RoundedPlaces(format);
    // A spelled-out amount keeps its fraction when the format rounds to units or coarser;
    // otherwise 12.75 would already be 13 when the crowns are cut from it.
    if (places <= 0 && IsSpelledOut(format))
        return value;
    return ShiftPointExactly(RoundByKind(ShiftPointAsWritten(value, places), format.rounding), -places);
}

DecimalRounding ToDecimalRounding(RoundingKind kind) {
    switch (kind) {
    case RoundingKind::Ceiling: return DecimalRounding::Ceiling;
    case RoundingKind::AwayFromZero: return DecimalRounding::AwayFromZero;
    case RoundingKind::TowardZero: return DecimalRounding::TowardZero;
    case RoundingKind::Floor: return DecimalRounding::Floor;
    default: return DecimalRounding::HalfAwayFromZero;
    }
}

/// 0 for a value that no decimal can hold.
Decimal96 RoundDecimalValue(double value, const CsNumberFormat& format) {
    const int places = RoundedPlaces(format);
    auto decimal = Decimal96::FromDouble(value);
    // The first rounding removes binary noise: 1.005 is held as slightly less, becomes 1.005 again
    // at 10 places, and only then goes to 1.01 at 2 places. No setting asks for more than 10
    // places, so this step costs no wanted digit.
    if (decimal)
        decimal = decimal->Rounded(kNoisePlaces, DecimalRounding::HalfAwayFromZero);
    if (decimal)
        decimal = decimal->Rounded(places < 0 && IsSpelledOut(format) ? kHellerPlaces : places,
                                   ToDecimalRounding(format.rounding));
    return decimal.value_or(Decimal96{});
}

// The standard character comes by reference because the view points at it; a copy passed by value
// would be gone on return.
std::string_view SeparatorOr(const CString& own, const char& standard) {
    return own.IsEmpty() ? std::string_view(&standard, 1) : own.View();
}

void AppendGrouped(std::string& text, std::string_view digits, const CsNumberFormat& format) {
    // The first group takes the remainder, 1 to 3 digits, so that the others are full: 7 digits
    // start with (7 - 1) % 3 + 1 = 1, and 6 digits with 3.
    const std::size_t leading =
        format.groupThousands ? (digits.size() - 1) % kGroupDigits + 1 : digits.size();
    text += digits.substr(0, leading);
    for (std::size_t next = leading; next < digits.size(); next += kGroupDigits) {
        text += SeparatorOr(format.thousandsSeparator, kUserLocale.thousandsSeparator);
        text += digits.substr(next, kGroupDigits);
    }
}

/// Dresses a number such as "-1234.500" in the format's separators.
CString Punctuate(const CString& plain, int leastDecimals, const CsNumberFormat& format) {
    std::string_view whole = plain.View();
    const bool minus = whole.starts_with('-');
    whole.remove_prefix(minus ? 1 : 0);
    std::string_view fraction;
    if (const std::size_t point = whole.find('.'); point != whole.npos) {
        fraction = whole.substr(point + 1);
        whole = whole.substr(0, point);
    }
    // Trailing zeros go first, so that a value such as -0.00 is recognised as zero below and loses
    // its sign.
    while (fraction.ends_with('0'))
        fraction.remove_suffix(1);

    std::string text;
    if (minus && (whole != "0" || !fraction.empty()))
        text += '-';
    AppendGrouped(text, whole, format);
    // The least count must not be negative, since it turns unsigned here. From "-1234.500" and a
    // least count of 2, the fraction "5" is kept and one zero added.
    const std::size_t decimals =
        std::max<std::size_t>(fraction.size(), std::min(leastDecimals, kMostDecimals));
    if (decimals > 0) {
        text += SeparatorOr(format.decimalSeparator, kUserLocale.decimalPoint);
        text += fraction;
        text.append(decimals - fraction.size(), '0');
    }
    return text;
}

CString FormatWithoutSymbol(double value, const CsNumberFormat& format, bool useDecimal) {
    const bool plainDigits = format.decimals >= 0 && !IsSpelledOut(format);
    if (useDecimal && plainDigits)
        return Punctuate(RoundDecimalValue(value, format).ToString('.'), format.decimals, format);

    const double rounded =
        useDecimal ? RoundDecimalValue(value, format).ToDouble() : RoundBinaryValue(value, format);
    if (!std::isfinite(rounded))
        return {};
    if (plainDigits)
        return Punctuate(FixedToText(rounded, std::max(RoundedPlaces(format), 0)), format.decimals, format);
    switch (format.decimals) {
    case CsNumberFormat::kWords: return AmountInWords(rounded);
    case CsNumberFormat::kCrowns: return '=' + Punctuate(FixedToText(std::trunc(rounded), 0), 0, format);
    case CsNumberFormat::kHellers: return AmountHundredthsText(rounded);
    // A negative `decimals` ends here and prints whole units.
    default: return Punctuate(FixedToText(rounded, 0), 0, format);
    }
}

} // namespace

CString FormatNumber(double value, const CsNumberFormat& format, bool useDecimal) {
    // The zero test sees the value before rounding, so with `hideZero` 0.001 still prints as 0
    // when rounded to the nearest unit.
    if (!std::isfinite(value) || (format.hideZero && value == 0))
        return {};
    CString text = FormatWithoutSymbol(value, format, useDecimal);
    if (format.symbol > CurrencySymbol::None) {
        static const CString kCrownSymbol = u8"Kč";
        if (format.spaceBeforeSymbol)
            text += ' ';
        text += format.symbol == CurrencySymbol::Own ? format.ownSymbol : kCrownSymbol;
    }
    return text;
}

} // namespace kavina
