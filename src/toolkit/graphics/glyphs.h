#pragma once

#include "kavina/geometry.h"

class QPainter;

/// The small signs on buttons, in one colour and centred in a rectangle of pixels. `scale` is the
/// screen's resolution over 96.
namespace kavina {

/// Points down.
void DrawTriangleGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale);
void DrawDotCrossGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale);
void DrawEllipsisGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale);

/// A chevron that points up at a bar, and its mirror image.
void DrawChevronBarGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale);
void DrawChevronBarGlyphFlipped(QPainter& painter, const CRect& rect, COLORREF color, double scale);

/// An odd value as it is; an even one goes one up or down.
int MakeOdd(int value, bool up);

} // namespace kavina
