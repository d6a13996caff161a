#pragma once

#include "kavina/decimal96.h"

#include <array>

/// What the arithmetic and the text forms of Decimal96 share.
namespace kavina::mantissa {

using UInt128 = __uint128_t;

constexpr int kLimbBits = 64;
constexpr UInt128 kLargest = (UInt128{1} << 96) - 1;

/// Every power of ten that fits 128 bits.
constexpr auto kPowersOfTen = [] {
    std::array<UInt128, 39> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

/// 192 bits: room for the product of two mantissas.
struct Wide {
    std::uint64_t high = 0;
    UInt128 low = 0;

    static Wide Product(UInt128 a, UInt128 b);
    Wide operator+(const Wide& other) const;
    Wide operator-(const Wide& other) const;
    /// Returns the digit that it drops.
    int DivideByTen();

    friend auto operator<=>(const Wide&, const Wide&) = default;
};

inline UInt128 Of(const Decimal96& value) {
    return UInt128{value.high} << kLimbBits | value.low;
}

/// magnitude / 10^scale, rounded half to even to what a decimal holds; nothing when it is too large.
/// `inexact` says that the true magnitude is a little larger, and needs at least one surplus digit.
std::optional<Decimal96> Fit(Wide magnitude, int scale, bool negative, bool inexact = false);

Decimal96 WithoutTrailingZeros(const Decimal96& value);

} // namespace kavina::mantissa
