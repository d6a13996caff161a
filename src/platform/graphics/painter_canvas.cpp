/*
 * Paints page coordinates through a QPainter, scaling print units to pixels and rounding edges so
 * that lines and fills stay sharp. Between calls the canvas keeps exactly one saved painter state:
 * Begin pushes it, SetClip replaces it and the destructor pops it, so each further save needs its
 * own restore. Shapes become a path that is filled or hatched first and stroked last. Strokes are
 * placed by Crisp and areas by ToWholePixels, because a stroke is centred on its coordinates while
 * an area ends at them.
 */
#include "platform/graphics/painter_canvas.h"

#include "platform/graphics/qt_color.h"
#include "platform/graphics/text/glyph_painter.h"
#include "platform/graphics/units.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kavina {
namespace {

/// Halves go the same way on both sides of zero, and whatever the arithmetic before has lost.
double WholePixel(double value) {
    // Floor after adding a half sends 2.5 to 3 and -2.5 to -2, where std::round would give -3. The
    // tolerance lifts a 2.4999999 that should have been 2.5, so it also becomes 3.
    constexpr double kTolerance = 1e-6;
    return std::floor(value + 0.5 + kTolerance);
}

/// The nearest place where both edges of a line of this width lie between pixels.
QPointF Crisp(QPointF point, double width) {
    // Rounds the line's edge, not its centre. At x = 10.3, a width of 1 gives 10.5, covering pixel
    // 10 alone, and a width of 2 gives 10, with edges at 9 and 11.
    const double half = width / 2;
    return {WholePixel(point.x() - half) + half, WholePixel(point.y() - half) + half};
}

Qt::PenCapStyle ToQt(LineCap cap) {
    switch (cap) {
    case LineCap::Round: return Qt::RoundCap;
    case LineCap::Square: return Qt::SquareCap;
    case LineCap::Flat: break;
    }
    return Qt::FlatCap;
}

QPainterPath ToPath(const Shape& shape) {
    const auto point = [](PagePoint p) { return QPointF(p.x, p.y); };
    QPainterPath path;
    for (const PathStep& step : OutlineOf(shape)) {
        switch (step.kind) {
        case PathStep::Kind::Move: path.moveTo(point(step.to)); break;
        case PathStep::Kind::Line: path.lineTo(point(step.to)); break;
        case PathStep::Kind::Curve:
            path.cubicTo(point(step.control1), point(step.control2), point(step.to));
            break;
        }
    }
    // Joins the end to the start, so that a stroke has a corner there instead of two caps.
    path.closeSubpath();
    return path;
}

/// Calls `visit` with each value `phase + n * period` between the bounds.
void ForEachPeriod(double from, double to, double phase, double period, const auto& visit) {
    // The period must be positive. From 10 to 30 with phase 3 and period 8, n starts at 1 and the
    // visits are 11, 19 and 27. Multiplying by n, rather than adding the period each time, keeps
    // rounding errors from piling up.
    for (double n = std::ceil((from - phase) / period); phase + n * period <= to; ++n)
        visit(phase + n * period);
}

QList<QLineF> HatchLines(Hatch hatch, const QRectF& area, QPointF origin, double period, double width) {
    const double left = area.left();
    const double top = area.top();
    const double right = area.right();
    const double bottom = area.bottom();
    QList<QLineF> lines;
    if (hatch == Hatch::Horizontal || hatch == Hatch::Cross) {
        // Half a period away from the origin, so the lines run through the middle of the pattern's
        // cells and not along their edges.
        ForEachPeriod(top, bottom, origin.y() + period / 2, period, [&](double y) {
            lines.emplace_back(Crisp({left, y}, width), Crisp({right, y}, width));
        });
    }
    if (hatch == Hatch::Vertical || hatch == Hatch::Cross) {
        ForEachPeriod(left, right, origin.x() + period / 2, period, [&](double x) {
            lines.emplace_back(Crisp({x, top}, width), Crisp({x, bottom}, width));
        });
    }
    if (hatch == Hatch::ForwardDiagonal || hatch == Hatch::DiagonalCross) {
        // Along such a line x - y is constant, and the corners of the area give its range. For an
        // area 20 wide and 10 high at (0, 0) with period 8, the differences are -8, 0, 8 and 16;
        // the first line runs from (-8, 0) to (2, 10). Ends may lie outside the area, so the
        // caller has to clip.
        ForEachPeriod(left - bottom, right - top, origin.x() - origin.y(), period, [&](double difference) {
            lines.emplace_back(difference + top, top, difference + bottom, bottom);
        });
    }
    if (hatch == Hatch::BackwardDiagonal || hatch == Hatch::DiagonalCross) {
        // The mirror image: here x + y is constant, from the top left corner to the bottom right
        // one.
        ForEachPeriod(left + top, right + bottom, origin.x() + origin.y(), period,
                      [&](double sum) { lines.emplace_back(sum - top, top, sum - bottom, bottom); });
    }
    return lines;
}

} // namespace

CsPainterCanvas::CsPainterCanvas(QPainter& painter, double resolution)
    : m_painter(painter), m_scale(resolution / kPrintUnitsPerInch) {
    Begin();
}

CsPainterCanvas::~CsPainterCanvas() {
    m_painter.restore();
}

