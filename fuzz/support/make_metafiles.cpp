// Writes the metafiles that seed the metafile fuzz targets and serve the tests: each EMF through libEMF's
// drawing calls, each WMF record by record.
//
// usage: make_metafiles FOLDER   (writes FOLDER/metafile_emf/*.emf and FOLDER/metafile_wmf/*.wmf)

#include <libEMF/emf.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast,cppcoreguidelines-pro-type-cstyle-cast): a C API

std::uint32_t Dword(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int index = 3; index >= 0; --index)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + index]);
    return value;
}

void PutDwords(std::string& bytes, std::initializer_list<std::uint32_t> values) {
    for (const std::uint32_t value : values) {
        for (int index = 0; index < 4; ++index)
            bytes += static_cast<char>((value >> (8 * index)) & 0xFF);
    }
}

/// A picture 80 x 40 mm, which the reference device of the drawing calls makes 256 x 128 pixels. The
/// calls draw in logical units of 0.1 mm, y down. `records` (in pixels) are put right after the header,
/// for what the calls cannot write.
void WriteEmf(const fs::path& path, const std::function<void(HDC)>& draw, const std::string& records = {},
              std::uint32_t recordCount = 0) {
    const RECT frame{0, 0, 8000, 4000}; // In 0.01 mm.
    HDC dc = CreateEnhMetaFileA(0, path.c_str(), &frame, const_cast<char*>("seed\0\0"));
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 800, 400, nullptr);
    SetViewportExtEx(dc, 256, 128, nullptr);
    draw(dc);
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    if (records.empty())
        return;
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes.insert(Dword(bytes, 4), records);
    std::string counts;
    PutDwords(counts, {Dword(bytes, 48) + static_cast<std::uint32_t>(records.size()),
                       Dword(bytes, 52) + recordCount});
    bytes.replace(48, 8, counts);
    std::ofstream(path, std::ios::binary) << bytes;
}

void Fills(HDC dc) {
    HBRUSH red = CreateSolidBrush(RGB(220, 30, 30));
    HGDIOBJ old = SelectObject(dc, red);
    Rectangle(dc, 20, 20, 260, 180);
    const LOGBRUSH hatched{BS_HATCHED, RGB(0, 90, 200), HS_DIAGCROSS};
    HBRUSH hatch = CreateBrushIndirect(&hatched);
    SelectObject(dc, hatch);
    Ellipse(dc, 280, 20, 520, 180);
    HBRUSH green = CreateSolidBrush(RGB(20, 160, 60));
    SelectObject(dc, green);
    const POINT squares[] = {{540, 20}, {780, 20}, {780, 180}, {540, 180},
                             {600, 60}, {720, 60}, {720, 140}, {600, 140}};
    const INT corners[] = {4, 4};
    PolyPolygon(dc, squares, corners, 2);
    Arc(dc, 20, 200, 260, 380, 260, 290, 140, 200);
    const POINT star[] = {{400, 200}, {440, 380}, {300, 260}, {500, 260}, {360, 380}};
    SetPolyFillMode(dc, ALTERNATE);
    Polygon(dc, star, 5);
    SelectObject(dc, old);
    DeleteObject(red);
    DeleteObject(hatch);
    DeleteObject(green);
}

void Pens(HDC dc) {
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT};
    for (int index = 0; index < 4; ++index) {
        HPEN pen = CreatePen(styles[index], 1, RGB(40 * index, 0, 200 - 40 * index));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, 20, 30 + 40 * index, nullptr);
        LineTo(dc, 380, 30 + 40 * index);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    const LOGBRUSH brush{BS_SOLID, RGB(200, 100, 0), 0};
    HPEN thick =
        ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND | PS_JOIN_ROUND, 24, &brush, 0, nullptr);
    HGDIOBJ old = SelectObject(dc, thick);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    const POINT zigzag[] = {{420, 350}, {500, 50}, {580, 350}, {660, 50}, {740, 350}};
    Polyline(dc, zigzag, 5);
    SelectObject(dc, old);
    DeleteObject(thick);
}

