/*
 * Plays the records of an enhanced metafile on a gdi::Player and returns the SVG that the player
 * builds up. PlayEmfAsSvg checks the header, works out the frame and walks the records;
 * EmfDecoder::Play turns a record into player calls or changes the player's State directly, and
 * hands figures, text, bitmaps and gradients to its helpers. Records must be played in file order,
 * because state, objects and paths set by one govern those that follow. Reads past a record's end
 * give 0, so the helpers mostly bound the announced counts by the record's size.
 */
#include "toolkit/graphics/gdi_player.h"
#include "toolkit/graphics/little_endian.h"
#include "toolkit/graphics/metafile_players.h"
#include "toolkit/graphics/metafile_svg.h"
#include "toolkit/graphics/symbol_fonts.h"
#include "toolkit/text/code_pages.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace kavina {
namespace {

using gdi::Brush;
using gdi::Font;
using gdi::Pen;
using gdi::Point;
using gdi::Rect;

// Values of the first 32 bits of a record. The 16-bit point forms from kPolyBezier16 to
// kPolyPolygon16 lie 83 above their 32-bit forms, in the same order, and Play relies on that
// distance. Types without a case in Play are passed over.
enum Record : std::uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetPixelV = 15,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kOffsetClipRgn = 26,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kCreatePalette = 49,
    kLineTo = 54,
    kArcTo = 55,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kFillRgn = 71,
    kFrameRgn = 72,
    kPaintRgn = 74,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
    kAlphaBlend = 114,
    kGradientFill = 118,
};

// Set in a handle that names a built-in object; the other bits are then its number, not a place in
// the player's object table.
constexpr std::uint32_t kStockObject = 0x80000000;
// Points takes at most this many from one record, 1,048,576, and drops the rest.
constexpr std::size_t kMostPoints = std::size_t{1} << 20;

/// A record's bytes; reading past them gives 0.
class Bytes : public CsLittleEndianReader {
public:
    using CsLittleEndianReader::CsLittleEndianReader;
    Point PointAt(std::size_t at) const { return {double(Long(at)), double(Long(at + 4))}; }
    Point Point16At(std::size_t at) const { return {double(Short(at)), double(Short(at + 2))}; }
};

/// Plays the records of one EMF on a player whose units are the pixels of its reference device.
class EmfDecoder {
public:
    EmfDecoder(Rect frame, double pixelsPerMm) : m_player(frame, 1, pixelsPerMm) {}

    // The record includes its own type and size, so the offsets used here count from there and the
    // first field stands at 8.
    void Play(std::uint32_t type, const Bytes& record);
    gdi::Player& Player() { return m_player; }

private:
    std::vector<Point> Points(const Bytes& record, std::size_t countAt, std::size_t at, bool small) const;
    void Poly(std::uint32_t type, const Bytes& record, bool small);
    void PolyPoly(std::uint32_t type, const Bytes& record, bool small);
    void SelectObject(std::uint32_t handle);
    /// The rectangles of a region's data, in the units it holds.
    static std::vector<Rect> RegionRects(const Bytes& record, std::size_t at, std::size_t length);
    std::vector<Rect> MappedRects(const std::vector<Rect>& logical) const;
    void Text(const Bytes& record, bool wide);
    std::string Dib(const Bytes& record, std::size_t headerAt, std::size_t bitsAt) const;
    void Blt(std::uint32_t type, const Bytes& record);
    void GradientFill(const Bytes& record);

    gdi::Player m_player;
};

std::vector<Point> EmfDecoder::Points(const Bytes& record, std::size_t countAt, std::size_t at,
                                      bool small) const {
    const std::size_t stride = small ? 4 : 8;
    // The count is the least of what the record claims, what fits behind `at`, and kMostPoints.
    // The inner minimum keeps the subtraction from wrapping when the record ends before `at`. A
    // 60-byte record with 8-byte points from 28 yields (60 - 28) / 8 = 4 points, even if it claims
    // 100.
    const std::size_t count = std::min<std::size_t>(
        {record.Dword(countAt), (record.Size() - std::min(at, record.Size())) / stride, kMostPoints});
    std::vector<Point> points;
    points.reserve(count);
    for (std::size_t index = 0; index < count; ++index)
        points.push_back(small ? record.Point16At(at + stride * index) : record.PointAt(at + stride * index));
    return points;
}

