#pragma once

#include "kavina/cstring.h"
#include "kavina/value_status.h"

#include <cstdint>

namespace kavina {

/// An exact amount with four decimal places, held in 64 bits. What does not fit is invalid; nothing throws.
class KAVINA_API COleCurrency {
public:
    static constexpr int kDecimals = 4;
    static constexpr std::int64_t kScale = 10'000;

    COleCurrency() = default;

    /// From ten-thousandths.
    static COleCurrency FromScaled(std::int64_t scaled);
    /// Both round half to even. The text is read as Decimal96::Parse reads it.
    static COleCurrency FromDouble(double value);
    static COleCurrency ParseCurrency(const CString& text);

    ValueStatus GetStatus() const { return m_status; }
    void SetStatus(ValueStatus status) { m_status = status; }
    bool IsValid() const { return m_status == ValueStatus::Valid; }

    /// In ten-thousandths.
    std::int64_t GetScaled() const { return m_scaled; }

    /// With the locale's decimal point and no trailing zeros; empty when not valid.
    CString Format() const;

    /// Amounts of different status are unordered; those that are not valid equal their like.
    bool operator==(const COleCurrency& other) const { return std::is_eq(*this <=> other); }
    std::partial_ordering operator<=>(const COleCurrency& other) const;

    /// A null operand gives null, else an invalid one gives invalid.
    COleCurrency operator+(const COleCurrency& other) const;
    COleCurrency operator-(const COleCurrency& other) const;
    COleCurrency operator-() const { return COleCurrency() - *this; }
    COleCurrency& operator+=(const COleCurrency& other) { return *this = *this + other; }
    COleCurrency& operator-=(const COleCurrency& other) { return *this = *this - other; }

private:
    std::int64_t m_scaled = 0;
    ValueStatus m_status = ValueStatus::Valid;
};

/// 0 when the amount is not valid.
KAVINA_API double CurrencyToDouble(const COleCurrency& amount);

/// Always valid: 0 when the value does not fit.
KAVINA_API COleCurrency CurrencyFromDouble(double value);

} // namespace kavina
