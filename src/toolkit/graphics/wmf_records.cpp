/*
 * Plays the records of a Windows metafile on a gdi::Player, which holds the drawing state and the
 * object table and yields the SVG. PlayWmfAsSvg checks the headers, settles the picture's frame,
 * walking the records once beforehand if no placeable header gives it, and then walks them to
 * draw. ForEachRecord cuts the bytes into records, and WmfDecoder::Play turns each into a change
 * of the player's state or a drawing call. Records must be played in file order, because a drawing
 * uses the state and objects left by those before it.
 */
#include "toolkit/graphics/gdi_player.h"
#include "toolkit/graphics/little_endian.h"
#include "toolkit/graphics/metafile_players.h"
#include "toolkit/graphics/metafile_svg.h"
#include "toolkit/graphics/symbol_fonts.h"
#include "toolkit/text/code_pages.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kavina {
namespace {

constexpr double kPixelsPerInch = 96;
constexpr std::size_t kPlaceableSize = 22;
// Counts 16-bit words, so the header is 18 bytes long. The header states this same number as its
// own size, which PlayWmfAsSvg checks.
constexpr std::size_t kHeaderWords = 9;
constexpr std::size_t kMostObjects = 65535;

// The high byte of a function number is the number of parameter words in the record's basic form,
// and Blt relies on this to tell whether a bitmap follows.
enum Function : std::uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kSetTextCharExtra = 0x0108,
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
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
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
    kScaleViewportExt = 0x0412,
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
    kBitBlt = 0x0922,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kStretchBlt = 0x0B23,
    kDibStretchBlt = 0x0B41,
    kSetDibToDevice = 0x0D33,
    kStretchDib = 0x0F43,
};

constexpr std::uint16_t kCreatePalette = 0x00F7;
constexpr std::uint16_t kCreatePatternBrush = 0x01F9;

/// The pixels of a pattern brush to the inch: those of the printers that the system prints on.
constexpr double kPatternPixelsPerInch = 600;

/// The parameters of a record, as 16-bit words; reading past them gives 0.
class Words {
public:
    explicit Words(std::string_view bytes) : m_bytes(bytes) {}
    // A last odd byte is not counted: 5 bytes make two words.
    std::size_t Count() const { return m_bytes.Size() / 2; }
    // This bounds check lets the decoding code read a parameter before it knows the record's
    // length; loops over counts taken from the file still need their own limit.
    std::uint16_t Word(std::size_t index) const { return index < Count() ? m_bytes.Word(2 * index) : 0; }
    std::int16_t Short(std::size_t index) const { return static_cast<std::int16_t>(Word(index)); }
    // The low word comes first: 0x5678 followed by 0x1234 gives 0x12345678.
    std::uint32_t Dword(std::size_t index) const {
        return Word(index) | (std::uint32_t{Word(index + 1)} << 16);
    }
    std::string_view BytesFrom(std::size_t index) const {
        return index < Count() ? m_bytes.From(2 * index) : std::string_view();
    }

private:
    CsLittleEndianReader m_bytes;
};

using gdi::Brush;
using gdi::Font;
using gdi::Pen;
using gdi::Point;
using gdi::Rect;
using gdi::Region;

/// Plays the records of one WMF on a player whose window starts as the picture's frame.
class WmfDecoder {
public:
    // The inch is given in picture units. At 1440 to the inch a pixel is 1440 / 96 = 15 units and
    // a pattern's pixel 1440 / 600 = 2.4.
    WmfDecoder(std::optional<Rect> frame, double inch, std::size_t objects)
        : m_player(frame, inch / kPixelsPerInch), m_frame(frame) {
        m_player.SetPatternPixel(inch / kPatternPixelsPerInch);
        // The table holds as many objects as the header says, each slot free.
        if (const std::size_t slots = std::min(objects, kMostObjects); slots > 0) {
            // For a header count of 5 this touches slot 4 and frees it again. A count of 0 must
            // skip it, as the subtraction would wrap round.
            m_player.CreateAt(slots - 1, std::monostate());
            m_player.Delete(slots - 1);
        }
        gdi::State& dc = m_player.Dc();
        // The window is mapped onto the picture in every mode.
        dc.mapMode = gdi::kMmAnisotropic;
        // Window and viewport start out equal, so logical coordinates are picture coordinates
        // until a record changes one of them. Without a frame the player's own defaults stay.
        if (frame) {
            dc.windowOrigin = dc.viewportOrigin = {frame->left, frame->top};
            dc.windowExtent = dc.viewportExtent = {frame->right - frame->left, frame->bottom - frame->top};
        }
    }

