#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

/// The values that a metafile's records give the device of GDI (gdi_player.h): points, boxes and transforms,
/// in logical units or the picture's, and the pens, brushes, fonts and regions of its table of objects.
namespace kavina::gdi {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool IsEmpty() const { return right <= left || bottom <= top; }
    static Rect Normalized(Point a, Point b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

/// x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy, as GDI's world transform.
struct Matrix {
    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;

    Point Apply(Point p) const { return {m11 * p.x + m21 * p.y + dx, m12 * p.x + m22 * p.y + dy}; }
    /// This one, then `b`.
    Matrix Then(const Matrix& b) const {
        return {m11 * b.m11 + m12 * b.m21, m11 * b.m12 + m12 * b.m22,      m21 * b.m11 + m22 * b.m21,
                m21 * b.m12 + m22 * b.m22, dx * b.m11 + dy * b.m21 + b.dx, dx * b.m12 + dy * b.m22 + b.dy};
    }
    double Determinant() const { return m11 * m22 - m12 * m21; }
};

enum PenStyle : std::uint32_t {
    kPsSolid = 0,
    kPsNull = 5,
    kPsInsideFrame = 6,
    kPsUserStyle = 7,
    kPsStyleMask = 0x0F,
};

struct Pen {
    std::uint32_t style = kPsSolid; ///< With the end cap and join bits.
    double width = 0;               ///< Logical units; 0 for one pixel.
    std::uint32_t color = 0;
    std::vector<double> dashes; ///< Of a user style, in logical units.
};

struct Brush {
    enum Style : std::uint32_t { kSolid = 0, kNull = 1, kHatched = 2, kPattern = 3 };
    std::uint32_t style = kSolid;
    std::uint32_t color = 0xFFFFFF;
    std::uint32_t hatch = 0;
    /// A pattern's packed DIB; of one bit a pixel, `monochrome` paints its 1s in the text colour and its 0s
    /// in the background's, rather than in the colours that it holds.
    std::shared_ptr<const std::string> dib;
    bool monochrome = false;
};

struct Font {
    double height = 0;
    double width = 0;      ///< Of a character on average, in logical units; 0 for the face's own.
    double escapement = 0; ///< Tenths of a degree.
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 1; ///< DEFAULT_CHARSET.
    std::string face;
};

struct Region {
    std::vector<Rect> rectangles;
};

struct Palette {};

using Object = std::variant<std::monostate, Pen, Brush, Font, Region, Palette>;

} // namespace kavina::gdi
