#pragma once

#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/painter_canvas.h"

#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace kavina::test {

/// A font by its size in tenths of a point.
CFont Arial(int height = 100, LOGFONT style = {});

/// White paper to draw on and look at. Its CDC starts as any does: print units, y pointing up.
class Sheet {
public:
    /// `size` is in print units. The device's own size is ignored.
    explicit Sheet(CSize size, const DeviceInfo& device = {.resolution = 254, .printing = true});

    CDC& Dc() { return m_dc; }
    ICanvas& Canvas() { return m_canvas; }
    const QImage& Image() const { return m_image; }

    /// Both are in the CDC's present logical coordinates. The box round all that is not white has its
    /// upper edge in `top`, and is null on a blank sheet.
    COLORREF ColorAt(CPoint point) const;
    CRect InkBox() const;

    /// To look at it, or to hand it to another program.
    void SavePng(const std::string& path) const;

private:
    QImage m_image;
    QPainter m_painter;
    CsPainterCanvas m_canvas;
    CDC m_dc;
};

/// Lists what is drawn on its CDC, or replayed on it, in canvas coordinates: print units, y pointing down.
class DrawingLog final : public ICanvas {
public:
    struct Text {
        CString text;
        TextPlacement placement;
        std::optional<PageRect> clip;
    };
    struct Line {
        PagePoint from;
        PagePoint to;
        Stroke stroke;
    };
    struct Figure {
        Shape shape;
        std::optional<Stroke> stroke;
        std::optional<Fill> fill;
    };
    struct FilledRect {
        PageRect rect;
        COLORREF color;
    };
    struct Picture {
        QImage image;
        PageRect rect;
    };

    explicit DrawingLog(const DeviceInfo& device = kRecordingDevice) : m_dc(*this, device) {}

    CDC& Dc() { return m_dc; }

    /// Only the words of `texts`, in UTF-8.
    std::vector<std::string> Strings() const;

    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Figure> shapes;
    std::vector<FilledRect> filledRects;
    std::vector<Picture> pictures;

private:
    void SetClip(const std::optional<PageRect>& clip) override;
    void DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) override;
    void DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                   const std::optional<Fill>& fill) override;
    void FillRect(const PageRect& rect, COLORREF color) override;
    void DrawText(std::string_view text, const TextPlacement& placement) override;
    void DrawImage(const QImage& image, const PageRect& rect, bool smooth) override;

    std::optional<PageRect> m_clip;
    CDC m_dc;
};

} // namespace kavina::test
