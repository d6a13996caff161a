#pragma once

#include "kavina/geometry.h"

#include <QRect>

class QPainter;

namespace kavina {

class CRpView;

/// Paints the whole client area: the paper with the layout, the rubber band, the section strip and the
/// rulers.
void OnDraw(QPainter& painter, CRpView& view);

/// A rubber band or the outline of a drop, in client pixels.
void DrawMarquee(QPainter& painter, const CRect& rect);

inline QRect ToQRect(const CRect& normalized) {
    return {normalized.left, normalized.top, normalized.Width(), normalized.Height()};
}

} // namespace kavina
