#pragma once

#include <span>

namespace kavina {

struct CsValueRange {
    double min = 0;
    double max = 0;
};

/// Both ends are 0 when there are no values.
CsValueRange GetValueRange(std::span<const double> values, bool includeZero);

/// A chart's scale of values, with a tick at each end of each interval.
struct CsValueAxis {
    double min = 0;
    double max = 0;
    double step = 0;
    int intervals = 0;

    double GetTick(int index) const;
    /// 0 at `min` and 1 at `max`, and never beyond them.
    double GetShare(double value) const;
};

/// Widens the range to whole steps of 1, 2, 2.5 or 5 times a power of ten. It keeps within `maxIntervals`
/// where such steps allow, and gives a few intervals for any finite range, however small or large.
CsValueAxis ChooseAxisStep(CsValueRange range, int maxIntervals);

} // namespace kavina
