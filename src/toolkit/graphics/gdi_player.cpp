#include "toolkit/graphics/gdi_player.h"

#include "toolkit/graphics/dib.h"
#include "toolkit/graphics/gdi_text.h"
#include "toolkit/graphics/image_codecs.h"
#include "toolkit/graphics/little_endian.h"
#include "toolkit/graphics/metafile_svg.h"
#include "toolkit/graphics/picture_limits.h"
#include "toolkit/text/escaping.h"

#include <QImage>

#include <algorithm>
#include <numbers>

namespace kavina::gdi {
namespace {

constexpr std::size_t kMostSavedStates = 1024;
constexpr std::size_t kMostClipRectangles = 256;
constexpr std::size_t kMostObjects = 65535;
constexpr std::size_t kMostPathPoints = std::size_t{1} << 20;
constexpr int kArcSegments = 64;    // Of a whole turn.
constexpr int kBezierSegments = 16; // Of each curve.

/// The width and height of a packed DIB, in its pixels.
Point DibSize(std::string_view dib) {
    const CsLittleEndianReader header(dib);
    return {static_cast<double>(header.Long(4)), std::abs(static_cast<double>(header.Long(8)))};
}

std::string RectElement(const Rect& rect) {
    return "<rect x=\"" + SvgNumber(rect.left) + "\" y=\"" + SvgNumber(rect.top) + "\" width=\"" +
           SvgNumber(rect.right - rect.left) + "\" height=\"" + SvgNumber(rect.bottom - rect.top) + "\"";
}

Rect Intersection(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

/// `from` without `cut`, as up to four rectangles.
void Subtract(const Rect& from, const Rect& cut, std::vector<Rect>& into) {
    const Rect both = Intersection(from, cut);
    if (both.IsEmpty()) {
        into.push_back(from);
        return;
    }
    const Rect parts[] = {{from.left, from.top, from.right, both.top},
                          {from.left, both.bottom, from.right, from.bottom},
                          {from.left, both.top, both.left, both.bottom},
                          {both.right, both.top, from.right, both.bottom}};
    for (const Rect& part : parts) {
        if (!part.IsEmpty())
            into.push_back(part);
    }
}

/// A clip of more rectangles than it may have as no more, and a little larger: in rows of a share of its
/// rectangles' edges across, each where any of the rectangles in it is, less the gaps between that are wider
/// than the rest.
std::vector<Rect> Bounded(std::vector<Rect> clip) {
    if (clip.size() <= kMostClipRectangles)
        return clip;
    std::erase_if(clip, [](const Rect& rect) { return !(rect.right > rect.left && rect.bottom > rect.top); });
    if (clip.size() <= kMostClipRectangles)
        return clip;
    std::vector<double> ys;
    for (const Rect& rect : clip) {
        ys.push_back(rect.top);
        ys.push_back(rect.bottom);
    }
    std::ranges::sort(ys);
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    const std::size_t rows = std::min(kMostClipRectangles / 2, ys.size() - 1);
    std::vector<double> edges;
    for (std::size_t row = 0; row <= rows; ++row)
        edges.push_back(ys[row * (ys.size() - 1) / rows]);
    std::vector<std::vector<std::pair<double, double>>> spans(rows);
    for (const Rect& rect : clip) {
        const auto first = std::ranges::upper_bound(edges, rect.top) - edges.begin() - 1;
        for (auto row = static_cast<std::size_t>(first); row < rows && edges[row] < rect.bottom; ++row)
            spans[row].emplace_back(rect.left, rect.right);
    }
    std::vector<double> gaps;
    for (auto& row : spans) {
        std::ranges::sort(row);
        std::vector<std::pair<double, double>> joined;
        for (const auto& span : row) {
            if (!joined.empty() && span.first <= joined.back().second) {
                joined.back().second = std::max(joined.back().second, span.second);
            } else {
                if (!joined.empty())
                    gaps.push_back(span.first - joined.back().second);
                joined.push_back(span);
            }
        }
        row = std::move(joined);
    }
    // Rows of no span keep none, so there are at most as many spans as rows once every gap is closed.
    std::size_t count = 0;
    for (const auto& row : spans)
        count += row.size();
    double widest = -1; // Of the gaps closed.
    if (count > kMostClipRectangles) {
        const auto nth = gaps.begin() + static_cast<std::ptrdiff_t>(count - kMostClipRectangles - 1);
        std::ranges::nth_element(gaps, nth);
        widest = *nth;
    }
    // Gaps as wide as the widest closed are closed while too many spans are left, so that ties stay few.
    std::size_t closing = count > kMostClipRectangles ? count - kMostClipRectangles : 0;
    for (const auto& row : spans)
        for (std::size_t index = 1; index < row.size(); ++index)
            closing -= closing > 0 && row[index].first - row[index - 1].second < widest;
    std::vector<Rect> bounded;
    for (std::size_t row = 0; row < rows; ++row) {
        std::vector<std::pair<double, double>> kept;
        for (const auto& span : spans[row]) {
            const double gap = kept.empty() ? 0 : span.first - kept.back().second;
            if (!kept.empty() && (gap < widest || (gap == widest && closing > 0))) {
                closing -= gap == widest;
                kept.back().second = span.second;
            } else {
                kept.push_back(span);
            }
        }
        for (const auto& [left, right] : kept)
            bounded.push_back({left, edges[row], right, edges[row + 1]});
    }
    return bounded;
}

/// `from` without `cuts`, made `Bounded` whenever it has more rectangles than a clip may have, which sets
/// `bounded`.
std::vector<Rect> Without(const std::vector<Rect>& from, const std::vector<Rect>& cuts, bool& bounded) {
    std::vector<Rect> left = from;
    for (const Rect& cut : cuts) {
        std::vector<Rect> next;
        for (const Rect& rect : left)
            Subtract(rect, cut, next);
        bounded = bounded || next.size() > kMostClipRectangles;
        left = Bounded(std::move(next));
    }
    return left;
}

/// The inside of closed figures as rectangles, in bands of the height given: across each band, where a
/// line through its middle is inside, by the winding number or by even and odd crossings. A band that is
/// inside where the one above it is stretches those rectangles instead.
std::vector<Rect> InsideOf(const std::vector<Figure>& figures, bool winding, double top, double bottom,
                           double band) {
    std::vector<Rect> rects;
    std::vector<std::pair<double, int>> crossings; // Where, and upwards or down.
    std::vector<std::pair<double, double>> spans;
    std::size_t above = 0; // Where the spans of the band above start in `rects`.
    std::size_t aboveCount = 0;
    const auto bands = static_cast<std::size_t>(std::ceil((bottom - top) / band));
    for (std::size_t row = 0; row < bands; ++row) {
        const double y0 = top + band * static_cast<double>(row);
        const double y = y0 + band / 2;
        crossings.clear();
        for (const Figure& figure : figures) {
            const std::size_t count = figure.points.size();
            for (std::size_t index = 0; index < count && count > 2; ++index) {
                const Point& a = figure.points[index];
                const Point& b = figure.points[(index + 1) % count];
                if ((a.y <= y) != (b.y <= y))
                    crossings.emplace_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x), a.y < b.y ? 1 : -1);
            }
        }
        std::ranges::sort(crossings);
        spans.clear();
        int inside = 0;
        for (std::size_t index = 0; index + 1 < crossings.size(); ++index) {
            inside = winding ? inside + crossings[index].second : inside ^ 1;
            if (inside != 0 && crossings[index + 1].first > crossings[index].first)
                spans.emplace_back(crossings[index].first, crossings[index + 1].first);
        }
        const double y1 = std::min(y0 + band, bottom);
        bool same = spans.size() == aboveCount && aboveCount > 0;
        for (std::size_t index = 0; same && index < spans.size(); ++index)
            same = rects[above + index].left == spans[index].first &&
                   rects[above + index].right == spans[index].second;
        if (same) {
            for (std::size_t index = 0; index < spans.size(); ++index)
                rects[above + index].bottom = y1;
            continue;
        }
        above = rects.size();
        aboveCount = spans.size();
        for (const auto& [left, right] : spans)
            rects.push_back({left, y0, right, y1});
    }
    return rects;
}

/// UTF-8 text as XML character data, which escaping byte by byte keeps whole.
std::string Escaped(std::string_view text) {
    return std::string(CsText::XmlEscape(CString(text)).View());
}

} // namespace

