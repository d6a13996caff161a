#pragma once

#include "toolkit/numbers/decimal.h"

namespace kavina {

/// A rule for rounding amounts: a mode, and a precision that is the exponent of the unit (-2 means
/// hundredths) or kHalves. A value that is not valid, or too large to round, stays as it is.
class CsRounding {
public:
    static constexpr int kHundredths = -2;
    static constexpr int kHalves = -50;

    /// `useDecimal` chooses exact arithmetic. Without it, halves are rounded to the nearest in every mode.
    explicit CsRounding(bool useDecimal) : m_useDecimal(useDecimal) {}

    /// These refuse an unknown mode, and a precision other than -10 to 10 or ±50.
    bool SetMode(RoundingMode mode);
    bool SetPrecision(int precision);
    bool Set(RoundingMode mode, int precision) { return SetMode(mode) && SetPrecision(precision); }
    RoundingMode GetMode() const { return m_mode; }
    int GetPrecision() const { return m_precision; }

    void Round(double& value) const;
    void RoundCurrency(COleCurrency& value) const;
    void RoundDecimal(CsDecimal& value) const;

private:
    double RoundBinary(double value) const;
    void RoundExact(CsDecimal& value) const;

    RoundingMode m_mode = RoundingMode::HalfAwayFromZero;
    int m_precision = kHundredths;
    bool m_useDecimal;
};

/// These round by way of a decimal. False, with the value unrounded, when the rule is refused.
bool RoundDoubleBy(double& value, int precision, RoundingMode mode, bool useDecimal);
bool RoundCurrencyBy(COleCurrency& value, int precision, RoundingMode mode, bool useDecimal);
bool RoundDecimalBy(CsDecimal& value, int precision, RoundingMode mode, bool useDecimal);

/// The significant digits of a double as an amount: 1.025 is the amount 1.025, though the double
/// nearest to it lies just below.
constexpr int kSignificantDigits = 15;

/// `value` times 10^places, reckoned on its decimal form of `kSignificantDigits` digits, so that an
/// amount rounds as it reads: 1.025 shifted by 2 is exactly 102.5.
double ShiftPointAsWritten(double value, int places);
/// `value` times 10^places, reckoned on all its digits: for a rounded amount on its way back.
double ShiftPointExactly(double value, int places);

// Binary arithmetic on the amount that a double shows (`ShiftPointAsWritten`). `places` counts decimal
// places, so it is the precision negated.
double RoundTowardZero(double value, int places);
double RoundHalfAwayFromZero(double value, int places);
double RoundAwayFromZero(double value, int places);
double RoundToHalfUnits(double value);
double RoundToFiveHundredths(double value);
/// Away from zero to a whole number, after rounding to the four places of a currency.
double RoundUpToWholeUnits(double value);
COleCurrency RoundTowardZero(const COleCurrency& value, int places);
COleCurrency RoundHalfAwayFromZero(const COleCurrency& value, int places);
COleCurrency RoundAwayFromZero(const COleCurrency& value, int places);

/// From the codes of the host's settings. An unknown precision code gives false and hundredths.
bool RoundingPrecisionFromCode(int code, int& precision);
RoundingMode RoundingModeFromCode(int code);

/// -10 to 10 or ±50.
bool IsValidPrecision(int precision);

CString GetSpreadsheetNumberFormat(int precision);

} // namespace kavina
