#pragma once

#include "kavina/currency.h"
#include "kavina/decimal96.h"
#include "platform/values/locale.h"

#include <concepts>

namespace kavina {

class CArchive;

using enDecimalStatus = ValueStatus;

/// The numbers are stored in layouts; any other one rounds like HalfAwayFromZero.
enum class RoundingMode { TowardZero = -1, HalfAwayFromZero = 0, AwayFromZero = 1, FiveHundredths = 2 };

struct DecimalFormat {
    bool groupThousands = false;
    bool pointAsDot = false;
    int minIntegerDigits = 0;
    char pad = '0';
};

/// An exact number of up to 28 digits with a status. Nothing throws: overflow and division by zero give an
/// invalid 0. A null operand gives a null 0, and else an invalid one an invalid 0.
///
/// A precision is the exponent of the unit: -2 means hundredths, 0 whole units, 2 hundreds.
class CsDecimal {
public:
    static constexpr int kMaxPrecision = 10;

    CsDecimal() = default;
    template <std::integral T>
    CsDecimal(T value)
        : m_value(value > 0 ? Decimal96{static_cast<std::uint64_t>(value)}
                            : Decimal96::FromInteger(static_cast<std::int64_t>(value))) {}
    /// These keep 7 and 15 significant digits.
    explicit CsDecimal(float value) : CsDecimal(Decimal96::FromFloat(value)) {}
    explicit CsDecimal(double value) : CsDecimal(Decimal96::FromDouble(value)) {}
    explicit CsDecimal(const COleCurrency& value);
    CsDecimal(const Decimal96& value) { SetResult(value); }
    /// Invalid when there is no value, as after a failed COleVariant::ToDecimal.
    explicit CsDecimal(const std::optional<Decimal96>& value) { SetResult(value); }

    static CsDecimal Null() { return WithStatus(ValueStatus::Null); }
    static CsDecimal Invalid() { return WithStatus(ValueStatus::Invalid); }

    enDecimalStatus GetStatus() const { return m_status; }
    void SetStatus(enDecimalStatus status) { m_status = status; }
    bool IsValid() const { return m_status == ValueStatus::Valid; }
    const Decimal96& GetValue() const { return m_value; }
    bool IsZero() const { return m_value.IsZero(); }
    bool IsNegative() const { return m_value.negative; }

    /// False when the value is not valid, or does not fit and gives 0. Halves round to even.
    bool GetAsDouble(double& value) const;
    bool GetAsCurrency(COleCurrency& value) const;
    bool GetAsLong(std::int32_t& value) const;
    /// 0 when the value is not valid.
    double ToDouble() const { return IsValid() ? m_value.ToDouble() : 0; }

    CsDecimal& operator+=(const CsDecimal& other);
    CsDecimal& operator-=(const CsDecimal& other);
    CsDecimal& operator*=(const CsDecimal& other);
    CsDecimal& operator/=(const CsDecimal& other);
    /// Has the sign of this value. A zero divisor, or an operand that is not valid, gives a valid 0.
    CsDecimal& operator%=(const CsDecimal& other);
    friend CsDecimal operator+(CsDecimal a, const CsDecimal& b) { return a += b; }
    friend CsDecimal operator-(CsDecimal a, const CsDecimal& b) { return a -= b; }
    friend CsDecimal operator*(CsDecimal a, const CsDecimal& b) { return a *= b; }
    friend CsDecimal operator/(CsDecimal a, const CsDecimal& b) { return a /= b; }
    friend CsDecimal operator%(CsDecimal a, const CsDecimal& b) { return a %= b; }
    CsDecimal operator-() const;

    /// Equality needs the same status too; the order looks at the numbers alone.
    bool operator==(const CsDecimal& other) const = default;
    std::weak_ordering operator<=>(const CsDecimal& other) const { return m_value <=> other.m_value; }

    [[nodiscard]] CsDecimal Abs() const;
    /// Cut toward zero.
    [[nodiscard]] CsDecimal Fix() const;

    // These work in place. A value that is not valid, or a precision beyond ±10, changes nothing.
    CsDecimal& Ceil();
    /// Halves go away from zero.
    CsDecimal& Round(int precision);
    CsDecimal& RoundTowardZero(int precision);
    CsDecimal& RoundAwayFromZero(int precision);
    /// To the nearest 0.05, but never from something to nothing.
    CsDecimal& RoundToFiveHundredths();
    CsDecimal& Round(int precision, RoundingMode mode);
    /// To a multiple of 1/parts, where `parts` divides 100.
    CsDecimal& RoundToFraction(int parts, DecimalRounding mode);

    /// No grouping and no trailing zeros.
    CString ToString(const CsLocale& locale = kUserLocale) const {
        return m_value.ToString(locale.decimalPoint);
    }
    /// Becomes invalid when the text is no number.
    bool FromString(const CString& text, const CsLocale& locale = kUserLocale);

    /// Pads to the precision, but never cuts or rounds.
    CString Format(int precision, const DecimalFormat& format = {}) const;
    /// Rounds to `precision` and pads to the finer of the two.
    CString FormatRounded(int precision, int displayPrecision, RoundingMode mode,
                          const DecimalFormat& format = {}) const;

private:
    static CsDecimal WithStatus(ValueStatus status);
    void SetResult(const std::optional<Decimal96>& result);
    /// True when both are valid; otherwise this value takes the status of the result.
    bool MergeStatus(const CsDecimal& other);
    CsDecimal& RoundTo(int precision, DecimalRounding mode);

    Decimal96 m_value;
    ValueStatus m_status = ValueStatus::Valid;
};

/// 18 bytes. Reading throws CArchiveException for an unknown status, scale or sign.
CArchive& operator<<(CArchive& archive, const CsDecimal& value);
CArchive& operator>>(CArchive& archive, CsDecimal& value);

std::ostream& operator<<(std::ostream& stream, const CsDecimal& value);

} // namespace kavina
