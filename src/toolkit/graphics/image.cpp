/*
 * Holds one picture, either as pixels in m_image or as an SVG document in m_svg, and loads, draws,
 * saves and serializes it. The loaders recognise the kind of data and end in LoadFromBitmap or
 * LoadSvg, which replace the old picture, or in Fail, which drops it and keeps the reason.
 * Metafiles are converted to SVG, and LoadFromEnhMetaFile goes on to render that into pixels. Draw
 * fits either form into a rectangle, rendering an SVG for the device at hand, and can pass the
 * result through a cached grey copy.
 */
#include "kavina/image.h"

#include "platform/graphics/dc.h"
#include "platform/graphics/painter_canvas.h"
#include "platform/storage/archive.h"
#include "platform/system/file_writer.h"
#include "resources/files.h"
#include "toolkit/files/paths.h"
#include "toolkit/graphics/dib.h"
#include "toolkit/graphics/fit.h"
#include "toolkit/graphics/image_codecs.h"
#include "toolkit/graphics/metafile.h"
#include "toolkit/graphics/pixel_procs.h"
#include "toolkit/graphics/svg_document.h"

#include <QPainter>

namespace kavina {
namespace {

// Archives of this version have no SVG flag between the version and the byte count.
constexpr std::uint32_t kVersionWithoutSvg = 1;
constexpr std::uint32_t kVersion = 2;

bool IsSvgName(const CString& name) {
    return FileExtensionIs(name, "svg");
}

} // namespace

// The last grey conversion and the cacheKey of the image it was made from. Qt gives only a null
// image the key 0, so a new cache matches no image that has pixels.
struct CsGdiplusImage::GrayCache {
    qint64 sourceKey = 0;
    QImage image;
};

CsGdiplusImage::CsGdiplusImage(CsGdiplusImage&& source) noexcept {
    MoveFrom(source);
}

CsGdiplusImage& CsGdiplusImage::operator=(CsGdiplusImage&& source) noexcept {
    MoveFrom(source);
    return *this;
}

// The source is left without a picture. Moving an object onto itself keeps the picture, because
// exchange hands back the old pointer after emptying the member.
void CsGdiplusImage::MoveFrom(CsGdiplusImage& source) noexcept {
    m_image = std::exchange(source.m_image, nullptr);
    m_svg = std::exchange(source.m_svg, nullptr);
    m_gray = std::exchange(source.m_gray, nullptr);
    m_fitMode = source.m_fitMode;
    m_highQuality = source.m_highQuality;
    m_loadError = source.m_loadError;
}

void CsGdiplusImage::Clear() {
    m_image.reset();
    m_svg.reset();
    m_gray.reset();
    m_loadError = ImageError::None;
}

// The error is set after Clear, which resets it. The result is false so that a loader can return
// the call directly.
bool CsGdiplusImage::Fail(ImageError error) {
    Clear();
    m_loadError = error;
    return false;
}

int CsGdiplusImage::GetWidth() const {
    if (m_svg)
        return m_svg->GetImageSize().cx;
    return m_image ? m_image->width() : 0;
}

int CsGdiplusImage::GetHeight() const {
    if (m_svg)
        return m_svg->GetImageSize().cy;
    return m_image ? m_image->height() : 0;
}

bool CsGdiplusImage::LoadFromFile(const CString& path) {
    const std::optional<std::string> bytes = TryReadWholeFile(path);
    return bytes ? LoadFromMemory(*bytes, IsSvgName(path)) : Fail(ImageError::Unreadable);
}

bool CsGdiplusImage::LoadFromResource(const CString& name) {
    const std::string_view bytes = LoadResFile(name.View());
    return bytes.empty() ? Fail(ImageError::Unreadable) : LoadFromMemory(bytes, IsSvgName(name));
}

// Only the caller can say that the bytes are SVG; metafiles are recognised by their content, and
// whatever remains goes to the bitmap decoder.
bool CsGdiplusImage::LoadFromMemory(std::string_view bytes, bool asSvg) {
    if (asSvg)
        return LoadSvg(bytes);
    if (GetMetafileKind(bytes) != MetafileKind::None)
        return LoadMetafile(bytes);
    const DecodedImage decoded = DecodeImage(bytes);
    return decoded.error == ImageError::None ? LoadFromBitmap(decoded.image) : Fail(decoded.error);
}

bool CsGdiplusImage::LoadSvg(std::string_view text) {
    auto svg = std::make_shared<CsSvgDocument>();
    if (!svg->LoadFromText(CString(text)))
        return Fail(svg->GetLoadError());
    Clear();
    m_svg = std::move(svg);
    // Clear drops the cache, so it is made anew after it; InGray relies on one being there
    // whenever a picture is.
    m_gray = std::make_shared<GrayCache>();
    return true;
}

// The metafile itself is not kept: from here on the picture is an SVG in its size, drawing and
// saving.
bool CsGdiplusImage::LoadMetafile(std::string_view bytes) {
    if (!HasMetafileReader(GetMetafileKind(bytes)))
        return Fail(ImageError::Unsupported);
    const PlayedMetafile played = ReadMetafileAsSvg(bytes);
    return played.svg ? LoadSvg(*played.svg) : Fail(played.error);
}

bool CsGdiplusImage::LoadFromBitmap(const QImage& bitmap) {
    if (bitmap.isNull())
        return Fail(ImageError::Malformed);
    // Checked before the copy below, so that an oversized picture costs no second buffer.
    if (!IsWithinPixelLimit(bitmap.width(), bitmap.height()))
        return Fail(ImageError::TooLarge);
    Clear();
    // A deep copy, because a QImage may be a mere view of its maker's memory.
    m_image = std::make_shared<const QImage>(bitmap.copy());
    m_gray = std::make_shared<GrayCache>();
    return true;
}

// SaveDIB turns the stored bitmap into the bytes of a file, which then load like any others.
bool CsGdiplusImage::LoadFromOleItem(std::string_view storedBitmap) {
    std::string file;
    return SaveDIB(storedBitmap, file) ? LoadFromMemory(file) : Fail(ImageError::Malformed);
}

bool CsGdiplusImage::LoadFromEnhMetaFile(std::string_view metafile, const CRect& rectangle, const CDC* dc,
                                         int dpi) {
    if (metafile.empty())
        return Fail(ImageError::Unreadable);
    // With a device context, lengths are logical units, GetLogicalUnit of them to the inch: at
    // 1440 and 96 dpi, 720 units are 48 pixels, and 100 are 6 after truncation. Without one, they
    // are pixels already. The sign is dropped, so a flipped rectangle measures the same.
    const auto pixels = [&](int length) {
        const double inches = dc ? std::abs(length) / static_cast<double>(dc->GetLogicalUnit()) : 0;
        return std::trunc(dc ? inches * dpi : std::abs(length));
    };
    const double width = pixels(rectangle.Width());
    const double height = pixels(rectangle.Height());
    // Tested as doubles, before the conversion to int below, which is undefined for values out of
    // range.
    if (!IsWithinPixelLimit(width, height))
        return Fail(ImageError::TooLarge);
    if (GetMetafileKind(metafile) == MetafileKind::None)
        return Fail(ImageError::Malformed);
    if (!LoadMetafile(metafile))
        return false;

    // Taken out of the member because the result is held as pixels; the local pointer keeps the
    // document alive while it is rendered.
    const std::shared_ptr<const CsSvgDocument> svg = std::exchange(m_svg, nullptr);
    const double metafileWidth = std::max(1, svg->GetImageSize().cx);
    const double metafileHeight = std::max(1, svg->GetImageSize().cy);
    // The smaller ratio keeps the proportions: a metafile of 200 by 100 in a space of 100 by 100
    // is drawn at 100 by 50, in the top left corner, and the rest stays transparent.
    const double scale = metafileWidth == width && metafileHeight == height
                             ? 1
                             : std::min(width / metafileWidth, height / metafileHeight);
    // A side of 0 becomes one pixel, since a QImage without width or height is null and
    // LoadFromBitmap would refuse it.
    QImage target(static_cast<int>(std::max(width, 1.0)), static_cast<int>(std::max(height, 1.0)),
                  QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    const CSize drawn{static_cast<int>(metafileWidth * scale), static_cast<int>(metafileHeight * scale)};
    if (drawn.cx > 0 && drawn.cy > 0) {
        const QImage played = svg->Generate(drawn);
        // Not a blank logo in its place.
        if (played.isNull())
            return Fail(svg->GetRenderError() == ImageError::None ? ImageError::Malformed
                                                                  : svg->GetRenderError());
        // The temporary painter ends with this statement, so the painting is finished before
        // `target` is copied.
        QPainter(&target).drawImage(0, 0, played);
    }
    return LoadFromBitmap(target);
}

// Converts only when the key differs from the last one. The cache is changed through its pointer,
// which is why a const method can refill it.
QImage CsGdiplusImage::InGray(const QImage& image) const {
    if (m_gray->sourceKey != image.cacheKey()) {
        const CsGDI::PrintGrayProc gray;
        *m_gray = {image.cacheKey(), CsGDI::ApplyPixelProcs(image, {&gray})};
    }
    return m_gray->image;
}

// An empty picture counts as drawn. False means that a picture with a size gave no image, and
// GetDrawError then has the renderer's reason.
bool CsGdiplusImage::Draw(CDC& dc, const CRect& target) const {
    if (IsEmpty())
        return true;
    const CRect place = CalcFitRect(target, {GetWidth(), GetHeight()}, m_fitMode);
    const QImage image = m_svg ? m_svg->GenerateFor(dc, place) : *m_image;
    // A picture of no size has nothing to draw.
    if (image.isNull())
        return GetWidth() <= 0 || GetHeight() <= 0;
    dc.DrawImage(m_grayscale ? InGray(image) : image, place, m_highQuality);
    return true;
}

// Pixels were decoded when loaded, so only an SVG can still fail at drawing.
ImageError CsGdiplusImage::GetDrawError() const {
    return m_svg ? m_svg->GetRenderError() : ImageError::None;
}

// Wraps the painter in a device context with the screen's properties, so that Draw serves both.
// Its result is dropped here; GetDrawError still tells of a failed rendering.
void CsGdiplusImage::DrawToGraphics(QPainter& painter, const CRect& target) const {
    const DeviceInfo screen;
    CsPainterCanvas canvas(painter, screen.resolution);
    CDC dc(canvas, screen);
    dc.MapToPixels();
    [[maybe_unused]] const bool drawn = Draw(dc, target);
}

// An SVG is saved only as its own text, where the percentages have no effect; asked for another
// format it fails, as m_image is null then. On failure `bytes` is emptied.
bool CsGdiplusImage::SaveToByteArray(std::string& bytes, const tsImageSaveOptions& options) const {
    std::optional<std::string> encoded;
    if (m_svg && options.format == ImageFormat::AsHeld)
        encoded = m_svg->GetText().Bytes();
    else if (m_image)
        encoded = EncodeImage(ScaleImageByPercent(*m_image, options.widthPercent, options.heightPercent),
                              options.format);
    const bool saved = encoded.has_value();
    bytes = std::move(encoded).value_or(std::string());
    return saved;
}

bool CsGdiplusImage::SaveToFile(const CString& path, const tsImageSaveOptions& options) const {
    std::string bytes;
    // The file is not touched unless the encoding succeeded.
    return SaveToByteArray(bytes, options) && TryWriteWholeFile(path, bytes);
}

// Stores the version, the SVG flag, the byte count and the bytes, and must read them in the same
// order.
void CsGdiplusImage::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        std::string bytes;
        if (!IsEmpty() && !SaveToByteArray(bytes))
            archive.Fail();
        archive.WriteDword(kVersion);
        archive.WriteDword(m_svg != nullptr);
        archive.WriteCount(bytes.size());
        archive.WriteBytes(bytes);
        return;
    }
    const std::uint32_t version = archive.ReadDword();
    if (version != kVersion && version != kVersionWithoutSvg)
        archive.Fail();
    // The version is tested first so that the flag is not read from an older archive, where the
    // next value is already the count.
    const bool isSvg = version == kVersion && archive.ReadDword() != 0;
    const std::string bytes = archive.ReadBytes(archive.ReadCount());
    // An empty picture is stored with a count of 0, so no bytes bring one back, without a load
    // error.
    if (bytes.empty())
        Clear();
    else
        LoadFromMemory(bytes, isSvg);
}

} // namespace kavina