void Paths(HDC dc) {
    HBRUSH fill = CreateSolidBrush(RGB(250, 200, 0));
    HPEN pen = CreatePen(PS_SOLID, 6, RGB(120, 0, 120));
    SelectObject(dc, fill);
    SelectObject(dc, pen);
    BeginPath(dc);
    MoveToEx(dc, 40, 360, nullptr);
    const POINT curve[] = {{200, 0}, {400, 400}, {760, 40}};
    PolyBezierTo(dc, curve, 3);
    LineTo(dc, 760, 360);
    CloseFigure(dc);
    EndPath(dc);
    StrokeAndFillPath(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(fill);
    DeleteObject(pen);
}

void Text(HDC dc) {
    HFONT font = CreateFontA(-60, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Liberation Sans");
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 60, 160));
    const char text[] = "Faktura 2025";
    ExtTextOutA(dc, 40, 60, 0, nullptr, text, sizeof text - 1, nullptr);
    SetTextColor(dc, RGB(180, 0, 0));
    SetTextAlign(dc, TA_RIGHT | TA_BASELINE);
    ExtTextOutA(dc, 760, 330, 0, nullptr, "Celkem", 6, nullptr);
    SelectObject(dc, old);
    DeleteObject(font);
}

/// An EMR_STRETCHDIBITS of 4 x 2 pixels, 24 bits, bottom row first (blue, green, red, white over black,
/// yellow, cyan, magenta), stretched over most of the picture.
std::string StretchedBitmap() {
    constexpr std::uint32_t kFixed = 80;
    constexpr std::uint32_t kInfo = 40;
    constexpr std::uint32_t kBits = 24;
    std::string record;
    PutDwords(record, {81,    kFixed + kInfo + kBits, 16,    16, 240,        112, 16, 16, 0, 0, 4, 2, kFixed,
                       kInfo, kFixed + kInfo,         kBits, 0,  0x00CC0020, 224, 96});
    PutDwords(record, {kInfo, 4, 2});
    record += std::string("\1\0\x18\0", 4);
    PutDwords(record, {0, kBits, 0, 0, 0, 0});
    const std::uint8_t pixels[] = {255, 0, 0, 0, 255, 0,   0,   0,   255, 255, 255, 255,
                                   0,   0, 0, 0, 255, 255, 255, 255, 0,   255, 0,   255};
    record.append(reinterpret_cast<const char*>(pixels), sizeof pixels);
    return record;
}

void Clipping(HDC dc) {
    HBRUSH fill = CreateSolidBrush(RGB(0, 150, 150));
    SelectObject(dc, fill);
    Ellipse(dc, 0, 0, 800, 400);
    DeleteObject(fill);
}

/// An EMR_INTERSECTCLIPRECT of (32, 32, 224, 96).
std::string Clip() {
    std::string record;
    PutDwords(record, {30, 24, 32, 32, 224, 96});
    return record;
}

/// A region of one rectangle in pixels, the picture's top half, selected to clip in place of any clip; and a
/// selection of an object past the file's table, which is skipped.
std::string RegionClip() {
    std::string record;
    PutDwords(record, {75, 64, 48, 5, 32, 1, 1, 16, 0, 0, 256, 64, 0, 0, 256, 64, 37, 12, 20});
    return record;
}

/// The light grey of a ground over the whole of a picture, whose box then shows in other programs'
/// renderings.
constexpr std::uint32_t kGround = 0xE6E6E6;

/// A record of these dwords after its type and size.
std::string EmfRecord(std::uint32_t type, std::initializer_list<std::uint32_t> values) {
    std::string record;
    PutDwords(record, {type, static_cast<std::uint32_t>(8 + 4 * values.size())});
    for (const std::uint32_t value : values)
        PutDwords(record, {value});
    return record;
}

/// An EMR_EXTSELECTCLIPRGN of rectangles (left, top, right, bottom each) in pixels, combined by `mode`.
std::string SelectClipRegion(std::uint32_t mode, const std::vector<std::uint32_t>& rects) {
    const auto count = static_cast<std::uint32_t>(rects.size() / 4);
    std::string record;
    PutDwords(record,
              {75, 16 + 32 + 16 * count, 32 + 16 * count, mode, 32, 1, count, 16 * count, 0, 0, 256, 128});
    for (const std::uint32_t value : rects)
        PutDwords(record, {value});
    return record;
}

