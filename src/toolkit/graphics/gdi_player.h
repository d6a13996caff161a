#pragma once

#include "toolkit/graphics/gdi_objects.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

/// The device of GDI that a metafile's records draw on, drawing into the text of an SVG document: its
/// state, its table of objects, the mapping from logical units to the picture's, clipping, brushes, pens,
/// text as gdi_text.h lays it out, and bitmaps. The decoders of the two kinds of metafile read their records
/// into its calls.
namespace kavina::gdi {

enum MapMode : std::uint32_t {
    kMmText = 1,
    kMmIsotropic = 7,
    kMmAnisotropic = 8,
};

/// What a saved state keeps.
struct State {
    Pen pen{kPsSolid, 0, 0, {}};
    Brush brush;
    Font font;
    std::uint32_t textColor = 0;
    std::uint32_t backgroundColor = 0xFFFFFF;
    bool opaque = true;
    std::uint32_t textAlign = 0;
    double characterExtra = 0; ///< Logical units that text without its spacing adds after each character.
    bool advanced = false; ///< GDI's advanced graphics mode, in which text and arcs follow the whole mapping.
    bool winding = false;
    bool clockwise = false; ///< Of arcs, as the device shows them, or logical units in the advanced mode.
    std::uint32_t mapMode = kMmText;
    Point windowOrigin;
    Point windowExtent{1, 1};
    Point viewportOrigin;
    Point viewportExtent{1, 1};
    Matrix world;
    Point position;                        ///< Logical.
    std::optional<std::vector<Rect>> clip; ///< In the picture's units; nothing for none.
    std::string clipId;                    ///< Of `clip` once it is written.
};

enum class ClipMode { And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5 };

/// A figure of a path or polygon, in the picture's units.
struct Figure {
    std::vector<Point> points;
    bool closed = false;
};

class Player {
public:
    /// `frame` in the picture's units, which are `unitsPerPixel` to a pixel of the device; no frame for the
    /// box round what is drawn. Metric mapping modes take `pixelsPerMm` of the device.
    Player(std::optional<Rect> frame, double unitsPerPixel, double pixelsPerMm = 96 / 25.4);

    /// From the device's units to the picture's: the identity unless a decoder says otherwise.
    void SetDeviceToPicture(const Matrix& device) { m_device = device; }
    /// The size in the picture's units of a pixel of a pattern brush's bitmap.
    void SetPatternPixel(double units) { m_patternPixel = units; }
    /// How many times its width a pixel of the device is high, where they are not square: the picture's
    /// own size, and text, keep the proportions of millimetres.
    void SetPixelAspect(double heightToWidth) { m_pixelAspect = heightToWidth; }

    State& Dc() { return m_state; }
    const State& Dc() const { return m_state; }
    void SaveDc();
    /// Negative: so many back; positive: that one, counted from the first.
    void RestoreDc(int which);
    double UnitsPerPixel() const { return m_unitsPerPixel; }

    // The mapping from logical units through the world transform, the window and the viewport.
    Matrix ToPicture() const;
    /// The same without the world transform: from the window through the viewport to the picture.
    Matrix PageToPicture() const;
    Point Map(Point logical) const { return ToPicture().Apply(logical); }
    Rect MapBox(Point a, Point b) const { return Rect::Normalized(Map(a), Map(b)); }

    // Objects: in the lowest free slot, or at an index that the records give.
    void Create(Object object);
    void CreateAt(std::size_t index, Object object);
    void Delete(std::size_t index);
    template <typename T>
    const T* ObjectAt(std::size_t index) const {
        return index < m_objects.size() ? std::get_if<T>(&m_objects[index]) : nullptr;
    }
    /// A pen, brush or font into the state; false for anything else.
    bool Select(std::size_t index);

    // Drawing, in logical units. Inside a path's brackets the figures go into the path instead.
    void MoveTo(Point to);
    void LineTo(Point to);
    void Polyline(const std::vector<Point>& points);
    /// The current position is the first point.
    void PolylineTo(const std::vector<Point>& points);
    /// Cubic Béziers: the start, then three points for each.
    void PolyBezier(const std::vector<Point>& points, bool fromPosition);
    void Polygons(const std::vector<std::vector<Point>>& polygons);
    void Rectangle(Point a, Point b);
    void RoundRect(Point a, Point b, double width, double height);
    void Ellipse(Point a, Point b);
    enum class ArcKind { Arc, Chord, Pie, ArcTo };
    void Arc(ArcKind kind, Point a, Point b, Point start, Point end);
    void SetPixel(Point at, std::uint32_t color);
    /// A raster operation of the brush alone over the box.
    void PatternBlt(std::uint32_t rop, Point a, Point b);
    void FillRects(const std::vector<Rect>& pictureRects, const Brush& brush);
    /// A corner of a gradient, in logical units, and its colour.
    struct Vertex {
        Point at;
        std::uint32_t color = 0;
    };
    /// The rectangle between two corners, its colour running from the first's to the second's across it, or
    /// down it when `vertical`.
    void GradientRect(const Vertex& a, const Vertex& b, bool vertical);
    /// A triangle whose colour runs between those of its corners.
    void GradientTriangle(const Vertex& a, const Vertex& b, const Vertex& c);