// Expects the 32-bit type even for 16-bit records; `small` alone tells how the points are stored.
void EmfDecoder::Poly(std::uint32_t type, const Bytes& record, bool small) {
    // bounds, count, points
    const std::vector<Point> points = Points(record, 24, 28, small);
    switch (type) {
    case kPolyBezier: m_player.PolyBezier(points, false); break;
    case kPolyBezierTo: m_player.PolyBezier(points, true); break;
    case kPolygon: m_player.Polygons({points}); break;
    case kPolyline: m_player.Polyline(points); break;
    case kPolylineTo: m_player.PolylineTo(points); break;
    default: break;
    }
}

void EmfDecoder::GradientFill(const Bytes& record) {
    // bounds, vertices, shapes, mode, the vertices (x, y, red, green, blue and alpha of 16 bits), the shapes
    // (the indices of two vertices for a rectangle, of three for a triangle)
    constexpr std::size_t kVertices = 36;
    constexpr std::size_t kVertex = 16;
    // Modes 0 and 1 are rectangles, shaded from left to right and from top to bottom.
    constexpr std::uint32_t kTriangles = 2;
    const std::uint32_t mode = record.Dword(32);
    const std::size_t vertices = record.Dword(24);
    // The shapes begin where the vertices end, so a vertex count that the record cannot hold
    // leaves no way to find them, and the whole record is skipped.
    if (mode > kTriangles || vertices > (record.Size() - std::min(record.Size(), kVertices)) / kVertex)
        return;
    const auto vertex = [&](std::uint32_t index) {
        const std::size_t at = kVertices + kVertex * index;
        // Keeps the high byte of each 16-bit channel and puts red lowest, as in a COLORREF: red
        // 0xFF00, green 0x8000 and blue 0 give 0x0080FF. Alpha is not read.
        return gdi::Player::Vertex{record.PointAt(at), (std::uint32_t{record.Word(at + 8)} >> 8) |
                                                           (std::uint32_t{record.Word(at + 10)} >> 8) << 8 |
                                                           (std::uint32_t{record.Word(at + 12)} >> 8) << 16};
    };
    const std::size_t corners = mode == kTriangles ? 3 : 2;
    // With 4 vertices the shapes start at 36 + 16 * 4 = 100, and each triangle then takes 12
    // bytes, each rectangle 8.
    const std::size_t shapesAt = kVertices + kVertex * vertices;
    const std::size_t shapes =
        std::min<std::size_t>(record.Dword(28), (record.Size() - shapesAt) / (4 * corners));
    // One record can hold a great many shapes, so the player's limit is tested here too and not
    // just between records.
    for (std::size_t shape = 0; shape < shapes && !m_player.IsTooLarge(); ++shape) {
        std::uint32_t index[3] = {};
        for (std::size_t corner = 0; corner < corners; ++corner)
            index[corner] = record.Dword(shapesAt + 4 * (corners * shape + corner));
        // A shape that names a missing vertex is dropped alone; its index would otherwise make
        // `vertex` read shape data or zeros as a corner.
        if (std::any_of(index, index + corners, [&](std::uint32_t i) { return i >= vertices; }))
            continue;
        if (mode == kTriangles)
            m_player.GradientTriangle(vertex(index[0]), vertex(index[1]), vertex(index[2]));
        else
            m_player.GradientRect(vertex(index[0]), vertex(index[1]), mode == 1);
    }
}

void EmfDecoder::PolyPoly(std::uint32_t type, const Bytes& record, bool small) {
    // bounds, polygons, points, the count of each, the points
    const std::size_t polygons = std::min<std::size_t>(record.Dword(24), record.Size() / 4);
    const std::size_t stride = small ? 4 : 8;
    // Two polygons have their counts at 32 and 36 and their points from 40. `at` then runs on
    // through all the figures, since the points of one follow those of the last without a gap.
    std::size_t at = 32 + 4 * polygons;
    std::vector<std::vector<Point>> figures;
    for (std::size_t polygon = 0; polygon < polygons && at < record.Size(); ++polygon) {
        std::vector<Point> figure;
        const std::size_t count = record.Dword(32 + 4 * polygon);
        // The count comes straight from the record, so the figure grows point by point and is cut
        // short where the record ends, rather than reserving room for a number that may be false.
        for (std::size_t index = 0; index < count && at + stride <= record.Size(); ++index, at += stride)
            figure.push_back(small ? record.Point16At(at) : record.PointAt(at));
        figures.push_back(std::move(figure));
    }
    // The polygons go to the player in one call, since GDI fills them as one shape in which one
    // may be a hole in another. Polylines enclose nothing and can go one at a time.
    if (type == kPolyPolygon) {
        m_player.Polygons(figures);
        return;
    }
    for (const std::vector<Point>& figure : figures)
        m_player.Polyline(figure);
}