/// In pixels: a clip of two rectangles, then one more or'ed in, one xor'ed and one taken away, filled blue
/// over the whole picture; a red strip at the bottom once the clip is cleared; above, a pen of dashes of its
/// own, and a monochrome brush of 0s, which paints in the background's green.
std::string RegionsAndStyles(std::uint32_t& count) {
    std::string records;
    const auto add = [&](const std::string& record) {
        records += record;
        ++count;
    };
    add(EmfRecord(37, {0x80000008}));       // NULL_PEN
    add(EmfRecord(39, {5, 0, kGround, 0})); // CREATEBRUSHINDIRECT
    add(EmfRecord(37, {5}));
    add(EmfRecord(43, {0, 0, 257, 129}));    // RECTANGLE
    add(EmfRecord(39, {1, 0, 0xC80000, 0})); // blue
    add(EmfRecord(37, {1}));
    add(SelectClipRegion(5, {16, 16, 80, 112, 176, 16, 240, 112}));
    add(SelectClipRegion(2, {96, 16, 160, 48}));
    add(SelectClipRegion(3, {64, 80, 192, 112}));
    add(SelectClipRegion(4, {16, 16, 240, 32}));
    add(EmfRecord(43, {0, 0, 257, 129})); // RECTANGLE
    add(EmfRecord(75, {0, 5}));           // The clip cleared.
    add(EmfRecord(39, {2, 0, 0x0000FF, 0}));
    add(EmfRecord(37, {2}));
    add(EmfRecord(43, {0, 120, 257, 129}));
    // EXTCREATEPEN geometric, of the user's style, flat ends, 4 wide, black: 16 on, 8 off.
    add(EmfRecord(95, {3, 0, 0, 0, 0, 0x10000 | 7 | 0x200, 4, 0, 0, 0, 2, 16, 8}));
    add(EmfRecord(37, {3}));
    add(EmfRecord(27, {8, 4}));   // MOVETOEX
    add(EmfRecord(54, {248, 4})); // LINETO
    add(EmfRecord(37, {0x80000008}));
    // CREATEMONOBRUSH of 8 x 8 zero bits without a colour table.
    std::string brush;
    PutDwords(brush, {93, 32 + 40 + 32, 4, 2, 32, 40, 72, 32, 40, 8, 8, 1 | (1 << 16), 0, 32, 0, 0, 0, 0});
    brush.append(32, '\0');
    add(brush);
    add(EmfRecord(24, {0xFFFFFF})); // SETTEXTCOLOR white
    add(EmfRecord(25, {0x00A000})); // SETBKCOLOR green
    add(EmfRecord(37, {4}));
    add(EmfRecord(43, {0, 8, 257, 17}));
    return records;
}

/// Pixels with the window's origin at (-64, -32): an orange rectangle of 128 x 64 from the picture's
/// (64, 32) on.
void WindowOrigin(HDC dc) {
    SetMapMode(dc, MM_TEXT);
    HBRUSH ground = CreateSolidBrush(kGround);
    SelectObject(dc, ground);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 257, 129);
    SetWindowOrgEx(dc, -64, -32, nullptr);
    HBRUSH orange = CreateSolidBrush(RGB(240, 140, 0));
    SelectObject(dc, orange);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 0, 0, 129, 65);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(orange);
    DeleteObject(ground);
}

/// Inside the region's clip: a red rectangle outlined by a blue pen 20 units (6.4 pixels) wide, and a cyan
/// ellipse of which the clip leaves the top half.
void WidePenAndRegion(HDC dc) {
    HPEN blue = CreatePen(PS_SOLID, 20, RGB(0, 0, 255));
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(dc, blue);
    SelectObject(dc, red);
    Rectangle(dc, 20, 20, 260, 180);
    HBRUSH cyan = CreateSolidBrush(RGB(0, 200, 200));
    SelectObject(dc, cyan);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, 420, 20, 780, 380);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(blue);
    DeleteObject(red);
    DeleteObject(cyan);
}

