#include "toolkit/graphics/metafile.h"

#include "platform/system/process.h"

#include <dlfcn.h>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <list>
#include <mutex>

namespace kavina {
namespace {

using namespace std::chrono_literals;
using namespace std::string_view_literals;

constexpr IsolationLimits kLimits{
    .time = 10s, .memory = std::size_t{512} << 20, .output = std::size_t{256} << 20};
constexpr std::size_t kKeptResults = 8;
constexpr double kPixelsPerInch = 96;

/// The readers pull in X11 and more, which a report without a metafile never needs.
struct Readers {
    decltype(&emf2svg) emfToSvg = nullptr;
    decltype(&wmf_api_create) wmfCreate = nullptr;
    decltype(&wmf_api_destroy) wmfDestroy = nullptr;
    decltype(&wmf_mem_open) wmfOpen = nullptr;
    decltype(&wmf_scan) wmfScan = nullptr;
    decltype(&wmf_display_size) wmfDisplaySize = nullptr;
    decltype(&wmf_play) wmfPlay = nullptr;
    decltype(&wmf_stream_create) wmfStreamCreate = nullptr;
    decltype(&wmf_stream_destroy) wmfStreamDestroy = nullptr;
    decltype(&wmf_svg_function) wmfSvgDevice = nullptr;

    bool HasEmf() const { return emfToSvg; }
    bool HasWmf() const {
        return wmfCreate && wmfDestroy && wmfOpen && wmfScan && wmfDisplaySize && wmfPlay &&
               wmfStreamCreate && wmfStreamDestroy && wmfSvgDevice;
    }
};

template <typename Function>
void Find(void* library, const char* name, Function& function) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives functions as data
    function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
}

const Readers& LoadReaders() {
    static const Readers readers = [] {
        Readers loaded;
        void* emf = dlopen("libemf2svg.so.1", RTLD_NOW | RTLD_LOCAL);
        Find(emf, "emf2svg", loaded.emfToSvg);
        void* wmf = dlopen("libwmf-0.2.so.7", RTLD_NOW | RTLD_LOCAL);
        Find(wmf, "wmf_api_create", loaded.wmfCreate);
        Find(wmf, "wmf_api_destroy", loaded.wmfDestroy);
        Find(wmf, "wmf_mem_open", loaded.wmfOpen);
        Find(wmf, "wmf_scan", loaded.wmfScan);
        Find(wmf, "wmf_display_size", loaded.wmfDisplaySize);
        Find(wmf, "wmf_play", loaded.wmfPlay);
        Find(wmf, "wmf_stream_create", loaded.wmfStreamCreate);
        Find(wmf, "wmf_stream_destroy", loaded.wmfStreamDestroy);
        Find(wmf, "wmf_svg_function", loaded.wmfSvgDevice);
        return loaded;
    }();
    return readers;
}

std::optional<std::string> EmfToSvg(const Readers& readers, std::string bytes) {
    char space[] = "";
    generatorOptions options{.nameSpace = space,
                             .verbose = false,
                             .emfplus = true,
                             .svgDelimiter = true,
                             .imgHeight = 0,
                             .imgWidth = 0};
    char* svg = nullptr;
    std::size_t length = 0;
    if (!readers.emfToSvg(bytes.data(), bytes.size(), &svg, &length, &options) || !svg)
        return std::nullopt;
    std::string text(svg, length);
    free(svg); // NOLINT(cppcoreguidelines-no-malloc): the reader's own allocation
    return text;
}

/// The reader's SVG device leaves the namespaces out, without which nothing is drawn.
std::string WithNamespaces(std::string svg) {
    const std::size_t root = svg.find("<svg");
    if (root == std::string::npos)
        return svg;
    const std::size_t end = svg.find('>', root);
    const std::string_view tag = std::string_view(svg).substr(root, end - root);
    std::string added;
    if (tag.find(" xmlns=") == std::string_view::npos)
        added += " xmlns=\"http://www.w3.org/2000/svg\"";
    if (tag.find(" xmlns:xlink=") == std::string_view::npos)
        added += " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";
    svg.insert(root + 4, added);
    return svg;
}

std::optional<std::string> WmfToSvg(const Readers& readers, std::string bytes) {
    wmfAPI* api = nullptr;
    wmfAPI_Options options{};
    options.function = readers.wmfSvgDevice;
    constexpr unsigned long kFlags =
        WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    if (readers.wmfCreate(&api, kFlags, &options) != wmf_E_None)
        return std::nullopt;
    std::optional<std::string> text;
    wmfD_Rect bounds{};
    unsigned int width = 0;
    unsigned int height = 0;
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    if (readers.wmfOpen(api, data, static_cast<long>(bytes.size())) == wmf_E_None &&
        readers.wmfScan(api, 0, &bounds) == wmf_E_None &&
        readers.wmfDisplaySize(api, &width, &height, kPixelsPerInch, kPixelsPerInch) == wmf_E_None &&
        width > 0 && height > 0) {
        wmf_svg_t* device = WMF_SVG_GetData(api);
        device->out = readers.wmfStreamCreate(api, nullptr);
        device->bbox = bounds;
        device->width = width;
        device->height = height;
        device->flags |= WMF_SVG_INLINE_IMAGES;
        const bool played = device->out && readers.wmfPlay(api, 0, &bounds) == wmf_E_None;
        char* svg = nullptr;
        unsigned long length = 0;
        if (device->out)
            readers.wmfStreamDestroy(api, device->out, &svg, &length);
        if (played && svg)
            text = WithNamespaces(std::string(svg, length));
    }
    readers.wmfDestroy(api);
    return text;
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
    const Readers& readers = LoadReaders();
    return (kind == MetafileKind::Enhanced && readers.HasEmf()) ||
           (kind == MetafileKind::Windows && readers.HasWmf());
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

    const Readers& readers = LoadReaders();
    std::optional<std::string> svg;
    if (kind == MetafileKind::Enhanced && readers.HasEmf())
        svg = RunIsolated([&] { return EmfToSvg(readers, std::string(bytes)); }, kLimits);
    else if (kind == MetafileKind::Windows && readers.HasWmf())
        svg = RunIsolated([&] { return WmfToSvg(readers, std::string(bytes)); }, kLimits);
    kept.push_front({std::string(bytes), svg});
    if (kept.size() > kKeptResults)
        kept.pop_back();
    return svg;
}

} // namespace kavina
