#pragma once

#include "kavina/image.h"
#include "toolkit/graphics/bitmaps.h"
#include "toolkit/graphics/picture_limits.h"

#include <cstddef>
#include <optional>

struct _RsvgHandle; // NOLINT(bugprone-reserved-identifier): librsvg's own name for RsvgHandle

namespace kavina {

enum class SvgOption {
    Picture,
    /// Pictures of equal width side by side, one for each top-level group whose id does not begin with "#".
    Strip,
};

/// Modes of GetImageSize. Any other mode is a width in pixels.
inline constexpr int kSvgNaturalSize = 0;
inline constexpr int kSvgWindowWidth = -1;
inline constexpr int kSvgWindowHeight = -2;

struct SvgRenderOptions {
    std::optional<int> imageIndex;      ///< Of a strip; nothing is the whole document.
    std::optional<COLORREF> background; ///< Nothing is transparent.
    bool opaque = false;                ///< No alpha channel: what would be transparent is white.
};

/// An SVG picture that renders at any size. It reads nothing but its own text: no file, URL or external
/// entity that the text names. Every load first empties it, and one that fails leaves it empty. The size
/// and the larger renderings of a user's picture come from the rendering cache when an earlier run has
/// kept them there (toolkit/graphics/rendering_cache.h). A user's picture is parsed and rendered in the
/// isolated reader (platform/system/process.h), within the limits of picture_limits.h; one beyond them does
/// not load or render, and its error names the limit. A built-in picture is rendered here.
class CsSvgDocument {
public:
    void Clear() { *this = {}; }
    bool IsEmpty() const { return m_text.IsEmpty(); }

    /// The bytes of the file, which name their own encoding.
    bool LoadFromText(const CString& text, SvgOption option = SvgOption::Picture);
    bool LoadFromFile(const CString& path, SvgOption option = SvgOption::Picture);
    bool LoadFromResource(const CString& name, SvgOption option = SvgOption::Picture);
    /// The text of a built-in picture, which is small and one of many, so that it bypasses the rendering
    /// cache and the isolated reader. It has no filter: the library's threads for one would be started in
    /// this process, and the reader's copies would wait for them.
    bool LoadBuiltIn(const CString& text, SvgOption option = SvgOption::Picture);
    ImageError GetLoadError() const { return m_loadError; }
    /// Why the last rendering that was not kept failed.
    ImageError GetRenderError() const { return m_renderError; }

    const CString& GetText() const { return m_text; }
    const std::vector<CString>& GetGroupIds() const { return m_groupIds; }

    /// Of one picture, in pixels, keeping its proportions.
    CSize GetImageSize(int mode = kSvgNaturalSize, CSize window = {}) const;

    /// One picture stretched to this size. Null without a document, for an index beyond the strip and
    /// beyond the pixel limit. The last few renderings are kept, and asking again for one shares its pixels,
    /// so a picture drawn in two sizes on every page is rendered once for each.
    QImage Generate(CSize size, const SvgRenderOptions& options = {}) const;

    /// The same for a rectangle of a device, at its picture resolution as far as the pixel limit allows.
    QImage GenerateFor(const CDC& dc, const CRect& rect, const SvgRenderOptions& options = {}) const;

    /// A background fills the whole rectangle. Alpha blending is never used on a printer.
    bool Draw(CDC& dc, const CRect& rect, FitMode fitMode, const SvgRenderOptions& options = {}) const;

    /// The pictures at the size of GetImageSize. `disabled` may be null.
    bool MakeImageLists(CImageList& normal, int mode, CImageList* disabled = nullptr,
                        bool opaque = false) const;

private:
    struct RenderKey {
        CSize size;
        std::optional<COLORREF> background;
        bool opaque = false;

        friend bool operator==(const RenderKey&, const RenderKey&) = default;
    };

    bool Load(const CString& text, SvgOption option, bool cached);
    bool Fail(ImageError error);
    bool ParseGroups(const CString& text);
    int ImageCount() const;
    QImage RenderToBuffer(const RenderKey& key) const;
    /// Parses the text first if a size from the cache stood in for that.
    QImage RenderNow(CSize size) const;

    CString m_text;
    mutable std::shared_ptr<_RsvgHandle> m_handle; ///< Of a built-in picture.
    std::string m_cacheKey;                        ///< Empty for a built-in picture.
    double m_width = 0;
    double m_height = 0;
    SvgOption m_option = SvgOption::Picture;
    std::vector<CString> m_groupIds;
    ImageError m_loadError = ImageError::None;
    mutable ImageError m_renderError = ImageError::None;
    struct Rendering {
        RenderKey key;
        QImage image;
    };
    mutable std::vector<Rendering> m_renderings; ///< Used last first.
};

/// What the library that renders SVG lacks, as the end of a sentence; empty when it lacks nothing.
CString DescribeSvgLibraryShortfall();

/// A built-in picture, or one of a built-in strip. Without a height, the width is a mode of GetImageSize.
QImage LoadSvgResourceBitmap(const CString& name, CSize size, std::optional<int> imageIndex = std::nullopt,
                             std::optional<COLORREF> background = std::nullopt);

bool LoadSvgResourceImageLists(CImageList& normal, const CString& name, int mode, CImageList* disabled,
                               SvgOption option, bool opaque = false);

} // namespace kavina
