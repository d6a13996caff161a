/*
 * Gives tests two surfaces to draw on: a white image whose pixels can be examined, and a log that
 * stores each drawing call as data. On a sheet, drawing goes from the CDC through the canvas and
 * painter into the image, and the look-up methods convert between pixels and the CDC's present
 * coordinates. The log is itself the canvas of its CDC, so calls arrive in its overrides and are
 * appended to public vectors.
 */
#include "platform/support/drawing.h"

#include "platform/graphics/qt_color.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

// Pixels are units times resolution divided by units per inch, so a resolution equal to
// kPrintUnitsPerInch gives one pixel per unit.
QImage WhitePaper(CSize size, int resolution) {
    QImage image(MulDiv(size.cx, resolution, kPrintUnitsPerInch),
                 MulDiv(size.cy, resolution, kPrintUnitsPerInch), QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

CFont Arial(int height, LOGFONT style) {
    style.lfHeight = height;
    style.lfFaceName = "Arial";
    return CFont(style);
}

// Each member uses the one before it, so their order in the class matters. Destruction runs the
// other way, which ends the painter before its image goes.
Sheet::Sheet(CSize size, const DeviceInfo& device)
    : m_image(WhitePaper(size, device.resolution)), m_painter(&m_image),
      m_canvas(m_painter, device.resolution), m_dc(m_canvas, {.resolution = device.resolution,
                                                              .size = {m_image.width(), m_image.height()},
                                                              .printing = device.printing}) {}

COLORREF Sheet::ColorAt(CPoint point) const {
    const CPoint pixel = m_dc.LPtoDP(point);
    EXPECT_TRUE(m_image.valid(pixel.x, pixel.y)) << point << " is off the sheet";
    return ToColorRef(m_image.pixelColor(pixel.x, pixel.y));
}

// Each inked pixel adds a box one pixel wide and high, so right and bottom lie just past the ink:
// a lone pixel at 3, 4 gives 3, 4, 5 - 1 = 4 across and 4 to 5 down.
CRect Sheet::InkBox() const {
    CRect box;
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0, width = m_image.width(); x < width; ++x) {
            if (row[x] != ColorRefToArgb(kWhite))
                box |= CRect(x, y, x + 1, y + 1);
        }
    }
    // A null box is returned unconverted, because a shifted origin could turn it into something
    // that isn't null.
    return box.IsRectNull() ? box : m_dc.DPtoLP(box);
}

void Sheet::SavePng(const std::string& path) const {
    EXPECT_TRUE(m_image.save(QString::fromStdString(path), "PNG")) << path;
}

std::vector<std::string> DrawingLog::Strings() const {
    std::vector<std::string> strings;
    for (const Text& text : texts)
        strings.push_back(text.text.ToUtf8());
    return strings;
}

void DrawingLog::SetClip(const std::optional<PageRect>& clip) {
    m_clip = clip;
}

void DrawingLog::DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) {
    lines.push_back({from, to, stroke});
}

void DrawingLog::DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                           const std::optional<Fill>& fill) {
    shapes.push_back({shape, stroke, fill});
}

void DrawingLog::FillRect(const PageRect& rect, COLORREF color) {
    filledRects.push_back({rect, color});
}

// Only texts keep the clip in force when they were drawn.
void DrawingLog::DrawText(std::string_view text, const TextPlacement& placement) {
    texts.push_back({CString(text), placement, m_clip});
}

void DrawingLog::DrawImage(const QImage& image, const PageRect& rect, bool) {
    pictures.push_back({image, rect});
}

} // namespace kavina::test
