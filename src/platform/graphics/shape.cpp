/*
 * Turns a shape into one path of moves, lines and cubic curves. OutlineOf chooses the construction
 * by kind: a rectangle is listed corner by corner, and the other kinds are built from elliptical
 * arcs by AddArc, which links an arc to whatever the path already holds. Angles grow
 * counter-clockwise while y points down, so sines are subtracted from y.
 */
#include "platform/graphics/shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavina {
namespace {

using Kind = PathStep::Kind;

constexpr double kQuarterTurn = std::numbers::pi / 2;

struct Oval {
    PagePoint center;
    double radiusX;
    double radiusY;

    /// The point at an angle, moved along its tangent by a share of the radius.
    PagePoint At(double angle, double tangent = 0) const {
        // With centre (0, 0), both radii 10 and angle 0, a tangent of 0.5 gives (10, -5), which is
        // above the rightmost point. A negative tangent steps back against the sweep.
        return {center.x + radiusX * (std::cos(angle) - tangent * std::sin(angle)),
                center.y - radiusY * (std::sin(angle) + tangent * std::cos(angle))};
    }
};

/// Joins the path to the arc's start and follows the arc, a quarter turn at most for each curve.
void AddArc(std::vector<PathStep>& path, const Oval& oval, double start, double sweep) {
    // The line to a later arc becomes the first edge of a pie or a straight side of a rounded
    // rectangle.
    path.push_back({path.empty() ? Kind::Move : Kind::Line, oval.At(start)});
    // At least one curve, so that a zero sweep does not divide by zero below. A sweep of 3 radians
    // gives 2 curves of 1.5 each.
    const int curves = std::max(1, static_cast<int>(std::ceil(sweep / kQuarterTurn)));
    const double step = sweep / curves;
    // The standard handle length, in radii, for approximating a circular arc: about 0.5523 for a
    // quarter turn.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < curves; ++i) {
        const double from = start + i * step;
        path.push_back(
            {Kind::Curve, oval.At(from + step), oval.At(from, handle), oval.At(from + step, -handle)});
    }
}

void AddRoundRect(std::vector<PathStep>& path, const Shape& shape) {
    const PageRect& box = shape.box;
    // Radii stop at half the box, so corners cannot overlap: 30 in a box 40 wide becomes 20.
    const double x = std::min(shape.radiusX, box.Width() / 2);
    const double y = std::min(shape.radiusY, box.Height() / 2);
    // The corners follow the counter-clockwise sweep from three o'clock, so each centre takes the
    // next quarter turn.
    const PagePoint centers[] = {{box.right - x, box.top + y},
                                 {box.left + x, box.top + y},
                                 {box.left + x, box.bottom - y},
                                 {box.right - x, box.bottom - y}};
    double angle = 0;
    for (const PagePoint& center : centers) {
        AddArc(path, {center, x, y}, angle, kQuarterTurn);
        angle += kQuarterTurn;
    }
}

} // namespace

std::vector<PathStep> OutlineOf(const Shape& shape) {
    const PageRect& box = shape.box;
    const Oval oval{box.Center(), box.Width() / 2, box.Height() / 2};
    std::vector<PathStep> path;
    switch (shape.kind) {
    case ShapeKind::Rectangle:
        return {{Kind::Move, {box.left, box.top}},
                {Kind::Line, {box.left, box.bottom}},
                {Kind::Line, {box.right, box.bottom}},
                {Kind::Line, {box.right, box.top}}};
    case ShapeKind::RoundRect: AddRoundRect(path, shape); break;
    case ShapeKind::Ellipse: AddArc(path, oval, 0, 4 * kQuarterTurn); break;
    case ShapeKind::Pie:
        // Starting at the centre makes the closing line the pie's second edge.
        path.push_back({Kind::Move, oval.center});
        AddArc(path, oval, shape.startAngle, shape.sweepAngle);
        break;
    }
    return path;
}

} // namespace kavina
