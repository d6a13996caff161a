#pragma once

#include "kavina/cstring.h"
#include "toolkit/graphics/bitmaps.h"

#include <map>
#include <optional>

namespace kavina {

/// Converts between design units, which are pixels at 96 dpi, and Qt's logical pixels. Qt scales those for
/// a dense screen by itself, so the two differ only where the desktop asks for another logical resolution.
class CsDPI {
public:
    static constexpr int kDesignDpi = 96;

    /// For the primary screen, which is measured when first needed.
    static CsDPI& Instance();
    /// For a device of this resolution.
    explicit CsDPI(CSize dpi) : m_dpi(dpi) {}

    /// The next conversion measures the screen again.
    void Invalidate() { m_dpi.reset(); }

    int GetDpiX() const { return Measure().cx; }
    int GetDpiY() const { return Measure().cy; }
    int GetScalePercent() const;

    int ScaleX(int value) const;
    int ScaleY(int value) const;
    int UnscaleX(int value) const;
    int UnscaleY(int value) const;
    double ScaleXF(double value) const;
    double ScaleYF(double value) const;
    double UnscaleXF(double value) const;
    double UnscaleYF(double value) const;
    CPoint ScaledPoint(CPoint point) const;
    CSize ScaledSize(CSize size) const;
    CRect ScaledRect(const CRect& rect) const;
    int PointsToPixels(int points) const;

    /// In design units.
    int GetScreenWidth() const;
    int GetScreenHeight() const;
    bool IsScreenAtLeast(int width, int height) const;

    struct Variant {
        CString name;
        int scalePercent = 100;
    };

    /// Names the built-in bitmaps drawn for 200 % and 400 %; either may be empty.
    void RegisterResourceIds(const CString& name, const CString& name200, const CString& name400);
    Variant GetResourceIdForScale(const CString& name) const;

    /// A built-in bitmap at the screen's scale, or a strip of pictures `imageWidth` design units wide.
    /// Null, or empty, when it does not load.
    QImage LoadBitmap(const CString& name, int imageWidth = 0) const;
    CImageList CreateImageList(const CString& name, int imageWidth, std::optional<COLORREF> mask = {}) const;

private:
    CsDPI() = default;
    CSize Measure() const;

    mutable std::optional<CSize> m_dpi;
    std::map<CString, std::pair<CString, CString>> m_variants;
};

} // namespace kavina
