/*
 * Rounds doubles, currency amounts and CsDecimal values by one rule, along two paths. The exact
 * path hands the value to CsDecimal; the binary one moves the decimal point in the text of a
 * double, makes a whole number and moves the point back. CsRounding chooses between them, and
 * RoundDecimal is where its decimal work ends up, also for the other two types. A precision is an
 * exponent and the free functions take decimal places, so the sign flips in RoundBinary. A value
 * that cannot be rounded keeps what it had.
 */
#include "toolkit/numbers/rounding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace kavina {
namespace {

constexpr int kMaxPlaces = CsDecimal::kMaxPrecision;

bool IsWithinLimit(int places) {
    return places >= -kMaxPlaces && places <= kMaxPlaces;
}

/// From here on every double is a whole number, so there is nothing to round.
bool IsTooLargeToRound(double scaled) {
    // The negated comparison also catches NaN, for which every ordering test is false, as well as
    // the infinities.
    return !(std::abs(scaled) < 0x1p52);
}

/// The double nearest to the decimal that `value` shows with `digits` significant digits, times
/// 10^places. The point moves in the decimal text, so no binary product adds its error.
double ShiftDecimalPoint(double value, int places, int digits) {
    if (!std::isfinite(value) || value == 0)
        return value;
    std::array<char, 64> text{};
    // In scientific form the precision counts the digits after the point, hence one less: 15
    // digits are one before the point and 14 after it.
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::scientific, digits - 1);
    if (error != std::errc())
        return value;
    const char* const mark = std::find(text.data(), end, 'e');
    const char* exponentStart = mark + 1;
    // std::from_chars accepts a minus sign but no plus, and to_chars writes one, as in
    // "1.02500000000000e+00".
    if (exponentStart < end && *exponentStart == '+')
        ++exponentStart;
    int exponent = 0;
    std::from_chars(exponentStart, end, exponent);
    // Only the exponent changes: 1.025 moved by 2 becomes "1.02500000000000e2", which reads back
    // as exactly 102.5, where 1.025 * 100 could land just below it.
    const std::string shifted =
        std::string(static_cast<const char*>(text.data()), mark) + 'e' + std::to_string(exponent + places);
    double result = 0;
    if (std::from_chars(shifted.data(), shifted.data() + shifted.size(), result).ec != std::errc())
        // Beyond the range of a double, as the product would be.
        return std::copysign(exponent + places > 0 ? HUGE_VAL : 0.0, value);
    return result;
}

// The way out uses 15 digits to see the amount as it reads, the way back all 17, because a whole
// number below 2^52 can have 16 digits. For 1.025 and 2 places: 102.5, then 103, then 1.03.
double RoundScaled(double value, int places, double (*toWhole)(double)) {
    const double scaled = ShiftPointAsWritten(value, places);
    // Adding zero turns a negative zero, which would print as "-0,00", into a plain one.
    return IsTooLargeToRound(scaled) ? value : ShiftPointExactly(toWhole(scaled), -places) + 0.0;
}

// The step is in hundredths, 50 or 5. With 50, 2.75 gives 275 and a rest of 25, which is half a
// step, so 300 and then 3; 2.74 leaves 24 and gives 2.5. Working on the absolute value sends
// halves away from zero for both signs.
double RoundToHundredthsStep(double value, double step) {
    const double hundredths = ShiftPointAsWritten(std::abs(value), 2);
    if (IsTooLargeToRound(hundredths))
        return value;
    const double rest = std::fmod(hundredths, step);
    const double rounded = hundredths - rest + (rest >= step / 2 ? step : 0);
    return std::copysign(ShiftPointExactly(rounded, -2), value) + 0.0;
}

DecimalRounding ToDecimalRounding(RoundingMode mode) {
    if (mode == RoundingMode::TowardZero)
        return DecimalRounding::TowardZero;
    return mode == RoundingMode::AwayFromZero ? DecimalRounding::AwayFromZero
                                              : DecimalRounding::HalfAwayFromZero;
}

// A double that gives no valid decimal leaves `value` as it was. Even an amount that needs no
// rounding comes back cut to the 15 digits that the decimal keeps.
void RoundAsDecimal(double& value, const CsRounding& rule) {
    CsDecimal number(value);
    rule.RoundDecimal(number);
    if (number.IsValid())
        value = number.ToDouble();
}