    void Play(std::uint16_t function, const Words& words);
    gdi::Player& Player() { return m_player; }

private:
    // Parameters are mostly stored in the reverse order of the GDI call, so y stands before x:
    // words 10, 20 give the point (20, 10). Point lists are the exception and do not use this.
    static Point At(const Words& words, std::size_t yIndex) {
        return {double(words.Short(yIndex + 1)), double(words.Short(yIndex))};
    }
    void ArcFigure(const Words& words, std::uint16_t function);
    void Text(Point at, std::string_view bytes, std::optional<Rect> opaque, std::optional<Rect> clipped,
              const std::vector<double>& advances = {});
    void SelectClipRegion(std::size_t index);
    void ViewportExtent(Point extent);
    void Blt(std::uint16_t function, const Words& words);
    /// A device's bitmap as a DIB: its type, width, height, bytes of a row, planes, bits of a pixel, then
    /// its rows from the top.
    std::string Bitmap16AsDib(std::string_view bitmap) const;

    gdi::Player m_player;
    std::optional<Rect> m_frame;
    // Becomes true at the first usable viewport extent and is not reset by RestoreDc, so the
    // device-to-picture matrix is set at most once for a picture.
    bool m_viewportSet = false;
};

// Sets the viewport's extent for both the set and the scale record. An extent with a zero side is
// ignored, since it would be divided by below.
void WmfDecoder::ViewportExtent(Point extent) {
    if (extent.x == 0 || extent.y == 0)
        return;
    gdi::State& dc = m_player.Dc();
    if (!m_viewportSet && m_frame) {
        // The viewport is in the device's units from here on, and the first one that the records set shows
        // the picture's frame, as the window did so far.
        m_viewportSet = true;
        // With a frame 1440 wide and an extent of 96, sx is 15, so device x 96 lands 1440 units
        // from the frame's left edge.
        const double sx = (m_frame->right - m_frame->left) / extent.x;
        const double sy = (m_frame->bottom - m_frame->top) / extent.y;
        // An origin still equal to the frame's corner is the constructor's value in picture units,
        // which in device units is 0. Any other origin came from a record and is taken as it is.
        const Point origin =
            dc.viewportOrigin == Point{m_frame->left, m_frame->top} ? Point{} : dc.viewportOrigin;
        // The shift makes the viewport's origin land on the frame's corner. With left 100, origin
        // 10 and sx 15 it is 100 - 150 = -50, and 10 * 15 - 50 = 100 again.
        m_player.SetDeviceToPicture(
            {sx, 0, 0, sy, m_frame->left - origin.x * sx, m_frame->top - origin.y * sy});
        // The state must be stored in the same units as the new matrix, or the picture units would
        // be scaled a second time.
        dc.viewportOrigin = origin;
    }
    dc.viewportExtent = extent;
}

void WmfDecoder::Blt(std::uint16_t function, const Words& words) {
    // rop, [source height, width,] source y, x, [reserved,] height, width, y, x, [bitmap]: the reserved word
    // stands where there is no bitmap, and then the brush alone is drawn.
    const bool stretch = function == kStretchBlt || function == kDibStretchBlt;
    // kDibBitBlt is 0x0940, so a record of exactly 9 words has no bitmap, and one of any other
    // length is read as having one.
    const bool withBitmap = words.Count() != (function >> 8);
    // Index of the destination's height. For kDibBitBlt without a bitmap the words are rop 0-1,
    // source 2-3, reserved 4, size 5-6 and corner 7-8; with one, size is at 4, corner at 6 and the
    // bitmap begins at 8.
    const std::size_t destination = (stretch ? 6 : 4) + (withBitmap ? 0 : 1);
    const Point size = At(words, destination);
    const Point corner = At(words, destination + 2);
    if (!withBitmap) {
        m_player.PatternBlt(words.Dword(0), corner, {corner.x + size.x, corner.y + size.y});
        return;
    }
    const Point source = At(words, stretch ? 4 : 2);
    // Only the stretching records store a source size; for the others the source is as large as
    // the destination, so nothing is scaled.
    const Point sourceSize = stretch ? At(words, 2) : size;
    const Rect part{source.x, source.y, source.x + sourceSize.x, source.y + sourceSize.y};
    const std::string_view bitmap = words.BytesFrom(destination + 4);
    if (function == kDibBitBlt || function == kDibStretchBlt)
        m_player.Bitmap(bitmap, corner, size, part);
    else
        m_player.Bitmap(Bitmap16AsDib(bitmap), corner, size, part);
}