/// Each mode draws a shape of its own colour, all of them inside the picture of 256 x 128 pixels.
void MappingModes(HDC dc) {
    // Tenths of a millimetre with y up: a blue square of 2 to 24 mm, 6.4 to 76.8 pixels.
    SetMapMode(dc, MM_LOMETRIC);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    SelectObject(dc, blue);
    SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 20, -20, 240, -240);
    // A window of 100 units over a viewport of 64 pixels whose origin is at (96, 16): a grey circle over
    // x 96 to 160, y 16 to 80.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 64, 64, nullptr);
    SetWindowOrgEx(dc, -50, 0, nullptr);
    SetViewportOrgEx(dc, 96, 16, nullptr);
    SelectObject(dc, GetStockObject(GRAY_BRUSH));
    Ellipse(dc, -50, 0, 50, 100);
    // Pixels, turned by 30 degrees and moved to (200, 40): a black bar of 40 x 20 about that point.
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetViewportOrgEx(dc, 0, 0, nullptr);
    const XFORM turn{0.866F, 0.5F, -0.5F, 0.866F, 200, 40};
    SetWorldTransform(dc, &turn);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Rectangle(dc, -20, -10, 20, 10);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(blue);
}

void Everything(HDC dc) {
    Fills(dc);
    Pens(dc);
    Paths(dc);
    Text(dc);
}

// NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast,cppcoreguidelines-pro-type-cstyle-cast)

/// A WMF of 16-bit words, records with their parameters in the file's order (the last argument first).
class Wmf {
public:
    void Record(std::uint16_t function, std::vector<std::int16_t> parameters) {
        const auto size = static_cast<std::uint32_t>(3 + parameters.size());
        m_records.push_back(static_cast<std::uint16_t>(size));
        m_records.push_back(static_cast<std::uint16_t>(size >> 16));
        m_records.push_back(function);
        m_records.insert(m_records.end(), parameters.begin(), parameters.end());
        m_longest = std::max(m_longest, size);
    }
    void Object() { ++m_objects; }

    /// With a placeable header for a picture of `width` x `height` logical units, `inch` to the inch.
    std::string Bytes(std::int16_t width, std::int16_t height, std::uint16_t inch = 1440) {
        Record(0x0000, {}); // The end.
        std::vector<std::uint16_t> words = {
            0xCDD7, 0x9AC6, 0, 0, 0, static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height),
            inch,   0,      0};
        std::uint16_t checksum = 0;
        for (int index = 0; index < 10; ++index)
            checksum ^= words[index];
        words.push_back(checksum);
        const auto total = static_cast<std::uint32_t>(9 + m_records.size());
        const std::uint16_t header[] = {1,
                                        9,
                                        0x0300,
                                        static_cast<std::uint16_t>(total),
                                        static_cast<std::uint16_t>(total >> 16),
                                        m_objects,
                                        static_cast<std::uint16_t>(m_longest),
                                        static_cast<std::uint16_t>(m_longest >> 16),
                                        0};
        words.insert(words.end(), std::begin(header), std::end(header));
        words.insert(words.end(), m_records.begin(), m_records.end());
        std::string bytes;
        for (const std::uint16_t word : words) {
            bytes += static_cast<char>(word & 0xFF);
            bytes += static_cast<char>(word >> 8);
        }
        return bytes;
    }

private:
    std::vector<std::uint16_t> m_records;
    std::uint16_t m_objects = 0;
    std::uint32_t m_longest = 0;
};

std::int16_t Low(std::uint32_t color) {
    return static_cast<std::int16_t>(color & 0xFFFF);
}
std::int16_t High(std::uint32_t color) {
    return static_cast<std::int16_t>(color >> 16);
}
constexpr std::uint32_t Rgb(int red, int green, int blue) {
    return static_cast<std::uint32_t>(red | (green << 8) | (blue << 16));
}

/// Text as words, two bytes each, the last one padded.
void Append(std::vector<std::int16_t>& words, const std::string& text) {
    for (std::size_t index = 0; index < text.size(); index += 2)
        words.push_back(static_cast<std::int16_t>(
            static_cast<std::uint8_t>(text[index]) |
            (index + 1 < text.size() ? static_cast<std::uint8_t>(text[index + 1]) << 8 : 0)));
}

