/*
 * Loads SVG text, finds its size and renders it with librsvg, which is loaded when first needed.
 * Load chooses between two paths: text from a caller or a file gets a cache key and is parsed only
 * in the isolated reader, while built-in text is parsed in this process. Drawing, single images
 * and image lists all come down to RenderToBuffer, which tries the document's recent renderings,
 * then the disk cache, and then RenderNow. A document must be loaded before it can render, and a
 * failed load leaves it cleared, with the error set.
 */
#include "toolkit/graphics/svg_document.h"

#include "platform/graphics/dc.h"
#include "platform/system/file.h"
#include "platform/system/process.h"
#include "platform/system/shared_object.h"
#include "platform/values/scope.h"
#include "resources/files.h"
#include "toolkit/graphics/fit.h"
#include "toolkit/graphics/image_codecs.h"
#include "toolkit/graphics/pixel_procs.h"
#include "toolkit/graphics/rendering_cache.h"
#include "toolkit/xml/document.h"
#include "toolkit/xml/exception.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kavina {
namespace {

constexpr double kPixelsPerInch = 96;
constexpr double kLongestSide = 32'767; // Of a cairo surface.
/// A smaller rendering costs less than reading it back.
constexpr double kCachedPixels = 128.0 * 128;

/// librsvg brings cairo, pango and a dozen more libraries, which a run whose pictures come from the rendering
/// cache never needs.
struct CsRsvgFunctions : CsLibraryFunctions {
    // Its own dependencies give cairo and GObject.
    CsRsvgFunctions() : CsLibraryFunctions("librsvg-2.so.2") {}
    // The base is constructed before these members, and each of them is handed it with the name to
    // look up. decltype takes the signature from the library's header, so calls are type-checked
    // although the function is found at run time.
    Function<decltype(&::rsvg_handle_new_from_data)> rsvg_handle_new_from_data{*this,
                                                                               "rsvg_handle_new_from_data"};
    Function<decltype(&::rsvg_handle_set_dpi)> rsvg_handle_set_dpi{*this, "rsvg_handle_set_dpi"};
    Function<decltype(&::rsvg_handle_get_intrinsic_size_in_pixels)> rsvg_handle_get_intrinsic_size_in_pixels{
        *this, "rsvg_handle_get_intrinsic_size_in_pixels"};
    Function<decltype(&::rsvg_handle_get_intrinsic_dimensions)> rsvg_handle_get_intrinsic_dimensions{
        *this, "rsvg_handle_get_intrinsic_dimensions"};
    Function<decltype(&::rsvg_handle_render_document)> rsvg_handle_render_document{
        *this, "rsvg_handle_render_document"};
    Function<decltype(&::g_object_unref)> g_object_unref{*this, "g_object_unref"};
    Function<decltype(&::cairo_image_surface_create_for_data)> cairo_image_surface_create_for_data{
        *this, "cairo_image_surface_create_for_data"};
    Function<decltype(&::cairo_surface_destroy)> cairo_surface_destroy{*this, "cairo_surface_destroy"};
    Function<decltype(&::cairo_create)> cairo_create{*this, "cairo_create"};
    Function<decltype(&::cairo_destroy)> cairo_destroy{*this, "cairo_destroy"};
    Function<decltype(&::cairo_scale)> cairo_scale{*this, "cairo_scale"};
    Function<decltype(&::cairo_status)> cairo_status{*this, "cairo_status"};
};

// Built at the first call and kept until the process ends, so a run that never asks for the table
// never builds it.
const CsRsvgFunctions& RsvgTable() {
    static const CsRsvgFunctions functions;
    return functions;
}

/// Null when librsvg cannot be loaded.
const CsRsvgFunctions* Rsvg() {
    return RsvgTable().IsComplete() ? &RsvgTable() : nullptr;
}

/// The handle of the text, with the resolution that sizes are measured at; null when it does not parse.
std::shared_ptr<RsvgHandle> Parse(const CsRsvgFunctions& rsvg, const CString& text) {
    // With no base address, the library follows no reference but to "data:".
    RsvgHandle* handle = rsvg.rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.CStr()),
                                                        text.Bytes().size(), nullptr);
    if (!handle)
        return nullptr;
    // Lengths in physical units become pixels at this resolution, 25.4 mm being 96 pixels, so it
    // has to be set before the handle is measured or rendered.
    rsvg.rsvg_handle_set_dpi(handle, kPixelsPerInch);
    // The deleter gives back the one reference that came with the new handle.
    return {handle, rsvg.g_object_unref};
}