// Builds a complete DIB in memory, so that the player needs to read only one bitmap format.
// Returns an empty string for a shape or depth that it does not convert.
std::string WmfDecoder::Bitmap16AsDib(std::string_view bitmap) const {
    const Words header(bitmap.substr(0, std::min<std::size_t>(bitmap.size(), 10)));
    const int width = header.Short(1);
    const int height = header.Short(2);
    const std::size_t rowBytes = header.Word(3);
    // One word holds both values: 0x0801 is one plane of 8 bits to the pixel.
    const int planes = header.Word(4) & 0xFF;
    const int bits = header.Word(4) >> 8;
    // A row must have room for its pixels: 10 pixels of 1 bit fit in a row of 2 bytes but not in
    // one of 1. Widths and heights are signed here, so negative ones are refused too.
    if (width <= 0 || height <= 0 || planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24) ||
        rowBytes * 8 < std::size_t(width) * bits)
        return {};
    // The rows are the last bytes, whether or not a pointer of four bytes comes before them.
    const std::size_t size = rowBytes * height;
    // This check must come before the subtraction below, which would otherwise wrap round for a
    // bitmap shorter than its rows.
    if (bitmap.size() < 10 + size)
        return {};
    const std::string_view rows = bitmap.substr(bitmap.size() - size);
    std::string dib;
    // Writes the low byte first, as DIB fields are stored: put(40, 4) appends 40, 0, 0, 0.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index)
            dib += static_cast<char>((value >> (8 * index)) & 0xFF);
    };
    // DIB rows are padded to whole groups of 4 bytes: 5 pixels of 24 bits are 120 bits, and (120 +
    // 31) / 32 * 4 gives 16 bytes.
    const std::size_t dibRow = (std::size_t(width) * bits + 31) / 32 * 4;
    const std::uint32_t colors = bits <= 8 ? 1U << bits : 0;
    // The calls up to the colour table write the 40-byte BITMAPINFOHEADER field by field, so their
    // order and sizes are the format itself.
    put(40, 4);
    put(width, 4);
    // A negative height marks a DIB whose first row is the top one, which lets the rows be copied
    // below without being turned over.
    put(static_cast<std::uint32_t>(-height), 4); // From the top.
    put(1, 2);
    put(bits, 2);
    put(0, 4);
    put(static_cast<std::uint32_t>(dibRow * height), 4);
    put(0, 4);
    put(0, 4);
    put(colors, 4);
    put(0, 4);
    // A device's monochrome bitmap draws its 1s in the text colour and its 0s in the background's, as a
    // monochrome brush does; other depths take greys in place of the device's colours.
    const gdi::State& dc = m_player.Dc();
    // At 4 bits the greys are 17 apart, so index 1 becomes 0x111111; at 8 bits the grey equals the
    // index. For 1 bit the colours are those in force at this moment and later changes do not
    // reach the finished DIB.
    for (std::uint32_t index = 0; index < colors; ++index) {
        const std::uint32_t color = bits == 1 ? (index == 0 ? dc.backgroundColor : dc.textColor)
                                              : (index * 255 / (colors - 1)) * 0x010101;
        // GDI colours have red in the low byte while a DIB's table starts with blue, so the two
        // are swapped: red, 0x0000FF, is written as the bytes 00 00 FF 00.
        put(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF), 4);
    }
    // Source rows may be shorter or longer than the DIB's. A row of 2 bytes gets 2 zero bytes to
    // make 4, and a longer one loses its surplus padding.
    for (int row = 0; row < height; ++row)
        dib.append(rows.substr(row * rowBytes, std::min(rowBytes, dibRow)))
            .append(dibRow - std::min(rowBytes, dibRow), '\0');
    return dib;
}

