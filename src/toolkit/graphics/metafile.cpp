#include "toolkit/graphics/metafile.h"

#include "platform/system/process.h"
#include "platform/system/shared_object.h"
#include "toolkit/graphics/little_endian.h"
#include "toolkit/graphics/metafile_players.h"
#include "toolkit/graphics/metafile_svg.h"
#include "toolkit/graphics/picture_limits.h"
#include "toolkit/text/code_pages.h"

#include <emf2svg.h>

#include <algorithm>
#include <list>
#include <mutex>

namespace kavina {
namespace {

using namespace std::string_view_literals;

constexpr std::size_t kKeptResults = 8;

/// libemf2svg, which plays EMF+ records, is loaded at the first EMF that is drawn in them alone, so that a
/// report without one never maps it.
struct CsEmfPlusFunctions : CsLibraryFunctions {
    CsEmfPlusFunctions() : CsLibraryFunctions("libemf2svg.so.1") {}
    Function<decltype(&::emf2svg)> emf2svg{*this, "emf2svg"};
};

const CsEmfPlusFunctions& EmfPlusTable() {
    static const CsEmfPlusFunctions functions;
    return functions;
}

const CsEmfPlusFunctions* LoadEmfPlusReader() {
    return EmfPlusTable().IsComplete() ? &EmfPlusTable() : nullptr;
}

/// Whether the EMF draws in EMF+ records alone: its first record after the header is a comment that holds
/// the EMF+ header, whose flags do not call it dual, that is drawn in GDI's records as well.
bool IsEmfPlusOnly(std::string_view emf) {
    constexpr std::uint32_t kComment = 70;
    constexpr std::uint32_t kEmfPlus = 0x2B464D45; // "EMF+"
    constexpr std::uint16_t kPlusHeader = 0x4001;
    constexpr std::uint16_t kDual = 1;
    const CsLittleEndianReader bytes(emf);
    const std::size_t at = bytes.Dword(4);
    const std::uint32_t flags = bytes.Dword(at + 16);
    return bytes.Dword(at) == kComment && bytes.Dword(at + 12) == kEmfPlus &&
           (flags & 0xFFFF) == kPlusHeader && ((flags >> 16) & kDual) == 0;
}

std::optional<std::string> EmfPlusToSvg(const CsEmfPlusFunctions& reader, std::string_view bytes) {
    char space[] = "";
    generatorOptions options{.nameSpace = space,
                             .verbose = false,
                             .emfplus = true,
                             .svgDelimiter = true,
                             .imgHeight = 0,
                             .imgWidth = 0};
    char* svg = nullptr;
    std::size_t length = 0;
    std::string emf(bytes);
    if (!reader.emf2svg(emf.data(), emf.size(), &svg, &length, &options) || !svg)
        return std::nullopt;
    std::string text(svg, length);
    free(svg); // NOLINT(cppcoreguidelines-no-malloc): the reader's own allocation
    return WithoutControlCharacters(std::move(text));
}

struct Kept {
    std::string bytes;
    PlayedMetafile played;
};

} // namespace

CString DescribeEmfPlusLibraryShortfall() {
    return EmfPlusTable().DescribeShortfall();
}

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
    return kind != MetafileKind::None;
}

PlayedMetafile ReadMetafileAsSvg(std::string_view bytes) {
    const MetafileKind kind = GetMetafileKind(bytes);
    if (kind == MetafileKind::None)
        return {.error = ImageError::Malformed};

    static std::mutex mutex;
    static std::list<Kept> kept; // The latest first.
    const std::scoped_lock lock(mutex);
    if (const auto found = std::ranges::find(kept, bytes, &Kept::bytes); found != kept.end()) {
        kept.splice(kept.begin(), kept, found);
        return kept.front().played;
    }

    // All the work on the picture is done in the isolated reader, within its limits. The SVG that comes out
    // is as long as the SVG renderer reads.
    const auto isolated = [&](const std::function<std::optional<std::string>()>& play) {
        IsolatedResult result = RunIsolated(play, PictureReaderLimits(kMostSvgBytes));
        return result.IsDone() ? PlayedMetafile{.svg = std::move(result.output)}
                               : PlayedMetafile{.error = ImageErrorOf(result.end)};
    };
    PlayedMetafile played{.error = ImageError::Unsupported};
    if (kind == MetafileKind::Windows || !IsEmfPlusOnly(bytes)) {
        PrepareFontCharsets();
        played = isolated(
            [&] { return kind == MetafileKind::Windows ? PlayWmfAsSvg(bytes) : PlayEmfAsSvg(bytes); });
    } else if (const CsEmfPlusFunctions* reader = LoadEmfPlusReader()) {
        played = isolated([&]() -> std::optional<std::string> {
            std::optional<std::string> svg = EmfPlusToSvg(*reader, bytes);
            return svg ? std::optional(WithBoundedFontSizes(std::move(*svg))) : svg;
        });
    } else {
        played.error = ImageError::EmfPlusLibraryIncomplete;
    }
    // The next report has a budget of its own.
    if (IsPastReportBudget(played.error))
        return played;
    kept.push_front({std::string(bytes), played});
    if (kept.size() > kKeptResults)
        kept.pop_back();
    return played;
}

} // namespace kavina
