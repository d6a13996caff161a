/*
 * Does exact decimal arithmetic on a mantissa of up to 96 bits, a scale that counts its decimal
 * places, and a separate sign. Operations that need a common scale raise the smaller one through
 * Aligned, in a type wide enough to lose nothing, and calculate with magnitudes. Results that may
 * have outgrown the format go through Fit, and an empty optional means that there is none.
 */
#include "kavina/decimal96.h"

#include "platform/values/mantissa.h"

#include <algorithm>
#include <limits>

namespace kavina {
namespace {

using namespace mantissa;

// `scale` must not be below the value's own, since the difference indexes the table. 1.5, which is
// 15 at scale 1, becomes 1500 at scale 3.
Wide Aligned(const Decimal96& value, int scale) {
    return Wide::Product(Of(value), kPowersOfTen[scale - value.scale]);
}

/// Whether dropping `rest`, a part of `unit` other than zero, makes the magnitude that is kept grow.
bool RoundsAway(DecimalRounding mode, UInt128 kept, UInt128 rest, UInt128 unit, bool negative) {
    switch (mode) {
    // Dropping the 5 of 2.5 compares 10 with 10 and keeps the even 2, while 3.5 grows to 4.
    case DecimalRounding::HalfToEven: return rest * 2 > unit || (rest * 2 == unit && kept % 2 == 1);
    case DecimalRounding::HalfAwayFromZero: return rest * 2 >= unit;
    case DecimalRounding::TowardZero: return false;
    case DecimalRounding::AwayFromZero: return true;
    case DecimalRounding::Floor: return negative;
    case DecimalRounding::Ceiling: return !negative;
    }
    return false;
}

} // namespace

Decimal96 Decimal96::FromInteger(std::int64_t value, int scale) {
    // Negating the unsigned bits gives the magnitude even of the lowest value, 2^63, which its own
    // type can't hold.
    const auto bits = static_cast<std::uint64_t>(value);
    return {value < 0 ? 0 - bits : bits, 0, static_cast<std::uint8_t>(scale), value < 0};
}

// Gives the value times ten to the power of `places`: 12.5 with four places is 125000. Rounded
// leaves a smaller scale alone, so Aligned supplies the missing zeros.
std::optional<std::int64_t> Decimal96::ToInteger(int places) const {
    const auto rounded = Rounded(places, DecimalRounding::HalfToEven);
    if (!rounded)
        return std::nullopt;
    const Wide magnitude = Aligned(*rounded, places);
    // The negative side reaches one further, to 2^63.
    const UInt128 limit = UInt128{std::numeric_limits<std::int64_t>::max()} + (negative ? 1 : 0);
    if (magnitude > Wide{0, limit})
        return std::nullopt;
    return static_cast<std::int64_t>(negative ? 0 - magnitude.low : magnitude.low);
}

// Zero never becomes negative here.
Decimal96 Decimal96::Negated() const {
    return {low, high, scale, !negative && !IsZero()};
}

// Negative places round to tens, hundreds and so on: 1250 with -2 has the unit 100, keeps 12 with
// a rest of 50, and stays at the even 12, which stands for 1200.
std::optional<Decimal96> Decimal96::Rounded(int places, DecimalRounding mode) const {
    if (places >= scale)
        return *this;
    // Any unit beyond the table dwarfs a mantissa just as its last entry does.
    const UInt128 unit = kPowersOfTen[std::min<std::size_t>(scale - places, kPowersOfTen.size() - 1)];
    UInt128 kept = Of(*this) / unit;
    const UInt128 rest = Of(*this) - kept * unit;
    if (rest != 0 && RoundsAway(mode, kept, rest, unit, negative))
        ++kept;
    return Fit({0, kept}, places, negative);
}

std::optional<Decimal96> Decimal96::Plus(const Decimal96& other) const {
    const int common = std::max(scale, other.scale);
    const Wide a = Aligned(*this, common);
    const Wide b = Aligned(other, common);
    if (negative == other.negative)
        return Fit(a + b, common, negative);
    // With unlike signs the smaller magnitude is taken from the larger, whose sign wins. Equal
    // ones give a zero that `a != b` keeps from being negative.
    return a > b ? Fit(a - b, common, negative) : Fit(b - a, common, other.negative && a != b);
}

std::optional<Decimal96> Decimal96::Times(const Decimal96& other) const {
    return Fit(Wide::Product(Of(*this), Of(other)), scale + other.scale, negative != other.negative);
}

std::optional<Decimal96> Decimal96::DividedBy(const Decimal96& divisor) const {
    if (divisor.IsZero())
        return std::nullopt;
    // Long division, nine digits a step (96 + 30 bits), until it is exact or has a digit to round by.
    constexpr int kDigitsPerStep = 9;
    const UInt128 by = Of(divisor);
    UInt128 quotient = Of(*this) / by;
    UInt128 rest = Of(*this) % by;
    int places = scale - divisor.scale;
    // The limit on the quotient leaves room for nine more digits in 128 bits. 1 / 8 takes one
    // step, to 125000000 at nine places, and loses its zeros at the end to give 0.125.
    for (; rest != 0 && quotient <= kLargest && places <= kMaxScale; places += kDigitsPerStep) {
        rest *= kPowersOfTen[kDigitsPerStep];
        quotient = quotient * kPowersOfTen[kDigitsPerStep] + rest / by;
        rest %= by;
    }
    // A rest still left is passed on, so that digits ending in an apparent half are not taken for
    // an exact one.
    const auto result = Fit({0, quotient}, places, negative != divisor.negative, rest != 0);
    return result ? std::optional(WithoutTrailingZeros(*result)) : std::nullopt;
}

// The result has the sign of the dividend, as with the built-in operator for integers.
std::optional<Decimal96> Decimal96::Remainder(const Decimal96& divisor) const {
    if (divisor.IsZero())
        return std::nullopt;
    if (Abs() < divisor.Abs())
        return *this;
    const int common = std::max(scale, divisor.scale);
    // The low half holds all of it: the divisor is no larger than the dividend here, so at the
    // dividend's scale it still fits the same mantissa.
    const UInt128 by = Aligned(divisor, common).low;
    UInt128 rest = Of(*this) % by;
    // Brings down one zero at a time, which keeps the numbers small. For 7 and 0.75 the rest goes
    // from 7 to 70 and then to 700 % 75 = 25, which is 0.25.
    for (int places = scale; places < common; ++places)
        rest = rest * 10 % by;
    return Fit({0, rest}, common, negative);
}

// Weak, because 1.0 and 1.00 are equivalent without being the same, and so are zeros of either
// sign.
std::weak_ordering Decimal96::operator<=>(const Decimal96& other) const {
    if (IsZero() && other.IsZero())
        return std::weak_ordering::equivalent;
    if (negative != other.negative)
        return other.negative <=> negative;
    const int common = std::max(scale, other.scale);
    // Of two negative numbers, the one of greater magnitude is the smaller.
    return negative ? Aligned(other, common) <=> Aligned(*this, common)
                    : Aligned(*this, common) <=> Aligned(other, common);
}

} // namespace kavina
