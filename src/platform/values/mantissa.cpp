/*
 * Does the digit work behind 96-bit decimals: sums, products and division by ten in 192 bits, and
 * the rounding that brings a wide result back to 96. Fit drops surplus digits through
 * Wide::DivideByTen and rounds once, at the end. It and WithoutTrailingZeros build their results
 * through Make.
 */
#include "platform/values/mantissa.h"

namespace kavina::mantissa {
namespace {

std::uint64_t LowLimb(UInt128 value) {
    return static_cast<std::uint64_t>(value);
}

Decimal96 Make(UInt128 magnitude, int scale, bool negative) {
    // Zero has no sign here: a negative one becomes the default value.
    if (magnitude == 0 && negative)
        return {};
    return {LowLimb(magnitude), static_cast<std::uint32_t>(magnitude >> kLimbBits),
            static_cast<std::uint8_t>(scale), negative};
}

bool Fits(const Wide& magnitude) {
    return magnitude.high == 0 && magnitude.low <= kLargest;
}

} // namespace

Wide Wide::Product(UInt128 a, UInt128 b) {
    const UInt128 highA = a >> kLimbBits;
    const UInt128 highB = b >> kLimbBits;
    // Both factors must be below 2^96: each high limb is then under 2^32 and this sum under 2^97,
    // so nothing overflows.
    const UInt128 middle = highA * LowLimb(b) + highB * LowLimb(a);
    return Wide{LowLimb(highA * highB), UInt128{LowLimb(a)} * LowLimb(b)} +
           Wide{LowLimb(middle >> kLimbBits), middle << kLimbBits};
}

Wide Wide::operator+(const Wide& other) const {
    const UInt128 sum = low + other.low;
    return {high + other.high + (sum < low ? 1 : 0), sum};
}

Wide Wide::operator-(const Wide& other) const {
    return {high - other.high - (low < other.low ? 1 : 0), low - other.low};
}

int Wide::DivideByTen() {
    // Long division by limbs: a remainder is below 10, so each partial quotient still fits 64
    // bits.
    const UInt128 middle = UInt128{high % 10} << kLimbBits | low >> kLimbBits;
    const UInt128 last = middle % 10 << kLimbBits | LowLimb(low);
    high /= 10;
    low = middle / 10 << kLimbBits | last / 10;
    return static_cast<int>(last % 10);
}

std::optional<Decimal96> Fit(Wide magnitude, int scale, bool negative, bool inexact) {
    for (; scale < 0; ++scale) {
        if (!Fits(magnitude))
            return std::nullopt;
        magnitude.low *= 10;
    }
    int dropped = 0;
    for (; !Fits(magnitude) || scale > Decimal96::kMaxScale; --scale) {
        if (scale == 0)
            return std::nullopt;
        // The last digit dropped decides the rounding, and the earlier ones live on in inexact:
        // 1251 cut by two digits drops 1, then 5, and gives 13, not the even 12.
        inexact = inexact || dropped != 0;
        dropped = magnitude.DivideByTen();
    }
    const bool roundsUp = dropped > 5 || (dropped == 5 && (inexact || magnitude.low % 2 == 1));
    // Rounding up can reach 2^96, which costs one more digit, or gives nothing at scale 0.
    if (roundsUp && ++magnitude.low > kLargest)
        return Fit(magnitude, scale, negative);
    return Make(magnitude.low, scale, negative);
}

Decimal96 WithoutTrailingZeros(const Decimal96& value) {
    UInt128 magnitude = Of(value);
    int scale = value.scale;
    for (; scale > 0 && magnitude % 10 == 0; --scale)
        magnitude /= 10;
    return Make(magnitude, scale, value.negative);
}

} // namespace kavina::mantissa