// Plain handles are looked up by the player. Stock objects are not in its table, so they are
// written straight into the current state; kFillRgn and kFrameRgn in Play use this to get hold of
// a stock brush.
void EmfDecoder::SelectObject(std::uint32_t handle) {
    gdi::State& dc = m_player.Dc();
    if ((handle & kStockObject) == 0) {
        m_player.Select(handle);
        return;
    }
    // Indexed by stock number, from white to black: handle 0x80000002 gives a solid brush of
    // 0x808080.
    constexpr std::uint32_t kGreys[] = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};
    // 0x80000007 becomes 7, the black pen. A number that has no branch below, such as 15, leaves
    // the state as it was.
    const std::uint32_t stock = handle & ~kStockObject;
    if (stock < std::size(kGreys))
        dc.brush = Brush{Brush::kSolid, kGreys[stock], 0, {}, false};
    else if (stock == 5) // NULL_BRUSH
        dc.brush = Brush{Brush::kNull, 0, 0, {}, false};
    else if (stock == 6 || stock == 7) // WHITE_PEN, BLACK_PEN
        dc.pen = Pen{gdi::kPsSolid, 0, stock == 6 ? 0xFFFFFFU : 0U, {}};
    else if (stock == 8) // NULL_PEN
        dc.pen = Pen{gdi::kPsNull, 0, 0, {}};
    else if (stock >= 10 && stock <= 17 && stock != 15) // The fonts; 15 is the palette.
        dc.font = Font{};
    else if (stock == 18) // DC_BRUSH
        dc.brush = Brush{Brush::kSolid, 0xFFFFFF, 0, {}, false};
    else if (stock == 19) // DC_PEN
        dc.pen = Pen{gdi::kPsSolid, 0, 0, {}};
}

std::vector<Rect> EmfDecoder::RegionRects(const Bytes& record, std::size_t at, std::size_t length) {
    // The header: its size (32), type, count, size of the rectangles, bounds; then the rectangles.
    std::vector<Rect> rects;
    // From here on offsets count from the start of the region, not of the record.
    const Bytes data(record.Part(at, length));
    const std::size_t header = data.Dword(0);
    // Empty or cut-off data reads as a header size of 0 and ends here. Past this test the header
    // lies inside the data, so the subtraction below cannot wrap.
    if (header < 32 || header > data.Size())
        return rects;
    // 70 bytes with a 32-byte header hold (70 - 32) / 16 = 2 rectangles, whatever count is
    // announced.
    const std::size_t count = std::min<std::size_t>(data.Dword(8), (data.Size() - header) / 16);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t rect = header + 16 * index;
        rects.push_back({double(data.Long(rect)), double(data.Long(rect + 4)), double(data.Long(rect + 8)),
                         double(data.Long(rect + 12))});
    }
    return rects;
}

// Takes regions in logical units to picture units, as the fill, frame and paint records need. Clip
// regions are already in device units and must not pass through here.
std::vector<Rect> EmfDecoder::MappedRects(const std::vector<Rect>& logical) const {
    std::vector<Rect> mapped;
    mapped.reserve(logical.size());
    for (const Rect& rect : logical)
        mapped.push_back(m_player.MapBox({rect.left, rect.top}, {rect.right, rect.bottom}));
    return mapped;
}

