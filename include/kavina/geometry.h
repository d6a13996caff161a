/*
 * Gives drawing and layout code its integer points, sizes, rectangles and packed colours, as plain
 * values that can be copied and compared field by field. The types build on each other: the
 * difference of two points is a size, a point plus a size is a point again, and a rectangle is two
 * corner points whose distance is its size. Operators return new values, while the named movers
 * and the compound assignments rebuild the object from its old fields in one step. Edges are
 * stored as given, so code that needs ordered edges must normalize first.
 */
#pragma once

#include "kavina/export.h"

#include <cstdint>
#include <iosfwd>

namespace kavina {

/// value × numerator / denominator in 64 bits, halves away from zero. A result beyond `int` saturates;
/// a zero denominator gives -1.
KAVINA_API int MulDiv(int value, int numerator, int denominator);

/// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

// Each part keeps only its low byte, so 256 becomes 0 and -1 becomes 255; nothing is clamped.
// RGB(1, 2, 3) gives 0x030201, with red in the lowest byte.
constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int GetRValue(COLORREF colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int GetGValue(COLORREF colour) {
    // The shift binds tighter than the mask: 0x030201 >> 8 is 0x0302, and its low byte is 2.
    return static_cast<int>(colour >> 8 & 0xFF);
}
constexpr int GetBValue(COLORREF colour) {
    return static_cast<int>(colour >> 16 & 0xFF);
}

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct CSize {
    int cx = 0;
    int cy = 0;

    friend constexpr bool operator==(CSize, CSize) = default;
    friend constexpr CSize operator+(CSize a, CSize b) { return {a.cx + b.cx, a.cy + b.cy}; }
    friend constexpr CSize operator-(CSize a, CSize b) { return {a.cx - b.cx, a.cy - b.cy}; }
    constexpr CSize operator-() const { return {-cx, -cy}; }
};

struct CPoint {
    int x = 0;
    int y = 0;

    constexpr void Offset(int dx, int dy) { *this = {x + dx, y + dy}; }

    friend constexpr bool operator==(CPoint, CPoint) = default;
    friend constexpr CPoint operator+(CPoint a, CPoint b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr CPoint operator+(CPoint a, CSize b) { return {a.x + b.cx, a.y + b.cy}; }
    friend constexpr CPoint operator-(CPoint a, CSize b) { return {a.x - b.cx, a.y - b.cy}; }
    // Yields a size, not a point, unlike the other subtraction; adding the result to `b` leads
    // back to `a`.
    friend constexpr CSize operator-(CPoint a, CPoint b) { return {a.x - b.x, a.y - b.y}; }
    constexpr CPoint operator-() const { return {-x, -y}; }
    constexpr CPoint& operator+=(CPoint by) { return *this = *this + by; }
    constexpr CPoint& operator+=(CSize by) { return *this = *this + by; }
    // Goes through the negated point because point minus point is a CSize, which could not be
    // assigned back here.
    constexpr CPoint& operator-=(CPoint by) { return *this += -by; }
    constexpr CPoint& operator-=(CSize by) { return *this += -by; }
};

/// Four edges, of which the right and the bottom one are exclusive.
///
/// In a layout y points up, so there `top` > `bottom` and Height() is negative. Emptiness, containment,
/// intersection, union and inflation are meant for a normalized rectangle (`top` <= `bottom`); any other
/// counts as empty.
struct KAVINA_API CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    constexpr CRect(CPoint topLeft, CPoint bottomRight)
        : CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {}
    // The size leads straight to the exclusive corner: a width of 10 from x = 5 sets `right` to
    // 15, and the last x inside is 14.
    constexpr CRect(CPoint topLeft, CSize size) : CRect(topLeft, topLeft + size) {}

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const { return {left, top}; }
    constexpr CPoint BottomRight() const { return {right, bottom}; }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    constexpr CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

    // One side without extent is enough, and so are crossed edges. (5, 5, 5, 9) is empty, yet not
    // null, since null means that all four edges are zero.
    constexpr bool IsRectEmpty() const { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const { return *this == CRect(); }
    constexpr bool PtInRect(CPoint p) const {
        // Two rectangles that share an edge never both contain a point on it: x = 10 is outside 0
        // to 10 and inside 10 to 20.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }

    constexpr void OffsetRect(int dx, int dy) { *this = {left + dx, top + dy, right + dx, bottom + dy}; }
    constexpr void OffsetRect(CPoint by) { OffsetRect(by.x, by.y); }
    constexpr void OffsetRect(CSize by) { OffsetRect(by.cx, by.cy); }
    // Moves both opposite edges, so the width grows by twice `dx`: 10 to 20 inflated by 2 becomes
    // 8 to 22.
    constexpr void InflateRect(int dx, int dy) { *this = {left - dx, top - dy, right + dx, bottom + dy}; }
    // Deflating by more than half the width crosses the edges: 0 to 10 by 6 gives 6 to 4, which
    // counts as empty.
    constexpr void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void NormalizeRect() { *this = Normalized(); }
    [[nodiscard]] CRect Normalized() const;

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
    constexpr CRect operator+(CPoint by) const { return {TopLeft() + by, BottomRight() + by}; }
    constexpr CRect operator+(CSize by) const { return {TopLeft() + by, BottomRight() + by}; }
    constexpr CRect operator-(CPoint by) const { return *this + -by; }
    constexpr CRect operator-(CSize by) const { return *this + -by; }

    /// The intersection; all zero when there is none.
    CRect operator&(const CRect& other) const;
    /// The smallest rectangle round both. An empty one is ignored.
    CRect operator|(const CRect& other) const;
    // Without an overlap this rectangle becomes all zero, so its former position is lost.
    CRect& operator&=(const CRect& other) { return *this = *this & other; }
    CRect& operator|=(const CRect& other) { return *this = *this | other; }
};

KAVINA_API std::ostream& operator<<(std::ostream& stream, CSize size);
KAVINA_API std::ostream& operator<<(std::ostream& stream, CPoint point);
KAVINA_API std::ostream& operator<<(std::ostream& stream, const CRect& rect);

} // namespace kavina
