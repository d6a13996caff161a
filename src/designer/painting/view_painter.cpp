/*
 * Paints the view from back to front: desk, paper, layout, rubber band, section strips and top
 * ruler. The order matters, as later layers cover what the earlier ones leave in their area.
 * Layout positions go through the view's geometry, while DrawLayout() hands the painter to the
 * document's drawing code wrapped in a CDC.
 */
#include "designer/painting/view_painter.h"

#include "designer/painting/design_colors.h"
#include "designer/painting/margin_painter.h"
#include "designer/tools/select_tool.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/drawing/document_painter.h"
#include "engine/model/layout.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/graphics/qt_color.h"

#include <QPainter>

namespace kavina {
namespace {

void DrawPaper(QPainter& painter, const CRpView& view, const CsDesignColors& colors) {
    constexpr int kSeparatorOverhang = 100;
    constexpr QColor kShadow(0, 0, 0, 28);
    const CsViewGeometry& geometry = view.GetGeometry();
    CRpDoc& document = view.GetDocument();
    const CsDesignArea area = document.GetDesignArea();
    const int bottom = document.Layout().LayoutSections();

    const QRect paper = ToQRect(geometry.LayoutToClient(CRect(0, 0, area.Width(), bottom)));
    // Each fill covers the middle of the one before, leaving three pixels of shadow at the right
    // and below, and an edge of one pixel all round.
    painter.fillRect(paper.adjusted(0, 0, 3, 3), kShadow);
    painter.fillRect(paper.adjusted(-1, -1, 1, 1), colors.edge);
    painter.fillRect(paper, ToQColor(document.PageSetup().paperColor));

    painter.setPen(colors.faintText);
    for (int part = 1; part < area.parts; ++part) {
        // Layout y grows upwards, so the line starts 100 units above the paper and ends 100 below
        // it. Three parts 700 wide are separated at x 700 and 1400.
        const CPoint from = geometry.LayoutToClient(CPoint{area.partWidth * part, kSeparatorOverhang});
        const CPoint to = geometry.LayoutToClient(CPoint{area.partWidth * part, bottom - kSeparatorOverhang});
        painter.drawLine(from.x, from.y, to.x, to.y);
    }
}

void DrawLayout(QPainter& painter, CRpView& view) {
    DeviceInfo device{.size = view.GetGeometry().GetClientSize()};
    CsPainterCanvas canvas(painter, device.resolution);
    CDC dc(canvas, device);
    view.GetGeometry().OnPrepareDC(dc);
    DrawDesign(dc, view.GetDocument(), &view);
}

} // namespace

void OnDraw(QPainter& painter, CRpView& view) {
    const CsDesignColors colors = GetDesignColors();
    painter.fillRect(ToQRect(CRect({}, view.GetGeometry().GetClientSize())), colors.desk);
    // While it prints, the document measures in other units.
    if (view.GetDocument().GetModes().InPrintUnits())
        return;

    DrawPaper(painter, view, colors);
    DrawLayout(painter, view);
    // Drawn before the margins, so that they cover whatever part of the band runs under them.
    if (const auto band = view.GetSelectTool().GetRubberBand())
        DrawMarquee(painter, view.GetGeometry().LayoutToClient(*band));

    const CsMarginPainter margins(painter, view);
    margins.DrawSectionStrips();
    if (view.GetGeometry().HasRulers())
        margins.DrawRuler();
}

void DrawMarquee(QPainter& painter, const CRect& rect) {
    constexpr int kFillAlpha = 36;
    QColor color = GetDesignColors().accent;
    // The pen keeps its own copy of the colour: the outline stays opaque, and only the fill
    // becomes translucent.
    painter.setPen(color);
    color.setAlpha(kFillAlpha);
    painter.fillRect(ToQRect(rect), color);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(ToQRect(rect));
}

} // namespace kavina