std::optional<std::string> DibAsDataUri(std::string_view dib, std::optional<Rect> source, bool mirrorX,
                                        bool mirrorY, double pixelsWide, double pixelsHigh,
                                        std::int64_t& pixelsLeft,
                                        std::optional<std::pair<std::uint32_t, std::uint32_t>> monochrome) {
    const CsLittleEndianReader header(dib);
    const std::int32_t width = header.Long(4);
    const std::int32_t height = header.Long(8);
    const std::int64_t pixels = std::abs(std::int64_t{width}) * std::abs(std::int64_t{height});
    if (pixels > pixelsLeft)
        return std::nullopt;
    pixelsLeft -= pixels;
    std::string colored;
    constexpr std::size_t kInfoHeader = 40;
    constexpr std::uint32_t kOneBit = 1;
    if (monochrome && header.Word(14) == kOneBit && dib.size() >= kInfoHeader + 8 &&
        header.Dword(0) == kInfoHeader) {
        // The two entries of the table, blue, green, red and a spare byte each.
        colored = dib;
        for (const auto& [at, color] :
             {std::pair{kInfoHeader, monochrome->first}, std::pair{kInfoHeader + 4, monochrome->second}}) {
            colored[at] = static_cast<char>((color >> 16) & 0xFF);
            colored[at + 1] = static_cast<char>((color >> 8) & 0xFF);
            colored[at + 2] = static_cast<char>(color & 0xFF);
            colored[at + 3] = 0;
        }
        dib = colored;
    }
    std::string file;
    if (!SaveDIB(dib, file))
        return std::nullopt;
    DecodedImage decoded = DecodeImage(file);
    if (decoded.image.isNull())
        return std::nullopt;
    QImage image = std::move(decoded.image);
    if (source) {
        // In the image's rows from the top, cut to the image before it is whole numbers.
        const double wide = image.width();
        const double high = image.height();
        const double top = height > 0 ? high - source->bottom : source->top;
        const double bottom = top + (source->bottom - source->top);
        const auto left = static_cast<int>(std::clamp(source->left, 0.0, wide));
        const auto right = static_cast<int>(std::clamp(source->right, 0.0, wide));
        const auto first = static_cast<int>(std::clamp(top, 0.0, high));
        const auto last = static_cast<int>(std::clamp(bottom, 0.0, high));
        const QRect part(left, first, right - left, last - first);
        if (part.isEmpty())
            return std::nullopt;
        if (part != image.rect())
            image = image.copy(part);
    }
    if (mirrorX || mirrorY)
        image = image.mirrored(mirrorX, mirrorY);
    return BitmapDataUri(image, pixelsWide, pixelsHigh, pixelsLeft);
}

Player::Player(std::optional<Rect> frame, double unitsPerPixel, double pixelsPerMm)
    : m_frame(frame), m_unitsPerPixel(unitsPerPixel), m_pixelsPerMm(pixelsPerMm),
      m_patternPixel(unitsPerPixel), m_pixelsLeft(kMostMetafileBitmapPixels) {}

void Player::SaveDc() {
    if (m_saved.size() < kMostSavedStates)
        m_saved.push_back(m_state);
}

void Player::RestoreDc(int which) {
    const std::size_t depth = m_saved.size();
    const std::size_t keep =
        which < 0
            ? (static_cast<std::size_t>(-std::int64_t{which}) <= depth ? depth + which : depth)
            : (which >= 1 && static_cast<std::size_t>(which) <= depth ? static_cast<std::size_t>(which) - 1
                                                                      : depth);
    if (keep < depth) {
        m_state = m_saved[keep];
        m_saved.resize(keep);
    }
}

Matrix Player::ToPicture() const {
    return m_state.world.Then(PageToPicture());
}

