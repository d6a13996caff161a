/*
 * Draws small signs as lists of filled pixel rectangles, without antialiasing. Each drawing
 * function builds its blocks around an origin of its own choosing, with lengths multiplied by the
 * scale, and Paint then centres their common bounds in the target and clips them to it. Block
 * coordinates may therefore be negative, as only their relative places matter.
 */
#include "toolkit/graphics/glyphs.h"

#include "platform/graphics/qt_color.h"
#include "platform/graphics/units.h"

#include <QPainter>

#include <vector>

namespace kavina {
namespace {

using Blocks = std::vector<QRect>;

// At least one pixel, so that no part of a sign vanishes at a small scale.
int Scaled(int length, double scale) {
    return std::max(1, ToCoordinate(length * scale));
}

void Paint(QPainter& painter, const CRect& rect, COLORREF color, const Blocks& blocks) {
    QRect bounds;
    for (const QRect& block : blocks)
        bounds |= block;
    // The dot cross at scale 1 spans -2 to 3, six pixels, so in a rectangle 16 wide it starts 5
    // pixels in.
    const QPoint corner(rect.left + (rect.Width() - bounds.width()) / 2,
                        rect.top + (rect.Height() - bounds.height()) / 2);
    const QRect frame(rect.left, rect.top, rect.Width(), rect.Height());
    for (const QRect& block : blocks)
        painter.fillRect(block.translated(corner - bounds.topLeft()) & frame, ToQColor(color));
}

Blocks ChevronBar(double scale) {
    const int width = MakeOdd(Scaled(7, scale), true);
    const int bar = Scaled(1, scale);
    // The bar thickens upwards: its last row stays row 0, where the chevron's tip begins.
    Blocks blocks{{0, 1 - bar, width, bar}};
    for (int x = 0; x < width; ++x)
        blocks.emplace_back(x, std::abs(x - width / 2), 1, Scaled(3, scale));
    return blocks;
}

} // namespace

void DrawTriangleGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale) {
    const int width = MakeOdd(Scaled(5, scale), true);
    Blocks rows;
    // A width of 5 gives rows of 5, 3 and 1; an even width would not end in a single pixel.
    for (int y = 0; y <= width / 2; ++y)
        rows.emplace_back(y, y, width - 2 * y, 1);
    Paint(painter, rect, color, rows);
}

void DrawDotCrossGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale) {
    const int side = Scaled(2, scale);
    Blocks dots;
    for (const QPoint place : {QPoint(0, 0), {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        dots.emplace_back(place * side, QSize(side, side));
    Paint(painter, rect, color, dots);
}

void DrawEllipsisGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale) {
    const int side = Scaled(2, scale);
    const int step = side + Scaled(1, scale);
    Paint(painter, rect, color, {{0, 0, side, side}, {step, 0, side, side}, {2 * step, 0, side, side}});
}

void DrawChevronBarGlyph(QPainter& painter, const CRect& rect, COLORREF color, double scale) {
    Paint(painter, rect, color, ChevronBar(scale));
}

void DrawChevronBarGlyphFlipped(QPainter& painter, const CRect& rect, COLORREF color, double scale) {
    Blocks blocks = ChevronBar(scale);
    // Row r becomes row -1 - r, so a block at 3 of height 3 moves to -6.
    for (QRect& block : blocks)
        block.moveTop(-block.top() - block.height());
    Paint(painter, rect, color, blocks);
}

int MakeOdd(int value, bool up) {
    // Compared with 0 because the remainder of a negative odd value is -1.
    if (value % 2 != 0)
        return value;
    return up ? value + 1 : value - 1;
}

} // namespace kavina
