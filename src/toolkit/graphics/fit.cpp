/*
 * Places a picture in a target rectangle and offers two small rectangle helpers. Placement picks a
 * scale for each axis from the mode, then centres each scaled side on its own, so horizontal and
 * vertical share nothing after scaling. No state is kept between calls.
 */
#include "toolkit/graphics/fit.h"

#include "platform/graphics/units.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kavina {
namespace {

/// A span of this length centred between two edges, running in their direction.
std::pair<int, int> Centred(int from, int to, double exactLength) {
    const int length = std::max(1, ToCoordinate(exactLength));
    // The sum is taken in double so that large edges cannot overflow int. An odd remainder is cut
    // towards zero: length 51 between 0 and 100 gives 24.5, so the span is 24 to 75.
    const int start = ToCoordinate(std::trunc((static_cast<double>(from) + to - length) / 2));
    return from > to ? std::pair(start + length, start) : std::pair(start, start + length);
}

std::pair<double, double> ScalesFor(const CRect& target, CSize picture, FitMode mode) {
    const auto ratio = [](int room, int length) -> std::optional<double> {
        // The absolute value lets a mirrored target scale like an upright one; its direction comes
        // back in Centred. No ratio also means no division by zero.
        return length > 0 ? std::optional(std::abs(static_cast<double>(room)) / length) : std::nullopt;
    };
    const std::optional<double> x = ratio(target.right - target.left, picture.cx);
    const std::optional<double> y = ratio(target.bottom - target.top, picture.cy);
    // A picture without width fits by its height alone, and one without height by its width; stretched,
    // its other side still fills the target.
    if ((x || y) && picture.cx >= 0 && picture.cy >= 0) {
        if (mode == FitMode::Fit) {
            const double scale = x && y ? std::min(*x, *y) : x ? *x : *y;
            return {scale, scale};
        }
        if (mode == FitMode::Stretch)
            return {x.value_or(1), y.value_or(1)};
    }
    // Fill with one side missing ends here unscaled, as does a negative size in any mode.
    if (!x || !y)
        return {1, 1};
    switch (mode) {
    case FitMode::Fit: return {std::min(*x, *y), std::min(*x, *y)};
    case FitMode::Fill: return {std::max(*x, *y), std::max(*x, *y)};
    case FitMode::Stretch: return {*x, *y};
    case FitMode::Natural: break;
    }
    return {1, 1};
}

} // namespace

CRect CalcFitRect(const CRect& target, CSize picture, FitMode mode) {
    const auto [scaleX, scaleY] = ScalesFor(target, picture, mode);
    const auto [left, right] = Centred(target.left, target.right, picture.cx * scaleX);
    const auto [top, bottom] = Centred(target.top, target.bottom, picture.cy * scaleY);
    return {left, top, right, bottom};
}

CRect ExpandEmptyRect(CRect rect, CSize bitmap) {
    // Only equal edges count as empty, so a reversed rectangle keeps its size.
    if (rect.right == rect.left)
        rect.right += bitmap.cx;
    if (rect.bottom == rect.top)
        rect.bottom += bitmap.cy;
    return rect;
}

bool RectsOverlap(const CRect& a, const CRect& b) {
    return a.left < b.right && a.right > b.left && a.top < b.bottom && a.bottom > b.top;
}

} // namespace kavina
