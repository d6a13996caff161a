/*
 * Turns a handle drag into a new rectangle: the wanted size is measured from the edges that stay
 * put, a corner drag is fitted to the old proportions and the room in the design, and finally only
 * the dragged edges move.
 */
#include "objects/proportional_resize.h"

#include <algorithm>

namespace kavina {

CRect ResizeProportional(const CoObj& object, Handle handle, CPoint point) {
    using enum Handle;
    const bool left = handle == TopLeft || handle == Left || handle == BottomLeft;
    const bool right = handle == TopRight || handle == Right || handle == BottomRight;
    const bool top = handle == TopLeft || handle == Top || handle == TopRight;
    const bool bottom = handle == BottomLeft || handle == Bottom || handle == BottomRight;

    CRect rect = object.Pos();
    // Y grows upward here, so Height() is negative and gets negated.
    const CSize old{rect.Width(), -rect.Height()};
    CSize size{left ? rect.right - point.x : point.x - rect.left,
               top ? point.y - rect.bottom : rect.top - point.y};
    // Both old sides serve as divisors below, so neither may be zero.
    if ((left || right) && (top || bottom) && old.cx > 0 && old.cy > 0) {
        const auto ofWidth = [&](int width) { return CSize{width, MulDiv(width, old.cy, old.cx)}; };
        // From 200 x 100, a corner asking for 300 x 120 gives 300 x 150, and one asking for 300 x
        // 200 gives 400 x 200.
        size = size.cy > ofWidth(size.cx).cy ? CSize{MulDiv(size.cy, old.cx, old.cy), size.cy}
                                             : ofWidth(size.cx);
        const int room = left ? rect.right : object.GetDocument().GetDesignArea().Width() - rect.left;
        if (size.cx > room)
            size = ofWidth(room);
    }
    size = {std::max(size.cx, object.GetMinSize().cx), std::max(size.cy, object.GetMinSize().cy)};

    if (left)
        rect.left = rect.right - size.cx;
    if (right)
        rect.right = rect.left + size.cx;
    if (top)
        rect.top = rect.bottom + size.cy;
    if (bottom)
        rect.bottom = rect.top - size.cy;
    return rect;
}

} // namespace kavina