void RoundAsDecimal(COleCurrency& value, const CsRounding& rule) {
    CsDecimal number(value);
    rule.RoundDecimal(number);
    // GetAsCurrency can set its argument to 0 when it fails, so it fills a separate variable and
    // the amount survives.
    if (COleCurrency rounded; number.GetAsCurrency(rounded))
        value = rounded;
}

void RoundAsDecimal(CsDecimal& value, const CsRounding& rule) {
    rule.RoundDecimal(value);
}

// All three types pass through CsDecimal here, whatever `useDecimal` says; the flag only decides
// how RoundDecimal then rounds. A refused rule returns before the value is touched.
bool RoundBy(auto& value, int precision, RoundingMode mode, bool useDecimal) {
    CsRounding rule(useDecimal);
    if (!rule.Set(mode, precision))
        return false;
    RoundAsDecimal(value, rule);
    return true;
}

} // namespace

double ShiftPointAsWritten(double value, int places) {
    return ShiftDecimalPoint(value, places, kSignificantDigits);
}

double ShiftPointExactly(double value, int places) {
    // 17 significant digits show every double exactly enough to read back the same one.
    constexpr int kAllDigits = 17;
    return ShiftDecimalPoint(value, places, kAllDigits);
}

bool CsRounding::SetMode(RoundingMode mode) {
    // The modes run without a gap from -1 to 2, so the two bounds are enough. A new mode has to
    // extend the range here.
    if (mode < RoundingMode::TowardZero || mode > RoundingMode::FiveHundredths)
        return false;
    m_mode = mode;
    return true;
}

bool CsRounding::SetPrecision(int precision) {
    if (!IsValidPrecision(precision))
        return false;
    // Both 50 and -50 are stored as kHalves, so the rounding code compares with one value only.
    m_precision = IsWithinLimit(precision) ? precision : kHalves;
    return true;
}

void CsRounding::Round(double& value) const {
    if (m_useDecimal)
        RoundAsDecimal(value, *this);
    else
        value = RoundBinary(value);
}

void CsRounding::RoundCurrency(COleCurrency& value) const {
    if (m_useDecimal) {
        RoundAsDecimal(value, *this);
        return;
    }
    const COleCurrency rounded = COleCurrency::FromDouble(RoundBinary(CurrencyToDouble(value)));
    // The result is taken only when both sides are valid, so an amount that would leave the range
    // of a currency stays unrounded.
    if (value.IsValid() && rounded.IsValid())
        value = rounded;
}

void CsRounding::RoundDecimal(CsDecimal& value) const {
    if (m_useDecimal) {
        RoundExact(value);
        return;
    }
    // A value that is not valid reads as 0 here, but the check below discards that result.
    const CsDecimal rounded(RoundBinary(value.ToDouble()));
    if (value.IsValid() && rounded.IsValid())
        value = rounded;
}

double CsRounding::RoundBinary(double value) const {
    // The order matters: five hundredths ignore the precision, and halves ignore the mode. If
    // kHalves reached the switch, it would be taken for 50 decimal places.
    if (m_mode == RoundingMode::FiveHundredths)
        return RoundToFiveHundredths(value);
    if (m_precision == kHalves)
        return RoundToHalfUnits(value);
    switch (m_mode) {
    case RoundingMode::TowardZero: return RoundTowardZero(value, -m_precision);
    case RoundingMode::AwayFromZero: return RoundAwayFromZero(value, -m_precision);
    default: return RoundHalfAwayFromZero(value, -m_precision);
    }
}

void CsRounding::RoundExact(CsDecimal& value) const {
    // Halves respect the mode here, unlike in RoundBinary: 1.2 away from zero gives 1.5 on this
    // path and 1 on the binary one.
    if (m_precision == kHalves && m_mode != RoundingMode::FiveHundredths)
        value.RoundToFraction(2, ToDecimalRounding(m_mode));
    else
        value.Round(m_precision, m_mode);
}

bool RoundDoubleBy(double& value, int precision, RoundingMode mode, bool useDecimal) {
    return RoundBy(value, precision, mode, useDecimal);
}

bool RoundCurrencyBy(COleCurrency& value, int precision, RoundingMode mode, bool useDecimal) {
    return RoundBy(value, precision, mode, useDecimal);
}

