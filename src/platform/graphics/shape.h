#pragma once

#include <vector>

namespace kavina {

/// A place on a canvas, in print units with y pointing down.
struct PagePoint {
    double x = 0;
    double y = 0;

    friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

/// Never inverted: left <= right and top <= bottom.
struct PageRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    PagePoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }

    friend bool operator==(const PageRect&, const PageRect&) = default;
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse, Pie };

/// A closed figure that fills its box; a pie is cut from the ellipse that does.
struct Shape {
    ShapeKind kind = ShapeKind::Rectangle;
    PageRect box;

    /// Of a RoundRect's corners.
    double radiusX = 0;
    double radiusY = 0;

    /// Of a Pie: radians on the circle that the box stretches, counter-clockwise from three o'clock.
    double startAngle = 0;
    double sweepAngle = 0;
};

struct PathStep {
    enum class Kind { Move, Line, Curve };

    Kind kind = Kind::Move;
    PagePoint to;
    PagePoint control1; ///< Of a cubic Bézier curve.
    PagePoint control2;
};

/// One subpath, which the caller closes. Every device draws this, so their curves agree.
std::vector<PathStep> OutlineOf(const Shape& shape);

} // namespace kavina