Matrix Player::PageToPicture() const {
    const State& dc = m_state;
    double sx = 1;
    double sy = 1;
    constexpr double kMmPerUnit[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440}; // MM_LOMETRIC to MM_TWIPS
    if (dc.mapMode >= 2 && dc.mapMode <= 6) {
        sx = kMmPerUnit[dc.mapMode - 2] * m_pixelsPerMm;
        sy = -sx;
    } else if (dc.mapMode == kMmIsotropic || dc.mapMode == kMmAnisotropic) {
        sx = dc.windowExtent.x != 0 ? dc.viewportExtent.x / dc.windowExtent.x : 1;
        sy = dc.windowExtent.y != 0 ? dc.viewportExtent.y / dc.windowExtent.y : 1;
        if (dc.mapMode == kMmIsotropic) {
            const double least = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(least, sx);
            sy = std::copysign(least, sy);
        }
    }
    const Matrix page{sx,
                      0,
                      0,
                      sy,
                      dc.viewportOrigin.x - dc.windowOrigin.x * sx,
                      dc.viewportOrigin.y - dc.windowOrigin.y * sy};
    return page.Then(m_device);
}

void Player::Include(Point point) {
    m_bounds.left = std::min(m_bounds.left, point.x);
    m_bounds.top = std::min(m_bounds.top, point.y);
    m_bounds.right = std::max(m_bounds.right, point.x);
    m_bounds.bottom = std::max(m_bounds.bottom, point.y);
}

void Player::Include(const Rect& rect) {
    Include(Point{rect.left, rect.top});
    Include(Point{rect.right, rect.bottom});
}

void Player::Create(Object object) {
    // Into the lowest free slot, as GDI does.
    if (!m_free.empty()) {
        m_objects[*m_free.begin()] = std::move(object);
        m_free.erase(m_free.begin());
    } else if (m_objects.size() < kMostObjects) {
        m_objects.push_back(std::move(object));
    }
}

void Player::CreateAt(std::size_t index, Object object) {
    if (index >= kMostObjects)
        return;
    if (index >= m_objects.size()) {
        for (std::size_t free = m_objects.size(); free < index; ++free)
            m_free.insert(m_free.end(), free);
        m_objects.resize(index + 1);
    }
    m_objects[index] = std::move(object);
    m_free.erase(index);
}

void Player::Delete(std::size_t index) {
    if (index < m_objects.size()) {
        m_objects[index] = std::monostate();
        m_free.insert(index);
    }
}

bool Player::Select(std::size_t index) {
    if (const Pen* pen = ObjectAt<Pen>(index))
        m_state.pen = *pen;
    else if (const Brush* brush = ObjectAt<Brush>(index))
        m_state.brush = *brush;
    else if (const Font* font = ObjectAt<Font>(index))
        m_state.font = *font;
    else
        return false;
    return true;
}

std::string Player::PatternOf(const Brush& brush) {
    const std::int64_t text = brush.monochrome ? m_state.textColor : -1;
    const std::int64_t background = brush.monochrome ? m_state.backgroundColor : -1;
    std::string& id = m_patterns[{brush.dib.get(), text, background}];
    if (!id.empty())
        return id;
    m_patternDibs.push_back(brush.dib);
    const auto [width, height] = DibSize(*brush.dib);
    std::optional<std::pair<std::uint32_t, std::uint32_t>> colors;
    if (brush.monochrome)
        colors = std::pair{m_state.backgroundColor, m_state.textColor};
    const std::optional<std::string> uri =
        DibAsDataUri(*brush.dib, std::nullopt, false, false, 1, 1, m_pixelsLeft, colors);
    if (!uri || width <= 0 || height <= 0) {
        id = "-";
        return id;
    }
    id = "p" + std::to_string(++m_ids);
    // Tiled, each pixel of the bitmap a pixel of the device, as GDI tiles a brush from the device's origin.
    const std::string w = SvgNumber(width * m_patternPixel);
    const std::string h = SvgNumber(height * m_patternPixel);
    m_defs += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" width=\"" + w + "\" height=\"" + h +
              "\"><image width=\"" + w + "\" height=\"" + h +
              "\" preserveAspectRatio=\"none\" xlink:href=\"" + *uri + "\"/></pattern>";
    return id;
}

Rect Player::Visible() const {
    // Without a frame the picture is the box round all that is drawn, which takes in whatever is filled.
    Rect visible = m_frame.value_or(Rect{-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL});
    if (m_state.clip) {
        Rect bounds{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const Rect& rect : *m_state.clip)
            bounds = {std::min(bounds.left, rect.left), std::min(bounds.top, rect.top),
                      std::max(bounds.right, rect.right), std::max(bounds.bottom, rect.bottom)};
        visible = Intersection(visible, bounds);
    }
    return visible;
}

std::string Player::Repeated(const std::string& tile, double width, double height, const Rect& box) {
    // The renderer finds a pixel's place in a tile by stepping from the pattern's origin one tile at a time,
    // for every pixel that it draws and each that it reads: a brush of 8 pixels over a whole picture took
    // seconds. So the fill's tile holds copies of the brush's, starting a whole number of them before the
    // box; they are as many as make the steps over the box and those of drawing the tile about as costly.
    // That is a matter of the box against the brush, not of pixels, as the picture is drawn at any size: a
    // tile of a fixed size in the picture's pixels is enormous in a small picture drawn large.
    // Only what can be seen of the box counts, within the frame and the clip: a shape that reaches far past
    // the picture would otherwise take the largest tile, however little of it shows, and start it so far out
    // that the renderer draws nothing of it.
    const Rect seen = Intersection(box, Visible());
    constexpr double kMostCopies = 128;
    const double side = std::max(seen.right - seen.left, seen.bottom - seen.top);
    const auto copies = [&](double length) {
        const double best = std::round(std::pow(side / length, 0.75) / std::pow(3.0, 0.25));
        return std::isfinite(best) ? std::clamp(best, 1.0, kMostCopies) : 1.0;
    };
    const double w = width * copies(width);
    const double h = height * copies(height);
    if (w == width && h == height)
        return tile;
    const double x = std::floor(seen.left / w) * w;
    const double y = std::floor(seen.top / h) * h;
    std::string& id = m_repeats[{tile, x, y, w, h}];
    if (id.empty()) {
        id = "r" + std::to_string(++m_ids);
        m_defs += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" x=\"" + SvgNumber(x) +
                  "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(w) + "\" height=\"" + SvgNumber(h) +
                  "\"><rect width=\"" + SvgNumber(w) + "\" height=\"" + SvgNumber(h) + "\" fill=\"url(#" +
                  tile + ")\"/></pattern>";
    }
    return id;
}