/// A picture in percentages has the size of its view box, or else the one that browsers give it.
std::pair<double, double> NaturalSize(const CsRsvgFunctions& rsvg, RsvgHandle* handle) {
    double width = 0;
    double height = 0;
    // Fails when the width or height is a percentage, which has no size without a viewport. A
    // picture 100% wide and high with the view box "0 0 40 20" then counts as 40 x 20.
    if (rsvg.rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height))
        return {width, height};
    gboolean hasViewBox = false;
    RsvgRectangle viewBox{};
    rsvg.rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                              &viewBox);
    return hasViewBox ? std::pair(viewBox.width, viewBox.height) : std::pair(300.0, 150.0);
}

/// Premultiplied ARGB32 pixels, `width` * 4 bytes a row.
bool Render(const CsRsvgFunctions& rsvg, RsvgHandle* handle, const RsvgRectangle& viewport, int width,
            int height, std::string& pixels) {
    // The surface draws straight into the caller's string, which must already hold width * 4 *
    // height bytes. The context is declared after the surface and so is released before it, and
    // both are gone when the caller reads the pixels.
    const std::shared_ptr<cairo_surface_t> surface(
        rsvg.cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                 CAIRO_FORMAT_ARGB32, width, height, width * 4),
        rsvg.cairo_surface_destroy);
    const std::shared_ptr<cairo_t> cairo(rsvg.cairo_create(surface.get()), rsvg.cairo_destroy);
    // Maps user units to pixels, each axis on its own: a viewport of 200 x 100 drawn at 400 x 100
    // is stretched to twice its width. The viewport must not be empty, as its sides are divisors.
    rsvg.cairo_scale(cairo.get(), width / viewport.width, height / viewport.height);
    // A surface that could not be made passes its error on to the context, so this one check
    // covers both.
    return rsvg.cairo_status(cairo.get()) == CAIRO_STATUS_SUCCESS &&
           rsvg.rsvg_handle_render_document(handle, cairo.get(), &viewport, nullptr);
}

std::string PixelBytes(int width, int height) {
    // Zero bytes are transparent pixels, so what the picture does not paint stays transparent. The
    // product is taken in size_t because an int may be too small: 30,000 x 30,000 pixels need
    // 3,600,000,000 bytes.
    return std::string(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, '\0');
}

/// The natural size of a user's picture, from the isolated reader: its text can make the SVG library take
/// minutes or gigabytes, or abort the process. Nothing for a text that does not parse or that passes the
/// reader's limits, and `error` says which. The picture is rendered there once, small, so that one whose
/// text alone is too much work to lay out fails here and not when it is printed.
std::optional<std::pair<double, double>> MeasureIsolated(const CsRsvgFunctions& rsvg, const CString& text,
                                                         ImageError& error) {
    constexpr double kTrialSide = 64;
    using Size = std::pair<double, double>;
    // The lambda runs in a copy of the process: what it assigns stays there, and only the returned
    // bytes come back.
    const IsolatedResult measured = RunIsolated(
        [&]() -> std::optional<std::string> {
            const std::shared_ptr<RsvgHandle> handle = Parse(rsvg, text);
            if (!handle)
                return std::nullopt;
            const Size size = NaturalSize(rsvg, handle.get());
            // A picture without a size or past the pixel limit skips the trial but still reports
            // its numbers, so that Load can judge the size and name the right error.
            if (size.first > 0 && size.second > 0 && IsWithinPixelLimit(size.first, size.second)) {
                // The larger side becomes 64 pixels and the other at least one: 1024 x 8 is tried
                // at 64 x 1, where truncation alone would give a height of 0.
                const double scale = kTrialSide / std::max(size.first, size.second);
                const int width = std::max(1, static_cast<int>(size.first * scale));
                const int height = std::max(1, static_cast<int>(size.second * scale));
                std::string pixels = PixelBytes(width, height);
                if (!Render(rsvg, handle.get(), {0, 0, size.first, size.second}, width, height, pixels))
                    return std::nullopt;
            }
            const double numbers[2] = {size.first, size.second};
            // The raw bytes of the doubles lose no precision, and both ends are the same program,
            // so they agree on the layout.
            return std::string(reinterpret_cast<const char*>(numbers), sizeof numbers);
        },
        PictureReaderLimits(2 * sizeof(double)));
    double numbers[2] = {};
    // The length is checked before the copy below reads the bytes. A reader that finished with
    // another length counts as a malformed picture.
    if (!measured.IsDone() || measured.output.size() != sizeof numbers) {
        error = measured.IsDone() ? ImageError::Malformed : ImageErrorOf(measured.end);
        return std::nullopt;
    }
    std::memcpy(numbers, measured.output.data(), sizeof numbers);
    return Size(numbers[0], numbers[1]);
}

