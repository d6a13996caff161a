/*
 * Turns a Windows metafile into SVG text by replaying its records against an emulated device
 * context. PlayWmfAsSvg reads the headers, settles the frame and the resolution, and passes the
 * records in file order to Player::Play. Play either changes the current State and the object
 * table or appends elements to the body, with the clips, hatches and patterns they refer to kept
 * in separate definitions. Coordinates are mapped to picture units when a shape is written or a
 * clip is set, so a later window change does not move them. Svg comes last, because without a
 * frame the picture's size is the box that the drawing has grown.
 */
#include "toolkit/graphics/wmf_player.h"

#include "toolkit/graphics/dib.h"
#include "toolkit/graphics/image_codecs.h"
#include "toolkit/graphics/metafile_svg.h"
#include "toolkit/text/code_pages.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <variant>
#include <vector>

namespace kavina {
namespace {

constexpr double kPixelsPerInch = 96;
// In bytes, while the next constant is in 16-bit words: the placeable header is 22 bytes, the
// standard one 18.
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kHeaderWords = 9;
// SaveDC records beyond this depth are ignored, which bounds the memory that copies of the state
// can take.
constexpr std::size_t kMostSavedStates = 1024;
// Excluding a rectangle can split each held one into four, so repeated exclusions could otherwise
// grow the clip without end.
constexpr std::size_t kMostClipRectangles = 256;
constexpr std::size_t kMostObjects = 65535;
constexpr int kArcSegments = 64; // Of a whole turn.
// 64 MiB, or 67,108,864 bytes. It is compared after a record has been played, so one record can
// carry the text past it before playing stops.
constexpr std::size_t kMostSvgBytes = std::size_t{64} << 20;

// The values are the file format's own. The high byte also matters: the blit cases in Play compare
// it with the number of parameter words to tell whether a bitmap follows.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kPaintRegion = 0x012B,
    kSelectClipRegion = 0x012C,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kOffsetWindowOrg = 0x020F,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kOffsetClipRegion = 0x0220,
    kFillRegion = 0x0228,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kSetPixel = 0x041F,
    kFrameRegion = 0x0429,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDevice = 0x0D33,
    kStretchDib = 0x0F43,
};

/// Records that make an object without being one that this player uses.
constexpr std::uint16_t kCreatePalette = 0x00F7;
// Played as a plain grey brush, so that it still takes a slot in the object table.
constexpr std::uint16_t kCreatePatternBrush = 0x01F9;

/// The parameters of a record, as 16-bit words; reading past them gives 0.
class Words {
public:
    explicit Words(std::string_view bytes) : m_bytes(bytes) {}
    std::size_t Count() const { return m_bytes.size() / 2; }
    // Puts the low byte first whatever the host's byte order. The casts through an unsigned byte
    // stop values above 0x7F from extending their sign: bytes 0xD7 0xCD give 0xCDD7.
    std::uint16_t Word(std::size_t index) const {
        if (index >= Count())
            return 0;
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m_bytes[2 * index]) |
                                          (static_cast<std::uint8_t>(m_bytes[2 * index + 1]) << 8));
    }
    std::int16_t Short(std::size_t index) const { return static_cast<std::int16_t>(Word(index)); }
    // Low word first. If only the low word is there, the high one counts as 0.
    std::uint32_t Dword(std::size_t index) const {
        return Word(index) | (std::uint32_t{Word(index + 1)} << 16);
    }
    // For data of variable length, such as text and bitmaps. It runs to the end of the record, so
    // callers cut it to the length they need.
    std::string_view BytesFrom(std::size_t index) const {
        return index < Count() ? m_bytes.substr(2 * index) : std::string_view();
    }

private:
    // A view into the caller's bytes, which must outlive it; nothing is copied.
    std::string_view m_bytes;
};

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    // A box without area is empty too, as is the inverted infinite box that Player starts its
    // bounds with.
    bool IsEmpty() const { return right <= left || bottom <= top; }
    // Orders the corners, since a window with a negative extent mirrors the axis and swaps left
    // with right or top with bottom.
    static Rect Normalized(Point a, Point b) {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }
};

struct Pen {
    std::uint16_t style = 0; // PS_SOLID
    double width = 0;        // Logical units; 0 for one pixel.
    std::uint32_t color = 0;
};

// A null style wins over everything, then a pattern, then a hatch; any other style is painted as a
// solid colour. Player::Fill relies on that order.
struct Brush {
    enum Style : std::uint16_t { kSolid = 0, kNull = 1, kHatched = 2 };
    std::uint16_t style = kSolid;
    std::uint32_t color = 0xFFFFFF;
    std::uint16_t hatch = 0;
    std::string pattern; ///< The id of a bitmap's pattern, for a pattern brush.
};

struct Font {
    std::int16_t height = 0;
    std::int16_t escapement = 0;
    std::int16_t weight = 0;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string face;
};

// Kept unmapped, because a region is placed by the window in force when it is selected or painted,
// not when it is created.
struct Region {
    std::vector<Rect> rectangles; ///< Logical.
};

// Carries nothing and draws nothing. It fills a slot, so that the numbers of objects created after
// it stay what the file expects.
struct Palette {};

using Object = std::variant<std::monostate, Pen, Brush, Font, Region, Palette>;

/// What a SaveDC record keeps.
struct State {
    // Pen, brush and font are copies rather than slot numbers, so deleting or replacing an object
    // leaves the current and the saved states as they were.
    Pen pen;
    Brush brush;
    Font font;
    std::uint32_t textColor = 0;
    std::uint32_t backgroundColor = 0xFFFFFF;
    bool opaque = true;
    std::uint16_t textAlign = 0;
    bool winding = false;
    Point windowOrigin;
    Point windowExtent;
    Point position;
    // An engaged but empty list is not the same as nothing: it hides all that is drawn, while
    // nothing leaves drawing unclipped.
    std::optional<std::vector<Rect>> clip; ///< In the picture's units; nothing for none.
    // Whoever changes `clip` must clear this as well, or later elements would go on referring to
    // the old clip path.
    std::string clipId;                    ///< Of `clip` once it is written.
};

// Escapes quotes as well as markup, because the result is used inside attributes (the font's face)
// and not just as element text. One pass over the input keeps an ampersand that it adds from being
// escaped again.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