std::string Player::Fill(const Brush& brush, const Rect& box) {
    if (brush.style == Brush::kNull)
        return " fill=\"none\"";
    if (brush.style == Brush::kPattern && brush.dib) {
        if (const std::string id = PatternOf(brush); id != "-") {
            const auto [width, height] = DibSize(*brush.dib);
            return " fill=\"url(#" + Repeated(id, width * m_patternPixel, height * m_patternPixel, box) +
                   ")\"";
        }
    }
    if (brush.style != Brush::kHatched)
        return " fill=\"" + SvgColor(brush.color) + "\"";
    const std::int64_t background = m_state.opaque ? m_state.backgroundColor : -1;
    std::string& id = m_hatches[{brush.hatch, brush.color, background}];
    if (id.empty()) {
        id = "h" + std::to_string(++m_ids);
        m_defs += HatchPattern(id, brush.hatch, brush.color,
                               m_state.opaque ? std::optional(m_state.backgroundColor) : std::nullopt,
                               8 * m_unitsPerPixel);
    }
    return " fill=\"url(#" + Repeated(id, 8 * m_unitsPerPixel, 8 * m_unitsPerPixel, box) + ")\"";
}

std::string Player::Stroke() const {
    const Pen& pen = m_state.pen;
    const std::uint32_t style = pen.style & kPsStyleMask;
    if (style == kPsNull)
        return " stroke=\"none\"";
    // A pen is as wide as its logical width in the picture, however large the picture is drawn, as GDI draws
    // it on the device that plays the picture; rounding it to the pixels of the picture's own size would
    // make a small picture's wide pens hairlines. A pen thinner than a hairline, or of width 0, is a
    // hairline: a pixel of the picture, but no more than a 256th of the picture's larger side, which a
    // picture drawn large (a WMF of a few pixels drawn across a page) would otherwise make a thick line of.
    const double scale = std::sqrt(std::abs(ToPicture().Determinant()));
    constexpr double kHairlinesAcross = 256;
    const double side =
        m_frame ? std::max(m_frame->right - m_frame->left, m_frame->bottom - m_frame->top) : 0;
    const double hairlineWidth =
        side > 0 ? std::min(m_unitsPerPixel, side / kHairlinesAcross) : m_unitsPerPixel;
    const double logicalWidth = pen.width * scale;
    const bool hairline = !(logicalWidth > hairlineWidth);
    const double width = hairline ? hairlineWidth : logicalWidth;
    std::string stroke = " stroke=\"" + SvgColor(pen.color) + "\" stroke-width=\"" + SvgNumber(width) + "\"";
    // The dashes of the styles, in the device's pixels for a pen of one pixel and as many widths for a wider
    // one; a user's style in logical units for a geometric pen, else in pixels.
    static const std::vector<std::vector<double>> kDashes = {
        {18, 6}, {3, 3}, {9, 6, 3, 6}, {9, 3, 3, 3, 3, 3}};
    std::vector<double> dashes;
    if (style >= 1 && style <= 4) {
        for (const double dash : kDashes[style - 1])
            dashes.push_back(dash * width);
    } else if (style == kPsUserStyle) {
        for (const double dash : pen.dashes)
            dashes.push_back(std::max(dash, 0.0) * (pen.width > 0 ? scale : m_unitsPerPixel));
    }
    double total = 0;
    for (const double dash : dashes)
        total += dash;
    if (total > 0) {
        stroke += " stroke-dasharray=\"";
        for (const double dash : dashes)
            stroke += SvgNumber(dash) + " ";
        stroke.back() = '"';
    }
    const std::uint32_t cap = pen.style & 0x0F00;
    const std::uint32_t join = pen.style & 0xF000;
    if (total > 0 && style != kPsUserStyle)
        stroke += " stroke-linecap=\"butt\"";
    else
        stroke += cap == 0x0100   ? " stroke-linecap=\"square\""
                  : cap == 0x0200 ? ""
                                  : " stroke-linecap=\"round\"";
    stroke += join == 0x1000   ? " stroke-linejoin=\"bevel\""
              : join == 0x2000 ? ""
                               : " stroke-linejoin=\"round\"";
    return stroke;
}

std::string Player::ClipOf(const std::optional<std::vector<Rect>>& clip) {
    if (!clip)
        return {};
    std::string id = "c" + std::to_string(++m_ids);
    m_defs += "<clipPath id=\"" + id + "\" clipPathUnits=\"userSpaceOnUse\">";
    for (const Rect& rect : *clip)
        m_defs += RectElement(rect) + "/>";
    m_defs += "</clipPath>";
    return id;
}

std::string Player::Clip() {
    if (!m_state.clip)
        return {};
    if (m_state.clipId.empty())
        m_state.clipId = ClipOf(m_state.clip);
    return " clip-path=\"url(#" + m_state.clipId + ")\"";
}

void Player::Shape(std::string_view element, const Rect& box, bool filled, bool stroked) {
    m_body.append(element)
        .append(filled ? FillOfState(box) : " fill=\"none\"")
        .append(stroked ? Stroke() : " stroke=\"none\"")
        .append(Clip())
        .append("/>");
}

void Player::Figures(std::vector<Figure> figures, bool filled, bool stroked) {
    if (m_path && !m_pathEnded) {
        std::size_t points = 0;
        for (const Figure& figure : *m_path)
            points += figure.points.size();
        for (Figure& figure : figures) {
            points += figure.points.size();
            if (points > kMostPathPoints)
                break;
            m_path->push_back(std::move(figure));
        }
        return;
    }
    std::string path = "<path d=\"";
    const std::size_t empty = path.size();
    Rect box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Figure& figure : figures) {
        for (std::size_t index = 0; index < figure.points.size(); ++index) {
            const Point& point = figure.points[index];
            path += (index == 0 ? "M" : "L") + SvgNumber(point.x) + "," + SvgNumber(point.y);
            Include(point);
            box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                   std::max(box.bottom, point.y)};
        }
        if (figure.closed && !figure.points.empty())
            path += "Z";
    }
    if (path.size() == empty)
        return;
    Shape(path + "\"", box, filled, stroked);
}