void Window(Wmf& wmf, std::int16_t width, std::int16_t height) {
    wmf.Record(0x0103, {8});             // SETMAPMODE anisotropic
    wmf.Record(0x020B, {0, 0});          // SETWINDOWORG y, x
    wmf.Record(0x020C, {height, width}); // SETWINDOWEXT
}

/// A ground over the whole picture, white unless said, in the brush of that index.
void Background(Wmf& wmf, std::int16_t width, std::int16_t height, std::int16_t brushIndex,
                std::uint32_t color = 0xFFFFFF) {
    wmf.Record(0x02FC, {0, Low(color), High(color), 0});
    wmf.Object();
    wmf.Record(0x012D, {brushIndex});
    wmf.Record(0x041B, {height, width, 0, 0});
}

void Brush(Wmf& wmf, std::uint16_t style, std::uint32_t color, std::int16_t hatch, std::int16_t index) {
    wmf.Record(0x02FC, {static_cast<std::int16_t>(style), Low(color), High(color), hatch});
    wmf.Object();
    wmf.Record(0x012D, {index}); // SELECTOBJECT
}

void Pen(Wmf& wmf, std::int16_t style, std::int16_t width, std::uint32_t color, std::int16_t index) {
    wmf.Record(0x02FA, {style, width, 0, Low(color), High(color)});
    wmf.Object();
    wmf.Record(0x012D, {index});
}

std::string WmfShapes() {
    Wmf wmf;
    Window(wmf, 8000, 4000);
    Brush(wmf, 0, Rgb(255, 0, 0), 0, 0);
    Pen(wmf, 0, 40, Rgb(0, 0, 0), 1);
    wmf.Record(0x041B, {1800, 2600, 200, 200});  // RECTANGLE bottom, right, top, left
    Brush(wmf, 2, Rgb(0, 0, 255), 5, 2);         // hatched
    wmf.Record(0x0418, {1800, 5200, 200, 2800}); // ELLIPSE
    Pen(wmf, 1, 10, Rgb(0, 128, 0), 3);          // dashed
    wmf.Record(0x0324, {4, 5400, 3800, 7800, 3800, 6600, 2000, 5400, 3800}); // POLYGON
    wmf.Record(0x0214, {2200, 200});                                         // MOVETO y, x
    wmf.Record(0x0213, {3800, 5000});                                        // LINETO y, x
    wmf.Record(0x061C, {400, 400, 3800, 7800, 2000, 5400}); // ROUNDRECT h, w, bottom, right, top, left
    return wmf.Bytes(8000, 4000);
}

std::string WmfText() {
    Wmf wmf;
    Window(wmf, 8000, 4000);
    Background(wmf, 8000, 4000, 0);
    std::vector<std::int16_t> font = {600, 0, 0, 0, 700, 0, 0, 0, 0};
    const char face[32] = "Liberation Serif";
    for (int index = 0; index < 32; index += 2)
        font.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(face[index]) |
                                                 (static_cast<std::uint8_t>(face[index + 1]) << 8)));
    wmf.Record(0x02FB, font); // CREATEFONTINDIRECT
    wmf.Object();
    wmf.Record(0x012D, {1});
    wmf.Record(0x0209, {Low(Rgb(0, 0, 128)), High(Rgb(0, 0, 128))}); // SETTEXTCOLOR navy
    wmf.Record(0x0102, {1});                                         // SETBKMODE transparent
    const std::string text = "Dodac\xED list";                       // In code page 1250.
    std::vector<std::int16_t> out = {static_cast<std::int16_t>(text.size())};
    Append(out, text);
    out.push_back(1200);     // y
    out.push_back(400);      // x
    wmf.Record(0x0521, out); // TEXTOUT
    // Red, right of (7600, 3400) on its baseline, over a yellow box of (5000, 2800) to (7800, 3600), its
    // letters 400 apart, wider than the font's own.
    wmf.Record(0x0209, {Low(Rgb(255, 0, 0)), High(Rgb(255, 0, 0))});
    wmf.Record(0x0201, {Low(Rgb(255, 255, 0)), High(Rgb(255, 255, 0))}); // SETBKCOLOR
    wmf.Record(0x012E, {2 | 24});                                        // SETTEXTALIGN right, baseline
    const std::string total = "Celkem";
    std::vector<std::int16_t> extended = {3400, 7600, static_cast<std::int16_t>(total.size()), 2, 5000, 2800,
                                          7800, 3600}; // y, x, length, opaque, box
    Append(extended, total);
    extended.insert(extended.end(), total.size(), 400);
    wmf.Record(0x0A32, extended); // EXTTEXTOUT
    return wmf.Bytes(8000, 4000);
}