/// A packed DIB as a PNG in a data URI, cut to the rows and columns given (a bottom-up DIB counts its rows
/// from the bottom), mirrored as asked and drawn so many pixels wide and high. Nothing once the pixels of the
/// bitmaps so far pass the budget.
std::optional<std::string> DibAsDataUri(std::string_view dib, std::optional<Rect> source, bool mirrorX,
                                        bool mirrorY, double pixelsWide, double pixelsHigh,
                                        std::int64_t& pixelsLeft) {
    const Words header(dib);
    // Widening to 64 bits before taking the absolute value keeps a height of -2^31 representable,
    // and the product is at most 2^62, so it cannot overflow.
    const std::int64_t pixels = std::abs(std::int64_t{static_cast<std::int32_t>(header.Dword(2))}) *
                                std::abs(std::int64_t{static_cast<std::int32_t>(header.Dword(4))});
    if (pixels > pixelsLeft)
        return std::nullopt;
    // Charged from the header before anything is decoded, so a bitmap that then fails to decode
    // has used up its share too.
    pixelsLeft -= pixels;
    std::string file;
    if (!SaveDIB(dib, file))
        return std::nullopt;
    DecodedImage decoded = DecodeImage(file);
    if (decoded.image.isNull())
        return std::nullopt;
    QImage image = std::move(decoded.image);
    if (source) {
        // A positive height means that the rows are stored bottom-up and the source rectangle
        // counts from the last one. With 100 rows and source rows 10 to 30, the top of the part is
        // 100 - 30 = 70.
        const bool bottomUp = static_cast<std::int32_t>(Words(dib).Dword(4)) > 0;
        const int width = static_cast<int>(source->right - source->left);
        const int height = static_cast<int>(source->bottom - source->top);
        const int left = static_cast<int>(source->left);
        const int top =
            bottomUp ? image.height() - static_cast<int>(source->bottom) : static_cast<int>(source->top);
        // A source that reaches beyond the bitmap is trimmed to it; one wholly outside gives no
        // image.
        const QRect part = QRect(left, top, width, height).intersected(image.rect());
        if (part.isEmpty())
            return std::nullopt;
        if (part != image.rect())
            image = image.copy(part);
    }
    // Mirroring follows the cut, because the source rectangle refers to the bitmap as stored.
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    return BitmapDataUri(image, pixelsWide, pixelsHigh, pixelsLeft);
}

class Player {
public:
    /// `frame` in logical units, `inch` of them to the inch; no frame for the box round what is drawn.
    Player(std::optional<Rect> frame, double inch, std::size_t objects)
        : m_frame(frame), m_unitsPerPixel(inch / kPixelsPerInch) {
        // The header's count of objects sizes the table, and every slot starts free. The indexes
        // go into the set in rising order with the end as the hint, which keeps filling it linear.
        m_objects.resize(std::min(objects, kMostObjects));
        for (std::size_t index = 0; index < m_objects.size(); ++index)
            m_free.insert(m_free.end(), index);
        // The window starts as the frame itself, so both scales are 1 until a record sets another
        // window. The unit box stands in when there is no frame, where the scales are 1 without
        // reading the extent.
        const Rect window = frame.value_or(Rect{0, 0, 1, 1});
        m_state.windowOrigin = {window.left, window.top};
        m_state.windowExtent = {window.right - window.left, window.bottom - window.top};
    }

    void Play(std::uint16_t function, const Words& words);
    /// Whether the SVG so far passes its limit, which records that redraw large clips or bitmaps may reach.
    bool IsTooLarge() const { return m_defs.size() + m_body.size() > kMostSvgBytes; }
    std::optional<std::string> Svg() const;

private:
    // The mapping, from logical units to the picture's, whose origin is the frame's.
    Point Map(double x, double y) const {
        // The window's origin lands on the frame's top left corner, and origin plus extent on its
        // bottom right. With a frame from y -800 to 0, an origin of 0 and an extent of -800, the
        // scale is -1: y 0 maps to -800, the top, and y -800 to 0, the bottom.
        const Rect frame = m_frame.value_or(Rect{0, 0, 1, 1});
        return {(x - m_state.windowOrigin.x) * ScaleX() + frame.left,
                (y - m_state.windowOrigin.y) * ScaleY() + frame.top};
    }
    // Records store y before x, so the index given is that of y.
    Point MapAt(const Words& words, std::size_t yIndex) const {
        return Map(words.Short(yIndex + 1), words.Short(yIndex));
    }
    // The extent must not be 0. Play ignores window records that hold a zero, and PlayWmfAsSvg
    // refuses an empty frame before it makes a player. A negative extent gives a negative scale,
    // so code that needs a length takes the absolute value.
    double ScaleX() const { return m_frame ? (m_frame->right - m_frame->left) / m_state.windowExtent.x : 1; }
    double ScaleY() const { return m_frame ? (m_frame->bottom - m_frame->top) / m_state.windowExtent.y : 1; }
    /// The box of words bottom, right, top, left from `index` on, as the rectangle records hold it.
    Rect BoxAt(const Words& words, std::size_t index) const {
        return Rect::Normalized(MapAt(words, index + 2), Map(words.Short(index + 1), words.Short(index)));
    }

    // Grows the box round what is drawn. Svg uses it as the frame when the file names none, so
    // whatever adds to the body should be included here.
    void Include(Point point) {
        m_bounds.left = std::min(m_bounds.left, point.x);
        m_bounds.top = std::min(m_bounds.top, point.y);
        m_bounds.right = std::max(m_bounds.right, point.x);
        m_bounds.bottom = std::max(m_bounds.bottom, point.y);
    }
    void Include(const Rect& rect) {
        Include(Point{rect.left, rect.top});
        Include(Point{rect.right, rect.bottom});
    }

    // Attributes of what is drawn.
    std::string Fill(const Brush& brush);
    std::string FillOfState() { return Fill(m_state.brush) + FillRule(); }
    // Nonzero winding is SVG's own default, so the attribute is written just for the alternate
    // mode.
    std::string FillRule() const { return m_state.winding ? "" : " fill-rule=\"evenodd\""; }
    std::string Stroke() const;
    std::string Clip();
    std::string ClipOf(const std::optional<std::vector<Rect>>& clip);

    void Shape(std::string_view element, bool filled, bool stroked = true);
    void PathOf(const std::vector<std::vector<Point>>& figures, bool closed, bool filled);
    void Rectangle(const Rect& rect, const std::string& fill);

    void Create(Object object);
    template <typename T>
    const T* ObjectAt(std::size_t index) const {
        // Null for an index beyond the table, an emptied slot or an object of another type. The
        // pointer is into `m_objects`, so it must not be held across Create, which may reallocate
        // the table.
        return index < m_objects.size() ? std::get_if<T>(&m_objects[index]) : nullptr;
    }
    void ArcFigure(const Words& words, std::uint16_t function);
    void Text(Point at, std::string_view bytes, std::optional<Rect> opaque, std::optional<Rect> clipped,
              const std::vector<double>& advances = {});
    void Bitmap(std::string_view dib, Point corner, double width, double height, std::optional<Rect> source);
    void PatternFill(std::uint32_t rop, const Rect& rect);
    void IntersectClip(const Rect& rect);
    void ExcludeClip(const Rect& rect);
    std::string DibPattern(std::string_view dib);

    std::optional<Rect> m_frame;
    double m_unitsPerPixel;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    std::set<std::size_t> m_free; ///< The slots of `m_objects` that hold nothing.
    // Inverted and infinite, so that the first point included becomes the whole box, and a picture
    // that draws nothing is recognised as empty.
    Rect m_bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // Separate from the body because a definition turns up while elements are being written; Svg
    // puts the definitions first.
    std::string m_defs;
    std::string m_body;
    // By hatch, colour and background, so that a repeated hatch refers to one pattern instead of
    // adding another definition.
    std::map<std::tuple<std::uint16_t, std::uint32_t, std::int64_t>, std::string> m_hatches;
    // One counter for clips, hatches and bitmap patterns; the letter put before the number tells
    // them apart.
    int m_ids = 0;
    // One budget for the bitmaps of the whole metafile, drawn on by each image and pattern in
    // turn.
    std::int64_t m_pixelsLeft = kMostMetafileBitmapPixels;
};