void WmfDecoder::ArcFigure(const Words& words, std::uint16_t function) {
    // yEnd, xEnd, yStart, xStart, bottom, right, top, left
    const auto kind = function == kPie     ? gdi::Player::ArcKind::Pie
                      : function == kChord ? gdi::Player::ArcKind::Chord
                                           : gdi::Player::ArcKind::Arc;
    // The words are read from the back, so the player receives the box's top left and bottom right
    // corners, then the start and the end.
    m_player.Arc(kind, At(words, 6), At(words, 4), At(words, 2), At(words, 0));
}

// Decodes the bytes with the current font's charset before drawing, so the font must have been
// selected by then. The advances count bytes, not characters.
void WmfDecoder::Text(Point at, std::string_view bytes, std::optional<Rect> opaque,
                      std::optional<Rect> clipped, const std::vector<double>& advances) {
    std::vector<std::string> characters;
    std::vector<double> distances;
    const Font& font = m_player.Dc().font;
    for (FontCharsetCharacter& character : gdi::DecodeFontText(bytes, font.face, font.charset)) {
        double distance = 0;
        // A character made of several bytes takes the sum of their advances: a two-byte character
        // with advances 12 and 3 moves on by 15.
        for (std::size_t index = character.first; index < character.first + character.bytes; ++index)
            distance += index < advances.size() ? advances[index] : 0;
        characters.push_back(std::move(character.utf8));
        distances.push_back(distance);
    }
    // Unless there is exactly one advance for each byte, the distances are dropped and the player
    // gets an empty list. Text from kTextOut comes this way.
    if (advances.size() != bytes.size())
        distances.clear();
    m_player.Text(at, characters, distances, opaque, clipped);
}

// Replaces the clip with the region's rectangles, mapped with the window and viewport in force
// now, so a later change of mapping does not move them.
void WmfDecoder::SelectClipRegion(std::size_t index) {
    if (const Region* region = m_player.ObjectAt<Region>(index)) {
        std::vector<Rect> clip;
        clip.reserve(region->rectangles.size());
        for (const Rect& rect : region->rectangles)
            clip.push_back(m_player.MapBox({rect.left, rect.top}, {rect.right, rect.bottom}));
        m_player.CombineClip(clip, gdi::ClipMode::Copy);
    } else {
        // An index that holds no region passes no list at all, which differs from the empty list
        // that a region without rectangles passes above.
        m_player.CombineClip(std::nullopt, gdi::ClipMode::Copy);
    }
}

