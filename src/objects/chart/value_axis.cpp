#include "objects/chart/value_axis.h"

#include <algorithm>
#include <cmath>

namespace kavina {

namespace {

// Outside these, differences, steps and their powers of ten are no longer ordinary numbers.
constexpr double kLargest = 1e300;
constexpr double kSmallestRange = 1e-300;

double RoundStep(double rough) {
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double ratio = rough / magnitude;
    return magnitude * (ratio > 5 ? 10 : ratio > 2.5 ? 5 : ratio > 2 ? 2.5 : 2);
}

} // namespace

CsValueRange GetValueRange(std::span<const double> values, bool includeZero) {
    if (values.empty())
        return {};
    const auto [min, max] = std::ranges::minmax(values);
    return includeZero ? CsValueRange{std::min(min, 0.0), std::max(max, 0.0)} : CsValueRange{min, max};
}

double CsValueAxis::GetTick(int index) const {
    // Steps such as 0.1 are not exact, and must still meet at zero.
    const double tick = min + index * step;
    return std::abs(tick) < step * 1e-9 ? 0 : tick;
}

double CsValueAxis::GetShare(double value) const {
    return max > min ? (std::clamp(value, min, max) - min) / (max - min) : 0.5;
}

CsValueAxis ChooseAxisStep(CsValueRange range, int maxIntervals) {
    CsValueAxis axis{std::clamp(range.min, -kLargest, kLargest), std::clamp(range.max, -kLargest, kLargest)};
    const double extent = axis.max - axis.min;
    if (extent < kSmallestRange) {
        constexpr double kStep = 0.1;
        return {axis.min - kStep / 2, axis.max + kStep / 2, kStep, 1};
    }
    for (int wanted = std::max(maxIntervals, 1);; --wanted) {
        axis.step = RoundStep(extent / wanted);
        axis.max = std::ceil(axis.max / axis.step) * axis.step;
        axis.min = std::floor(axis.min / axis.step) * axis.step;
        const double quotient = (axis.max - axis.min) / axis.step;
        // A step is accepted by the whole intervals that the quotient holds, though the ticks then run
        // to the nearest count: a quotient just below a whole number passes one interval earlier.
        axis.intervals = static_cast<int>(std::lround(quotient));
        if (std::trunc(quotient) <= wanted || wanted == 1)
            return axis;
    }
}

} // namespace kavina