void CsPainterCanvas::Begin() {
    // Saved before the hints are set, so that restoring also gives the painter its old hints back.
    m_painter.save();
    m_painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

QPointF CsPainterCanvas::ToPixels(PagePoint point) const {
    return {point.x * m_scale, point.y * m_scale};
}

QRectF CsPainterCanvas::ToWholePixels(const PageRect& rect) const {
    const auto whole = [&](double value) { return double(ToCoordinate(WholePixel(value * m_scale))); };
    const double left = whole(rect.left);
    const double top = whole(rect.top);
    // Edges are rounded, not sizes, so rectangles that share an edge still meet: edges at 0, 10.4
    // and 20.8 become 0, 10 and 21. The minimum keeps a thin rectangle visible: 10.1 to 10.3
    // becomes 10 to 11.
    return {left, top, std::max(1.0, whole(rect.right) - left), std::max(1.0, whole(rect.bottom) - top)};
}

QPen CsPainterCanvas::ToPen(const Stroke& stroke) const {
    QPen pen(ToQColor(stroke.color), std::max(1.0, WholePixel(stroke.width * m_scale)), Qt::SolidLine,
             ToQt(stroke.cap), stroke.join == LineJoin::Mitre ? Qt::MiterJoin : Qt::RoundJoin);
    if (stroke.dotted) {
        pen.setStyle(Qt::DotLine);
        // Other caps would lengthen each dot at both ends and narrow the gaps.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

void CsPainterCanvas::SetClip(const std::optional<PageRect>& clip) {
    // Going back to the saved state keeps the clip that the painter came with.
    m_painter.restore();
    Begin();
    // Set after Begin, so that the next restore removes it. Intersecting means that a clip can
    // narrow the painter's own but never widen it.
    if (clip)
        m_painter.setClipRect(ToWholePixels(*clip), Qt::IntersectClip);
}

void CsPainterCanvas::DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) {
    const QPen pen = ToPen(stroke);
    m_painter.setPen(pen);
    // Both ends are rounded alike, so a horizontal or vertical line stays exactly so.
    m_painter.drawLine(Crisp(ToPixels(from), pen.widthF()), Crisp(ToPixels(to), pen.widthF()));
}

void CsPainterCanvas::DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                                const std::optional<Fill>& fill) {
    const QPen pen = stroke ? ToPen(*stroke) : QPen(Qt::NoPen);
    // With a stroke, the box runs along the middle of the pen: a left edge at 10.3 goes to 10.5
    // for a pen of 1, but to 10 when there is only a fill.
    const QRectF box = stroke ? QRectF(Crisp(ToPixels({shape.box.left, shape.box.top}), pen.widthF()),
                                       Crisp(ToPixels({shape.box.right, shape.box.bottom}), pen.widthF()))
                              : ToWholePixels(shape.box);
    Shape inPixels = shape;
    inPixels.box = {box.left(), box.top(), box.right(), box.bottom()};
    inPixels.radiusX *= m_scale;
    inPixels.radiusY *= m_scale;
    const QPainterPath path = ToPath(inPixels);

    if (fill && fill->pattern)
        DrawHatch(path, *fill->pattern, fill->color);
    else if (fill)
        m_painter.fillPath(path, ToQColor(fill->color));
    // Comes after the fill, which reaches the middle of the stroke and would hide its inner half.
    if (stroke)
        m_painter.strokePath(path, pen);
}

void CsPainterCanvas::DrawHatch(const QPainterPath& path, const HatchPattern& pattern, COLORREF color) {
    if (pattern.background)
        m_painter.fillPath(path, ToQColor(*pattern.background));
    const QPen pen = ToPen({pattern.lineWidth, color, LineCap::Flat});
    const double margin = pen.widthF();
    // The window is mapped back through the painter's transform into the path's coordinates.
    // Cutting the area down to it keeps the number of lines bounded by what can be seen, however
    // large the shape is.
    const QRectF visible = m_painter.worldTransform().inverted().mapRect(QRectF(m_painter.window()));
    // The margin brings in lines whose centre is just outside but whose edge still shows.
    const QRectF area = path.boundingRect().intersected(visible).adjusted(-margin, -margin, margin, margin);
    // Any closer, and the lines would merge into a solid fill.
    const double period = std::max(pattern.period * m_scale, 3 * pen.widthF());

    m_painter.save();
    m_painter.setClipPath(path, Qt::IntersectClip);
    m_painter.setPen(pen);
    // The pattern starts from its own origin and not from the shape, so shapes that share an
    // origin and a period have hatches that line up.
    m_painter.drawLines(HatchLines(pattern.hatch, area, ToPixels(pattern.origin), period, pen.widthF()));
    m_painter.restore();
}

void CsPainterCanvas::FillRect(const PageRect& rect, COLORREF color) {
    m_painter.fillRect(ToWholePixels(rect), ToQColor(color));
}

void CsPainterCanvas::DrawText(std::string_view text, const TextPlacement& placement) {
    if (!m_glyphs)
        m_glyphs = std::make_unique<CsGlyphPainter>(m_painter);
    m_glyphs->Draw(text, placement, m_scale);
}

void CsPainterCanvas::DrawImage(const QImage& image, const PageRect& rect, bool smooth) {
    const QRectF target = ToWholePixels(rect);
    // Counted in physical pixels: at a ratio of 2, a target 100 wide has 200, so an image 150 wide
    // is not reduced.
    const QSizeF pixels = target.size() * m_painter.device()->devicePixelRatio();
    // Set for each image, either way, because the hint stays on the painter and would carry over
    // to the next one.
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // The painter samples only four pixels, which loses the fine lines of a picture reduced a lot.
    const bool reduce = smooth && m_painter.paintEngine()->type() == QPaintEngine::Raster &&
                        pixels.width() < image.width() && pixels.height() < image.height();
    m_painter.drawImage(
        target,
        reduce ? image.scaled(pixels.toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation) : image);
}

} // namespace kavina