bool RoundDecimalBy(CsDecimal& value, int precision, RoundingMode mode, bool useDecimal) {
    return RoundBy(value, precision, mode, useDecimal);
}

double RoundTowardZero(double value, int places) {
    return RoundScaled(value, places, [](double scaled) { return std::trunc(scaled); });
}

double RoundHalfAwayFromZero(double value, int places) {
    if (!IsWithinLimit(places))
        return value;
    // Half a unit is added in the direction of the sign before the cut, so 102.5 becomes 103 and
    // -102.5 becomes -103.
    return RoundScaled(value, places,
                       [](double scaled) { return std::trunc(scaled + std::copysign(0.5, scaled)); });
}

double RoundAwayFromZero(double value, int places) {
    if (!IsWithinLimit(places))
        return value;
    return RoundScaled(value, places, [](double scaled) {
        // A fraction this small is the noise of binary arithmetic.
        constexpr double kNoiseFactor = 1e10;
        const double whole = std::trunc(scaled);
        // Any fraction from 1e-10 up moves to the next whole number: 1.021 at 2 places is 102.1,
        // then 103, then 1.03. A scaled 102.00000000001 stays 102.
        return std::trunc((scaled - whole) * kNoiseFactor) == 0 ? whole : whole + std::copysign(1.0, scaled);
    });
}

double RoundToHalfUnits(double value) {
    return RoundToHundredthsStep(value, 50);
}

double RoundToFiveHundredths(double value) {
    constexpr double kUnit = 0.05;
    // A small amount must not vanish, so 0.01 becomes 0.05 and -0.01 becomes -0.05. Above that the
    // nearest step wins: 1.02 gives 1 and 1.03 gives 1.05.
    return value != 0 && std::abs(value) <= kUnit ? std::copysign(kUnit, value)
                                                  : RoundToHundredthsStep(value, 5);
}

double RoundUpToWholeUnits(double value) {
    // The currency step drops noise beyond four places, so 3.00001 gives 3 while 3.0001 gives 4. A
    // value too large for a currency is rounded directly.
    const COleCurrency amount = COleCurrency::FromDouble(value);
    return RoundAwayFromZero(amount.IsValid() ? CurrencyToDouble(amount) : value, 0);
}

COleCurrency RoundTowardZero(const COleCurrency& value, int places) {
    return CurrencyFromDouble(RoundTowardZero(CurrencyToDouble(value), places));
}

COleCurrency RoundHalfAwayFromZero(const COleCurrency& value, int places) {
    return CurrencyFromDouble(RoundHalfAwayFromZero(CurrencyToDouble(value), places));
}

COleCurrency RoundAwayFromZero(const COleCurrency& value, int places) {
    return CurrencyFromDouble(RoundAwayFromZero(CurrencyToDouble(value), places));
}

bool RoundingPrecisionFromCode(int code, int& precision) {
    // The first entry is only the fallback: code 0 gives hundredths but counts as unknown.
    // `precision` is written in either case.
    constexpr int kByCode[] = {CsRounding::kHundredths, 0, -1, CsRounding::kHalves};
    const bool isKnown = code > 0 && code < std::ssize(kByCode);
    precision = kByCode[isKnown ? code : 0];
    return isKnown;
}

RoundingMode RoundingModeFromCode(int code) {
    using enum RoundingMode;
    // The index is the code, so the order is fixed; code 0 and unknown codes share the first
    // entry.
    constexpr RoundingMode kByCode[] = {HalfAwayFromZero, HalfAwayFromZero, AwayFromZero, TowardZero,
                                        FiveHundredths};
    return kByCode[code > 0 && code < std::ssize(kByCode) ? code : 0];
}

bool IsValidPrecision(int precision) {
    return IsWithinLimit(precision) || precision == CsRounding::kHalves || precision == -CsRounding::kHalves;
}

CString GetSpreadsheetNumberFormat(int precision) {
    // A precision above 0, or halves, has no such format and falls back to hundredths. For -2 the
    // result is ",*0.00;[RED]-,*0.00", where the part after the semicolon is for negative numbers.
    const int places = -(IsWithinLimit(precision) && precision <= 0 ? precision : CsRounding::kHundredths);
    const CString number = places == 0 ? CString(",*0") : ",*0." + CString('0', places);
    return number + ";[RED]-" + number;
}

} // namespace kavina