void EmfDecoder::Text(const Bytes& record, bool wide) {
    // bounds, graphics mode, x and y scales, then the text's record: reference point, characters, offset of
    // the string, options, rectangle, offset of the spacing.
    constexpr std::uint32_t kOpaque = 2;
    constexpr std::uint32_t kClipped = 4;
    constexpr std::uint32_t kGlyphIndices = 0x10;
    constexpr std::uint32_t kPairs = 0x2000;
    const Point at = record.PointAt(36);
    // Bounding the count by the record's size also keeps the products with 2 and 8 below small.
    const std::size_t count = std::min<std::size_t>(record.Dword(44), record.Size());
    const std::uint32_t options = record.Dword(52);
    const Rect rect{double(record.Long(56)), double(record.Long(60)), double(record.Long(64)),
                    double(record.Long(68))};
    const std::string_view string = record.Part(record.Dword(48), count * (wide ? 2 : 1));
    // With kPairs a spacing entry holds an x and a y of 4 bytes each. Just the x is used, so the
    // wider stride steps over the y.
    const std::size_t stride = (options & kPairs) != 0 ? 8 : 4;
    // Without an offset, there is no spacing.
    const std::string_view spacing =
        record.Dword(72) == 0 ? std::string_view() : record.Part(record.Dword(72), count * stride);
    const Bytes dx(spacing);
    std::vector<std::string> characters;
    std::vector<double> advances;
    const auto advance = [&](std::size_t index) { return double(dx.Long(index * stride)); };
    // A string that does not fit in the record also ends up here. The character list stays empty,
    // but the player is still called below, so an opaque rectangle is not lost.
    if ((options & kGlyphIndices) != 0 || string.size() != count * (wide ? 2 : 1)) {
        // Glyphs of a font that is not here have no characters to show.
    } else if (wide) {
        const Bytes units(string);
        for (std::size_t index = 0; index < count; ++index) {
            char16_t pair[2] = {static_cast<char16_t>(units.Word(2 * index)), 0};
            double distance = advance(index);
            qsizetype length = 1;
            // The two halves of a surrogate pair become one character whose advance is the sum of
            // both: 12 and 0 give 12. The increment inside `advance` steps past the low half,
            // which would otherwise be taken again as a character.
            if (QChar::isHighSurrogate(pair[0]) && index + 1 < count &&
                QChar::isLowSurrogate(static_cast<char16_t>(units.Word(2 * index + 2)))) {
                pair[1] = static_cast<char16_t>(units.Word(2 * index + 2));
                distance += advance(++index);
                length = 2;
            }
            // A face of its own encoding takes its codes as bytes, from U+F000 or not.
            std::optional<std::string> own =
                length == 1 ? gdi::OwnEncodingCharacter(m_player.Dc().font.face, pair[0]) : std::nullopt;
            characters.push_back(own ? std::move(*own)
                                     : QString(reinterpret_cast<const QChar*>(pair), length).toStdString());
            advances.push_back(distance);
        }
    } else {
        const gdi::Font& font = m_player.Dc().font;
        // Spacing is stored per byte, while one decoded character may span several. A character of
        // two bytes with distances 8 and 8 advances by 16.
        for (FontCharsetCharacter& character : gdi::DecodeFontText(string, font.face, font.charset)) {
            double distance = 0;
            for (std::size_t index = character.first; index < character.first + character.bytes; ++index)
                distance += advance(index);
            characters.push_back(std::move(character.utf8));
            advances.push_back(distance);
        }
    }
    // Reads past the end of `dx` give 0, so without spacing the collected advances are all zero
    // and would put the characters on top of each other. An empty list leaves the widths to the
    // player.
    if (spacing.empty())
        advances.clear();
    constexpr std::uint32_t kGmAdvanced = 2;
    // The graphics mode travels in the text record itself, so it has to be put into the state
    // before the player draws the text.
    m_player.Dc().advanced = record.Dword(24) == kGmAdvanced;
    // One rectangle serves both purposes: options with 2 fill it, with 4 clip to it, and with 6 do
    // both.
    m_player.Text(at, characters, advances, (options & kOpaque) != 0 ? std::optional(rect) : std::nullopt,
                  (options & kClipped) != 0 ? std::optional(rect) : std::nullopt);
}

// Joins header and pixel rows, which the record may store apart, into one packed bitmap. Two pairs
// of offset and size describe them, the offsets counted from the record's start. The header part
// includes any colour table, so the rows can follow it directly. An empty result means that the
// record has no bitmap header.
std::string EmfDecoder::Dib(const Bytes& record, std::size_t headerAt, std::size_t bitsAt) const {
    const std::string_view header = record.Part(record.Dword(headerAt), record.Dword(headerAt + 4));
    const std::string_view bits = record.Part(record.Dword(bitsAt), record.Dword(bitsAt + 4));
    if (header.empty())
        return {};
    return std::string(header).append(bits);
}

void EmfDecoder::Blt(std::uint32_t type, const Bytes& record) {
    switch (type) {
    case kBitBlt:
    case kStretchBlt:
    case kAlphaBlend: {
        // bounds, x, y, width, height, rop, source x, y, its transform, background, usage, bitmap, and for a
        // stretch the source's width and height.
        const Point corner = record.PointAt(24);
        const Point size = record.PointAt(32);
        const std::string dib = Dib(record, 84, 92);
        // A blit without a bitmap paints with the brush alone, as its raster operation says, so
        // the operation is passed on instead of a picture.
        if (dib.empty()) {
            m_player.PatternBlt(record.Dword(40), corner, {corner.x + size.x, corner.y + size.y});
            break;
        }
        const Point source = record.PointAt(44);
        // A plain kBitBlt does not scale and stores no source size, so the target's size serves
        // for both; the other two types carry theirs at 100.
        const Point sourceSize = type == kBitBlt ? size : record.PointAt(100);
        m_player.Bitmap(dib, corner, size,
                        Rect{source.x, source.y, source.x + sourceSize.x, source.y + sourceSize.y});
        break;
    }
    case kStretchDiBits: {
        // bounds, x, y, source x, y, width, height, bitmap, usage, rop, width, height
        const Point source = record.PointAt(32);
        const Point sourceSize = record.PointAt(40);
        m_player.Bitmap(Dib(record, 48, 56), record.PointAt(24), record.PointAt(72),
                        Rect{source.x, source.y, source.x + sourceSize.x, source.y + sourceSize.y});
        break;
    }
    case kSetDiBitsToDevice: {
        // bounds, x, y, source x, y, width, height, bitmap, usage, first scan, scans: a pixel for a pixel.
        const Point source = record.PointAt(32);
        const Point sourceSize = record.PointAt(40);
        const gdi::Matrix m = m_player.ToPicture();
        // The size is in device pixels, but Bitmap is given logical units, so the scale is divided
        // out beforehand. At a scale of 0.5, 100 pixels become 200 units, which map back to 100. A
        // scale of 0 gives an empty size instead of a division by zero.
        const Point size{m.m11 != 0 ? sourceSize.x / m.m11 : 0, m.m22 != 0 ? sourceSize.y / m.m22 : 0};
        m_player.Bitmap(Dib(record, 48, 56), record.PointAt(24), size,
                        Rect{source.x, source.y, source.x + sourceSize.x, source.y + sourceSize.y});
        break;
    }
    default: break;
    }
}

