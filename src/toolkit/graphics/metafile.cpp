#include "toolkit/graphics/metafile.h"

#include "platform/system/process.h"
#include "platform/system/shared_object.h"
#include "toolkit/graphics/metafile_players.h"
#include "toolkit/graphics/metafile_svg.h"

#include <QtEndian>

#include <emf2svg.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace kavina {
namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr IsolationLimits kLimits{
    .time = 10s, .memory = std::size_t{512} << 20, .output = std::size_t{256} << 20};
constexpr std::size_t kKeptResults = 8;

/// libemf2svg is loaded at the first EMF, so that a report without one never maps it.
using EmfToSvgFunction = decltype(&emf2svg);

EmfToSvgFunction LoadEmfReader() {
    static const EmfToSvgFunction function = [] {
        return CsSharedObject::OpenLibrary("libemf2svg.so.1").Find<EmfToSvgFunction>("emf2svg");
    }();
    return function;
}

std::uint32_t Dword(std::string_view bytes, std::size_t at) {
    return at + 4 <= bytes.size() ? qFromLittleEndian<std::uint32_t>(bytes.data() + at) : 0;
}

void PutDword(std::string& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

/// A brush as it fills: a solid colour or a hatch of a colour over the background's when that is opaque, by
/// the rule of the polygon fill mode.
struct Fill {
    bool hatched = false;
    std::uint32_t hatch = 0;
    std::uint32_t color = 0;
    std::int64_t background = -1;
    bool evenOdd = true; // ALTERNATE
    auto operator<=>(const Fill&) const = default;
};

/// libemf2svg fills with a hatched brush's colour alone, and by the nonzero rule whatever the fill mode. So
/// the EMF that it reads selects, wherever a solid or hatched brush comes to fill (it is selected, the
/// background or the fill mode changes, or a saved state comes back), a solid brush of a colour that the
/// file holds nowhere, one for each fill; the SVG's fills of those colours then become the fills that they
/// stand for. `fills` gives the colours.
struct MarkedEmf {
    std::string bytes;
    std::map<std::uint32_t, Fill> fills;
};

MarkedEmf MarkFills(std::string_view emf) {
    enum : std::uint32_t {
        kEof = 14,
        kSetBkMode = 18,
        kSetPolyFillMode = 19,
        kSetBkColor = 25,
        kSaveDc = 33,
        kRestoreDc = 34,
        kSelectObject = 37,
        kCreatePen = 38,
        kCreateBrushIndirect = 39,
        kDeleteObject = 40,
        kCreatePalette = 49,
        kCreateFont = 82,
        kCreateMonoBrush = 93,
        kCreateDibPatternBrush = 94,
        kCreateExtPen = 95,
        kSolidStyle = 0,
        kHatchedStyle = 2,
        kOpaqueMode = 2,
        kWindingMode = 2,
        kStockObject = 0x80000000,
    };
    constexpr std::size_t kNumberOfBytes = 48;
    constexpr std::size_t kNumberOfRecords = 52;
    constexpr std::size_t kNumberOfHandles = 56;
    constexpr std::size_t kMostMarkers = 4096;
    // The stock brushes from white to black; then the null brush, which like a pattern is left alone.
    constexpr std::array<std::uint32_t, 5> kStockColors = {0xFFFFFF, 0xC0C0C0, 0x808080, 0x404040, 0x000000};

    struct DcState {
        std::optional<Fill> brush = Fill{.color = 0xFFFFFF}; ///< Nothing for one left alone.
        std::uint32_t backgroundColor = 0xFFFFFF;
        bool opaque = true;
        bool evenOdd = true;
        std::optional<Fill> Filling() const {
            if (!brush)
                return std::nullopt;
            Fill fill = *brush;
            fill.background = fill.hatched && opaque ? backgroundColor : -1;
            fill.evenOdd = evenOdd;
            return fill;
        }
    };

    const std::uint32_t headerSize = Dword(emf, 4);
    if (headerSize < kNumberOfHandles + 2 || headerSize > emf.size() || headerSize % 4 != 0)
        return {std::string(emf), {}};
    const std::uint32_t spare = qFromLittleEndian<std::uint16_t>(emf.data() + kNumberOfHandles);

    // The fills, and the records after which each begins.
    std::map<std::size_t, Fill> starts; // By the offset that follows the record.
    {
        std::map<std::uint32_t, std::optional<Fill>> brushes; // By handle; nothing for one left alone.
        DcState state;
        std::vector<DcState> saved;
        starts[headerSize] = *state.Filling();
        for (std::size_t at = headerSize; at + 8 <= emf.size();) {
            const std::uint32_t type = Dword(emf, at);
            const std::uint32_t size = Dword(emf, at + 4);
            if (size < 8 || size % 4 != 0 || size > emf.size() - at || type == kEof)
                break;
            const std::optional<Fill> before = state.Filling();
            bool selected = false;
            switch (type) {
            case kCreateBrushIndirect: {
                const std::uint32_t style = Dword(emf, at + 12);
                const std::uint32_t color = Dword(emf, at + 16) & 0xFFFFFF;
                std::optional<Fill> brush;
                if (style == kSolidStyle || style == kHatchedStyle)
                    brush =
                        Fill{.hatched = style == kHatchedStyle, .hatch = Dword(emf, at + 20), .color = color};
                brushes[Dword(emf, at + 8)] = brush;
                break;
            }
            case kCreateMonoBrush:
            case kCreateDibPatternBrush: brushes[Dword(emf, at + 8)] = std::nullopt; break;
            case kCreatePen:
            case kCreateExtPen:
            case kCreateFont:
            case kCreatePalette:
            case kDeleteObject: brushes.erase(Dword(emf, at + 8)); break;
            case kSelectObject: {
                const std::uint32_t handle = Dword(emf, at + 8);
                const std::uint32_t stock = handle & ~kStockObject;
                if ((handle & kStockObject) != 0) {
                    constexpr std::uint32_t kNullBrush = 5;
                    constexpr std::uint32_t kDcBrush = 18;
                    if (stock < kStockColors.size())
                        state.brush = Fill{.color = kStockColors.at(stock)};
                    else if (stock == kNullBrush || stock == kDcBrush)
                        state.brush.reset();
                    selected = stock < kStockColors.size();
                } else if (const auto brush = brushes.find(handle); brush != brushes.end()) {
                    state.brush = brush->second;
                    selected = true;
                }
                break;
            }
            case kSetBkMode: state.opaque = Dword(emf, at + 8) == kOpaqueMode; break;
            case kSetBkColor: state.backgroundColor = Dword(emf, at + 8) & 0xFFFFFF; break;
            case kSetPolyFillMode: state.evenOdd = Dword(emf, at + 8) != kWindingMode; break;
            case kSaveDc: saved.push_back(state); break;
            case kRestoreDc: {
                const auto back = static_cast<std::int32_t>(Dword(emf, at + 8));
                if (back < 0 && static_cast<std::size_t>(-std::int64_t{back}) <= saved.size()) {
                    state = saved[saved.size() + back];
                    saved.resize(saved.size() + back);
                }
                selected = true;
                break;
            }
            default: break;
            }
            at += size;
            if (const std::optional<Fill> after = state.Filling(); after && (selected || after != before))
                starts[at] = *after;
        }
    }
    if (spare >= 0xFFFF)
        return {std::string(emf), {}};

    // Colours for the fills, none of which the file holds as a colour of either order, nor a stock one.
    std::map<Fill, std::uint32_t> markers;
    for (const auto& [at, fill] : starts)
        markers.emplace(fill, 0);
    if (markers.size() > kMostMarkers)
        return {std::string(emf), {}};
    std::set<std::uint32_t> unused;
    for (std::uint32_t candidate = 0x0B1D2F; unused.size() < 2 * markers.size() + 8;
         candidate = (candidate + 0x3F9A61) & 0xFFFFFF)
        unused.insert(candidate);
    for (std::size_t at = 0; at + 4 <= emf.size() && !unused.empty(); at += 4) {
        const std::uint32_t value = Dword(emf, at);
        unused.erase(value & 0xFFFFFF);
        unused.erase(((value >> 16) & 0xFF) | (value & 0xFF00) | ((value & 0xFF) << 16));
    }
    for (const std::uint32_t stock : kStockColors)
        unused.erase(stock);
    if (unused.size() < markers.size())
        return {std::string(emf), {}};
    MarkedEmf marked;
    auto color = unused.begin();
    for (auto& [fill, marker] : markers) {
        marker = *color++;
        marked.fills[marker] = fill;
    }

    std::string& out = marked.bytes;
    std::size_t copied = 0;
    std::uint32_t added = 0;
    for (const auto& [at, fill] : starts) {
        out.append(emf.substr(copied, at - copied));
        copied = at;
        for (const std::uint32_t value : std::initializer_list<std::uint32_t>{
                 kCreateBrushIndirect, 24, spare, kSolidStyle, markers.at(fill), 0, kSelectObject, 12, spare})
            PutDword(out, value);
        added += 2;
    }
    out.append(emf.substr(copied));
    const auto grown = static_cast<std::uint32_t>(out.size() - emf.size());
    qToLittleEndian<std::uint32_t>(Dword(out, kNumberOfBytes) + grown, out.data() + kNumberOfBytes);
    qToLittleEndian<std::uint32_t>(Dword(out, kNumberOfRecords) + added, out.data() + kNumberOfRecords);
    qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(spare + 1), out.data() + kNumberOfHandles);
    return marked;
}

