/*
 * Scales integers and combines rectangles, treating an empty rectangle as covering nothing.
 */
#include "kavina/geometry.h"

#include "platform/values/narrow.h"

#include <algorithm>
#include <ostream>

namespace kavina {

// Rounds halves away from zero for every mix of signs: 7 * 1 / 2 becomes (7 + 1) / 2 = 4, and -7
// gives -4. The product is formed in 64 bits and a result beyond int is saturated. A zero
// denominator gives -1, which is also a possible ordinary result.
int MulDiv(int value, int numerator, int denominator) {
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = std::abs(std::int64_t{denominator}) / 2;
    return Saturate<int>((product < 0 ? product - half : product + half) / denominator);
}

CRect CRect::Normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

CRect CRect::operator&(const CRect& other) const {
    const CRect common(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                       std::min(bottom, other.bottom));
    // Rectangles that lie apart leave an inverted one here, which is replaced by a default CRect.
    return common.IsRectEmpty() ? CRect() : common;
}

// An empty rectangle is left out, so that its position can't stretch the result.
CRect CRect::operator|(const CRect& other) const {
    if (IsRectEmpty())
        return other.IsRectEmpty() ? CRect() : other;
    if (other.IsRectEmpty())
        return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
}

std::ostream& operator<<(std::ostream& stream, CSize size) {
    return stream << size.cx << 'x' << size.cy;
}

std::ostream& operator<<(std::ostream& stream, CPoint point) {
    return stream << '(' << point.x << ", " << point.y << ')';
}

std::ostream& operator<<(std::ostream& stream, const CRect& rect) {
    return stream << rect.TopLeft() << '-' << rect.BottomRight();
}

} // namespace kavina