std::string WmfClipAndBitmap() {
    Wmf wmf;
    Window(wmf, 8000, 4000);
    Background(wmf, 8000, 4000, 0);
    wmf.Record(0x0416, {3000, 6000, 1000, 2000}); // INTERSECTCLIPRECT bottom, right, top, left
    // STRETCHDIB of a 2 x 2, 24-bit bitmap over the whole picture; only the clip shows.
    std::vector<std::int16_t> record = {Low(0x00CC0020), High(0x00CC0020), 0, 2, 2, 0, 0, 4000, 8000, 0, 0};
    const std::int16_t header[] = {40, 0, 2, 0, 2, 0, 1, 24, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    record.insert(record.end(), std::begin(header), std::end(header));
    // Rows of 6 bytes padded to 8: blue, green; red, white.
    const std::uint8_t pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0};
    for (std::size_t index = 0; index < sizeof pixels; index += 2)
        record.push_back(static_cast<std::int16_t>(pixels[index] | (pixels[index + 1] << 8)));
    wmf.Record(0x0F43, record);
    return wmf.Bytes(8000, 4000);
}

/// A window with y up, moved for a while in a saved state, and a clip with a hole: a red rectangle at
/// pixels 13 to 173 by 13 to 120, a blue ellipse over 280 to 440 by the same, and a green bar over 13 to
/// 520 by 140 to 253 that lacks 200 to 333.
std::string WmfMappingModes() {
    Wmf wmf;
    wmf.Record(0x0103, {8});           // SETMAPMODE anisotropic
    wmf.Record(0x020B, {4000, 0});     // SETWINDOWORG y, x
    wmf.Record(0x020C, {-4000, 8000}); // SETWINDOWEXT
    Pen(wmf, 5, 0, 0, 0);              // None.
    Brush(wmf, 0, Rgb(255, 0, 0), 0, 1);
    wmf.Record(0x041B, {2200, 2600, 3800, 200});
    wmf.Record(0x001E, {});         // SAVEDC
    wmf.Record(0x020F, {0, -4000}); // OFFSETWINDOWORG y, x
    Brush(wmf, 0, Rgb(0, 0, 255), 0, 2);
    wmf.Record(0x0418, {2200, 2600, 3800, 200});
    wmf.Record(0x0127, {-1});                    // RESTOREDC
    wmf.Record(0x0415, {200, 5000, 1900, 3000}); // EXCLUDECLIPRECT
    Brush(wmf, 0, Rgb(0, 128, 0), 0, 3);
    wmf.Record(0x041B, {200, 7800, 1900, 200});
    return wmf.Bytes(8000, 4000);
}

/// 1000 x 500 pixels of red, for fitting it into a box.
std::string WmfWide() {
    Wmf wmf;
    Window(wmf, 1000, 500);
    Brush(wmf, 0, Rgb(255, 0, 0), 0, 0);
    Pen(wmf, 5, 0, 0, 1); // None.
    wmf.Record(0x041B, {501, 1001, 0, 0});
    return wmf.Bytes(1000, 500, 96);
}

/// Bytes as words, two each.
void AppendBytes(std::vector<std::int16_t>& words, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t index = 0; index < bytes.size(); index += 2)
        words.push_back(
            static_cast<std::int16_t>(bytes[index] | (index + 1 < bytes.size() ? bytes[index + 1] << 8 : 0)));
}