// Runs one record. A case either edits `dc`, which is a reference to the player's live state, or
// calls the player. Values that would break later arithmetic are ignored, and the earlier state
// then stays in force.
void EmfDecoder::Play(std::uint32_t type, const Bytes& record) {
    gdi::State& dc = m_player.Dc();
    // Two opposite corners of 8 bytes each, so fields after a box at 8 start at 24.
    const auto box = [&](std::size_t at) { return std::pair{record.PointAt(at), record.PointAt(at + 8)}; };
    switch (type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo: Poly(type, record, false); break;
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    // Brings the type down to its 32-bit form, for example 86 to 3, which Poly switches on.
    case kPolylineTo16: Poly(type - (kPolyBezier16 - kPolyBezier), record, true); break;
    case kPolyPolyline:
    case kPolyPolygon: PolyPoly(type, record, false); break;
    case kPolyPolyline16:
    case kPolyPolygon16: PolyPoly(type - (kPolyPolyline16 - kPolyPolyline), record, true); break;

    case kSetWindowExtEx:
        // An extent of 0 would leave no scale between window and viewport, so such a record
        // changes nothing.
        if (record.Long(8) != 0 && record.Long(12) != 0)
            dc.windowExtent = record.PointAt(8);
        break;
    case kSetWindowOrgEx: dc.windowOrigin = record.PointAt(8); break;
    case kSetViewportExtEx:
        if (record.Long(8) != 0 && record.Long(12) != 0)
            dc.viewportExtent = record.PointAt(8);
        break;
    case kSetViewportOrgEx: dc.viewportOrigin = record.PointAt(8); break;
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: { // x numerator, denominator, y numerator, denominator
        Point& extent = type == kScaleWindowExtEx ? dc.windowExtent : dc.viewportExtent;
        // Zero denominators cannot be divided by, and a zero numerator would make an extent 0,
        // which the records that set extents refuse too. An extent of 200 scaled by 1 over 2
        // becomes 100.
        if (record.Long(8) != 0 && record.Long(12) != 0 && record.Long(16) != 0 && record.Long(20) != 0) {
            extent.x = extent.x * record.Long(8) / record.Long(12);
            extent.y = extent.y * record.Long(16) / record.Long(20);
        }
        break;
    }
    case kSetMapMode:
        if (record.Dword(8) >= 1 && record.Dword(8) <= 8)
            dc.mapMode = record.Dword(8);
        break;
    case kSetWorldTransform:
    case kModifyWorldTransform: {
        const gdi::Matrix xform{record.Float(8),  record.Float(12), record.Float(16),
                                record.Float(20), record.Float(24), record.Float(28)};
        // An infinity or NaN in any of the six makes the sum infinite or NaN, so one test covers
        // them all.
        if (!std::isfinite(xform.m11 + xform.m12 + xform.m21 + xform.m22 + xform.dx + xform.dy))
            break;
        // kSetWorldTransform has no mode field and is treated as mode 4, which replaces the
        // matrix. Mode 1 resets it to identity, 2 applies the new transform before the current
        // one, and 3 applies it after. The order matters: a shift of 10 before a doubling moves by
        // 20, after it by 10.
        const std::uint32_t mode = type == kSetWorldTransform ? 4 : record.Dword(32);
        if (mode == 1)
            dc.world = gdi::Matrix{};
        else if (mode == 2)
            dc.world = xform.Then(dc.world);
        else if (mode == 3)
            dc.world = dc.world.Then(xform);
        else if (mode == 4)
            dc.world = xform;
        break;
    }
    case kSetBkMode: dc.opaque = record.Dword(8) == 2; break;
    case kSetPolyFillMode: dc.winding = record.Dword(8) == 2; break;
    case kSetArcDirection: dc.clockwise = record.Dword(8) == 2; break; // AD_CLOCKWISE
    case kSetTextAlign: dc.textAlign = record.Dword(8); break;
    // The top byte of a COLORREF is not part of the colour, so the mask leaves blue, green and
    // red.
    case kSetTextColor: dc.textColor = record.Dword(8) & 0xFFFFFF; break;
    case kSetBkColor: dc.backgroundColor = record.Dword(8) & 0xFFFFFF; break;
    case kSaveDc: m_player.SaveDc(); break;
    // Read as signed, because a negative number counts back from the latest saved state: -1 is the
    // last one saved.
    case kRestoreDc: m_player.RestoreDc(record.Long(8)); break;

    case kMoveToEx: m_player.MoveTo(record.PointAt(8)); break;
    case kLineTo: m_player.LineTo(record.PointAt(8)); break;
    case kSetPixelV: m_player.SetPixel(record.PointAt(8), record.Dword(16) & 0xFFFFFF); break;
    case kRectangle: {
        const auto [a, b] = box(8);
        m_player.Rectangle(a, b);
        break;
    }
    case kEllipse: {
        const auto [a, b] = box(8);
        m_player.Ellipse(a, b);
        break;
    }
    case kRoundRect: {
        const auto [a, b] = box(8);
        m_player.RoundRect(a, b, record.Long(24), record.Long(28));
        break;
    }
    case kArc:
    case kChord:
    case kPie:
    case kArcTo: {
        const auto [a, b] = box(8);
        const auto kind = type == kArc     ? gdi::Player::ArcKind::Arc
                          : type == kChord ? gdi::Player::ArcKind::Chord
                          : type == kPie   ? gdi::Player::ArcKind::Pie
                                           : gdi::Player::ArcKind::ArcTo;
        m_player.Arc(kind, a, b, record.PointAt(24), record.PointAt(32));
        break;
    }

    case kBeginPath: m_player.BeginPath(); break;
    case kEndPath: m_player.EndPath(); break;
    case kCloseFigure: m_player.CloseFigure(); break;
    case kAbortPath: m_player.AbortPath(); break;
    case kSelectClipPath:
        // The region modes run from 1, intersect, to 5, copy. Clamping keeps a stray number from
        // becoming a mode that does not exist.
        m_player.SelectClipPath(static_cast<gdi::ClipMode>(std::clamp<std::uint32_t>(record.Dword(8), 1, 5)));
        break;
    case kFillPath: m_player.DrawPath(true, false); break;
    case kStrokePath: m_player.DrawPath(false, true); break;
    case kStrokeAndFillPath: m_player.DrawPath(true, true); break;

    case kCreatePen: // handle, style, width (x, y), colour
        m_player.CreateAt(record.Dword(8),
                          Pen{record.Dword(12), double(record.Long(16)), record.Dword(24) & 0xFFFFFF, {}});
        break;
    case kExtCreatePen: { // handle, bitmap (4), style, width, brush style, colour, hatch, entries, entries
        constexpr std::uint32_t kGeometric = 0x10000;
        const std::uint32_t style = record.Dword(28);
        // The low 16 bits hold the dash style, caps and joins. Width counts just for geometric
        // pens: style 0x10002 gives style 2 with the stored width, while style 2 alone gives width
        // 0.
        Pen pen{style & 0xFFFF,
                (style & kGeometric) != 0 ? double(record.Long(32)) : 0.0,
                record.Dword(40) & 0xFFFFFF,
                {}};
        // A pen whose brush is null draws nothing, whatever its dash style, so the style is
        // replaced as a whole.
        if (record.Dword(36) == 1) // BS_NULL
            pen.style = gdi::kPsNull;
        const std::size_t entries = std::min<std::size_t>(record.Dword(48), 16);
        // Stops at the record's end as well, since reads beyond it would add dashes of length 0.
        for (std::size_t index = 0; index < entries && 52 + 4 * index + 4 <= record.Size(); ++index)
            pen.dashes.push_back(record.Dword(52 + 4 * index));
        m_player.CreateAt(record.Dword(8), std::move(pen));
        break;
    }
    case kCreateBrushIndirect: { // handle, style, colour, hatch
        const std::uint32_t style = record.Dword(12);
        // Styles other than null and hatched become solid in the stored colour. Brushes with a
        // bitmap arrive in records of their own, handled below.
        Brush brush{style == Brush::kNull || style == Brush::kHatched ? style : Brush::kSolid,
                    record.Dword(16) & 0xFFFFFF,
                    record.Dword(20),
                    {},
                    false};
        m_player.CreateAt(record.Dword(8), std::move(brush));
        break;
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt: { // handle, usage, bitmap
        std::string dib = Dib(record, 16, 24);
        constexpr std::size_t kInfoHeader = 40;
        // A header part of exactly 40 bytes has no colour table behind it, so the pixel rows would
        // start where a reader expects the two colours.
        if (type == kCreateMonoBrush && record.Dword(20) == kInfoHeader && dib.size() >= kInfoHeader) {
            // Without a table, which the brush's colours fill in.
            dib.insert(kInfoHeader, 8, '\0');
            // Offset 32 is the low byte of the header's count of used colours. Two entries of 4
            // bytes match the 8 bytes just inserted, so the rows are found at 48.
            dib[32] = 2;
        }
        m_player.CreateAt(record.Dword(8),
                          Brush{Brush::kPattern, 0x808080, 0, std::make_shared<const std::string>(dib),
                                type == kCreateMonoBrush});
        break;
    }
    case kExtCreateFontIndirectW: { // handle, then the font: height, width, escapement, orientation, weight,
                                    // italic, underline, strike-out, charset, ..., face
        Font font{double(record.Long(12)), double(record.Long(16)), double(record.Long(20)),
                  record.Long(28),         record.Byte(32) != 0,    record.Byte(33) != 0,
                  record.Byte(34) != 0,    record.Byte(35),         {}};
        std::u16string face;
        // The face field is 32 units of 2 bytes, from 40 up to 104. A name that fills it has no
        // closing zero, so the loop ends at the field's or the record's end as well.
        for (std::size_t at = 40; at < 104 && at + 2 <= record.Size(); at += 2) {
            const auto unit = static_cast<char16_t>(record.Word(at));
            if (unit == 0)
                break;
            face += unit;
        }
        // XML 1.0 cannot hold most control characters, so they are dropped before the name can
        // reach the SVG.
        font.face = WithoutControlCharacters(QString::fromStdU16String(face).toStdString());
        m_player.CreateAt(record.Dword(8), std::move(font));
        break;
    }
    // The colours are not read, but the handle is still filled, so that later records naming it
    // refer to an object of the right kind.
    case kCreatePalette: m_player.CreateAt(record.Dword(8), gdi::Palette{}); break;
    case kSelectObject: SelectObject(record.Dword(8)); break;
    case kDeleteObject: m_player.Delete(record.Dword(8)); break;

    case kIntersectClipRect: {
        const auto [a, b] = box(8);
        m_player.IntersectClip(a, b);
        break;
    }
    case kExcludeClipRect: {
        const auto [a, b] = box(8);
        m_player.ExcludeClip(a, b);
        break;
    }
    case kOffsetClipRgn: {
        const gdi::Matrix m = m_player.ToPicture();
        const Point by = record.PointAt(8);
        // An offset is a distance, so just the scale applies and the matrix's shift is left out:
        // 20 units at a scale of 0.5 move the clip by 10.
        m_player.OffsetClip(by.x * m.m11, by.y * m.m22);
        break;
    }
    case kExtSelectClipRgn: { // size of the region, mode, region in device units
        const auto mode = static_cast<gdi::ClipMode>(std::clamp<std::uint32_t>(record.Dword(12), 1, 5));
        // A record without a region clears the clip in copy mode; with another mode it leaves the
        // clip alone.
        if (record.Dword(8) == 0) {
            if (mode == gdi::ClipMode::Copy)
                m_player.CombineClip(std::nullopt, mode); // The clip is cleared.
            break;
        }
        m_player.CombineClip(RegionRects(record, 16, record.Dword(8)), mode);
        break;
    }
    case kFillRgn:    // bounds, size of the region, brush, region
    case kFrameRgn:   // bounds, size of the region, brush, width, height, region
    case kPaintRgn: { // bounds, size of the region, region
        // The three layouts differ in what stands before the region: a brush handle at 28, and for
        // frames also the width and height at 32 and 36. A paint record has none of these, so its
        // region starts at 28 and the current brush is used.
        const std::size_t at = type == kFillRgn ? 32 : type == kFrameRgn ? 40 : 28;
        const std::vector<Rect> rects = MappedRects(RegionRects(record, at, record.Dword(24)));
        Brush brush = dc.brush;
        if (type != kPaintRgn) {
            const std::uint32_t handle = record.Dword(28);
            if ((handle & kStockObject) != 0) {
                // SelectObject delivers a stock brush by writing it into the state, so the current
                // brush is held meanwhile and put back, and later records still paint with it.
                const Brush held = dc.brush;
                SelectObject(handle);
                brush = dc.brush;
                dc.brush = held;
            } else if (const Brush* object = m_player.ObjectAt<Brush>(handle)) {
                brush = *object;
            } else {
                // Leaves the whole case, so a handle that names no brush paints nothing.
                break;
            }
        }
        if (type != kFrameRgn) {
            m_player.FillRects(rects, brush);
            break;
        }
        const gdi::Matrix m = m_player.ToPicture();
        // A mirrored axis has a negative scale; the absolute value keeps the strips from turning
        // inside out.
        const double w = std::abs(record.Long(32) * m.m11);
        const double h = std::abs(record.Long(36) * m.m22);
        std::vector<Rect> frames;
        for (const Rect& r : rects) {
            // Four strips make the frame, the side ones running between top and bottom so that no
            // corner is painted twice. For a rectangle 100 by 50 with w = 5 and h = 3, the top
            // covers 0 to 3, the bottom 47 to 50, and the sides 3 to 47.
            frames.push_back({r.left, r.top, r.right, r.top + h});
            frames.push_back({r.left, r.bottom - h, r.right, r.bottom});
            frames.push_back({r.left, r.top + h, r.left + w, r.bottom - h});
            frames.push_back({r.right - w, r.top + h, r.right, r.bottom - h});
        }
        m_player.FillRects(frames, brush);
        break;
    }

    case kExtTextOutA:
    case kExtTextOutW: Text(record, type == kExtTextOutW); break;
    case kGradientFill: GradientFill(record); break;
    case kBitBlt:
    case kStretchBlt:
    case kAlphaBlend:
    case kStretchDiBits:
    case kSetDiBitsToDevice: Blt(type, record); break;
    default: break;
    }
}

} // namespace