    // A path's brackets.
    void BeginPath();
    void EndPath() { m_pathEnded = true; }
    void AbortPath();
    void CloseFigure();
    void DrawPath(bool fill, bool stroke);

    /// Each character as UTF-8 and its distance to the next, in logical units, when the records give them.
    void Text(Point at, const std::vector<std::string>& characters, const std::vector<double>& advances,
              std::optional<Rect> opaqueBox, std::optional<Rect> clipBox);

    /// A packed DIB over the box of logical units, cut to `source` in its pixels.
    void Bitmap(std::string_view dib, Point corner, Point size, std::optional<Rect> source);

    // Clipping, in logical units unless said.
    void IntersectClip(Point a, Point b);
    void ExcludeClip(Point a, Point b);
    /// Rectangles in the picture's units; nothing, with Copy, for no clip.
    void CombineClip(const std::optional<std::vector<Rect>>& pictureRects, ClipMode mode);
    void OffsetClip(double dx, double dy);
    /// The inside of the path, by the state's fill mode, as a region of bands, which it then leaves.
    void SelectClipPath(ClipMode mode);

    /// Whether the SVG so far passes its limit, which records that redraw large clips or bitmaps may reach.
    bool IsTooLarge() const;
    /// Its size is the frame's in pixels of the device, as wide as they are high; one that would pass the
    /// pixel limit of pictures (kavina/image.h) is made smaller in the same proportions, as a picture is
    /// drawn at the size of its place anyway.
    std::optional<std::string> Svg() const;

private:
    void Include(Point point);
    void Include(const Rect& rect);
    /// Of a shape whose box in the picture's units is `box`.
    std::string Fill(const Brush& brush, const Rect& box);
    std::string FillOfState(const Rect& box) { return Fill(m_state.brush, box) + FillRule(); }
    std::string FillRule() const { return m_state.winding ? "" : " fill-rule=\"evenodd\""; }
    std::string Stroke() const;
    std::string Clip();
    std::string ClipOf(const std::optional<std::vector<Rect>>& clip);
    void Shape(std::string_view element, const Rect& box, bool filled, bool stroked = true);
    void Figures(std::vector<Figure> figures, bool filled, bool stroked);
    void PictureRect(const Rect& rect, const std::string& fill);
    void PicturePolygon(const std::vector<Point>& points, const std::string& fill);
    std::vector<Point> EllipsePoints(const Rect& box) const;
    /// Whether an arc runs clockwise as logical units show it with y down.
    bool ArcsRunClockwise() const;
    std::string PatternOf(const Brush& brush);
    /// The bounds, in the picture's units, of what can be seen of the picture: its frame within the clip.
    Rect Visible() const;
    /// A pattern that repeats the pattern `tile` of this size, for a fill of this box.
    std::string Repeated(const std::string& tile, double width, double height, const Rect& box);
    /// Of more rectangles than a clip may have, a little larger one of no more.
    void SetClip(std::vector<Rect> clip);
    /// The clip that these rectangles make with the state's in the mode; nothing to keep it as it is. Sets
    /// `bounded` where it is a little larger, made of no more rectangles than a clip may have on the way.
    std::optional<std::vector<Rect>> Combined(const std::vector<Rect>& rects, ClipMode mode,
                                              bool& bounded) const;

    std::optional<Rect> m_frame;
    double m_unitsPerPixel;
    double m_pixelsPerMm;
    double m_patternPixel;
    double m_pixelAspect = 1;
    Matrix m_device;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    std::set<std::size_t> m_free; ///< The slots of `m_objects` below its size that hold nothing.
    std::optional<std::vector<Figure>> m_path;
    bool m_pathEnded = false;
    Rect m_bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    std::string m_defs;
    std::string m_body;
    std::map<std::tuple<std::uint32_t, std::uint32_t, std::int64_t>, std::string> m_hatches;
    std::map<std::tuple<const std::string*, std::int64_t, std::int64_t>, std::string> m_patterns;
    std::vector<std::shared_ptr<const std::string>> m_patternDibs; ///< Keeps the keys of `m_patterns`.
    std::map<std::tuple<std::string, double, double, double, double>, std::string> m_repeats;
    int m_ids = 0;
    std::int64_t m_pixelsLeft;
};

/// A packed DIB as a PNG in a data URI, cut to the rows and columns given (a bottom-up DIB counts its rows
/// from the bottom), mirrored as asked and drawn so many pixels wide and high. Nothing once the pixels of the
/// bitmaps so far pass the budget. `monochrome` paints a bitmap of one bit a pixel in those two colours.
std::optional<std::string>
DibAsDataUri(std::string_view dib, std::optional<Rect> source, bool mirrorX, bool mirrorY, double pixelsWide,
             double pixelsHigh, std::int64_t& pixelsLeft,
             std::optional<std::pair<std::uint32_t, std::uint32_t>> monochrome = {});

} // namespace kavina::gdi
