#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QImage;
class QPainter;

namespace kavina {

class CArchive;
class CDC;
class CsSvgDocument;

/// How a picture is placed in a rectangle; it is always centred. The numbers are stored in layouts.
enum class FitMode : std::int32_t {
    Natural = 0, ///< One pixel to a logical unit.
    Fit = 1,     ///< As large as fits, keeping its proportions.
    Fill = 2,    ///< Covers the rectangle, keeping its proportions, and reaches beyond it unclipped.
    Stretch = 3,
};

enum class ImageFormat : std::uint32_t {
    AsHeld = 0, ///< An SVG as its source text, a raster as PNG.
    Bmp = 1,
    Jpeg = 2,
    Gif = 3,
    Tiff = 4,
    Png = 5,
};

struct tsImageSaveOptions {
    ImageFormat format = ImageFormat::AsHeld;
    std::uint16_t widthPercent = 100;
    std::uint16_t heightPercent = 100;
};

/// Past TooLarge, each is a limit of the reader's, or a failure of its libraries, rather than a fault of the
/// file.
enum class ImageError {
    None,
    Unreadable, ///< The file or resource is missing or cannot be read.
    Malformed,
    Unsupported,              ///< A metafile whose reader is not installed.
    TooLarge,                 ///< It declares more than kMaxImagePixels.
    TextTooLong,              ///< An SVG longer than the reader reads.
    PastProcessorTime,        ///< Reading or rendering it took more processor time than one picture may.
    PastMemory,               ///< The same of memory.
    PastOutput,               ///< A metafile that plays as more SVG than the reader reads.
    Stalled,                  ///< Its reading stopped making progress.
    PastReportTime,           ///< The pictures of the report took all the processor time that they share.
    PastReportOutput,         ///< The same of the bytes of their results.
    SvgLibraryIncomplete,     ///< The library that renders SVG cannot be loaded or lacks a function.
    EmfPlusLibraryIncomplete, ///< The same of the library that plays EMF+ records.
    NotRendered,              ///< An SVG, or a metafile's SVG, that was read but could not be rendered.
};

/// No larger picture is decoded or rendered. An A3 page at 600 dpi is just within it.
inline constexpr std::int64_t kMaxImagePixels = 70'000'000;

/// A picture, such as a logo or a stamp: a raster (BMP, GIF, ICO, JPEG, PNG, TIFF, WebP), an SVG, or a
/// metafile (EMF, EMF+ or WMF), which is held as the SVG that it plays as.
///
/// Every load first empties the holder. When it fails it gives false, leaves the holder empty and
/// GetLoadError says why; no message is shown. Copies share their pixels and are cheap.
class KAVINA_API CsGdiplusImage {
public:
    CsGdiplusImage() = default;
    CsGdiplusImage(const CsGdiplusImage&) = default;
    CsGdiplusImage& operator=(const CsGdiplusImage&) = default;

    /// A move empties the source and leaves the grayscale flag behind.
    CsGdiplusImage(CsGdiplusImage&& source) noexcept;
    CsGdiplusImage& operator=(CsGdiplusImage&& source) noexcept;
    ~CsGdiplusImage() = default;

    void Clear();
    bool IsEmpty() const { return !m_image && !m_svg; }

    /// In pixels; 0 when empty.
    int GetWidth() const;
    int GetHeight() const;

    FitMode GetFitMode() const { return m_fitMode; }
    void SetFitMode(FitMode mode) { m_fitMode = mode; }
    bool IsHighQuality() const { return m_highQuality; }
    void SetHighQuality(bool highQuality) { m_highQuality = highQuality; }
    /// Holds on every device, and only for drawing.
    bool IsGrayscale() const { return m_grayscale; }
    void SetGrayscale(bool grayscale) { m_grayscale = grayscale; }

    /// The extension "svg" means SVG; a raster or a metafile is known by its content.
    bool LoadFromFile(const CString& path);
    bool LoadFromMemory(std::string_view bytes, bool asSvg = false);
    /// A file built into the library, such as "icons/print.svg".
    bool LoadFromResource(const CString& name);
    bool LoadFromBitmap(const QImage& bitmap);
    /// The packed device-independent bitmap that an embedded item stores of itself; false without one.
    bool LoadFromOleItem(std::string_view storedBitmap);
    /// A raster of the rectangle's size at `dpi` (with a device, whose logical units the rectangle is in)
    /// or of its size in pixels (without), with the metafile as large as fits in its top left corner and
    /// the rest transparent. False for no bytes, or bytes that do not play, as LoadFromMemory says.
    bool LoadFromEnhMetaFile(std::string_view metafile, const CRect& rectangle, const CDC* dc, int dpi);
    ImageError GetLoadError() const { return m_loadError; }

    /// By the fit mode; nothing when empty. An SVG is rendered at the device's resolution; false when it
    /// could not be, and GetDrawError says why.
    bool Draw(CDC& dc, const CRect& target) const;
    ImageError GetDrawError() const;
    /// The same in the painter's own units.
    void DrawToGraphics(QPainter& painter, const CRect& target) const;

    /// An SVG saves only as held. JPEG and BMP turn transparency white. After a failure the bytes are
    /// empty, and an old file is whole.
    [[nodiscard]] bool SaveToByteArray(std::string& bytes, const tsImageSaveOptions& options = {}) const;
    [[nodiscard]] bool SaveToFile(const CString& path, const tsImageSaveOptions& options = {}) const;

    /// Only the picture is stored. Throws when it cannot be encoded, and on reading an unknown version;
    /// stored bytes that do not decode leave the holder empty.
    void Serialize(CArchive& archive);

private:
    struct GrayCache;

    void MoveFrom(CsGdiplusImage& source) noexcept;
    bool Fail(ImageError error);
    bool LoadSvg(std::string_view text);
    bool LoadMetafile(std::string_view bytes);
    QImage InGray(const QImage& image) const;

    std::shared_ptr<const QImage> m_image;
    std::shared_ptr<const CsSvgDocument> m_svg;
    std::shared_ptr<GrayCache> m_gray; ///< So that every page draws the very same grey pixels.
    FitMode m_fitMode = FitMode::Fit;
    bool m_highQuality = false;
    bool m_grayscale = false;
    ImageError m_loadError = ImageError::None;
};

} // namespace kavina
