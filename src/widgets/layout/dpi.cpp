/*
 * Converts lengths between 96 dpi design units and the resolution in use, and loads bitmaps to
 * match. Every conversion goes through Measure, which reads the primary screen once and keeps the
 * result until it is invalidated. Bitmap loading picks a registered variant by scale, then resizes
 * it to the scaled size of the plain bitmap.
 */
#include "widgets/layout/dpi.h"

#include "platform/graphics/qt_color.h"
#include "resources/files.h"

#include <QGuiApplication>
#include <QScreen>

namespace kavina {

namespace {

constexpr int kPointsPerInch = 72;

QImage LoadResImage(const CString& name) {
    return QImage::fromData(QByteArrayView(LoadResFile(name.View())));
}

// Without a screen the size is zero, so IsScreenAtLeast fails for any positive size.
QSize ScreenSize() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(0, 0);
}

// The conversion must come first, since the loop reads each line as 32-bit pixels. Only an exact
// match of the colour is cleared.
void MakeTransparent(QImage& image, COLORREF color) {
    image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        const std::span line(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width());
        std::ranges::replace(line, ColorRefToArgb(color), qRgba(0, 0, 0, 0));
    }
}

} // namespace

CsDPI& CsDPI::Instance() {
    static CsDPI instance;
    return instance;
}

// The fallback of 96 is not stored, so a call made before there is a screen does not stop a later
// one from measuring it.
CSize CsDPI::Measure() const {
    if (const QScreen* screen = QGuiApplication::primaryScreen(); screen && !m_dpi)
        m_dpi = CSize{qRound(screen->logicalDotsPerInchX()), qRound(screen->logicalDotsPerInchY())};
    return m_dpi.value_or(CSize{kDesignDpi, kDesignDpi});
}

// Follows the horizontal resolution alone: 120 dpi gives 125.
int CsDPI::GetScalePercent() const {
    return ScaleX(100);
}

int CsDPI::ScaleX(int value) const {
    return MulDiv(value, GetDpiX(), kDesignDpi);
}

int CsDPI::ScaleY(int value) const {
    return MulDiv(value, GetDpiY(), kDesignDpi);
}

int CsDPI::UnscaleX(int value) const {
    return MulDiv(value, kDesignDpi, GetDpiX());
}

int CsDPI::UnscaleY(int value) const {
    return MulDiv(value, kDesignDpi, GetDpiY());
}

double CsDPI::ScaleXF(double value) const {
    return value * GetDpiX() / kDesignDpi;
}

double CsDPI::ScaleYF(double value) const {
    return value * GetDpiY() / kDesignDpi;
}

double CsDPI::UnscaleXF(double value) const {
    return value * kDesignDpi / GetDpiX();
}

double CsDPI::UnscaleYF(double value) const {
    return value * kDesignDpi / GetDpiY();
}

CPoint CsDPI::ScaledPoint(CPoint point) const {
    return {ScaleX(point.x), ScaleY(point.y)};
}

CSize CsDPI::ScaledSize(CSize size) const {
    return {ScaleX(size.cx), ScaleY(size.cy)};
}

// Scales the corners rather than the size, so rectangles that share an edge still share it
// afterwards.
CRect CsDPI::ScaledRect(const CRect& rect) const {
    return {ScaledPoint(rect.TopLeft()), ScaledPoint(rect.BottomRight())};
}

// Uses the vertical resolution, as heights need: 12 points are 16 pixels at 96 dpi and 20 at 120.
int CsDPI::PointsToPixels(int points) const {
    return MulDiv(points, GetDpiY(), kPointsPerInch);
}

// A screen 1920 wide at 120 dpi counts as 1536 design units.
int CsDPI::GetScreenWidth() const {
    return UnscaleX(ScreenSize().width());
}

int CsDPI::GetScreenHeight() const {
    return UnscaleY(ScreenSize().height());
}

bool CsDPI::IsScreenAtLeast(int width, int height) const {
    return GetScreenWidth() >= width && GetScreenHeight() >= height;
}

void CsDPI::RegisterResourceIds(const CString& name, const CString& name200, const CString& name400) {
    m_variants[name] = {name200, name400};
}

CsDPI::Variant CsDPI::GetResourceIdForScale(const CString& name) const {
    if (const auto found = m_variants.find(name); found != m_variants.end()) {
        // A variant serves from three quarters of its own scale upwards.
        for (const Variant& variant :
             {Variant{found->second.second, 400}, Variant{found->second.first, 200}}) {
            // The larger variant is tried first. It serves from 300 %, the smaller from 150 %; at
            // 300 % without a larger one, the smaller is taken.
            if (!variant.name.IsEmpty() && GetScalePercent() * 4 >= variant.scalePercent * 3)
                return variant;
        }
    }
    return {name};
}

// The plain bitmap sets the target size even when a variant supplies the pixels. Four 16 x 16
// pictures at 150 % make a strip of 96 x 24: each width is scaled to 24 first and then multiplied
// by four.
QImage CsDPI::LoadBitmap(const CString& name, int imageWidth) const {
    const Variant variant = GetResourceIdForScale(name);
    QImage chosen = LoadResImage(variant.name);
    if (variant.scalePercent == GetScalePercent())
        return chosen;
    const QImage plain = LoadResImage(name);
    // Without the plain bitmap there is no size to scale to, even if the variant loaded.
    if (plain.isNull())
        return {};
    // Each picture of a strip keeps to a grid of whole pixels.
    const int width = imageWidth > 0 ? imageWidth : plain.width();
    return (chosen.isNull() ? plain : chosen)
        .scaled(ScaleX(width) * (plain.width() / width), ScaleY(plain.height()));
}

CImageList CsDPI::CreateImageList(const CString& name, int imageWidth, std::optional<COLORREF> mask) const {
    QImage strip = LoadBitmap(name, imageWidth);
    // Masking after scaling works because QImage::scaled by default picks existing pixels and does
    // not blend them, so the mask colour survives exactly.
    if (mask)
        MakeTransparent(strip, *mask);
    return MakeImageListFromBitmap(strip, {ScaleX(imageWidth), strip.height()});
}

} // namespace kavina