/// A picture of 40 x 20 pixels, which other programs draw much larger: a frame of a pen of one unit
/// inside its frame, and a one-bit pattern of black and white squares in a DIB.
std::string WmfThinPensAndPatterns() {
    Wmf wmf;
    Window(wmf, 600, 300);
    Background(wmf, 600, 300, 0, kGround);
    Pen(wmf, 6, 1, Rgb(0, 0, 0), 1); // PS_INSIDEFRAME
    Brush(wmf, 1, 0, 0, 2);          // Hollow.
    wmf.Record(0x041B, {280, 180, 20, 20});
    Pen(wmf, 5, 0, 0, 3);                       // None.
    std::vector<std::int16_t> pattern = {5, 0}; // BS_DIBPATTERNPT, DIB_RGB_COLORS
    const std::int16_t header[] = {40, 0, 8, 0, 8, 0, 1, 1, 0, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    pattern.insert(pattern.end(), std::begin(header), std::end(header));
    AppendBytes(pattern, {0, 0, 0, 0, 255, 255, 255, 0}); // Black, white.
    for (int row = 0; row < 8; ++row)
        AppendBytes(pattern, {static_cast<std::uint8_t>(row % 2 == 0 ? 0xAA : 0x55), 0, 0, 0});
    wmf.Record(0x0142, pattern); // DIBCREATEPATTERNBRUSH
    wmf.Object();
    wmf.Record(0x012D, {4});
    wmf.Record(0x041B, {280, 580, 20, 320});
    return wmf.Bytes(600, 300);
}

/// A viewport of its own: the first one shows the window over the whole picture, and moved by half its
/// size, the blue quarter goes to the bottom right. Then device bitmaps of one bit a pixel in the text and
/// background colours: a stretched one of 4 x 2 at the top left, one copied at the top right, and one of
/// stripes as a pattern brush over the bottom right.
std::string WmfViewportAndBitmaps() {
    Wmf wmf;
    Window(wmf, 8000, 4000);
    wmf.Record(0x020E, {2000, 4000}); // SETVIEWPORTEXT y, x
    wmf.Record(0x020D, {0, 0});       // SETVIEWPORTORG
    Background(wmf, 8000, 4000, 0, kGround);
    Pen(wmf, 5, 0, 0, 1); // None.
    wmf.Record(0x020D, {1000, 2000});
    Brush(wmf, 0, Rgb(0, 0, 200), 0, 2);
    wmf.Record(0x041B, {2000, 4000, 0, 0});
    wmf.Record(0x020D, {0, 0});
    wmf.Record(0x0209, {Low(Rgb(0, 150, 0)), High(Rgb(0, 150, 0))});     // SETTEXTCOLOR
    wmf.Record(0x0201, {Low(Rgb(255, 0, 255)), High(Rgb(255, 0, 255))}); // SETBKCOLOR
    // STRETCHBLT: rop, source height, width, y, x, height, width, y, x, then the bitmap: type, width,
    // height, bytes of a row, planes and bits, rows. Rows of 1010 and 0101.
    std::vector<std::int16_t> stretch = {
        Low(0x00CC0020), High(0x00CC0020), 2, 4, 0, 0, 1600, 3200, 200, 200, 0, 4, 2, 2, 1 | (1 << 8)};
    AppendBytes(stretch, {0xA0, 0, 0x50, 0});
    wmf.Record(0x0B23, stretch);
    // BITBLT: rop, source y, x, height, width, y, x, then the bitmap, 16 x 8 of its left half set.
    std::vector<std::int16_t> copy = {
        Low(0x00CC0020), High(0x00CC0020), 0, 0, 1600, 3200, 200, 4600, 0, 16, 8, 2, 1 | (1 << 8)};
    for (int row = 0; row < 8; ++row)
        AppendBytes(copy, {0xFF, 0});
    wmf.Record(0x0922, copy);
    wmf.Record(0x0209, {Low(Rgb(220, 0, 0)), High(Rgb(220, 0, 0))});     // SETTEXTCOLOR red
    wmf.Record(0x0201, {Low(Rgb(255, 230, 0)), High(Rgb(255, 230, 0))}); // SETBKCOLOR yellow
    // CREATEPATTERNBRUSH: type, width, height, bytes of a row, planes and bits, a pointer, 18 reserved, rows.
    std::vector<std::int16_t> stripes = {0, 8, 8, 2, 1 | (1 << 8), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 8; ++row)
        stripes.push_back(row < 4 ? static_cast<std::int16_t>(0x00FF) : 0);
    wmf.Record(0x01F9, stripes);
    wmf.Object();
    wmf.Record(0x012D, {3});
    wmf.Record(0x041B, {3800, 7800, 2200, 4600});
    return wmf.Bytes(8000, 4000);
}

/// A font for each character set: code page 1251 over the opaque yellow of the background, Shift-JIS, and
/// code page 1250.
std::string WmfTextCharsets() {
    Wmf wmf;
    Window(wmf, 8000, 4000);
    Background(wmf, 8000, 4000, 0, kGround);
    const auto font = [&](int charset, std::int16_t index) {
        std::vector<std::int16_t> words = {-600, 0, 0, 0, 400, 0, static_cast<std::int16_t>(charset << 8),
                                           0,    0};
        const char face[32] = "Liberation Sans";
        for (int at = 0; at < 32; at += 2)
            words.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(face[at]) |
                                                      (static_cast<std::uint8_t>(face[at + 1]) << 8)));
        wmf.Record(0x02FB, words);
        wmf.Object();
        wmf.Record(0x012D, {index});
    };
    const auto text = [&](const std::string& bytes, std::int16_t x, std::int16_t y) {
        std::vector<std::int16_t> out = {static_cast<std::int16_t>(bytes.size())};
        Append(out, bytes);
        out.push_back(y);
        out.push_back(x);
        wmf.Record(0x0521, out); // TEXTOUT
    };
    wmf.Record(0x0201, {Low(Rgb(255, 255, 0)), High(Rgb(255, 255, 0))}); // SETBKCOLOR; the mode is opaque.
    font(204, 1);
    text("\xCF\xF0\xE8\xE2\xE5\xF2", 400, 400); // In code page 1251.
    wmf.Record(0x0102, {1});                    // SETBKMODE transparent
    font(128, 2);
    text("\x93\xFA\x96\x7B\x8C\xEA", 400, 1600); // In Shift-JIS.
    font(238, 3);
    text("\x8Elu\x9Dou\xE8k\xFD", 400, 2800); // In code page 1250.
    return wmf.Bytes(8000, 4000);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_metafiles FOLDER\n", stderr);
        return 2;
    }
    const fs::path emf = fs::path(argv[1]) / "metafile_emf";
    const fs::path wmf = fs::path(argv[1]) / "metafile_wmf";
    fs::create_directories(emf);
    fs::create_directories(wmf);
    WriteEmf(emf / "fills.emf", Fills);
    WriteEmf(emf / "pens.emf", Pens);
    WriteEmf(emf / "paths.emf", Paths);
    WriteEmf(emf / "text.emf", Text);
    WriteEmf(
        emf / "bitmaps.emf", [](HDC) {}, StretchedBitmap(), 1);
    WriteEmf(emf / "clipping.emf", Clipping, Clip(), 1);
    WriteEmf(emf / "mapping_modes.emf", MappingModes);
    WriteEmf(emf / "wide_pen_and_region.emf", WidePenAndRegion, RegionClip(), 2);
    WriteEmf(emf / "everything.emf", Everything, StretchedBitmap() + Clip(), 2);
    WriteEmf(emf / "window_origin.emf", WindowOrigin);
    std::uint32_t count = 0;
    const std::string regions = RegionsAndStyles(count);
    WriteEmf(
        emf / "regions_and_styles.emf", [](HDC) {}, regions, count);
    WriteFile(wmf / "shapes.wmf", WmfShapes());
    WriteFile(wmf / "text.wmf", WmfText());
    WriteFile(wmf / "clip_and_bitmap.wmf", WmfClipAndBitmap());
    WriteFile(wmf / "wide.wmf", WmfWide());
    WriteFile(wmf / "mapping_modes.wmf", WmfMappingModes());
    WriteFile(wmf / "thin_pens_and_patterns.wmf", WmfThinPensAndPatterns());
    WriteFile(wmf / "viewport_and_bitmaps.wmf", WmfViewportAndBitmaps());
    WriteFile(wmf / "text_charsets.wmf", WmfTextCharsets());
    return 0;
}