/// The picture at this size from the isolated reader; null when it fails there, and `error` says why.
QImage RenderIsolated(const CsRsvgFunctions& rsvg, const CString& text, const RsvgRectangle& viewport,
                      CSize size, ImageError& error) {
    const std::size_t bytes = std::size_t(size.cx) * std::size_t(size.cy) * 4;
    IsolatedResult rendered = RunIsolated(
        [&]() -> std::optional<std::string> {
            const std::shared_ptr<RsvgHandle> handle = Parse(rsvg, text);
            std::string pixels = PixelBytes(size.cx, size.cy);
            if (!handle || !Render(rsvg, handle.get(), viewport, size.cx, size.cy, pixels))
                return std::nullopt;
            return pixels;
        },
        PictureReaderLimits(bytes));
    // The image made below reads size.cy full rows from this string, so any other length must be
    // refused here.
    if (!rendered.IsDone() || rendered.output.size() != bytes) {
        // The text was read before: what gave nothing, or ended the reader, is the library's failure to
        // render it.
        error = rendered.PassedLimit() ? ImageErrorOf(rendered.end) : ImageError::NotRendered;
        return {};
    }
    // The image takes the reader's bytes over rather than copying them.
    auto* held = new std::string(std::move(rendered.output));
    // The cleanup function deletes the string when the last image sharing the pixels goes. Cairo's
    // ARGB32 and this format have the same layout, so nothing is converted.
    return QImage(
        reinterpret_cast<uchar*>(held->data()), size.cx, size.cy, size.cx * 4,
        QImage::Format_ARGB32_Premultiplied, [](void* pixels) { delete static_cast<std::string*>(pixels); },
        held);
}

} // namespace

CString DescribeSvgLibraryShortfall() {
    return RsvgTable().DescribeShortfall();
}

// The error is set after Clear, so that clearing cannot wipe it. The result is always false, which
// lets a loader return the call itself.
bool CsSvgDocument::Fail(ImageError error) {
    Clear();
    m_loadError = error;
    return false;
}

bool CsSvgDocument::LoadFromText(const CString& text, SvgOption option) {
    return Load(text, option, true);
}