void Player::PictureRect(const Rect& rect, const std::string& fill) {
    Include(rect);
    m_body += RectElement(rect) + fill + " stroke=\"none\"" + Clip() + "/>";
}

void Player::PicturePolygon(const std::vector<Point>& points, const std::string& fill) {
    std::string path = "<path d=\"";
    for (std::size_t index = 0; index < points.size(); ++index) {
        path += (index == 0 ? "M" : "L") + SvgNumber(points[index].x) + "," + SvgNumber(points[index].y);
        Include(points[index]);
    }
    m_body += path + "Z\"" + fill + " stroke=\"none\"" + Clip() + "/>";
}

void Player::MoveTo(Point to) {
    m_state.position = to;
    if (m_path && !m_pathEnded)
        m_path->push_back({{Map(to)}, false});
}

void Player::LineTo(Point to) {
    PolylineTo({to});
}

void Player::Polyline(const std::vector<Point>& points) {
    Figure figure;
    for (const Point& point : points)
        figure.points.push_back(Map(point));
    Figures({std::move(figure)}, false, true);
}

void Player::PolylineTo(const std::vector<Point>& points) {
    if (points.empty())
        return;
    if (m_path && !m_pathEnded) {
        if (m_path->empty() || m_path->back().closed)
            m_path->push_back({{Map(m_state.position)}, false});
        for (const Point& point : points)
            m_path->back().points.push_back(Map(point));
    } else {
        std::vector<Point> all{m_state.position};
        all.insert(all.end(), points.begin(), points.end());
        Polyline(all);
    }
    m_state.position = points.back();
}

