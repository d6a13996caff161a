#pragma once

#include "designer/painting/design_colors.h"

#include <QFont>

class QPainter;
class QRect;

namespace kavina {

class CoSekce;
class CRpView;
class CsViewGeometry;

/// Paints what lies left of the layout and above it. The rulers count centimetres, and mark the extent of
/// the primary object.
class CsMarginPainter {
public:
    CsMarginPainter(QPainter& painter, const CRpView& view);

    /// Each section's caption and, with the rulers on, its ruler.
    void DrawSectionStrips() const;
    /// Across the top.
    void DrawRuler() const;

private:
    void DrawBand(const CoSekce& section) const;
    void DrawCaption(const CoSekce& section, const QRect& box) const;
    void DrawSectionRuler(const CoSekce& section) const;
    void DrawSplitter() const;
    void DrawRulerBox(const QRect& box) const;
    /// `start` is where its zero is, in client pixels along the ruler.
    void DrawScale(const QRect& box, Qt::Orientation orientation, int start) const;
    /// Null without a selected object.
    QRect GetPrimaryRect() const;

    QPainter& m_painter;
    const CRpView& m_view;
    const CsViewGeometry& m_geometry;
    CsDesignColors m_colors = GetDesignColors();
    QFont m_font;
};

} // namespace kavina