// Gives nothing for a bad header, an empty frame or a malformed record, and also when the records
// run out before kEof. If the player reports that the picture is too large, playing stops and its
// Svg() is the result.
std::optional<std::string> PlayEmfAsSvg(std::string_view bytes) {
    const Bytes header(bytes.substr(0, std::min<std::size_t>(bytes.size(), 88)));
    constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
    const std::uint32_t headerSize = header.Dword(4);
    // The header's own size also tells where the first record begins. It may exceed the 88 bytes
    // read here, but must lie within the data.
    if (header.Dword(0) != kHeader || header.Dword(40) != kSignature || headerSize < 88 ||
        headerSize > bytes.size())
        return std::nullopt;
    // The frame is in hundredths of a millimetre; the picture is drawn in the reference device's pixels,
    // which need not be square, and has the frame's proportions.
    const double pixelsX = header.Long(72);
    const double pixelsY = header.Long(76);
    const double mmX = header.Long(80);
    const double mmY = header.Long(84);
    // The millimetres are divisors below, and a size of 0 in pixels would flatten the frame.
    if (!(pixelsX > 0 && pixelsY > 0 && mmX > 0 && mmY > 0))
        return std::nullopt;
    const double perMmX = pixelsX / mmX;
    const double perMmY = pixelsY / mmY;
    // A device of 1920 pixels over 480 mm has 4 pixels per mm, so a right edge of 2540 is 25.4 mm,
    // or 101.6 pixels.
    const Rect frame = Rect::Normalized({header.Long(24) / 100.0 * perMmX, header.Long(28) / 100.0 * perMmY},
                                        {header.Long(32) / 100.0 * perMmX, header.Long(36) / 100.0 * perMmY});
    if (frame.IsEmpty())
        return std::nullopt;

    EmfDecoder decoder(frame, perMmX);
    // The player was given just the horizontal resolution; this ratio, 1 for square pixels,
    // supplies the vertical one and must be set before the first record is played.
    decoder.Player().SetPixelAspect(perMmX / perMmY);
    for (std::size_t at = headerSize; at + 8 <= bytes.size();) {
        const Bytes head(bytes.substr(at, 8));
        const std::uint32_t type = head.Dword(0);
        const std::uint32_t size = head.Dword(4);
        // A record holds at least its type and size. Without the lower bound a size of 0 would
        // keep the loop at the same place for ever, and the upper bound keeps the record inside
        // the data.
        if (size < 8 || size % 4 != 0 || size > bytes.size() - at)
            return std::nullopt;
        if (type == kEof)
            return decoder.Player().Svg();
        decoder.Play(type, Bytes(bytes.substr(at, size)));
        if (decoder.Player().IsTooLarge())
            return decoder.Player().Svg();
        at += size;
    }
    return std::nullopt;
}

} // namespace kavina