void Player::PolyBezier(const std::vector<Point>& points, bool fromPosition) {
    std::vector<Point> flat;
    std::size_t at = 0;
    Point start = m_state.position;
    if (!fromPosition) {
        if (points.empty())
            return;
        start = points[0];
        at = 1;
    }
    flat.push_back(start);
    for (; at + 3 <= points.size(); at += 3) {
        const Point p0 = flat.back();
        const Point p1 = points[at];
        const Point p2 = points[at + 1];
        const Point p3 = points[at + 2];
        for (int step = 1; step <= kBezierSegments; ++step) {
            const double t = double(step) / kBezierSegments;
            const double u = 1 - t;
            flat.push_back(
                {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                 u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
        }
    }
    if (fromPosition) {
        flat.erase(flat.begin());
        PolylineTo(flat);
    } else {
        Polyline(flat);
    }
}

void Player::Polygons(const std::vector<std::vector<Point>>& polygons) {
    std::vector<Figure> figures;
    for (const std::vector<Point>& polygon : polygons) {
        Figure figure{{}, true};
        for (const Point& point : polygon)
            figure.points.push_back(Map(point));
        figures.push_back(std::move(figure));
    }
    Figures(std::move(figures), true, true);
}

void Player::Rectangle(Point a, Point b) {
    Polygons({{a, {b.x, a.y}, b, {a.x, b.y}}});
}

std::vector<Point> Player::EllipsePoints(const Rect& box) const {
    std::vector<Point> points;
    const double cx = (box.left + box.right) / 2;
    const double cy = (box.top + box.bottom) / 2;
    for (int index = 0; index < kArcSegments; ++index) {
        const double t = 2 * std::numbers::pi * index / kArcSegments;
        points.push_back(
            {cx + (box.right - box.left) / 2 * std::cos(t), cy + (box.bottom - box.top) / 2 * std::sin(t)});
    }
    return points;
}

void Player::RoundRect(Point a, Point b, double width, double height) {
    const Matrix m = ToPicture();
    const bool upright = m.m12 == 0 && m.m21 == 0;
    if (!upright || (m_path && !m_pathEnded)) {
        Rectangle(a, b);
        return;
    }
    const Rect box = MapBox(a, b);
    Include(box);
    const double rx = std::min(std::abs(width * m.m11) / 2, (box.right - box.left) / 2);
    const double ry = std::min(std::abs(height * m.m22) / 2, (box.bottom - box.top) / 2);
    Shape(RectElement(box) + " rx=\"" + SvgNumber(rx) + "\" ry=\"" + SvgNumber(ry) + "\"", box, true);
}

void Player::Ellipse(Point a, Point b) {
    const Matrix m = ToPicture();
    if (m.m12 != 0 || m.m21 != 0 || (m_path && !m_pathEnded)) {
        Polygons({EllipsePoints(Rect::Normalized(a, b))});
        return;
    }
    const Rect box = MapBox(a, b);
    Include(box);
    Shape("<ellipse cx=\"" + SvgNumber((box.left + box.right) / 2) + "\" cy=\"" +
              SvgNumber((box.top + box.bottom) / 2) + "\" rx=\"" + SvgNumber((box.right - box.left) / 2) +
              "\" ry=\"" + SvgNumber((box.bottom - box.top) / 2) + "\"",
          box, true);
}

bool Player::ArcsRunClockwise() const {
    // The compatible graphics mode keeps the direction as the device shows it, so a mapping that mirrors
    // the picture turns it over in logical units; the advanced one keeps it in logical units, and the arc
    // follows the mapping as its points do.
    const bool mirrored = !m_state.advanced && ToPicture().Determinant() < 0;
    return m_state.clockwise != mirrored;
}

void Player::Arc(ArcKind kind, Point a, Point b, Point from, Point to) {
    // From the start's angle to the end's, in the direction that ArcsRunClockwise() gives.
    const Rect box = Rect::Normalized(a, b);
    const double cx = (box.left + box.right) / 2;
    const double cy = (box.top + box.bottom) / 2;
    const double rx = (box.right - box.left) / 2;
    const double ry = (box.bottom - box.top) / 2;
    if (rx == 0 || ry == 0)
        return;
    const auto angle = [&](Point p) { return std::atan2(-(p.y - cy) / ry, (p.x - cx) / rx); };
    const double start = angle(from);
    double end = angle(to);
    const bool clockwise = ArcsRunClockwise();
    if (!clockwise && end <= start)
        end += 2 * std::numbers::pi;
    else if (clockwise && end >= start)
        end -= 2 * std::numbers::pi;
    const int segments = std::max(
        2, static_cast<int>(std::ceil(std::abs(end - start) / (2 * std::numbers::pi) * kArcSegments)));
    std::vector<Point> points;
    if (kind == ArcKind::Pie)
        points.push_back({cx, cy});
    for (int index = 0; index <= segments; ++index) {
        const double t = start + (end - start) * index / segments;
        points.push_back({cx + rx * std::cos(t), cy - ry * std::sin(t)});
    }
    if (kind == ArcKind::ArcTo) {
        PolylineTo(points);
        return;
    }
    if (kind == ArcKind::Arc) {
        Polyline(points);
        return;
    }
    Polygons({points});
}

void Player::SetPixel(Point at, std::uint32_t color) {
    const Point p = Map(at);
    PictureRect({p.x, p.y, p.x + m_unitsPerPixel, p.y + m_unitsPerPixel},
                " fill=\"" + SvgColor(color) + "\"");
}

void Player::PatternBlt(std::uint32_t rop, Point a, Point b) {
    constexpr std::uint32_t kPatCopy = 0xF00021;
    constexpr std::uint32_t kBlackness = 0x000042;
    constexpr std::uint32_t kWhiteness = 0xFF0062;
    const Rect rect = MapBox(a, b);
    if (rect.IsEmpty())
        return;
    if (rop == kPatCopy)
        PictureRect(rect, Fill(m_state.brush, rect));
    else if (rop == kBlackness)
        PictureRect(rect, " fill=\"#000000\"");
    else if (rop == kWhiteness)
        PictureRect(rect, " fill=\"#FFFFFF\"");
}

void Player::FillRects(const std::vector<Rect>& pictureRects, const Brush& brush) {
    for (const Rect& rect : pictureRects) {
        if (!rect.IsEmpty())
            PictureRect(rect, Fill(brush, rect));
    }
}

void Player::GradientRect(const Vertex& a, const Vertex& b, bool vertical) {
    const Point corner{b.at.x, a.at.y};
    const Point other{a.at.x, b.at.y};
    if (a.at.x == b.at.x || a.at.y == b.at.y)
        return;
    // The gradient runs in logical units, through the mapping as the rectangle goes.
    const Matrix m = ToPicture();
    const Point to = vertical ? other : corner;
    const std::string id = "g" + std::to_string(++m_ids);
    m_defs += "<linearGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" x1=\"" + SvgNumber(a.at.x) +
              "\" y1=\"" + SvgNumber(a.at.y) + "\" x2=\"" + SvgNumber(to.x) + "\" y2=\"" + SvgNumber(to.y) +
              "\" gradientTransform=\"matrix(" + SvgNumber(m.m11) + " " + SvgNumber(m.m12) + " " +
              SvgNumber(m.m21) + " " + SvgNumber(m.m22) + " " + SvgNumber(m.dx) + " " + SvgNumber(m.dy) +
              ")\"><stop offset=\"0\" stop-color=\"" + SvgColor(a.color) +
              "\"/><stop offset=\"1\" stop-color=\"" + SvgColor(b.color) + "\"/></linearGradient>";
    PicturePolygon({Map(a.at), Map(corner), Map(b.at), Map(other)}, " fill=\"url(#" + id + ")\"");
}

void Player::GradientTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    // SVG has no gradient between three colours. The triangle is cut into n x n like triangles, each filled
    // with the colour that its centre takes between the corners, n so large that neighbours differ by no
    // more than 8 of 255 in any channel: a corner's own triangle is within 6 of its colour. They lie over
    // the whole triangle in the corners' mean colour, which is what shows in the seams between them.
    const auto channel = [](std::uint32_t color, int which) { return double((color >> (8 * which)) & 0xFF); };
    const auto mixed = [&](double wa, double wb, double wc) {
        std::uint32_t color = 0;
        for (int which = 0; which < 3; ++which) {
            const double value =
                wa * channel(a.color, which) + wb * channel(b.color, which) + wc * channel(c.color, which);
            color |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << (8 * which);
        }
        return " fill=\"" + SvgColor(color) + "\"";
    };
    double widest = 0;
    for (int which = 0; which < 3; ++which) {
        const double values[] = {channel(a.color, which), channel(b.color, which), channel(c.color, which)};
        widest = std::max(widest, *std::ranges::max_element(values) - *std::ranges::min_element(values));
    }
    constexpr int kMostCuts = 16;
    constexpr double kMostStep = 8;
    const int n = std::clamp(static_cast<int>(std::ceil(widest / kMostStep)), 1, kMostCuts);
    const Point pa = Map(a.at);
    const Point pb = Map(b.at);
    const Point pc = Map(c.at);
    // The point i steps towards b and j towards c.
    const auto at = [&](int i, int j) {
        const double u = double(i) / n;
        const double v = double(j) / n;
        return Point{pa.x + (pb.x - pa.x) * u + (pc.x - pa.x) * v,
                     pa.y + (pb.y - pa.y) * u + (pc.y - pa.y) * v};
    };
    const auto fill = [&](double i, double j) { return mixed(1 - (i + j) / n, i / n, j / n); };
    PicturePolygon({pa, pb, pc}, n == 1 ? fill(1.0 / 3, 1.0 / 3) : mixed(1.0 / 3, 1.0 / 3, 1.0 / 3));
    if (n == 1)
        return;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; i + j < n; ++j) {
            PicturePolygon({at(i, j), at(i + 1, j), at(i, j + 1)}, fill(i + 1.0 / 3, j + 1.0 / 3));
            if (i + j + 2 <= n)
                PicturePolygon({at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)},
                               fill(i + 2.0 / 3, j + 2.0 / 3));
        }
        if (IsTooLarge())
            return;
    }
}

void Player::BeginPath() {
    m_path.emplace();
    m_pathEnded = false;
}

void Player::AbortPath() {
    m_path.reset();
    m_pathEnded = false;
}

void Player::CloseFigure() {
    // The next figure starts anew, from the position.
    if (m_path && !m_pathEnded && !m_path->empty())
        m_path->back().closed = true;
}