/// Where libemf2svg reads a pen's width or a clipping region wrong, the EMF that it reads says the same in
/// records that it reads right. It draws a pen made by CreatePen a pixel wide whatever its width, and one
/// made by ExtCreatePen as wide as its width in logical units, in the device's pixels. So wherever a wide
/// pen comes to draw (it is selected, the mapping changes or a saved state comes back), a geometric pen of
/// its width in device pixels is made and selected. A region of one rectangle selected to clip, which
/// libemf2svg ignores, becomes an IntersectClipRect, where that is exact: the region replaces no clip, or
/// is intersected with the clip, and the mapping neither turns nor shears.
std::string WithMendedPensAndClips(std::string_view emf) {
    enum : std::uint32_t {
        kEof = 14,
        kSetWindowExtEx = 9,
        kSetWindowOrgEx = 10,
        kSetViewportExtEx = 11,
        kSetViewportOrgEx = 12,
        kSetMapMode = 17,
        kOffsetClipRgn = 26,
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
        kSelectClipPath = 67,
        kExtSelectClipRgn = 75,
        kCreateMonoBrush = 93,
        kCreateDibPatternBrush = 94,
        kCreateExtPen = 95,
        kGeometric = 0x10000,
        kNullStyle = 5,
        kUserStyle = 7,
        kAndMode = 1,
        kCopyMode = 5,
    };
    constexpr std::size_t kNumberOfBytes = 48;
    constexpr std::size_t kNumberOfRecords = 52;
    constexpr std::size_t kNumberOfHandles = 56;
    constexpr std::size_t kDevicePixels = 72;
    constexpr std::size_t kDeviceMillimetres = 80;

    const std::uint32_t headerSize = Dword(emf, 4);
    if (headerSize < kDeviceMillimetres + 8 || headerSize > emf.size() || headerSize % 4 != 0)
        return std::string(emf);
    const std::uint32_t spare = qFromLittleEndian<std::uint16_t>(emf.data() + kNumberOfHandles);
    if (spare >= 0xFFFF)
        return std::string(emf);
    const auto signedAt = [&](std::size_t at) { return static_cast<std::int32_t>(Dword(emf, at)); };
    const auto floatAt = [&](std::size_t at) { return std::bit_cast<float>(Dword(emf, at)); };
    const double pixelsPerMm = [&] {
        const double pixels = signedAt(kDevicePixels);
        const double mm = signedAt(kDeviceMillimetres);
        return pixels > 0 && mm > 0 ? pixels / mm : 1.0;
    }();

    struct Pen {
        std::uint32_t style = 0; ///< The style, end cap and join bits.
        double width = 0;        ///< In logical units.
        std::uint32_t color = 0;
    };
    struct DcState {
        std::uint32_t mapMode = 1;
        std::array<double, 2> windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
        std::array<double, 6> world{1, 0, 0, 1, 0, 0};
        std::optional<Pen> pen; ///< The wide pen selected, if one is.
        bool clipped = false;
    };
    const auto pageScale = [&](const DcState& dc) -> std::array<double, 2> {
        double unit = 0; // Millimetres per logical unit.
        switch (dc.mapMode) {
        case 2: unit = 0.1; break;
        case 3: unit = 0.01; break;
        case 4: unit = 0.254; break;
        case 5: unit = 0.0254; break;
        case 6: unit = 25.4 / 1440; break;
        case 7:
        case 8: {
            std::array<double, 2> scale{dc.windowExt[0] != 0 ? dc.viewportExt[0] / dc.windowExt[0] : 1,
                                        dc.windowExt[1] != 0 ? dc.viewportExt[1] / dc.windowExt[1] : 1};
            if (dc.mapMode == 7) {
                const double least = std::min(std::abs(scale[0]), std::abs(scale[1]));
                scale = {std::copysign(least, scale[0]), std::copysign(least, scale[1])};
            }
            return scale;
        }
        default: return {1, 1};
        }
        return {unit * pixelsPerMm, -unit * pixelsPerMm};
    };
    // A whole number of device pixels, at least one.
    const auto penPixels = [&](const DcState& dc) -> std::uint32_t {
        const auto [sx, sy] = pageScale(dc);
        const auto& w = dc.world;
        const double pixels =
            dc.pen->width * std::sqrt(std::abs(sx * sy) * std::abs(w[0] * w[3] - w[1] * w[2]));
        return pixels >= 1 && pixels <= 1e6 ? static_cast<std::uint32_t>(std::lround(pixels))
                                            : (pixels > 1e6 ? 1000000 : 1);
    };

    std::map<std::uint32_t, std::optional<Pen>>
        pens; // By handle; nothing for one that libemf2svg draws right.
    DcState dc;
    std::vector<DcState> saved;
    std::string out(emf.substr(0, headerSize));
    std::uint32_t added = 0;
    bool spareUsed = false;
    bool changed = false;
    std::size_t at = headerSize;
    for (; at + 8 <= emf.size();) {
        const std::uint32_t type = Dword(emf, at);
        const std::uint32_t size = Dword(emf, at + 4);
        if (size < 8 || size % 4 != 0 || size > emf.size() - at || type == kEof)
            break;
        const std::string_view record = emf.substr(at, size);
        const std::optional<Pen> penBefore = dc.pen;
        const std::uint32_t widthBefore = dc.pen ? penPixels(dc) : 0;
        bool selected = false;
        bool replaced = false;
        const auto put = [&](std::initializer_list<std::uint32_t> values) {
            for (const std::uint32_t value : values)
                PutDword(out, value);
            ++added;
        };
        constexpr std::uint32_t kCreatePalette = 49;
        constexpr std::uint32_t kCreateFont = 82;
        const std::uint32_t object = Dword(emf, at + 8);
        const bool naming = type == kSelectObject || type == kDeleteObject || type == kCreatePen ||
                            type == kCreateExtPen || type == kCreateBrushIndirect ||
                            type == kCreateMonoBrush || type == kCreateDibPatternBrush ||
                            type == kCreatePalette || type == kCreateFont;
        if (naming && (object & 0x80000000) == 0 && object >= spare) {
            // An object outside the file's table, which GDI skips and on which libemf2svg fails the file.
            at += size;
            --added;
            changed = true;
            continue;
        }
        switch (type) {
        case kCreatePen:
            if (size >= 28 && signedAt(at + 16) > 1 && Dword(emf, at + 12) != kNullStyle)
                // Wider than a pixel, a pen of a broken style draws solid.
                pens[Dword(emf, at + 8)] =
                    Pen{.width = double(signedAt(at + 16)), .color = Dword(emf, at + 24)};
            else
                pens[Dword(emf, at + 8)] = std::nullopt;
            break;
        case kCreateExtPen: {
            const std::uint32_t style = Dword(emf, at + 28);
            if (size >= 52 && (style & kGeometric) != 0 && (style & 0xF) != kUserStyle &&
                (style & 0xF) != kNullStyle && Dword(emf, at + 36) == 0 && signedAt(at + 32) > 1)
                pens[Dword(emf, at + 8)] = Pen{.style = style & 0xFF0F,
                                               .width = double(signedAt(at + 32)),
                                               .color = Dword(emf, at + 40)};
            else
                pens[Dword(emf, at + 8)] = std::nullopt;
            break;
        }
        case kCreateBrushIndirect:
        case kCreateMonoBrush:
        case kCreateDibPatternBrush:
        case kDeleteObject: pens.erase(Dword(emf, at + 8)); break;
        case kSelectObject: {
            const std::uint32_t handle = Dword(emf, at + 8);
            constexpr std::uint32_t kFirstStockPen = 0x80000006;
            constexpr std::uint32_t kLastStockPen = 0x80000008;
            constexpr std::uint32_t kDcPen = 0x80000013;
            if (const auto pen = pens.find(handle); pen != pens.end()) {
                dc.pen = pen->second;
                selected = true;
            } else if ((handle >= kFirstStockPen && handle <= kLastStockPen) || handle == kDcPen) {
                dc.pen.reset();
            }
            break;
        }
        case kSetMapMode: {
            const std::uint32_t mode = Dword(emf, at + 8);
            if (mode >= 7 && dc.mapMode < 7) {
                const auto [sx, sy] = pageScale(dc);
                dc.windowExt = {1, 1};
                dc.viewportExt = {sx, sy};
            }
            dc.mapMode = mode;
            break;
        }
        case kSetWindowExtEx:
        case kSetViewportExtEx:
            if (dc.mapMode >= 7 && signedAt(at + 8) != 0 && signedAt(at + 12) != 0)
                (type == kSetWindowExtEx ? dc.windowExt : dc.viewportExt) = {double(signedAt(at + 8)),
                                                                             double(signedAt(at + 12))};
            break;
        case kSetWindowOrgEx:
        case kSetViewportOrgEx:
            (type == kSetWindowOrgEx ? dc.windowOrg : dc.viewportOrg) = {double(signedAt(at + 8)),
                                                                         double(signedAt(at + 12))};
            break;
        case kScaleViewportExtEx:
        case kScaleWindowExtEx:
            if (dc.mapMode >= 7 && signedAt(at + 12) != 0 && signedAt(at + 20) != 0) {
                auto& ext = type == kScaleWindowExtEx ? dc.windowExt : dc.viewportExt;
                ext = {ext[0] * signedAt(at + 8) / signedAt(at + 12),
                       ext[1] * signedAt(at + 16) / signedAt(at + 20)};
            }
            break;
        case kSetWorldTransform:
            for (std::size_t i = 0; i < 6; ++i)
                dc.world.at(i) = floatAt(at + 8 + 4 * i);
            break;
        case kModifyWorldTransform: {
            std::array<double, 6> m{};
            for (std::size_t i = 0; i < 6; ++i)
                m.at(i) = floatAt(at + 8 + 4 * i);
            const auto times = [](const std::array<double, 6>& a, const std::array<double, 6>& b) {
                return std::array<double, 6>{
                    a[0] * b[0] + a[1] * b[2],        a[0] * b[1] + a[1] * b[3],
                    a[2] * b[0] + a[3] * b[2],        a[2] * b[1] + a[3] * b[3],
                    a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
            };
            switch (Dword(emf, at + 32)) {
            case 1: dc.world = {1, 0, 0, 1, 0, 0}; break;
            case 2: dc.world = times(m, dc.world); break;
            case 3: dc.world = times(dc.world, m); break;
            case 4: dc.world = m; break;
            default: break;
            }
            break;
        }
        case kSaveDc: saved.push_back(dc); break;
        case kRestoreDc: {
            const auto back = signedAt(at + 8);
            if (back < 0 && static_cast<std::size_t>(-std::int64_t{back}) <= saved.size()) {
                dc = saved[saved.size() + back];
                saved.resize(saved.size() + back);
            }
            selected = true;
            break;
        }
        case kIntersectClipRect:
        case kExcludeClipRect:
        case kOffsetClipRgn:
        case kSelectClipPath: dc.clipped = true; break;
        case kExtSelectClipRgn: {
            constexpr std::size_t kRegionHeader = 32;
            const std::uint32_t mode = Dword(emf, at + 12);
            const std::uint32_t regionSize = Dword(emf, at + 8);
            const auto& w = dc.world;
            const bool exact = (mode == kAndMode || (mode == kCopyMode && !dc.clipped)) &&
                               regionSize >= kRegionHeader + 16 && 16 + std::size_t{regionSize} <= size &&
                               Dword(emf, at + 16 + 8) == 1 && w[1] == 0 && w[2] == 0 && w[0] != 0 &&
                               w[3] != 0;
            dc.clipped = true;
            if (!exact)
                break;
            // From device pixels back to logical units.
            const std::array<double, 2> scales = pageScale(dc);
            const auto logical = [&](double device, int axis) {
                const double scale = scales.at(axis);
                const double page = (device - dc.viewportOrg.at(axis)) / scale + dc.windowOrg.at(axis);
                return (page - w.at(4 + axis)) / w.at(axis == 0 ? 0 : 3);
            };
            const std::size_t rect = at + 16 + kRegionHeader;
            const double x1 = logical(signedAt(rect), 0), x2 = logical(signedAt(rect + 8), 0);
            const double y1 = logical(signedAt(rect + 4), 1), y2 = logical(signedAt(rect + 12), 1);
            if (!std::isfinite(x1 + x2 + y1 + y2))
                break;
            const auto whole = [](double v) {
                return static_cast<std::uint32_t>(
                    static_cast<std::int32_t>(std::lround(std::clamp(v, -1e9, 1e9))));
            };
            put({kIntersectClipRect, 24, whole(std::min(x1, x2)), whole(std::min(y1, y2)),
                 whole(std::max(x1, x2)), whole(std::max(y1, y2))});
            --added; // In place of the region.
            replaced = changed = true;
            break;
        }
        default: break;
        }
        if (!replaced)
            out.append(record);
        at += size;
        if (dc.pen && (selected || !penBefore || penPixels(dc) != widthBefore)) {
            put({kCreateExtPen, 52, spare, 0, 0, 0, 0, kGeometric | dc.pen->style, penPixels(dc), 0,
                 dc.pen->color, 0, 0});
            put({kSelectObject, 12, spare});
            spareUsed = true;
        }
    }
    if (!spareUsed && !changed)
        return std::string(emf);
    out.append(emf.substr(at));
    const auto grown = static_cast<std::uint32_t>(out.size() - emf.size());
    qToLittleEndian<std::uint32_t>(Dword(out, kNumberOfBytes) + grown, out.data() + kNumberOfBytes);
    qToLittleEndian<std::uint32_t>(Dword(out, kNumberOfRecords) + added, out.data() + kNumberOfRecords);
    if (spareUsed)
        qToLittleEndian<std::uint16_t>(static_cast<std::uint16_t>(spare + 1), out.data() + kNumberOfHandles);
    return out;
}

/// The fills and strokes of the marking colours become what they stand for, in one pass over the SVG; the
/// hatches' patterns go at the start of the document.
std::string WithFills(const std::string& svg, const std::map<std::uint32_t, Fill>& fills, double tile) {
    std::string patterns;
    std::map<std::string, std::pair<std::string, std::string>, std::less<>>
        paints; // By marker: fill, stroke.
    for (const auto& [marker, fill] : fills) {
        const std::string color = SvgColor(fill.color);
        std::string paint = "\"" + color + "\"";
        if (fill.hatched) {
            const std::string id = "hatch-" + SvgColor(marker).substr(1);
            patterns +=
                HatchPattern(id, fill.hatch, fill.color,
                             fill.background < 0 ? std::nullopt
                                                 : std::optional(static_cast<std::uint32_t>(fill.background)),
                             tile);
            paint = "\"url(#" + id + ")\"";
        }
        // Without a pen, the outline is drawn in the brush's colour.
        paints[SvgColor(marker)] = {paint + (fill.evenOdd ? " fill-rule=\"evenodd\"" : ""),
                                    "\"" + color + "\""};
    }
    constexpr std::string_view kValue = "=\"#";
    constexpr std::size_t kColorLength = 7; // #RRGGBB
    std::string out;
    out.reserve(svg.size() + svg.size() / 8);
    std::size_t copied = 0;
    for (std::size_t at = svg.find(kValue); at != std::string::npos; at = svg.find(kValue, at + 1)) {
        const std::string_view before = std::string_view(svg).substr(0, at);
        const bool isFill = before.ends_with(" fill");
        if (!isFill && !before.ends_with(" stroke"))
            continue;
        const std::size_t color = at + 2;
        if (color + kColorLength >= svg.size() || svg[color + kColorLength] != '"')
            continue;
        const auto paint = paints.find(std::string_view(svg).substr(color, kColorLength));
        if (paint == paints.end())
            continue;
        out.append(svg, copied, at + 1 - copied).append(isFill ? paint->second.first : paint->second.second);
        copied = color + kColorLength + 1;
    }
    out.append(svg, copied);
    const std::size_t root = out.find("<svg");
    const std::size_t end = root == std::string::npos ? root : out.find('>', root);
    if (end != std::string::npos && !patterns.empty())
        out.insert(end + 1, "<defs>" + patterns + "</defs>");
    return out;
}

std::optional<std::string> EmfToSvg(EmfToSvgFunction emfToSvg, std::string_view bytes) {
    // GDI's hatches are 8 pixels of the device apart, and the SVG is in those pixels.
    constexpr double kHatchTile = 8;
    MarkedEmf emf = MarkFills(WithMendedPensAndClips(bytes));
    char space[] = "";
    generatorOptions options{.nameSpace = space,
                             .verbose = false,
                             .emfplus = true,
                             .svgDelimiter = true,
                             .imgHeight = 0,
                             .imgWidth = 0};
    char* svg = nullptr;
    std::size_t length = 0;
    if (!emfToSvg(emf.bytes.data(), emf.bytes.size(), &svg, &length, &options) || !svg)
        return std::nullopt;
    std::string text(svg, length);
    free(svg); // NOLINT(cppcoreguidelines-no-malloc): the reader's own allocation
    return emf.fills.empty() ? text : WithFills(text, emf.fills, kHatchTile);
}

struct Kept {
    std::string bytes;
    std::optional<std::string> svg;
};

} // namespace

