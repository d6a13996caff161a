#include "toolkit/graphics/metafile.h"

#include "platform/system/process.h"
#include "platform/system/shared_object.h"
#include "toolkit/graphics/metafile_svg.h"
#include "toolkit/graphics/wmf_player.h"

#include <QtEndian>

#include <emf2svg.h>

#include <array>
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

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

/// The fills and strokes of the marking colours become what they stand for; the hatches' patterns go at the
/// start of the document.
std::string WithFills(std::string svg, const std::map<std::uint32_t, Fill>& fills, double tile) {
    std::string patterns;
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
        const std::string marking = "\"" + SvgColor(marker) + "\"";
        ReplaceAll(svg, "fill=" + marking, "fill=" + paint + (fill.evenOdd ? " fill-rule=\"evenodd\"" : ""));
        // Without a pen, the outline is drawn in the brush's colour.
        ReplaceAll(svg, "stroke=" + marking, "stroke=\"" + color + "\"");
    }
    const std::size_t root = svg.find("<svg");
    const std::size_t end = root == std::string::npos ? root : svg.find('>', root);
    if (end != std::string::npos && !patterns.empty())
        svg.insert(end + 1, "<defs>" + patterns + "</defs>");
    return svg;
}

std::optional<std::string> EmfToSvg(EmfToSvgFunction emfToSvg, std::string_view bytes) {
    // GDI's hatches are 8 pixels of the device apart, and the SVG is in those pixels.
    constexpr double kHatchTile = 8;
    MarkedEmf emf = MarkFills(bytes);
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
    return emf.fills.empty() ? text : WithFills(std::move(text), emf.fills, kHatchTile);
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
    kept.push_front({std::string(bytes), svg});
    if (kept.size() > kKeptResults)
        kept.pop_back();
    return svg;
}

} // namespace kavina
