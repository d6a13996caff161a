#pragma once

#include "platform/graphics/canvas.h"

#include <memory>

class QPainter;
class QPainterPath;
class QPen;
class QPointF;
class QRectF;

namespace kavina {

class CsGlyphPainter;

/// Draws on a screen, an image or a printer through an active painter, which must outlive it and gets
/// its state back in the end. Edges fall on whole pixels, and no line is thinner than one.
///
///     QPainter painter(&widget);
///     CsPainterCanvas canvas(painter, 96);
///     CDC dc(canvas, {.resolution = 96, .size = {widget.width(), widget.height()}});
class CsPainterCanvas final : public ICanvas {
public:
    /// `resolution` is in the painter's units to the inch.
    CsPainterCanvas(QPainter& painter, double resolution);
    ~CsPainterCanvas() override;
    CsPainterCanvas(const CsPainterCanvas&) = delete;
    CsPainterCanvas& operator=(const CsPainterCanvas&) = delete;

    void SetClip(const std::optional<PageRect>& clip) override;
    void DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) override;
    void DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                   const std::optional<Fill>& fill) override;
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawText(std::string_view text, const TextPlacement& placement) override;
    void DrawImage(const QImage& image, const PageRect& rect, bool smooth) override;

private:
    QPointF ToPixels(PagePoint point) const;
    QRectF ToWholePixels(const PageRect& rect) const;
    QPen ToPen(const Stroke& stroke) const;
    void Begin();
    void DrawHatch(const QPainterPath& path, const HatchPattern& pattern, COLORREF color);

    QPainter& m_painter;
    double m_scale;                           ///< Pixels for each print unit.
    std::unique_ptr<CsGlyphPainter> m_glyphs; ///< Made for the first text.
};

} // namespace kavina