// Plays one record. Simple settings are written straight into the player's state through dc, which
// is fetched anew for each record; everything that draws or handles objects goes through the
// player's methods. Short records read as 0 here, so cases check lengths only where a count or the
// layout depends on them.
void WmfDecoder::Play(std::uint16_t function, const Words& words) {
    gdi::State& dc = m_player.Dc();
    const std::size_t count = words.Count();
    switch (function) {
    case kSaveDc: m_player.SaveDc(); break;
    case kRestoreDc: m_player.RestoreDc(words.Short(0)); break;
    case kSetBkMode: dc.opaque = words.Word(0) == 2; break;
    // A colour fills only the low 24 bits; the mask drops the high byte, which GDI uses for flags.
    case kSetBkColor: dc.backgroundColor = words.Dword(0) & 0xFFFFFF; break;
    case kSetTextColor: dc.textColor = words.Dword(0) & 0xFFFFFF; break;
    case kSetTextAlign: dc.textAlign = words.Word(0); break;
    case kSetTextCharExtra: dc.characterExtra = words.Short(0); break;
    case kSetPolyFillMode: dc.winding = words.Word(0) == 2; break;
    case kSetMapMode: break; // The window is mapped onto the picture in every mode.
    case kSetWindowOrg: dc.windowOrigin = At(words, 0); break;
    case kOffsetWindowOrg:
        dc.windowOrigin.x += words.Short(1);
        dc.windowOrigin.y += words.Short(0);
        break;
    case kSetWindowExt:
        // A window with a zero side is passed over and the previous extent stays. PlayWmfAsSvg
        // skips the same records when it looks for the frame.
        if (words.Short(0) != 0 && words.Short(1) != 0)
            dc.windowExtent = At(words, 0);
        break;
    case kSetViewportOrg: dc.viewportOrigin = At(words, 0); break;
    case kOffsetViewportOrg:
        dc.viewportOrigin.x += words.Short(1);
        dc.viewportOrigin.y += words.Short(0);
        break;
    case kSetViewportExt: ViewportExtent(At(words, 0)); break;
    case kScaleViewportExt: // yDenom, yNum, xDenom, xNum
        // Zero denominators would be divided by and zero numerators would leave an empty extent,
        // so one zero drops the whole record. An extent of 1000 with 1 over 2 becomes 500.
        if (words.Short(0) != 0 && words.Short(1) != 0 && words.Short(2) != 0 && words.Short(3) != 0)
            ViewportExtent({dc.viewportExtent.x * words.Short(3) / words.Short(2),
                            dc.viewportExtent.y * words.Short(1) / words.Short(0)});
        break;
    case kScaleWindowExt: // yDenom, yNum, xDenom, xNum
        if (words.Short(0) != 0 && words.Short(1) != 0 && words.Short(2) != 0 && words.Short(3) != 0) {
            dc.windowExtent.x = dc.windowExtent.x * words.Short(3) / words.Short(2);
            dc.windowExtent.y = dc.windowExtent.y * words.Short(1) / words.Short(0);
        }
        break;

    case kMoveTo: m_player.MoveTo(At(words, 0)); break;
    case kLineTo: m_player.LineTo(At(words, 0)); break;
    case kRectangle: m_player.Rectangle(At(words, 2), At(words, 0)); break;
    case kRoundRect: // height, width, bottom, right, top, left
        m_player.RoundRect(At(words, 4), At(words, 2), words.Short(1), words.Short(0));
        break;
    case kEllipse: m_player.Ellipse(At(words, 2), At(words, 0)); break;
    case kArc:
    case kPie:
    case kChord: ArcFigure(words, function); break;
    case kPolygon:
    case kPolyline: {
        // The record's length limits the stated count: 7 words hold 3 points even if 5 are
        // claimed. With no words at all, count - 1 wraps round, but Word(0) is 0 and keeps the
        // result at 0.
        const std::size_t points = std::min<std::size_t>(words.Word(0), (count - 1) / 2);
        std::vector<Point> figure;
        for (std::size_t index = 0; index < points; ++index)
            figure.push_back({double(words.Short(1 + 2 * index)), double(words.Short(2 + 2 * index))});
        if (function == kPolygon)
            m_player.Polygons({figure});
        else
            m_player.Polyline(figure);
        break;
    }
    case kPolyPolygon: {
        const std::size_t polygons = words.Word(0);
        // All the point counts come before the first point. Counts of 3 and 4 fill words 1 and 2,
        // so the points begin at word 3, and this index then runs on from one polygon to the next.
        std::size_t at = 1 + polygons;
        std::vector<std::vector<Point>> figures;
        for (std::size_t polygon = 0; polygon < polygons && polygon + 1 < count; ++polygon) {
            std::vector<Point> figure;
            // Both loops also stop at the end of the record, so large counts in a small record
            // cannot make the work grow beyond its words.
            for (std::size_t index = 0; index < words.Word(1 + polygon) && at + 1 < count; ++index, at += 2)
                figure.push_back({double(words.Short(at)), double(words.Short(at + 1))});
            figures.push_back(std::move(figure));
        }
        m_player.Polygons(figures);
        break;
    }
    case kSetPixel: m_player.SetPixel(At(words, 2), words.Dword(0) & 0xFFFFFF); break; // colour, y, x
    case kPatBlt: { // rop, height, width, y, x
        const Point corner = At(words, 4);
        m_player.PatternBlt(words.Dword(0), corner, {corner.x + words.Short(3), corner.y + words.Short(2)});
        break;
    }

    case kTextOut: { // count, text, y, x
        const std::size_t length = words.Word(0);
        // The text is padded to whole words. A length of 5 takes 3 words, so y is word 4 and x
        // word 5, and the record must have 6.
        const std::size_t after = 1 + (length + 1) / 2;
        if (after + 2 > count)
            break;
        Text(At(words, after), words.BytesFrom(1).substr(0, length), std::nullopt, std::nullopt);
        break;
    }
    case kExtTextOut: { // y, x, count, options, [rectangle], text, [spacing]
        constexpr std::uint16_t kOpaque = 2;
        constexpr std::uint16_t kClipped = 4;
        const std::size_t length = words.Word(2);
        const std::uint16_t options = words.Word(3);
        // The rectangle is believed only if the record also has room for the text after it. With 4
        // bytes of text that takes 10 words; a shorter record is read as text from word 4, with
        // neither background box nor clip.
        const bool hasRect = (options & (kOpaque | kClipped)) != 0 && count >= 8 + (length + 1) / 2;
        const std::size_t text = hasRect ? 8 : 4;
        if (text + (length + 1) / 2 > count)
            break;
        std::optional<Rect> rect;
        if (hasRect) // left, top, right, bottom
            rect = Rect{double(words.Short(4)), double(words.Short(5)), double(words.Short(6)),
                        double(words.Short(7))};
        // The spacing, when there is one, follows the text: a distance for each character, or with
        // ETO_PDY a pair of them, across and down.
        constexpr std::uint16_t kPairs = 0x2000;
        const std::size_t stride = (options & kPairs) != 0 ? 2 : 1;
        const std::size_t spacing = text + (length + 1) / 2;
        std::vector<double> advances;
        // The spacing is used whole or not at all. For 3 characters without a rectangle it starts
        // at word 6, and pairs need 12 words in all; only the distance across is then taken from
        // each pair.
        if (count >= spacing + stride * length) {
            for (std::size_t index = 0; index < length; ++index)
                advances.push_back(words.Short(spacing + stride * index));
        }
        Text(At(words, 0), words.BytesFrom(text).substr(0, length),
             (options & kOpaque) != 0 ? rect : std::nullopt, (options & kClipped) != 0 ? rect : std::nullopt,
             advances);
        break;
    }

    case kStretchDib: // rop, usage, source height, width, y, x, height, width, y, x, bitmap
        m_player.Bitmap(words.BytesFrom(11), At(words, 9), At(words, 7),
                        Rect{double(words.Short(6)), double(words.Short(5)),
                             double(words.Short(6) + words.Short(4)),
                             double(words.Short(5) + words.Short(3))});
        break;
    case kBitBlt:
    case kDibBitBlt:
    case kStretchBlt:
    case kDibStretchBlt: Blt(function, words); break;
    case kSetDibToDevice: // usage, scans, first scan, source y, x, height, width, y, x, bitmap
        m_player.Bitmap(words.BytesFrom(9), At(words, 7), At(words, 5),
                        Rect{double(words.Short(4)), double(words.Short(3)),
                             double(words.Short(4) + words.Short(6)),
                             double(words.Short(3) + words.Short(5))});
        break;

    case kCreatePenIndirect: // style, width x, width y, colour
        m_player.Create(Pen{words.Word(0), double(words.Short(1)), words.Dword(3) & 0xFFFFFF, {}});
        break;
    case kCreateBrushIndirect: // style, colour, hatch
        m_player.Create(Brush{words.Word(0), words.Dword(1) & 0xFFFFFF, words.Word(3), {}, false});
        break;
    case kDibCreatePatternBrush: // style, usage, bitmap
        m_player.Create(Brush{Brush::kPattern, 0x808080, 0,
                              std::make_shared<const std::string>(words.BytesFrom(2)), false});
        break;
    case kCreatePatternBrush: { // a device's bitmap without its rows (14 bytes), 18 reserved, the rows
        const std::string_view bitmap = words.BytesFrom(0);
        std::string dib;
        // Joins the 10 header bytes to the rows at byte 32, leaving out the pointer and the
        // reserved bytes. Bitmap16AsDib counts the rows from the end, so it accepts this shortened
        // form.
        if (bitmap.size() > 32)
            dib = Bitmap16AsDib(std::string(bitmap.substr(0, 10)).append(bitmap.substr(32)));
        const bool monochrome = (words.Word(4) >> 8) == 1;
        // A pattern that cannot be converted still becomes a brush, in solid grey, so that its
        // slot in the object table is filled and later indexes stay right.
        m_player.Create(dib.empty() ? Brush{Brush::kSolid, 0x808080, 0, {}, false}
                                    : Brush{Brush::kPattern, 0x808080, 0,
                                            std::make_shared<const std::string>(dib), monochrome});
        break;
    }
    case kCreateFontIndirect: { // height, width, escapement, orientation, weight, italic|underline, ...
        // Two flags or values share a word: 0x0100 in word 5 is underline without italic, and word
        // 6 has strikeout in its low byte and the charset in its high one.
        Font font{double(words.Short(0)),
                  double(words.Short(1)),
                  double(words.Short(2)),
                  words.Short(4),
                  (words.Word(5) & 0xFF) != 0,
                  (words.Word(5) >> 8) != 0,
                  (words.Word(6) & 0xFF) != 0,
                  words.Word(6) >> 8,
                  {}};
        const std::string_view face = words.BytesFrom(9).substr(0, 32);
        // The name ends at its first zero byte or, if there is none, at the end of its 32 bytes,
        // since find then gives npos and min picks the size. The charset must already be in the
        // font, as it decides how these bytes are decoded.
        for (FontCharsetCharacter& character :
             DecodeFontCharset(face.substr(0, std::min(face.find('\0'), face.size())), font.charset))
            font.face += character.utf8;
        font.face = WithoutControlCharacters(std::move(font.face));
        m_player.Create(std::move(font));
        break;
    }
    // Nothing is read from the palette, but it must take a slot: records name objects by index,
    // and those created later would otherwise be found under the wrong number.
    case kCreatePalette: m_player.Create(gdi::Palette{}); break;
    case kCreateRegion: {
        // next, type, count (2), size, scans, longest scan, box (4), then each scan: count, top, bottom,
        // the count's lefts and rights, count.
        Region region;
        // The words before the scans are fixed: the box ends at word 10, so the first scan starts
        // at 11.
        std::size_t at = 11;
        for (std::size_t scan = 0; scan < words.Word(5) && at + 3 <= count; ++scan) {
            const std::size_t edges = words.Word(at);
            const double top = words.Short(at + 1);
            const double bottom = words.Short(at + 2);
            // Edges are taken in pairs, left and right. A scan with 4 edges gives two rectangles
            // and is 8 words long, with its count at both ends. Writing edge + 1 < edges keeps a
            // count of 0 from wrapping round.
            for (std::size_t edge = 0; edge + 1 < edges && at + 4 + edge < count; edge += 2)
                region.rectangles.push_back(
                    {double(words.Short(at + 3 + edge)), top, double(words.Short(at + 4 + edge)), bottom});
            at += 4 + edges;
        }
        // A region without scans is its bounding box itself.
        if (words.Word(5) == 0)
            region.rectangles.push_back({double(words.Short(7)), double(words.Short(8)),
                                         double(words.Short(9)), double(words.Short(10))});
        m_player.Create(std::move(region));
        break;
    }
    case kSelectObject:
        // A region cannot be drawn with, so when Select declines the object and it is a region, it
        // becomes the clip instead.
        if (!m_player.Select(words.Word(0)) && m_player.ObjectAt<Region>(words.Word(0)))
            SelectClipRegion(words.Word(0));
        break;
    case kDeleteObject: m_player.Delete(words.Word(0)); break;

    case kIntersectClipRect: m_player.IntersectClip(At(words, 2), At(words, 0)); break;
    case kExcludeClipRect: m_player.ExcludeClip(At(words, 2), At(words, 0)); break;
    case kSelectClipRegion: SelectClipRegion(words.Word(0)); break;
    case kOffsetClipRegion: {
        const gdi::Matrix m = m_player.ToPicture();
        // The offset is a distance, so only the matrix's scale applies and not its shift: 2 units
        // across at a scale of 15 move the clip by 30.
        m_player.OffsetClip(words.Short(1) * m.m11, words.Short(0) * m.m22);
        break;
    }
    case kFillRegion: // region, brush
    case kPaintRegion:
    case kFrameRegion: { // region, brush, height, width
        const Region* region = m_player.ObjectAt<Region>(words.Word(0));
        // kPaintRegion uses the brush selected now, while the other two name theirs in word 1. If
        // that slot holds no brush, nothing is drawn.
        const Brush* brush = function == kPaintRegion ? &dc.brush : m_player.ObjectAt<Brush>(words.Word(1));
        if (!region || !brush)
            break;
        const gdi::Matrix m = m_player.ToPicture();
        std::vector<Rect> rects;
        for (const Rect& rect : region->rectangles) {
            const Rect box = m_player.MapBox({rect.left, rect.top}, {rect.right, rect.bottom});
            if (function != kFrameRegion) {
                rects.push_back(box);
                continue;
            }
            // The mapping may flip an axis, so the scaled thickness is made positive before it is
            // added to the edges.
            const double w = std::abs(words.Short(3) * m.m11);
            const double h = std::abs(words.Short(2) * m.m22);
            // The top and bottom strips take the full width and the side strips only the height
            // between them, so corners are not painted twice. For a box of 100 by 50 with w 5 and
            // h 3, the sides run from 3 to 47.
            rects.push_back({box.left, box.top, box.right, box.top + h});
            rects.push_back({box.left, box.bottom - h, box.right, box.bottom});
            rects.push_back({box.left, box.top + h, box.left + w, box.bottom - h});
            rects.push_back({box.right - w, box.top + h, box.right, box.bottom - h});
        }
        m_player.FillRects(rects, *brush);
        break;
    }
    default: break;
    }
}

