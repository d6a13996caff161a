#pragma once

#include "kavina/cstring.h"

#include <cstdint>
#include <optional>

namespace kavina {

enum class DecimalRounding { HalfToEven, HalfAwayFromZero, TowardZero, AwayFromZero, Floor, Ceiling };

/// An exact number: a 96-bit mantissa over 10^scale, with a sign. Surplus digits round half to even, an
/// operation whose result does not fit gives nothing, and no result is a negative zero.
struct KAVINA_API Decimal96 {
    static constexpr int kMaxScale = 28;

    std::uint64_t low = 0;
    std::uint32_t high = 0;
    std::uint8_t scale = 0;
    bool negative = false;

    /// value / 10^scale.
    static Decimal96 FromInteger(std::int64_t value, int scale = 0);
    /// Keep 15 and 7 significant digits.
    static std::optional<Decimal96> FromDouble(double value);
    static std::optional<Decimal96> FromFloat(float value);
    /// The whole text, but for blanks round it: sign, digits, `point`, digits, exponent. Blanks and
    /// no-break spaces may group the digits before the point.
    static std::optional<Decimal96> Parse(std::string_view text, char point);

    bool IsZero() const { return low == 0 && high == 0; }
    double ToDouble() const;
    /// The value times 10^places, rounded half to even.
    std::optional<std::int64_t> ToInteger(int places = 0) const;
    /// No grouping and no trailing zeros.
    CString ToString(char point) const;

    Decimal96 Negated() const;
    Decimal96 Abs() const { return {low, high, scale, false}; }
    /// To `places` decimal places, from -28 (a negative number rounds to tens, hundreds…) to 28.
    std::optional<Decimal96> Rounded(int places, DecimalRounding mode) const;

    std::optional<Decimal96> Plus(const Decimal96& other) const;
    std::optional<Decimal96> Minus(const Decimal96& other) const { return Plus(other.Negated()); }
    std::optional<Decimal96> Times(const Decimal96& other) const;
    std::optional<Decimal96> DividedBy(const Decimal96& divisor) const;
    /// Exact, with the sign of this value.
    std::optional<Decimal96> Remainder(const Decimal96& divisor) const;

    /// By value: 1.5 equals 1.50.
    bool operator==(const Decimal96& other) const { return std::is_eq(*this <=> other); }
    std::weak_ordering operator<=>(const Decimal96& other) const;
};

} // namespace kavina