void Player::DrawPath(bool fill, bool stroke) {
    if (!m_path)
        return;
    std::vector<Figure> figures = std::move(*m_path);
    m_path.reset();
    m_pathEnded = false;
    if (fill) {
        for (Figure& figure : figures)
            figure.closed = true;
    }
    Figures(std::move(figures), fill, stroke);
}

void Player::Text(Point at, const std::vector<std::string>& characters, const std::vector<double>& advances,
                  std::optional<Rect> opaqueBox, std::optional<Rect> clipBox) {
    // ETO_OPAQUE fills the record's rectangle in the background colour, whatever the background mode.
    if (opaqueBox) {
        const Rect box = MapBox({opaqueBox->left, opaqueBox->top}, {opaqueBox->right, opaqueBox->bottom});
        if (!box.IsEmpty())
            PictureRect(box, " fill=\"" + SvgColor(m_state.backgroundColor) + "\"");
    }
    std::string whole;
    for (const std::string& character : characters)
        whole += character;
    const std::string text = Escaped(WithoutControlCharacters(whole));
    if (text.empty())
        return;
    const Font& font = m_state.font;
    const TextLayout layout = LayOutText({.toPicture = ToPicture(),
                                          .mirrored = ToPicture().m11 < 0,
                                          .advanced = m_state.advanced,
                                          .pixelAspect = m_pixelAspect,
                                          .unitsPerPixel = m_unitsPerPixel,
                                          .picture = m_frame.value_or(m_bounds)},
                                         font,
                                         {.align = m_state.textAlign,
                                          .at = at,
                                          .position = m_state.position,
                                          .characters = characters.size(),
                                          .advances = advances,
                                          .extra = m_state.characterExtra});
    if (layout.position)
        m_state.position = *layout.position;
    for (const Point corner : layout.cellsDrawn)
        Include(corner);
    const Point p = layout.origin;
    // Transforms, each after the ones that follow it in the list.
    const auto then = [](std::string& list, const std::string& transform) {
        list += (list.empty() || list.ends_with(' ') ? "" : " ") + transform;
    };
    const auto scaled = [&](double x, double y) {
        return "translate(" + SvgNumber(p.x) + " " + SvgNumber(p.y) + ") scale(" + SvgNumber(x) + " " +
               SvgNumber(y) + ") translate(" + SvgNumber(-p.x) + " " + SvgNumber(-p.y) + ")";
    };
    std::string turn;
    if (m_pixelAspect != 1)
        turn += scaled(m_pixelAspect, 1) + " ";
    if (std::abs(layout.degrees) > 1e-6)
        turn += "rotate(" + SvgNumber(-layout.degrees) + " " + SvgNumber(p.x) + " " + SvgNumber(p.y) + ")";
    if (layout.mirrored)
        then(turn, scaled(1, -1));
    // The characters are stretched about the origin to the font's width; their places are not.
    const double stretch = layout.stretch;
    const auto unstretched = [&](double x) { return stretch == 1 ? x : p.x + (x - p.x) / stretch; };
    std::string spans;
    for (std::size_t index = 0; index < layout.starts.size(); ++index) {
        const std::string character = Escaped(WithoutControlCharacters(characters[index]));
        if (!character.empty())
            spans +=
                "<tspan x=\"" + SvgNumber(unstretched(layout.starts[index])) + "\">" + character + "</tspan>";
    }

    std::string clip;
    if (clipBox) {
        const std::optional<std::vector<Rect>> held = m_state.clip;
        const std::string heldId = m_state.clipId;
        IntersectClip({clipBox->left, clipBox->top}, {clipBox->right, clipBox->bottom});
        clip = Clip();
        m_state.clip = held;
        m_state.clipId = heldId;
    } else {
        clip = Clip();
    }
    const std::string transform = turn.empty() ? std::string() : " transform=\"" + turn + "\"";
    std::string textTurn = turn;
    if (stretch != 1)
        then(textTurn, scaled(stretch, 1));
    // A clip is in the units of the element that it clips, after its transform, so it goes round the text
    // and its cells, where no turn, stretch or mirror of theirs moves it.
    std::string drawn;
    // An opaque background fills the cells, turned with the text.
    if (m_state.opaque && !layout.cells.IsEmpty())
        drawn += RectElement(layout.cells) + " fill=\"" + SvgColor(m_state.backgroundColor) +
                 "\" stroke=\"none\"" + transform + "/>";

    std::string element = "<text x=\"" + SvgNumber(p.x) + "\" y=\"" + SvgNumber(p.y + layout.baseline) +
                          "\" font-size=\"" + SvgNumber(layout.size) + "\" font-family=\"" +
                          (font.face.empty() ? std::string("sans-serif") : Escaped(font.face)) + "\"";
    if (font.weight > 0)
        element += " font-weight=\"" + std::to_string(std::clamp(font.weight / 100 * 100, 100, 900)) + "\"";
    if (font.italic)
        element += " font-style=\"italic\"";
    if (font.underline || font.strikeOut)
        element += std::string(" text-decoration=\"") + (font.underline ? "underline" : "") +
                   (font.underline && font.strikeOut ? " " : "") + (font.strikeOut ? "line-through" : "") +
                   "\"";
    if (layout.anchor != TextLayout::Anchor::Start && spans.empty())
        element +=
            layout.anchor == TextLayout::Anchor::Middle ? " text-anchor=\"middle\"" : " text-anchor=\"end\"";
    if (layout.spacing != 0)
        element += " letter-spacing=\"" + SvgNumber(layout.spacing / stretch) + "\"";
    element += (textTurn.empty() ? std::string() : " transform=\"" + textTurn + "\"") + " fill=\"" +
               SvgColor(m_state.textColor) + "\" xml:space=\"preserve\"";
    drawn += element + ">" + (spans.empty() ? text : spans) + "</text>";
    m_body += clip.empty() ? drawn : "<g" + clip + ">" + drawn + "</g>";
}