MetafileKind GetMetafileKind(std::string_view bytes) {
    constexpr std::size_t kEmfSignatureOffset = 40;
    if (bytes.starts_with("\1\0\0\0"sv) && bytes.size() > kEmfSignatureOffset &&
        bytes.substr(kEmfSignatureOffset).starts_with(" EMF"))
        return MetafileKind::Enhanced;
    if (bytes.starts_with("\xD7\xCD\xC6\x9A") || bytes.starts_with("\1\0\x09\0"sv) ||
        bytes.starts_with("\2\0\x09\0"sv))
        return MetafileKind::Windows;
    return MetafileKind::None;
}

bool HasMetafileReader(MetafileKind kind) {
    return kind == MetafileKind::Windows || (kind == MetafileKind::Enhanced && LoadEmfReader());
}

std::optional<std::string> ReadMetafileAsSvg(std::string_view bytes) {
    const MetafileKind kind = GetMetafileKind(bytes);
    if (kind == MetafileKind::None)
        return std::nullopt;

    static std::mutex mutex;
    static std::list<Kept> kept; // The latest first.
    const std::scoped_lock lock(mutex);
    if (const auto found = std::ranges::find(kept, bytes, &Kept::bytes); found != kept.end()) {
        kept.splice(kept.begin(), kept, found);
        return kept.front().svg;
    }

    std::optional<std::string> svg;
    if (kind == MetafileKind::Windows)
        svg = PlayWmfAsSvg(bytes);
    else if (const EmfToSvgFunction emfToSvg = LoadEmfReader())
        svg = RunIsolated([&] { return EmfToSvg(emfToSvg, bytes); }, kLimits);
    // Out of the copy, whose work may not wait for other threads, as Qt's scaling of images does.
    if (svg && kind == MetafileKind::Enhanced)
        svg = WithStretchedBitmaps(WithoutControlCharacters(std::move(*svg)));
    if (svg)
        svg = WithBoundedFontSizes(std::move(*svg));
    kept.push_front({std::string(bytes), svg});
    if (kept.size() > kKeptResults)
        kept.pop_back();
    return svg;
}

} // namespace kavina