// With `cached`, the key made here also decides how RenderNow works later: a document with a key
// is rendered in the isolated reader and its larger renderings go to disk. Without it, the parsed
// handle is kept and used in this process.
bool CsSvgDocument::Load(const CString& text, SvgOption option, bool cached) {
    CString source = text; // It may be our own.
    Clear();
    m_option = option;
    // A strip needs its group ids before anything is measured, since they give the number of
    // images. They are collected after Clear, so those of an earlier text do not mix in.
    if (source.IsEmpty() || (option == SvgOption::Strip && !ParseGroups(source)))
        return Fail(ImageError::Malformed);

    // Only a text that has parsed before has a size in the cache.
    if (cached)
        m_cacheKey = rendering_cache::KeyOf(source.View());
    // A hit needs neither the library nor the reader.
    if (const auto size = cached ? rendering_cache::FindNaturalSize(m_cacheKey) : std::nullopt) {
        std::tie(m_width, m_height) = *size;
    } else {
        const CsRsvgFunctions* rsvg = Rsvg();
        if (!rsvg)
            return Fail(ImageError::SvgLibraryIncomplete);
        if (cached) {
            // Tested before any work is done on the text; exactly 32 MiB still passes.
            if (source.Bytes().size() > kMostSvgBytes)
                return Fail(ImageError::TextTooLong);
            ImageError error = ImageError::None;
            const auto measured = MeasureIsolated(*rsvg, source, error);
            if (!measured)
                return Fail(error);
            std::tie(m_width, m_height) = *measured;
            rendering_cache::KeepNaturalSize(m_cacheKey, {m_width, m_height});
        } else {
            m_handle = Parse(*rsvg, source);
            if (!m_handle)
                return Fail(ImageError::Malformed);
            std::tie(m_width, m_height) = NaturalSize(*rsvg, m_handle.get());
        }
    }
    // Applies to a size from the cache, the reader or the handle alike.
    if (!IsWithinPixelLimit(m_width, m_height))
        return Fail(ImageError::TooLarge);
    // Kept for RenderNow, which hands the text to the reader or parses it again, and set only
    // after every check has passed.
    m_text = std::move(source);
    return true;
}

bool CsSvgDocument::LoadFromFile(const CString& path, SvgOption option) {
    const std::optional<std::string> bytes = TryReadWholeFile(path);
    return bytes ? LoadFromText(*bytes, option) : Fail(ImageError::Unreadable);
}

bool CsSvgDocument::LoadFromResource(const CString& name, SvgOption option) {
    const std::string_view bytes = LoadResFile(name.View());
    return bytes.empty() ? Fail(ImageError::Unreadable) : LoadBuiltIn(CString(bytes), option);
}

bool CsSvgDocument::LoadBuiltIn(const CString& text, SvgOption option) {
    return Load(text, option, false);
}

bool CsSvgDocument::ParseGroups(const CString& text) {
    try {
        const auto document = CsXml::CsXmlDocument::Create();
        // A text with a DOCTYPE is accepted, but not validated against it.
        document->SetValidateOnParse(false);
        document->SetPropertyBool("ProhibitDTD", false);
        // XPath matches a name without a prefix only outside any namespace, so the SVG elements
        // need this one.
        document->AddSelectionNamespace("svgns", "http://www.w3.org/2000/svg");
        document->LoadFromString(text);
        // Only groups directly under the root are images. Those without an id, or with one that
        // begins with "#", are passed over: "open", "#grid" and "save" make two images.
        for (const auto& group : document->SelectNodes("/svgns:svg/svgns:g")) {
            if (CString id; group->TryGetString("@id", id) && !id.StartsWith("#"))
                m_groupIds.push_back(id);
        }
        // A text without such groups still loads, with an image count of 0.
        return true;
    } catch (const CsXml::CsXmlException&) {
        return false;
    }
}

int CsSvgDocument::ImageCount() const {
    return m_option == SvgOption::Strip ? static_cast<int>(m_groupIds.size()) : 1;
}

CSize CsSvgDocument::GetImageSize(int mode, CSize window) const {
    // The size of one image, in whole pixels: a strip 100.5 wide with three groups gives 100 / 3 =
    // 33. The max keeps a strip without groups from dividing by zero.
    const CSize natural{static_cast<int>(m_width) / std::max(1, ImageCount()), static_cast<int>(m_height)};
    if (mode == kSvgNaturalSize || natural.cx == 0 || natural.cy == 0)
        return natural;
    // A mode that is none of the named ones is itself the wanted width: a picture of 32 x 16 with
    // mode 48 is scaled by 1.5 to 48 x 24. The zero sides that would break these divisions have
    // returned above.
    const double scale = mode == kSvgWindowHeight
                             ? static_cast<double>(window.cy) / natural.cy
                             : static_cast<double>(mode == kSvgWindowWidth ? window.cx : mode) / natural.cx;
    return {std::max(1, ToCoordinate(natural.cx * scale)), std::max(1, ToCoordinate(natural.cy * scale))};
}