void Player::Bitmap(std::string_view dib, Point corner, Point size, std::optional<Rect> source) {
    const Point from = Map(corner);
    const Point to = Map({corner.x + size.x, corner.y + size.y});
    const Rect place = Rect::Normalized(from, to);
    if (place.IsEmpty())
        return;
    const std::optional<std::string> uri =
        DibAsDataUri(dib, source, to.x < from.x, to.y < from.y, (place.right - place.left) / m_unitsPerPixel,
                     (place.bottom - place.top) / m_unitsPerPixel, m_pixelsLeft);
    if (!uri)
        return;
    Include(place);
    m_body += "<image x=\"" + SvgNumber(place.left) + "\" y=\"" + SvgNumber(place.top) + "\" width=\"" +
              SvgNumber(place.right - place.left) + "\" height=\"" + SvgNumber(place.bottom - place.top) +
              "\" preserveAspectRatio=\"none\" xlink:href=\"" + *uri + "\"" + Clip() + "/>";
}

void Player::SetClip(std::vector<Rect> clip) {
    m_state.clip = Bounded(std::move(clip));
    m_state.clipId.clear();
}

void Player::IntersectClip(Point a, Point b) {
    const Rect rect = MapBox(a, b);
    std::vector<Rect> clip;
    if (!m_state.clip) {
        clip.push_back(rect);
    } else {
        for (const Rect& held : *m_state.clip) {
            const Rect both = Intersection(held, rect);
            if (!both.IsEmpty())
                clip.push_back(both);
        }
    }
    SetClip(std::move(clip));
}

void Player::ExcludeClip(Point a, Point b) {
    // Without a clip, everything the picture may hold is in it.
    const Rect everything{-1e9, -1e9, 1e9, 1e9};
    bool bounded = false;
    SetClip(Without(m_state.clip.value_or(std::vector{everything}), {MapBox(a, b)}, bounded));
}

void Player::CombineClip(const std::optional<std::vector<Rect>>& rects, ClipMode mode) {
    if (mode == ClipMode::Copy || !rects) {
        if (!rects) {
            m_state.clip.reset();
            m_state.clipId.clear();
        } else {
            SetClip(*rects);
        }
        return;
    }
    bool bounded = false;
    if (std::optional<std::vector<Rect>> clip = Combined(*rects, mode, bounded))
        SetClip(std::move(*clip));
}

std::optional<std::vector<Rect>> Player::Combined(const std::vector<Rect>& rects, ClipMode mode,
                                                  bool& bounded) const {
    const Rect everything{-1e9, -1e9, 1e9, 1e9};
    const std::vector<Rect> held = m_state.clip.value_or(std::vector{everything});
    std::vector<Rect> clip;
    switch (mode) {
    case ClipMode::And:
        for (const Rect& a : held) {
            for (const Rect& b : rects) {
                if (const Rect both = Intersection(a, b); !both.IsEmpty())
                    clip.push_back(both);
            }
        }
        break;
    case ClipMode::Or:
        if (!m_state.clip)
            return std::nullopt; // Everything already.
        clip = held;
        clip.insert(clip.end(), rects.begin(), rects.end());
        break;
    case ClipMode::Diff: clip = Without(held, rects, bounded); break;
    case ClipMode::Xor:
        clip = Without(held, rects, bounded);
        for (const Rect& rect : Without(rects, held, bounded))
            clip.push_back(rect);
        break;
    case ClipMode::Copy: clip = rects; break;
    }
    return clip;
}

void Player::OffsetClip(double dx, double dy) {
    if (!m_state.clip)
        return;
    for (Rect& rect : *m_state.clip)
        rect = {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
    m_state.clipId.clear();
}

void Player::SelectClipPath(ClipMode mode) {
    if (!m_path)
        return;
    std::vector<Figure> figures = std::move(*m_path);
    m_path.reset();
    m_pathEnded = false;
    Rect box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const Figure& figure : figures) {
        for (const Point& point : figure.points)
            box = {std::min(box.left, point.x), std::min(box.top, point.y), std::max(box.right, point.x),
                   std::max(box.bottom, point.y)};
    }
    if (!(box.bottom > box.top) || !std::isfinite(box.bottom - box.top)) {
        CombineClip(std::vector<Rect>{}, mode);
        return;
    }
    // In bands of a pixel, or in larger ones as few as make the clip of no more rectangles than it may have;
    // failing that, the finest made no more by rows of bands, a little larger than the path.
    double band = std::max(m_unitsPerPixel, (box.bottom - box.top) / kMostClipRectangles);
    constexpr int kMostTries = 8;
    std::vector<Rect> finest;
    for (int tries = 0; tries < kMostTries; ++tries, band *= 2) {
        bool bounded = false;
        std::optional<std::vector<Rect>> clip =
            Combined(InsideOf(figures, m_state.winding, box.top, box.bottom, band), mode, bounded);
        if (!clip)
            return;
        if (!bounded && clip->size() <= kMostClipRectangles) {
            SetClip(std::move(*clip));
            return;
        }
        if (tries == 0)
            finest = std::move(*clip);
    }
    SetClip(std::move(finest));
}

bool Player::IsTooLarge() const {
    return m_defs.size() + m_body.size() > kMostSvgBytes;
}

std::optional<std::string> Player::Svg() const {
    const Rect frame = m_frame.value_or(m_bounds);
    if (frame.IsEmpty() || !std::isfinite(frame.right - frame.left) ||
        !std::isfinite(frame.bottom - frame.top))
        return std::nullopt;
    double width = (frame.right - frame.left) / m_unitsPerPixel;
    double height = (frame.bottom - frame.top) / m_unitsPerPixel * m_pixelAspect;
    const double smaller = IsWithinPixelLimit(std::round(width), std::round(height))
                               ? 1
                               : std::sqrt(kMaxImagePixels / (width * height));
    width = std::max(1.0, smaller < 1 ? std::floor(width * smaller) : std::round(width));
    height = std::max(1.0, smaller < 1 ? std::floor(height * smaller) : std::round(height));
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    svg += " width=\"" + SvgNumber(width) + "\" height=\"" + SvgNumber(height) + "\" viewBox=\"" +
           SvgNumber(frame.left) + " " + SvgNumber(frame.top) + " " + SvgNumber(frame.right - frame.left) +
           " " + SvgNumber(frame.bottom - frame.top) + "\" preserveAspectRatio=\"none\">";
    if (!m_defs.empty())
        svg += "<defs>" + m_defs + "</defs>";
    return svg + m_body + "</svg>";
}

} // namespace kavina::gdi