/// Each record as its function and its parameters, up to the end record; false when a record does not fit
/// in the file before that.
template <typename Visit>
bool ForEachRecord(std::string_view records, Visit visit) {
    while (records.size() >= 6) {
        const Words head(records.substr(0, 6));
        // The size counts words and includes the 3 of the record's head: 5 means 10 bytes, of
        // which 4 are parameters. The 64-bit type keeps the doubling from overflowing.
        const std::uint64_t size = std::uint64_t{head.Dword(0)} * 2;
        // A size below the head's own 6 bytes must be refused, since a size of 0 would never move
        // the loop on.
        if (size < 6 || size > records.size())
            return false;
        // The end record is not passed to visit, and bytes after it are ignored.
        if (head.Word(2) == kEof)
            return true;
        visit(head.Word(2), Words(records.substr(6, size - 6)));
        records.remove_prefix(size);
    }
    return false;
}

} // namespace

std::optional<std::string> PlayWmfAsSvg(std::string_view bytes) {
    std::optional<Rect> frame;
    double inch = 0;
    // Fewer than 4 bytes read as 0 or a partial value here and fail the header check below, so no
    // length test is needed first.
    if (Words(bytes).Dword(0) == 0x9AC6CDD7) {
        if (bytes.size() < kPlaceableSize)
            return std::nullopt;
        const Words placeable(bytes.substr(0, kPlaceableSize));
        frame = Rect::Normalized({double(placeable.Short(3)), double(placeable.Short(4))},
                                 {double(placeable.Short(5)), double(placeable.Short(6))});
        // An inch of 0 would give pixels no size, so 1440 units, or twips, take its place.
        inch = placeable.Word(7) != 0 ? placeable.Word(7) : 1440;
        bytes.remove_prefix(kPlaceableSize);
    }
    const Words header(bytes.substr(0, 2 * kHeaderWords));
    if (header.Count() < kHeaderWords || (header.Word(0) != 1 && header.Word(0) != 2) ||
        header.Word(1) != kHeaderWords)
        return std::nullopt;
    const std::string_view records = bytes.substr(2 * kHeaderWords);

    if (!frame) {
        // The first window that the records set, in twips; else the box round what they draw, in pixels.
        std::optional<Point> origin;
        std::optional<Point> extent;
        // This first walk draws nothing. It keeps the first origin and the first extent without a
        // zero side, in whichever order they come, and so needs all the records before it can
        // build the frame.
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
            // An extent may be negative. Origin (100, 50) with extent (2000, -1000) gives the
            // corners (100, 50) and (2100, -950), which become a box with top -950 and bottom 50.
            frame = Rect::Normalized(from, {from.x + extent->x, from.y + extent->y});
            inch = 1440;
        } else {
            // The frame stays unset, so the player starts without one, and at 96 to the inch one
            // unit is one pixel.
            inch = kPixelsPerInch;
        }
    }
    // A frame without area would also make the scale in ViewportExtent zero.
    if (frame && frame->IsEmpty())
        return std::nullopt;

    WmfDecoder decoder(frame, inch, header.Word(5));
    bool tooLarge = false;
    const bool whole = ForEachRecord(records, [&](std::uint16_t function, const Words& words) {
        // The walk cannot be broken off from inside the visitor, so once the output is too large
        // the remaining records are stepped over without being played.
        if (!tooLarge)
            decoder.Play(function, words);
        tooLarge = decoder.Player().IsTooLarge();
    });
    // Records that break off make the file invalid, whatever was drawn by then. An oversized
    // picture is not refused here but left to Svg().
    if (!whole && !tooLarge)
        return std::nullopt;
    return decoder.Player().Svg();
}

} // namespace kavina
