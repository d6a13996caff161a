#include "platform/graphics/units.h"

#include <algorithm>
#include <cmath>

namespace kavina {

// Rounds as std::lround does, halves away from zero, without its call: within the limit the cut off
// fraction is exact.
int ToCoordinate(double value) {
    constexpr double kLimit = 500'000'000;
    constexpr double kHalf = 0.5;
    if (std::isnan(value))
        return 0;
    const double clamped = std::clamp(value, -kLimit, kLimit);
    const auto whole = static_cast<int>(clamped);
    const double fraction = clamped - whole;
    return whole + (fraction >= kHalf ? 1 : fraction <= -kHalf ? -1 : 0);
}

} // namespace kavina