QImage CsSvgDocument::RenderToBuffer(const RenderKey& key) const {
    constexpr std::size_t kKeptRenderings = 4;
    if (const auto kept = std::ranges::find(m_renderings, key, &Rendering::key); kept != m_renderings.end()) {
        // The list runs from the most to the least recently used, so a hit moves to the front and
        // the others keep their order: A B C becomes C A B when C is asked for.
        std::rotate(m_renderings.begin(), kept, kept + 1);
        return m_renderings.front().image;
    }
    if (IsEmpty() || m_width <= 0 || m_height <= 0 || !IsWithinPixelLimit(key.size.cx, key.size.cy))
        return {};
    QImage image = m_cacheKey.empty() ? QImage() : rendering_cache::FindRendering(m_cacheKey, key.size);
    if (image.isNull()) {
        // A failure is not remembered, so the next request for the same key renders again.
        image = RenderNow(key.size);
        if (image.isNull())
            return {};
        // 128 x 128 pixels are kept on disk and 100 x 100 are not. The product is taken as a
        // double because it might overflow an int.
        if (!m_cacheKey.empty() && key.size.cx * static_cast<double>(key.size.cy) >= kCachedPixels)
            rendering_cache::KeepRendering(m_cacheKey, image);
    }
    // Makes room by dropping the rendering that has gone unused the longest.
    if (m_renderings.size() >= kKeptRenderings)
        m_renderings.pop_back();
    // Only the copy in memory is flattened. The disk cache has the transparent rendering, so one
    // entry serves every background; an opaque request without a colour gets white.
    m_renderings.insert(
        m_renderings.begin(),
        {key, key.background || key.opaque ? Flattened(image, key.background.value_or(kWhite)) : image});
    return m_renderings.front().image;
}

QImage CsSvgDocument::RenderNow(CSize size) const {
    // Assumed until an image exists, so that each early return below leaves an error behind. The
    // isolated reader may replace it with a closer one.
    m_renderError = ImageError::NotRendered;
    const CsRsvgFunctions* rsvg = Rsvg();
    if (!rsvg) {
        m_renderError = ImageError::SvgLibraryIncomplete;
        return {};
    }
    const RsvgRectangle viewport{0, 0, m_width, m_height};
    // A key marks text that must not be parsed in this process.
    if (!m_cacheKey.empty()) {
        QImage image = RenderIsolated(*rsvg, m_text, viewport, size, m_renderError);
        if (!image.isNull())
            m_renderError = ImageError::None;
        return image;
    }
    if (!m_handle)
        m_handle = Parse(*rsvg, m_text);
    std::string pixels = PixelBytes(size.cx, size.cy);
    if (!m_handle || !Render(*rsvg, m_handle.get(), viewport, size.cx, size.cy, pixels))
        return {};
    m_renderError = ImageError::None;
    // This image only borrows the local string, which ends with the function; the copy owns its
    // pixels.
    return QImage(reinterpret_cast<const uchar*>(pixels.data()), size.cx, size.cy, size.cx * 4,
                  QImage::Format_ARGB32_Premultiplied)
        .copy();
}

QImage CsSvgDocument::Generate(CSize size, const SvgRenderOptions& options) const {
    // Without an index the whole picture fills `size`; with one, `size` is that of a single image
    // of the strip.
    if (!options.imageIndex || m_option != SvgOption::Strip)
        return RenderToBuffer({size, options.background, options.opaque});
    const int index = *options.imageIndex;
    if (index < 0 || index >= ImageCount())
        return {};
    // The whole strip is rendered and one image cut out: index 2 of 5 at 16 x 16 takes columns 32
    // to 47 of an 80 x 16 strip. As the index is not in the key, the other images of the strip
    // find the same rendering in memory.
    const CSize stripSize{ToCoordinate(static_cast<double>(size.cx) * ImageCount()), size.cy};
    const QImage strip = RenderToBuffer({stripSize, options.background, options.opaque});
    return strip.isNull() ? strip : strip.copy(index * size.cx, 0, size.cx, size.cy);
}