std::string Player::Fill(const Brush& brush) {
    if (brush.style == Brush::kNull)
        return " fill=\"none\"";
    if (!brush.pattern.empty())
        return " fill=\"url(#" + brush.pattern + ")\"";
    if (brush.style != Brush::kHatched)
        return " fill=\"" + SvgColor(brush.color) + "\"";
    // In opaque mode the background shows between the lines, so it is part of the key. A colour is
    // at most 0xFFFFFF, so -1 for a transparent background cannot meet a real one.
    const std::int64_t background = m_state.opaque ? m_state.backgroundColor : -1;
    // The lookup inserts an empty id for a new combination, and the reference lets the lines below
    // fill it in place.
    std::string& id = m_hatches[{brush.hatch, brush.color, background}];
    if (id.empty()) {
        id = "h" + std::to_string(++m_ids);
        m_defs += HatchPattern(id, brush.hatch, brush.color,
                               m_state.opaque ? std::optional(m_state.backgroundColor) : std::nullopt,
                               8 * m_unitsPerPixel);
    }
    return " fill=\"url(#" + id + ")\"";
}

std::string Player::Stroke() const {
    const Pen& pen = m_state.pen;
    // The low four bits hold the line style; the end cap and the join of the same word are taken
    // apart further down.
    const std::uint16_t style = pen.style & 0x0F;
    if (style == 5) // PS_NULL
        return " stroke=\"none\"";
    // A pen is at least one pixel wide, which also covers the width 0. At 1440 units to the inch a
    // pixel is 15 units, so a pen of 10 units is drawn 15 wide.
    const double width = std::max(pen.width * std::abs(ScaleX()), m_unitsPerPixel);
    std::string stroke = " stroke=\"" + SvgColor(pen.color) + "\" stroke-width=\"" + SvgNumber(width) + "\"";
    // Dash and gap lengths in multiples of the pen's width, for dash, dot, dash-dot and
    // dash-dot-dot. A dashed pen 15 units wide gets dashes of 270 and gaps of 90.
    static const std::vector<std::vector<int>> kDashes = {{18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    if (style >= 1 && style <= 4) {
        stroke += " stroke-dasharray=\"";
        for (const int dash : kDashes[style - 1])
            stroke += SvgNumber(dash * width) + " ";
        // Replaces the space after the last number with the closing quote.
        stroke.back() = '"';
        return stroke + " stroke-linecap=\"butt\"";
    }
    const std::uint16_t cap = pen.style & 0x0F00;
    const std::uint16_t join = pen.style & 0xF000;
    // SVG's defaults are a butt cap and a mitre join, so the flat cap and the mitre write nothing.
    // Pens without these bits get GDI's round ends and joins.
    stroke += cap == 0x0100 ? " stroke-linecap=\"square\"" : cap == 0x0200 ? "" : " stroke-linecap=\"round\"";
    stroke += join == 0x1000   ? " stroke-linejoin=\"bevel\""
              : join == 0x2000 ? ""
                               : " stroke-linejoin=\"round\"";
    return stroke;
}

std::string Player::ClipOf(const std::optional<std::vector<Rect>>& clip) {
    if (!clip)
        return {};
    // Each call writes a new definition; Clip is what reuses one. The rectangles add up to the
    // visible area, and an empty list gives a path that hides everything.
    std::string id = "c" + std::to_string(++m_ids);
    m_defs += "<clipPath id=\"" + id + "\" clipPathUnits=\"userSpaceOnUse\">";
    for (const Rect& rect : *clip) {
        m_defs += "<rect x=\"" + SvgNumber(rect.left) + "\" y=\"" + SvgNumber(rect.top) + "\" width=\"" +
                  SvgNumber(rect.right - rect.left) + "\" height=\"" + SvgNumber(rect.bottom - rect.top) +
                  "\"/>";
    }
    m_defs += "</clipPath>";
    return id;
}

std::string Player::Clip() {
    if (!m_state.clip)
        return {};
    // The definition is written when something is first drawn under the clip, so a clip that is
    // replaced before any drawing costs no output.
    if (m_state.clipId.empty())
        m_state.clipId = ClipOf(m_state.clip);
    return " clip-path=\"url(#" + m_state.clipId + ")\"";
}

void Player::Shape(std::string_view element, bool filled, bool stroked) {
    // `element` is an open tag with its geometry, ending after an attribute; the paint, the clip
    // and the end of the tag are added here.
    m_body.append(element)
        .append(filled ? FillOfState() : " fill=\"none\"")
        .append(stroked ? Stroke() : " stroke=\"none\"")
        .append(Clip())
        .append("/>");
}

void Player::PathOf(const std::vector<std::vector<Point>>& figures, bool closed, bool filled) {
    // All figures go into one path, so that the fill rule applies across them: in alternate mode a
    // polygon inside another cuts a hole.
    std::string path = "<path d=\"";
    for (const std::vector<Point>& figure : figures) {
        for (std::size_t index = 0; index < figure.size(); ++index) {
            path += (index == 0 ? "M" : "L") + SvgNumber(figure[index].x) + "," + SvgNumber(figure[index].y);
            Include(figure[index]);
        }
        if (closed && !figure.empty())
            path += "Z";
    }
    // 9 is the length of the opening text, so nothing was added because each figure was empty; no
    // element is written.
    if (path.size() == 9)
        return;
    Shape(path + "\"", filled);
}

void Player::Rectangle(const Rect& rect, const std::string& fill) {
    // Takes its fill from the caller and has no outline, unlike Shape, which uses the current
    // brush and pen.
    Include(rect);
    m_body += "<rect x=\"" + SvgNumber(rect.left) + "\" y=\"" + SvgNumber(rect.top) + "\" width=\"" +
              SvgNumber(rect.right - rect.left) + "\" height=\"" + SvgNumber(rect.bottom - rect.top) + "\"" +
              fill + " stroke=\"none\"" + Clip() + "/>";
}

void Player::Create(Object object) {
    // Into the lowest free slot, as GDI does.
    if (!m_free.empty()) {
        // Later records name objects by slot number, so the choice of slot is part of the format:
        // after slot 2 of a full table is deleted, the next object becomes number 2.
        m_objects[*m_free.begin()] = std::move(object);
        m_free.erase(m_free.begin());
    } else if (m_objects.size() < kMostObjects) {
        // A file that creates more objects than its header announced extends the table; at the
        // limit the object is dropped.
        m_objects.push_back(std::move(object));
    }
}

void Player::ArcFigure(const Words& words, std::uint16_t function) {
    // yEnd, xEnd, yStart, xStart, bottom, right, top, left; counter-clockwise as logical units show it,
    // with y down.
    const double left = words.Short(7);
    const double top = words.Short(6);
    const double right = words.Short(5);
    const double bottom = words.Short(4);
    const double cx = (left + right) / 2;
    const double cy = (top + bottom) / 2;
    const double rx = std::abs(right - left) / 2;
    const double ry = std::abs(bottom - top) / 2;
    // A box without width or height has no arc, and the angles below would divide by zero.
    if (rx == 0 || ry == 0)
        return;
    // Dividing by the radii turns the ellipse into a unit circle, so a point that is merely in the
    // right direction gives the angle. The minus sign makes angles grow counter-clockwise although
    // y points down.
    const auto angle = [&](double x, double y) { return std::atan2(-(y - cy) / ry, (x - cx) / rx); };
    const double start = angle(words.Short(3), words.Short(2));
    double end = angle(words.Short(1), words.Short(0));
    // Keeps the sweep positive. Equal angles become a whole turn, so an arc whose ends coincide is
    // the full ellipse.
    if (end <= start)
        end += 2 * std::numbers::pi;
    // In proportion to the sweep, about 32 for half a turn, and at least 2 so that a very short
    // arc still has a middle point.
    const int segments =
        std::max(2, static_cast<int>(std::ceil((end - start) / (2 * std::numbers::pi) * kArcSegments)));
    std::vector<Point> points;
    // A pie begins at the centre and closes back to it, a chord closes straight from end to start,
    // and an arc stays open and unfilled.
    if (function == kPie)
        points.push_back(Map(cx, cy));
    for (int index = 0; index <= segments; ++index) {
        const double t = start + (end - start) * index / segments;
        // The curve is worked out in logical units and mapped point by point, so a mirrored window
        // mirrors the arc as well.
        points.push_back(Map(cx + rx * std::cos(t), cy - ry * std::sin(t)));
    }
    PathOf({points}, function != kArc, function != kArc);
}

/// `advances`, in logical units, may give each character's distance to the next.
void Player::Text(Point at, std::string_view bytes, std::optional<Rect> opaque, std::optional<Rect> clipped,
                  const std::vector<double>& advances) {
    // The background box goes first so that the text lies on top. It is drawn even when the text
    // is empty, as records may use it just to fill a rectangle.
    if (opaque && !opaque->IsEmpty())
        Rectangle(*opaque, " fill=\"" + SvgColor(m_state.backgroundColor) + "\"");
    const std::string text = Escaped(WithoutControlCharacters(ToUtf8(CString(bytes)).Bytes()));
    if (text.empty())
        return;
    const Font& font = m_state.font;
    // A positive height is that of the cell, which holds the em and the leading above it; these are the
    // proportions of the common sans-serif faces.
    constexpr double kCell = 1.15;
    constexpr double kAscent = 0.905;
    constexpr double kDescent = 0.212;
    constexpr double kDefaultPixels = 16;
    const double scale = std::abs(ScaleY());
    // A negative height is the em itself. At a scale of 1, -100 gives a size of 100, and so does
    // 115, as 115 / 1.15 = 100; height 0 falls back to 16 pixels.
    const double size = font.height < 0   ? -font.height * scale
                        : font.height > 0 ? font.height * scale / kCell
                                          : kDefaultPixels * m_unitsPerPixel;
    const std::uint16_t align = m_state.textAlign;
    // With this flag the record's own point is ignored and the text starts at the current
    // position.
    if ((align & 1) != 0) // TA_UPDATECP
        at = Map(m_state.position.x, m_state.position.y);
    const std::uint16_t vertical = align & 24;
    // SVG places text by its baseline, so the reference point is shifted: for a size of 100, down
    // 90.5 when it is the top, up 21.2 when it is the bottom, and not at all when it is the
    // baseline.
    const double baseline = vertical == 24 ? 0 : vertical == 8 ? -kDescent * size : kAscent * size;
    const std::uint16_t horizontal = align & 6;
    const char* anchor = horizontal == 6 ? "middle" : horizontal == 2 ? "end" : "start";
    // Each character where the advances put it, from where their sum must start for the alignment.
    std::string spans;
    // The distances are used when there is exactly one for each byte. Right-aligned at 500 with
    // distances 60, 50 and 40 and a scale of 1, the sum is 150 and the characters start at 350,
    // 410 and 460.
    if (!advances.empty() && advances.size() == bytes.size()) {
        double total = 0;
        for (const double advance : advances)
            total += advance;
        // The current position is in logical units, so it grows by the unscaled sum. `at` was
        // taken above, so this text still starts at the old position.
        if ((align & 1) != 0)
            m_state.position.x += total;
        const double across = std::abs(ScaleX());
        double x = at.x - (horizontal == 6 ? total * across / 2 : horizontal == 2 ? total * across : 0);
        for (std::size_t index = 0; index < bytes.size(); ++index) {
            const std::string character =
                Escaped(WithoutControlCharacters(ToUtf8(CString(bytes.substr(index, 1))).Bytes()));
            // A character that leaves nothing to draw gets no span, but its distance below still
            // counts, so those after it keep their places.
            if (!character.empty())
                spans += "<tspan x=\"" + SvgNumber(x) + "\">" + character + "</tspan>";
            x += advances[index] * across;
        }
    }
    // The box grows by the font's size above and below the reference point; the width of the text
    // is not measured.
    Include(Point{at.x, at.y - size});
    Include(Point{at.x, at.y + size});

    std::string element = "<text x=\"" + SvgNumber(at.x) + "\" y=\"" + SvgNumber(at.y + baseline) +
                          "\" font-size=\"" + SvgNumber(size) + "\" font-family=\"" +
                          (font.face.empty() ? std::string("sans-serif") : Escaped(font.face)) + "\"";
    // Rounded down to a hundred and kept within SVG's range: 450 becomes 400, 50 becomes 100 and
    // 1000 becomes 900. A weight of 0 leaves the choice to the renderer.
    if (font.weight > 0)
        element +=
            " font-weight=\"" + std::to_string(std::clamp<int>(font.weight / 100 * 100, 100, 900)) + "\"";
    if (font.italic)
        element += " font-style=\"italic\"";
    if (font.underline || font.strikeOut)
        element += std::string(" text-decoration=\"") + (font.underline ? "underline" : "") +
                   (font.underline && font.strikeOut ? " " : "") + (font.strikeOut ? "line-through" : "") +
                   "\"";
    // With spans the alignment is already in their x positions, and an anchor would shift the text
    // a second time.
    if (horizontal != 0 && spans.empty())
        element += std::string(" text-anchor=\"") + anchor + "\"";
    // The escapement is in tenths of a degree counter-clockwise, while SVG rotates clockwise: 900
    // becomes -90. The centre is the reference point, not the shifted baseline.
    if (font.escapement != 0)
        element += " transform=\"rotate(" + SvgNumber(-font.escapement / 10.0) + " " + SvgNumber(at.x) + " " +
                   SvgNumber(at.y) + ")\"";
    element += " fill=\"" + SvgColor(m_state.textColor) + "\" xml:space=\"preserve\"";
    // The record's rectangle narrows the clip for this text alone. The old clip is put back
    // together with its id, so that later elements reuse the definition already written.
    if (clipped) {
        const std::optional<std::vector<Rect>> clip = m_state.clip;
        const std::string clipId = m_state.clipId;
        IntersectClip(*clipped);
        element += Clip();
        m_state.clip = clip;
        m_state.clipId = clipId;
    } else {
        element += Clip();
    }
    m_body += element + ">" + (spans.empty() ? text : spans) + "</text>";
}

void Player::Bitmap(std::string_view dib, Point corner, double width, double height,
                    std::optional<Rect> source) {
    const Point other{corner.x + width, corner.y + height};
    const Point from = Map(corner.x, corner.y);
    const Point to = Map(other.x, other.y);
    // Width and height may be negative, which asks for a mirrored image. The box is put in order
    // here, and the mirroring is read off the unordered corners below.
    const Rect place = Rect::Normalized(from, to);
    if (place.IsEmpty())
        return;
    const std::optional<std::string> uri =
        DibAsDataUri(dib, source, to.x < from.x, to.y < from.y, (place.right - place.left) / m_unitsPerPixel,
                     (place.bottom - place.top) / m_unitsPerPixel, m_pixelsLeft);
    // Left before the box grows, so that a bitmap which cannot be drawn does not enlarge a picture
    // without a frame.
    if (!uri)
        return;
    Include(place);
    m_body += "<image x=\"" + SvgNumber(place.left) + "\" y=\"" + SvgNumber(place.top) + "\" width=\"" +
              SvgNumber(place.right - place.left) + "\" height=\"" + SvgNumber(place.bottom - place.top) +
              "\" preserveAspectRatio=\"none\" xlink:href=\"" + *uri + "\"" + Clip() + "/>";
}

void Player::PatternFill(std::uint32_t rop, const Rect& rect) {
    constexpr std::uint32_t kPatCopy = 0xF00021;
    constexpr std::uint32_t kBlackness = 0x000042;
    constexpr std::uint32_t kWhiteness = 0xFF0062;
    if (rect.IsEmpty())
        return;
    // Three raster operations have a meaning without the pixels beneath: the brush, black and
    // white. Any other draws nothing.
    if (rop == kPatCopy)
        Rectangle(rect, Fill(m_state.brush));
    else if (rop == kBlackness)
        Rectangle(rect, " fill=\"#000000\"");
    else if (rop == kWhiteness)
        Rectangle(rect, " fill=\"#FFFFFF\"");
}

void Player::IntersectClip(const Rect& rect) {
    std::vector<Rect> clip;
    // Without a clip the rectangle is the clip. With one, each held rectangle is cut down to it,
    // and if none is left the empty list hides whatever follows.
    if (!m_state.clip) {
        clip.push_back(rect);
    } else {
        for (const Rect& held : *m_state.clip) {
            const Rect both{std::max(held.left, rect.left), std::max(held.top, rect.top),
                            std::min(held.right, rect.right), std::min(held.bottom, rect.bottom)};
            if (!both.IsEmpty())
                clip.push_back(both);
        }
    }
    m_state.clip = std::move(clip);
    m_state.clipId.clear();
}

void Player::ExcludeClip(const Rect& rect) {
    // Without a clip, everything the picture may hold is in it.
    const Rect everything{-1e9, -1e9, 1e9, 1e9};
    std::vector<Rect> clip;
    for (const Rect& held : m_state.clip.value_or(std::vector{everything})) {
        const Rect cut{std::max(held.left, rect.left), std::max(held.top, rect.top),
                       std::min(held.right, rect.right), std::min(held.bottom, rect.bottom)};
        // The exclusion does not touch this rectangle, so it is kept whole instead of being split.
        if (cut.IsEmpty()) {
            clip.push_back(held);
            continue;
        }
        // What is left forms bands above, below, left and right of the cut, which do not overlap.
        // Cutting x 20 to 40 and y 30 to 50 from a square of 100 leaves rows 0 to 30 and 50 to 100
        // at full width, and between them x 0 to 20 and 40 to 100.
        const Rect parts[] = {{held.left, held.top, held.right, cut.top},
                              {held.left, cut.bottom, held.right, held.bottom},
                              {held.left, cut.top, cut.left, cut.bottom},
                              {cut.right, cut.top, held.right, cut.bottom}};
        for (const Rect& part : parts) {
            if (!part.IsEmpty())
                clip.push_back(part);
        }
    }
    // Beyond the limit the exclusion is skipped and the clip stays as it was, so more is visible
    // rather than less.
    if (clip.size() > kMostClipRectangles)
        return;
    m_state.clip = std::move(clip);
    m_state.clipId.clear();
}

std::string Player::DibPattern(std::string_view dib) {
    const Words header(dib);
    const double width = static_cast<std::int32_t>(header.Dword(2));
    const double height = std::abs(static_cast<double>(static_cast<std::int32_t>(header.Dword(4))));
    const std::optional<std::string> uri = DibAsDataUri(dib, std::nullopt, false, false, 1, 1, m_pixelsLeft);
    // An empty id means no pattern; the brush made from it then falls back to its plain colour.
    if (!uri || width <= 0 || height <= 0)
        return {};
    std::string id = "p" + std::to_string(++m_ids);
    // One bitmap pixel covers one picture pixel whatever the window is: at 1440 units to the inch
    // an 8 by 8 bitmap repeats every 120 units.
    const std::string w = SvgNumber(width * m_unitsPerPixel);
    const std::string h = SvgNumber(height * m_unitsPerPixel);
    m_defs += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"" + w + "\" height=\"" + h +
              "\"><image width=\"" + w + "\" height=\"" + h +
              "\" preserveAspectRatio=\"none\" xlink:href=\"" + *uri + "\"/></pattern>";
    return id;
}

void Player::Play(std::uint16_t function, const Words& words) {
    const std::size_t count = words.Count();
    switch (function) {
    case kSaveDc:
        if (m_saved.size() < kMostSavedStates)
            m_saved.push_back(m_state);
        break;
    case kRestoreDc: {
        // Negative: so many back; positive: that one, counted from the first.
        const int which = words.Short(0);
        const std::size_t depth = m_saved.size();
        // `keep` is both the entry to restore and the number of entries left. With three saved, -1
        // gives 2, the latest, and 1 gives 0, the first. A number out of range gives the full
        // depth, and nothing is restored.
        const std::size_t keep = which < 0
                                     ? (static_cast<std::size_t>(-which) <= depth ? depth + which : depth)
                                     : (which >= 1 && static_cast<std::size_t>(which) <= depth
                                            ? static_cast<std::size_t>(which) - 1
                                            : depth);
        if (keep < depth) {
            m_state = m_saved[keep];
            // The restored entry goes too, along with those saved after it.
            m_saved.resize(keep);
        }
        break;
    }
    // Mode 2 is OPAQUE; other values count as transparent.
    case kSetBkMode: m_state.opaque = words.Word(0) == 2; break;
    case kSetBkColor: m_state.backgroundColor = words.Dword(0) & 0xFFFFFF; break;
    case kSetTextColor: m_state.textColor = words.Dword(0) & 0xFFFFFF; break;
    case kSetTextAlign: m_state.textAlign = words.Word(0); break;
    case kSetPolyFillMode: m_state.winding = words.Word(0) == 2; break;
    case kSetMapMode: break; // The window is mapped onto the picture in every mode.
    case kSetWindowOrg: m_state.windowOrigin = {double(words.Short(1)), double(words.Short(0))}; break;
    case kOffsetWindowOrg:
        m_state.windowOrigin.x += words.Short(1);
        m_state.windowOrigin.y += words.Short(0);
        break;
    case kSetWindowExt:
        // A zero extent would make the scale divide by zero, so the record is ignored and the old
        // extent stays.
        if (words.Short(0) != 0 && words.Short(1) != 0)
            m_state.windowExtent = {double(words.Short(1)), double(words.Short(0))};
        break;
    case kScaleWindowExt: // yDenom, yNum, xDenom, xNum
        if (words.Short(0) != 0 && words.Short(1) != 0 && words.Short(2) != 0 && words.Short(3) != 0) {
            // The extent is held in floating point, so repeated scaling does not lose fractions to
            // rounding.
            m_state.windowExtent.x = m_state.windowExtent.x * words.Short(3) / words.Short(2);
            m_state.windowExtent.y = m_state.windowExtent.y * words.Short(1) / words.Short(0);
        }
        break;

    case kMoveTo: m_state.position = {double(words.Short(1)), double(words.Short(0))}; break;
    case kLineTo: {
        const Point to{double(words.Short(1)), double(words.Short(0))};
        PathOf({{Map(m_state.position.x, m_state.position.y), Map(to.x, to.y)}}, false, false);
        // The position moves after the line is drawn, since the line starts from the old one; it
        // stays logical, so a later window change applies to it.
        m_state.position = to;
        break;
    }
    case kRectangle: {
        const Rect box = BoxAt(words, 0);
        PathOf({{{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}}},
               true, true);
        break;
    }
    case kRoundRect: { // height, width, bottom, right, top, left
        const Rect box = BoxAt(words, 2);
        Include(box);
        // The record gives the full width and height of the corner ellipse, and SVG wants radii:
        // 40 becomes 20. The cap at half the box keeps opposite corners from overlapping.
        const double rx = std::min(std::abs(words.Short(1) * ScaleX()) / 2, (box.right - box.left) / 2);
        const double ry = std::min(std::abs(words.Short(0) * ScaleY()) / 2, (box.bottom - box.top) / 2);
        Shape("<rect x=\"" + SvgNumber(box.left) + "\" y=\"" + SvgNumber(box.top) + "\" width=\"" +
                  SvgNumber(box.right - box.left) + "\" height=\"" + SvgNumber(box.bottom - box.top) +
                  "\" rx=\"" + SvgNumber(rx) + "\" ry=\"" + SvgNumber(ry) + "\"",
              true);
        break;
    }
    case kEllipse: {
        const Rect box = BoxAt(words, 0);
        Include(box);
        Shape("<ellipse cx=\"" + SvgNumber((box.left + box.right) / 2) + "\" cy=\"" +
                  SvgNumber((box.top + box.bottom) / 2) + "\" rx=\"" + SvgNumber((box.right - box.left) / 2) +
                  "\" ry=\"" + SvgNumber((box.bottom - box.top) / 2) + "\"",
              true);
        break;
    }
    case kArc:
    case kPie:
    case kChord: ArcFigure(words, function); break;
    case kPolygon:
    case kPolyline: {
        // The stated number is limited to the pairs that the record holds. For a record without
        // parameters `count - 1` wraps round, but the stated number then reads as 0 and wins.
        const std::size_t points = std::min<std::size_t>(words.Word(0), (count - 1) / 2);
        std::vector<Point> figure;
        for (std::size_t index = 0; index < points; ++index)
            figure.push_back(Map(words.Short(1 + 2 * index), words.Short(2 + 2 * index)));
        PathOf({figure}, function == kPolygon, function == kPolygon);
        break;
    }
    case kPolyPolygon: {
        const std::size_t polygons = words.Word(0);
        // The point counts of all polygons come first, then their points in one run, so `at`
        // carries on from polygon to polygon. With two polygons the points start at word 3.
        std::size_t at = 1 + polygons;
        std::vector<std::vector<Point>> figures;
        for (std::size_t polygon = 0; polygon < polygons && polygon + 1 < count; ++polygon) {
            std::vector<Point> figure;
            // Stops when fewer than two words are left, so a count that is too large gives a
            // shorter figure.
            for (std::size_t index = 0; index < words.Word(1 + polygon) && at + 1 < count; ++index, at += 2)
                figure.push_back(Map(words.Short(at), words.Short(at + 1)));
            figures.push_back(std::move(figure));
        }
        PathOf(figures, true, true);
        break;
    }
    case kSetPixel: { // colour, y, x
        const Point at = MapAt(words, 2);
        // A pixel becomes a square one pixel wide, so that it has an area to fill.
        Rectangle({at.x, at.y, at.x + m_unitsPerPixel, at.y + m_unitsPerPixel},
                  " fill=\"" + SvgColor(words.Dword(0) & 0xFFFFFF) + "\"");
        break;
    }
    case kPatBlt: { // rop, height, width, y, x
        const Point corner{double(words.Short(5)), double(words.Short(4))};
        PatternFill(words.Dword(0),
                    Rect::Normalized(Map(corner.x, corner.y),
                                     Map(corner.x + words.Short(3), corner.y + words.Short(2))));
        break;
    }

    case kTextOut: { // count, text, y, x
        const std::size_t length = words.Word(0);
        // Text is padded to whole words: 5 bytes take 3 words, so y is word 4 and x word 5.
        const std::size_t after = 1 + (length + 1) / 2;
        if (after + 2 > count)
            break;
        Text(MapAt(words, after), words.BytesFrom(1).substr(0, length), std::nullopt, std::nullopt);
        break;
    }
    case kExtTextOut: { // y, x, count, options, [rectangle], text, [spacing]
        constexpr std::uint16_t kOpaque = 2;
        constexpr std::uint16_t kClipped = 4;
        const std::size_t length = words.Word(2);
        const std::uint16_t options = words.Word(3);
        // The rectangle is present when an option needs it and the record has room for it as well
        // as the text. If not, the text is taken to start at word 4.
        const bool hasRect = (options & (kOpaque | kClipped)) != 0 && count >= 8 + (length + 1) / 2;
        const std::size_t text = hasRect ? 8 : 4;
        if (text + (length + 1) / 2 > count)
            break;
        std::optional<Rect> rect;
        if (hasRect) // left, top, right, bottom
            rect = Rect::Normalized(Map(words.Short(4), words.Short(5)), Map(words.Short(6), words.Short(7)));
        // The spacing, when there is one, follows the text: a distance for each character, or with
        // ETO_PDY a pair of them, across and down.
        constexpr std::uint16_t kPairs = 0x2000;
        const std::size_t stride = (options & kPairs) != 0 ? 2 : 1;
        const std::size_t spacing = text + (length + 1) / 2;
        std::vector<double> advances;
        // A record without the full set of distances leaves the list empty, and Text then lets the
        // renderer space the characters.
        if (count >= spacing + stride * length) {
            for (std::size_t index = 0; index < length; ++index)
                advances.push_back(words.Short(spacing + stride * index));
        }
        Text(MapAt(words, 0), words.BytesFrom(text).substr(0, length),
             (options & kOpaque) != 0 ? rect : std::nullopt, (options & kClipped) != 0 ? rect : std::nullopt,
             advances);
        break;
    }

    case kStretchDib: // rop, usage, source height, width, y, x, height, width, y, x, bitmap
        // Extents are passed on with their sign, as Bitmap takes mirroring from it.
        Bitmap(words.BytesFrom(11), {double(words.Short(10)), double(words.Short(9))}, words.Short(8),
               words.Short(7),
               Rect{double(words.Short(6)), double(words.Short(5)), double(words.Short(6) + words.Short(4)),
                    double(words.Short(5) + words.Short(3))});
        break;
    case kDibStretchBlt: // rop, source height, width, y, x, [reserved,] height, width, y, x, [bitmap]
        // Without a bitmap the record has a reserved word and exactly as many words as the
        // function's high byte says, here 11. It is then a brush fill, and each later parameter
        // sits one word further on than in the form with a bitmap.
        if (count == (function >> 8)) {
            PatternFill(words.Dword(0),
                        Rect::Normalized(MapAt(words, 9), Map(words.Short(10) + words.Short(8),
                                                              words.Short(9) + words.Short(7))));
        } else {
            Bitmap(words.BytesFrom(10), {double(words.Short(9)), double(words.Short(8))}, words.Short(7),
                   words.Short(6),
                   Rect{double(words.Short(5)), double(words.Short(4)),
                        double(words.Short(5) + words.Short(3)), double(words.Short(4) + words.Short(2))});
        }
        break;
    case kDibBitBlt: // rop, source y, x, [reserved,] height, width, y, x, [bitmap]
        // The same test as for kDibStretchBlt, with 9 words.
        if (count == (function >> 8)) {
            PatternFill(words.Dword(0),
                        Rect::Normalized(MapAt(words, 7), Map(words.Short(8) + words.Short(6),
                                                              words.Short(7) + words.Short(5))));
        } else {
            // This operation does not scale, so the source part has the width and height of the
            // destination.
            Bitmap(words.BytesFrom(8), {double(words.Short(7)), double(words.Short(6))}, words.Short(5),
                   words.Short(4),
                   Rect{double(words.Short(3)), double(words.Short(2)),
                        double(words.Short(3) + words.Short(5)), double(words.Short(2) + words.Short(4))});
        }
        break;
    case kSetDibToDevice: // usage, scans, first scan, source y, x, height, width, y, x, bitmap
        Bitmap(words.BytesFrom(9), {double(words.Short(8)), double(words.Short(7))}, words.Short(6),
               words.Short(5),
               Rect{double(words.Short(4)), double(words.Short(3)), double(words.Short(4) + words.Short(6)),
                    double(words.Short(3) + words.Short(5))});
        break;

    case kCreatePenIndirect: // style, width x, width y, colour
        // Word 2, the vertical width, has no use for a pen; the colour takes words 3 and 4.
        Create(Pen{words.Word(0), double(words.Short(1)), words.Dword(3) & 0xFFFFFF});
        break;
    case kCreateBrushIndirect: // style, colour, hatch
        Create(Brush{words.Word(0), words.Dword(1) & 0xFFFFFF, words.Word(3), {}});
        break;
    case kDibCreatePatternBrush: { // style, usage, bitmap
        // The grey shows when the bitmap gave no pattern. The brush is created in either case, so
        // that the object numbers stay in step.
        Brush brush{Brush::kSolid, 0x808080, 0, DibPattern(words.BytesFrom(2))};
        Create(std::move(brush));
        break;
    }
    case kCreatePatternBrush: Create(Brush{Brush::kSolid, 0x808080, 0, {}}); break;
    case kCreateFontIndirect: { // height, width, escapement, orientation, weight, italic|underline, ...
        Font font{words.Short(0),
                  words.Short(2),
                  words.Short(4),
                  (words.Word(5) & 0xFF) != 0,
                  (words.Word(5) >> 8) != 0,
                  (words.Word(6) & 0xFF) != 0,
                  {}};
        // The name fills at most 32 bytes and need not end with a zero, so the text is cut at the
        // first zero or else at the end of the field.
        const std::string_view face = words.BytesFrom(9).substr(0, 32);
        font.face = WithoutControlCharacters(
            ToUtf8(CString(face.substr(0, std::min(face.find('\0'), face.size())))).Bytes());
        Create(std::move(font));
        break;
    }
    case kCreatePalette: Create(Palette{}); break;
    case kCreateRegion: {
        // next, type, count (2), size, scans, longest scan, box (4), then each scan: count, top, bottom,
        // the count's lefts and rights, count.
        Region region;
        std::size_t at = 11;
        for (std::size_t scan = 0; scan < words.Word(5) && at + 3 <= count; ++scan) {
            // The number of edge values, two for each rectangle on these rows; a scan with 4 of
            // them makes two rectangles.
            const std::size_t edges = words.Word(at);
            const double top = words.Short(at + 1);
            const double bottom = words.Short(at + 2);
            for (std::size_t edge = 0; edge + 1 < edges && at + 4 + edge < count; edge += 2)
                region.rectangles.push_back(
                    {double(words.Short(at + 3 + edge)), top, double(words.Short(at + 4 + edge)), bottom});
            // A scan takes its count, top, bottom, the edges and the count again: with 2 edges, 6
            // words.
            at += 4 + edges;
        }
        // A region without scans is taken to be its bounding box.
        if (words.Word(5) == 0)
            region.rectangles.push_back({double(words.Short(7)), double(words.Short(8)),
                                         double(words.Short(9)), double(words.Short(10))});
        Create(std::move(region));
        break;
    }
    case kSelectObject: {
        const std::size_t index = words.Word(0);
        // The slot's type decides what is replaced. A region becomes the clip through the record
        // made for that, which reads the same index; an empty slot, a palette or a number beyond
        // the table changes nothing.
        if (const Pen* pen = ObjectAt<Pen>(index))
            m_state.pen = *pen;
        else if (const Brush* brush = ObjectAt<Brush>(index))
            m_state.brush = *brush;
        else if (const Font* font = ObjectAt<Font>(index))
            m_state.font = *font;
        else if (ObjectAt<Region>(index))
            Play(kSelectClipRegion, words);
        break;
    }
    case kDeleteObject:
        if (words.Word(0) < m_objects.size()) {
            // Emptying the slot makes later lookups give null. Deleting it twice is harmless,
            // since a set holds an index once.
            m_objects[words.Word(0)] = std::monostate();
            m_free.insert(words.Word(0));
        }
        break;

    case kIntersectClipRect: IntersectClip(BoxAt(words, 0)); break;
    case kExcludeClipRect: ExcludeClip(BoxAt(words, 0)); break;
    case kSelectClipRegion:
        if (const Region* region = ObjectAt<Region>(words.Word(0))) {
            std::vector<Rect> clip;
            clip.reserve(region->rectangles.size());
            // Mapped now, with the present window, since a clip is held in picture units and later
            // window changes must not move it.
            for (const Rect& rect : region->rectangles)
                clip.push_back(Rect::Normalized(Map(rect.left, rect.top), Map(rect.right, rect.bottom)));
            m_state.clip = std::move(clip);
        } else {
            // An index that holds no region removes the clip, which is how a file returns to
            // unclipped drawing.
            m_state.clip.reset();
        }
        m_state.clipId.clear();
        break;
    case kOffsetClipRegion:
        if (m_state.clip) {
            // An offset is a distance, so it is scaled but not moved by the window's origin; its
            // sign follows a mirrored axis.
            const double dx = words.Short(1) * ScaleX();
            const double dy = words.Short(0) * ScaleY();
            for (Rect& rect : *m_state.clip)
                rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
            m_state.clipId.clear();
        }
        break;
    case kFillRegion: // region, brush
    case kPaintRegion:
    case kFrameRegion: { // region, brush, height, width
        const Region* region = ObjectAt<Region>(words.Word(0));
        // Painting uses the selected brush, while filling and framing name one from the table.
        const Brush* brush = function == kPaintRegion ? &m_state.brush : ObjectAt<Brush>(words.Word(1));
        if (!region || !brush)
            break;
        for (const Rect& rect : region->rectangles) {
            const Rect box = Rect::Normalized(Map(rect.left, rect.top), Map(rect.right, rect.bottom));
            if (function != kFrameRegion) {
                Rectangle(box, Fill(*brush));
                continue;
            }
            const double w = std::abs(words.Short(3) * ScaleX());
            const double h = std::abs(words.Short(2) * ScaleY());
            const std::string fill = Fill(*brush);
            // Top and bottom bands run the full width, and the side bands fit between them, so the
            // corners are not painted twice.
            Rectangle({box.left, box.top, box.right, box.top + h}, fill);
            Rectangle({box.left, box.bottom - h, box.right, box.bottom}, fill);
            Rectangle({box.left, box.top + h, box.left + w, box.bottom - h}, fill);
            Rectangle({box.right - w, box.top + h, box.right, box.bottom - h}, fill);
        }
        break;
    }
    // Unknown records are skipped. One that creates an object needs a case with a call to Create,
    // or later objects would get lower numbers than the file uses.
    default: break;
    }
}

std::optional<std::string> Player::Svg() const {
    const Rect frame = m_frame.value_or(m_bounds);
    // Refuses a picture that drew nothing or has no area, and a box whose size is not a finite
    // number.
    if (frame.IsEmpty() || !std::isfinite(frame.right - frame.left) ||
        !std::isfinite(frame.bottom - frame.top))
        return std::nullopt;
    // The size is in whole pixels and at least 1, while the view box stays in logical units: 2880
    // units at 1440 to the inch are 192 pixels.
    const double width = std::max(1.0, std::round((frame.right - frame.left) / m_unitsPerPixel));
    const double height = std::max(1.0, std::round((frame.bottom - frame.top) / m_unitsPerPixel));
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    svg += " width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\" viewBox=\"" +
           SvgNumber(frame.left) + " " + SvgNumber(frame.top) + " " + SvgNumber(frame.right - frame.left) +
           " " + SvgNumber(frame.bottom - frame.top) + "\" preserveAspectRatio=\"none\">";
    if (!m_defs.empty())
        svg += "<defs>" + m_defs + "</defs>";
    return svg + m_body + "</svg>";
}

/// Each record as its function and its parameters, up to the end record; false when a record does not fit
/// in the file before that.
template <typename Visit>
bool ForEachRecord(std::string_view records, Visit visit) {
    while (records.size() >= 6) {
        const Words head(records.substr(0, 6));
        // The size counts words and includes the six bytes of the record's head. Doubling it in 64
        // bits keeps a large value from wrapping to a small one that would pass the check.
        const std::uint64_t size = std::uint64_t{head.Dword(0)} * 2;
        // A size below the head's own would let the loop stand still or read a negative length.
        if (size < 6 || size > records.size())
            return false;
        if (head.Word(2) == kEof)
            return true;
        visit(head.Word(2), Words(records.substr(6, size - 6)));
        records.remove_prefix(size);
    }
    // The records ran out without an end record, so the file counts as cut short.
    return false;
}

} // namespace

std::optional<std::string> PlayWmfAsSvg(std::string_view bytes) {
    std::optional<Rect> frame;
    double inch = 0;
    // The mark of a placeable header, which gives the frame and the units per inch. Shorter input
    // reads as zeros and does not match.
    if (Words(bytes).Dword(0) == 0x9AC6CDD7) {
        if (bytes.size() < kPlaceableSize)
            return std::nullopt;
        const Words placeable(bytes.substr(0, kPlaceableSize));
        frame = Rect::Normalized({double(placeable.Short(3)), double(placeable.Short(4))},
                                 {double(placeable.Short(5)), double(placeable.Short(6))});
        // An inch of 0 would later be a divisor, so twips are assumed.
        inch = placeable.Word(7) != 0 ? placeable.Word(7) : 1440;
        bytes.remove_prefix(kPlaceableSize);
    }
    const Words header(bytes.substr(0, 2 * kHeaderWords));
    // The length is checked first: cutting the records off below would throw for a file shorter
    // than its header.
    if (header.Count() < kHeaderWords || (header.Word(0) != 1 && header.Word(0) != 2) ||
        header.Word(1) != kHeaderWords)
        return std::nullopt;
    const std::string_view records = bytes.substr(2 * kHeaderWords);

    if (!frame) {
        // The first window that the records set, in twips; else the box round what they draw, in pixels.
        std::optional<Point> origin;
        std::optional<Point> extent;
        // A pass that draws nothing, needed because the player must know its frame before the
        // first shape is mapped. It also rejects a broken file early.
        const bool whole = ForEachRecord(records, [&](std::uint16_t function, const Words& words) {
            if (function == kSetWindowOrg && !origin)
                origin = Point{double(words.Short(1)), double(words.Short(0))};
            else if (function == kSetWindowExt && !extent && words.Short(0) != 0 && words.Short(1) != 0)
                extent = Point{double(words.Short(1)), double(words.Short(0))};
        });
        if (!whole)
            return std::nullopt;
        if (extent) {
            const Point from = origin.value_or(Point{});
            // An extent may be negative, so the corners are put in order: origin 0 and extent -800
            // give a frame from -800 to 0.
            frame = Rect::Normalized(from, {from.x + extent->x, from.y + extent->y});
            inch = 1440;
        } else {
            // One unit is then one pixel, and the player maps at a scale of 1.
            inch = kPixelsPerInch;
        }
    }
    if (frame && frame->IsEmpty())
        return std::nullopt;

    Player player(frame, inch, header.Word(5));
    bool tooLarge = false;
    const bool whole = ForEachRecord(records, [&](std::uint16_t function, const Words& words) {
        // Once the limit is passed the remaining records are walked but not played, as the walk
        // has no way to stop early.
        if (!tooLarge)
            player.Play(function, words);
        tooLarge = player.IsTooLarge();
    });
    // A file that breaks off gives no picture, even though the records before the break were
    // played.
    if (!whole || tooLarge)
        return std::nullopt;
    return player.Svg();
}

} // namespace kavina
