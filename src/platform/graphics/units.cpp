#include "platform/graphics/units.h"

#include <algorithm>
#include <cmath>

namespace kavina {

int ToCoordinate(double value) {
    constexpr double kLimit = 500'000'000;
    return std::isnan(value) ? 0 : static_cast<int>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

} // namespace kavina