QImage CsSvgDocument::GenerateFor(const CDC& dc, const CRect& rect, const SvgRenderOptions& options) const {
    // From the size alone, so that the same picture elsewhere on the page is the same rendering.
    const CSize window = dc.GetWindowExt();
    const CSize viewport = dc.GetViewportExt();
    const DeviceInfo& device = dc.GetDevice();
    // A device of 1200 dpi that takes pictures at 300 gives 0.25. A picture resolution of zero, or
    // one not below the device's, leaves the full resolution.
    const double finest = device.pictureResolution > 0 && device.pictureResolution < device.resolution
                              ? static_cast<double>(device.pictureResolution) / device.resolution
                              : 1.0;
    // Logical units become device pixels: 1000 units with a window extent of 100 and a viewport
    // extent of 200 make 2000 pixels, or 500 at a factor of 0.25. Extents may be negative where an
    // axis is flipped, hence the absolute value.
    const double width =
        std::max(1.0, std::abs((double(rect.right) - rect.left) * viewport.cx / window.cx) * finest);
    const double height =
        std::max(1.0, std::abs((double(rect.bottom) - rect.top) * viewport.cy / window.cy) * finest);
    // One factor for both sides keeps the proportions. The root is there because the factor
    // applies to each side: four times too many pixels give 0.5.
    const double scale = std::min(
        {1.0, kLongestSide / width, kLongestSide / height, std::sqrt(kMaxImagePixels / (width * height))});
    const auto pixels = [&](double length) {
        // A reduced length is truncated, since rounding it up could pass the limit that it was
        // reduced for.
        return std::max(1, scale < 1 ? static_cast<int>(length * scale) : ToCoordinate(length));
    };
    return Generate({pixels(width), pixels(height)}, options);
}

bool CsSvgDocument::Draw(CDC& dc, const CRect& rect, FitMode fitMode, const SvgRenderOptions& options) const {
    const CRect fitted = CalcFitRect(rect, GetImageSize(), fitMode);
    const QImage image = GenerateFor(dc, fitted, options);
    if (image.isNull())
        return false;
    // The fitted picture may leave part of the rectangle bare, so the background goes over all of
    // it first. This comes after the null check, so a failed rendering paints nothing.
    if (options.background && fitted.Size() != rect.Size())
        dc.FillSolidRect(rect, *options.background);
    if (dc.IsPrinting())
        StretchBitmap(image, dc, fitted);
    else
        DrawBitmapAlpha(image, dc, fitted);
    return true;
}

bool CsSvgDocument::MakeImageLists(CImageList& normal, int mode, CImageList* disabled, bool opaque) const {
    const CSize size = GetImageSize(mode);
    // The width is a whole multiple of one image's, so that the cuts fall between images: a
    // natural strip of 100 with three images is rendered 99 wide.
    const QImage strip =
        Generate({ToCoordinate(static_cast<double>(size.cx) * ImageCount()), size.cy}, {.opaque = opaque});
    if (strip.isNull())
        return false;
    // Neither list is assigned before the rendering has succeeded, so a false result leaves the
    // caller's lists as they were.
    normal = MakeImageListFromBitmap(strip, size);
    if (disabled)
        *disabled = MakeImageListFromBitmap(CsGDI::MakeDisabledBitmap(strip), size);
    return true;
}

QImage LoadSvgResourceBitmap(const CString& name, CSize size, std::optional<int> imageIndex,
                             std::optional<COLORREF> background) {
    CsSvgDocument document;
    if (!document.LoadFromResource(name, imageIndex ? SvgOption::Strip : SvgOption::Picture))
        return {};
    // A height of zero turns the width into a mode for GetImageSize: {24, 0} asks for a picture 24
    // wide in its natural proportions.
    return document.Generate(size.cy != 0 ? size : document.GetImageSize(size.cx), {imageIndex, background});
}

bool LoadSvgResourceImageLists(CImageList& normal, const CString& name, int mode, CImageList* disabled,
                               SvgOption option, bool opaque) {
    CsSvgDocument document;
    return document.LoadFromResource(name, option) && document.MakeImageLists(normal, mode, disabled, opaque);
}

} // namespace kavina
