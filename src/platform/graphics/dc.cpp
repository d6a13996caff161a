/*
 * Maps drawing from logical coordinates to print units on the page and hands it to an ICanvas. The
 * window and viewport extents become scaleX and scaleY in UpdateScale, and ToPage and FromPage
 * apply these together with the origins. Closed shapes meet in DrawShape, which makes a stroke and
 * a fill of the current pen and brush. Drawing goes through Canvas(), which brings the clip of the
 * canvas up to date or returns null when nothing can show. SaveDC and RestoreDC copy m_state as a
 * whole, so clip, pen and mapping return together.
 */
#include "platform/graphics/dc.h"

#include "platform/graphics/canvas.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kavina {
namespace {

// On paper, in print units.
constexpr double kHatchPeriod = 100;
// At zoom 1 the lines are 0.16 mm wide and repeat every 2 mm.
constexpr double kHatchLineWidth = 8;

// Puts the corners in order, since a negative scale or a reversed rectangle swaps them.
PageRect Between(PagePoint a, PagePoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

/// Rectangles that do not meet give one without area.
PageRect Intersection(const std::optional<PageRect>& a, const PageRect& b) {
    if (!a)
        return b;
    const double left = std::max(a->left, b.left);
    const double top = std::max(a->top, b.top);
    // For 0 to 10 and 20 to 30, left is 20 and right would be 10; the outer max lifts it to 20, so
    // the width is 0 and not negative.
    return {left, top, std::max(left, std::min(a->right, b.right)),
            std::max(top, std::min(a->bottom, b.bottom))};
}

bool HasArea(const PageRect& rect) {
    return rect.Width() > 0 && rect.Height() > 0;
}

// The margin stops at half the side, so a small box shrinks to its middle instead of turning over:
// a width of 4 with margin 3 loses 2 on each side.
PageRect Deflated(const PageRect& rect, double margin) {
    const double x = std::min(margin, rect.Width() / 2);
    const double y = std::min(margin, rect.Height() / 2);
    return {rect.left + x, rect.top + y, rect.right - x, rect.bottom - y};
}

std::optional<Stroke> StrokeOf(const CPen& pen, double scale) {
    if (pen.style == PenStyle::Null)
        return std::nullopt;
    return Stroke{std::abs(pen.width * scale), pen.color, pen.cap, pen.join, pen.style == PenStyle::Dotted};
}

/// The angle of the ray through a point, on the circle that the box stretches.
double AngleIn(const PageRect& box, PagePoint point) {
    const PagePoint center = box.Center();
    // The page's y points down, so the subtraction is turned round to make angles grow
    // anticlockwise. Multiplying by the opposite sides evens out the stretching without a
    // division: in a box of 200 by 100, the top right corner gives atan2(10000, 10000), an eighth
    // of a turn.
    return std::atan2((center.y - point.y) * box.Width(), (point.x - center.x) * box.Height());
}

} // namespace

CDC::CDC() : m_device(kRecordingDevice) {
    SetLogicalUnit(kPrintUnitsPerInch);
}

CDC::CDC(ICanvas& canvas, const DeviceInfo& device) : m_canvas(&canvas), m_device(device) {
    SetLogicalUnit(kPrintUnitsPerInch);
}

void CDC::SaveDC() {
    m_saved.push_back(m_state);
}

void CDC::RestoreDC() {
    // A call without a matching SaveDC changes nothing. The canvas keeps its clip for now;
    // Canvas() sees the difference at the next drawing.
    if (m_saved.empty())
        return;
    m_state = m_saved.back();
    m_saved.pop_back();
}

void CDC::SetLogicalUnit(int unitsPerInch) {
    m_state.unitsPerInch = unitsPerInch;
    // The negative height makes logical y point up. The origins are left as they are.
    m_state.windowExt = {unitsPerInch, -unitsPerInch};
    m_state.viewportExt = {m_device.resolution, m_device.resolution};
    UpdateScale();
}

void CDC::MapToPixels() {
    SetLogicalUnit(m_device.resolution);
    // Comes after SetLogicalUnit, which has just set a negative height. With both extents equal,
    // one unit is one pixel and y points down.
    SetWindowExt(m_state.viewportExt);
    m_state.windowOrg = {};
    m_state.viewportOrg = {};
}

CSize CDC::SetWindowExt(CSize extent) {
    const CSize previous = m_state.windowExt;
    // An extent with a zero side is ignored, because the scales and LPtoDP divide by the window
    // extent and FromPage by the scales.
    if (extent.cx != 0 && extent.cy != 0)
        m_state.windowExt = extent;
    UpdateScale();
    return previous;
}

CSize CDC::SetViewportExt(CSize extent) {
    const CSize previous = m_state.viewportExt;
    if (extent.cx != 0 && extent.cy != 0)
        m_state.viewportExt = extent;
    UpdateScale();
    return previous;
}

void CDC::UpdateScale() {
    // One division, so that print units at true size map by exactly 1.
    const auto scale = [&](double viewport, double window) {
        // With 600 pixels to the inch, a viewport of 600 over a window of 300 makes a unit 2
        // pixels, which is kPrintUnitsPerInch / 300 print units.
        return viewport * kPrintUnitsPerInch / (window * m_device.resolution);
    };
    m_state.scaleX = scale(m_state.viewportExt.cx, m_state.windowExt.cx);
    m_state.scaleY = scale(m_state.viewportExt.cy, m_state.windowExt.cy);
}

double CDC::PixelSize() const {
    return static_cast<double>(kPrintUnitsPerInch) / m_device.resolution;
}

double CDC::Zoom() const {
    // Gives 1 right after SetLogicalUnit, whatever the unit, and 2 once the viewport extent is
    // doubled.
    return std::abs(m_state.scaleY) * m_state.unitsPerInch / kPrintUnitsPerInch;
}

PagePoint CDC::ToPage(CPoint point) const {
    const State& s = m_state;
    const double pixel = PixelSize();
    // Converting before subtracting keeps extreme coordinates from overflowing an int. The
    // viewport origin is in pixels, hence its own factor.
    return {(static_cast<double>(point.x) - s.windowOrg.x) * s.scaleX + s.viewportOrg.x * pixel,
            (static_cast<double>(point.y) - s.windowOrg.y) * s.scaleY + s.viewportOrg.y * pixel};
}

PageRect CDC::ToPage(const CRect& rect) const {
    return Between(ToPage(CPoint{rect.left, rect.top}), ToPage(CPoint{rect.right, rect.bottom}));
}

CPoint CDC::FromPage(PagePoint point) const {
    const State& s = m_state;
    const double pixel = PixelSize();
    return {ToCoordinate((point.x - s.viewportOrg.x * pixel) / s.scaleX + s.windowOrg.x),
            ToCoordinate((point.y - s.viewportOrg.y * pixel) / s.scaleY + s.windowOrg.y)};
}

CPoint CDC::LPtoDP(CPoint point) const {
    const auto map = [](double offset, int viewportExt, int windowExt, int viewportOrg) {
        // Rounds before adding the origin, so moving the viewport by whole pixels moves every
        // result by the same amount. Halves go away from zero: 5 * 1 / 2 gives 3.
        return ToCoordinate(std::round(offset * viewportExt / windowExt) + viewportOrg);
    };
    const State& s = m_state;
    return {
        map(static_cast<double>(point.x) - s.windowOrg.x, s.viewportExt.cx, s.windowExt.cx, s.viewportOrg.x),
        map(static_cast<double>(point.y) - s.windowOrg.y, s.viewportExt.cy, s.windowExt.cy, s.viewportOrg.y)};
}

CPoint CDC::DPtoLP(CPoint point) const {
    return FromPage({point.x * PixelSize(), point.y * PixelSize()});
}

CRect CDC::LPtoDP(const CRect& rect) const {
    // Unlike ToPage, this doesn't sort the corners, so top can come out greater than bottom when y
    // points up.
    return {LPtoDP(CPoint{rect.left, rect.top}), LPtoDP(CPoint{rect.right, rect.bottom})};
}

CRect CDC::DPtoLP(const CRect& rect) const {
    return {DPtoLP(CPoint{rect.left, rect.top}), DPtoLP(CPoint{rect.right, rect.bottom})};
}

void CDC::IntersectClipRect(const CRect& rect) {
    // Kept in page units, so a later change of mapping doesn't move the clip. It can only shrink
    // until RestoreDC.
    m_state.clip = Intersection(m_state.clip, ToPage(rect));
}

std::optional<PageRect> CDC::VisibleArea() const {
    // A device without a size sets no limit of its own; without a clip either, the result is empty
    // and means everything.
    if (m_device.size.cx <= 0 || m_device.size.cy <= 0)
        return m_state.clip;
    return Intersection(m_state.clip, {0, 0, m_device.size.cx * PixelSize(), m_device.size.cy * PixelSize()});
}

CRect CDC::GetClipBox() const {
    constexpr double kFar = 1e15;
    const PageRect area = VisibleArea().value_or(PageRect{-kFar, -kFar, kFar, kFar});
    return {FromPage({area.left, area.top}), FromPage({area.right, area.bottom})};
}

bool CDC::RectVisible(const CRect& rect) const {
    const std::optional<PageRect> area = VisibleArea();
    if (!area)
        return true;
    // Touching counts, because a line's rectangle has no area.
    const PageRect box = ToPage(rect);
    // The area is tested first, since an empty clip could still touch the box.
    return HasArea(*area) && box.left <= area->right && box.right >= area->left && box.top <= area->bottom &&
           box.bottom >= area->top;
}

ICanvas* CDC::Canvas(const std::optional<PageRect>& box) {
    const std::optional<PageRect> clip = box ? Intersection(m_state.clip, *box) : m_state.clip;
    // Null covers both a missing canvas and an empty clip, so callers need a single test.
    if (!m_canvas || (clip && !HasArea(*clip)))
        return nullptr;
    // The clip is sent only when it differs from the last one sent, which also catches changes
    // made by RestoreDC.
    if (clip != m_canvasClip) {
        m_canvas->SetClip(clip);
        m_canvasClip = clip;
    }
    return m_canvas;
}

void CDC::LineTo(CPoint point) {
    // The position moves even when the pen is Null or nothing can show, so the next line starts in
    // the right place.
    const CPoint from = std::exchange(m_state.position, point);
    const std::optional<Stroke> stroke = StrokeOf(m_state.pen, m_state.scaleX);
    if (ICanvas* canvas = stroke ? Canvas() : nullptr)
        canvas->DrawLine(ToPage(from), ToPage(point), *stroke);
}

void CDC::Rectangle(const CRect& rect) {
    DrawShape({.kind = ShapeKind::Rectangle, .box = ToPage(rect)});
}

void CDC::RoundRect(const CRect& rect, CSize corner) {
    if (corner.cx == 0 || corner.cy == 0)
        return Rectangle(rect);
    // The corner is the full size of the rounding ellipse, hence the halves: 10 at scale 1 gives a
    // radius of 5.
    DrawShape({.kind = ShapeKind::RoundRect,
               .box = ToPage(rect),
               .radiusX = std::abs(corner.cx * m_state.scaleX) / 2,
               .radiusY = std::abs(corner.cy * m_state.scaleY) / 2});
}

void CDC::Ellipse(const CRect& rect) {
    DrawShape({.kind = ShapeKind::Ellipse, .box = ToPage(rect)});
}

void CDC::Pie(const CRect& rect, CPoint start, CPoint end) {
    const PageRect box = ToPage(rect);
    const double startAngle = AngleIn(box, ToPage(start));
    double sweep = AngleIn(box, ToPage(end)) - startAngle;
    // The sweep runs anticlockwise and ends above 0 and at most at a full turn: from 90 to 0
    // degrees it is 270, and equal angles give the whole ellipse.
    if (sweep <= 0)
        sweep += 2 * std::numbers::pi;
    DrawShape({.kind = ShapeKind::Pie, .box = box, .startAngle = startAngle, .sweepAngle = sweep});
}

void CDC::DrawShape(Shape shape) {
    const CBrush& brush = m_state.brush;
    const std::optional<Stroke> stroke = StrokeOf(m_state.pen, m_state.scaleX);
    std::optional<Fill> fill;
    if (brush.style != BrushStyle::Null)
        fill = Fill{brush.color};
    if (brush.style == BrushStyle::Hatched) {
        // The fill is set here, as Hatched is not Null. Anchoring the pattern at brushOrg rather
        // than at the shape lets the hatching of neighbouring shapes line up.
        fill->pattern = {brush.hatch, ToPage(m_state.brushOrg), kHatchPeriod * Zoom(),
                         kHatchLineWidth * Zoom()};
        if (m_state.bkMode == BkMode::Opaque)
            fill->pattern->background = m_state.bkColor;
    }
    if (stroke && m_state.pen.insideFrame) {
        // The stroke is centred on the outline, so the box gives way by half its width. On a
        // screen even a line of width 0 counts as a pixel.
        const double thinnest = IsPrinting() ? 0 : PixelSize();
        shape.box = Deflated(shape.box, std::max(stroke->width, thinnest) / 2);
    }
    if (ICanvas* canvas = stroke || fill ? Canvas() : nullptr)
        canvas->DrawShape(shape, stroke, fill);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) {
    const PageRect box = ToPage(rect);
    if (ICanvas* canvas = HasArea(box) ? Canvas() : nullptr)
        canvas->FillRect(box, color);
}

void CDC::SetPixel(CPoint point, COLORREF color) {
    // Goes through whole pixels, so the rectangle covers exactly one of them: pixel 3 reaches from
    // 3 to 4 pixel sizes.
    const CPoint pixel = LPtoDP(point);
    const double size = PixelSize();
    if (ICanvas* canvas = Canvas())
        canvas->FillRect({pixel.x * size, pixel.y * size, (pixel.x + 1) * size, (pixel.y + 1) * size}, color);
}

void CDC::DrawImage(const QImage& image, const CRect& rect, bool smooth) {
    const PageRect box = ToPage(rect);
    if (ICanvas* canvas = !image.isNull() && HasArea(box) ? Canvas() : nullptr)
        canvas->DrawImage(image, box, smooth);
}

} // namespace kavina
