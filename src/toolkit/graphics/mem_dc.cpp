/*
 * Gathers drawing in an image in memory and puts it on the target in one step. The constructor
 * works out the rectangle in device pixels, fills it with the background and copies the target's
 * mapping; callers draw through GetDC, and the destructor copies the image over. The target is
 * held by reference and must outlive the object.
 */
#include "toolkit/graphics/mem_dc.h"

#include "platform/graphics/painter_canvas.h"
#include "platform/graphics/qt_color.h"
#include "toolkit/graphics/image_codecs.h"

#include <QPainter>

namespace kavina::CsGDI {

// The order of the members matters: each of painter, canvas and dc is built on the one before, and
// destruction in reverse ends the painter before its image goes.
struct CsMemDC::Buffer {
    Buffer(const CRect& area, const DeviceInfo& device)
        : pixels(area), image(area.Width(), area.Height(), QImage::Format_RGB32), painter(&image),
          canvas(painter, device.resolution),
          dc(canvas, {.resolution = device.resolution, .size = area.Size()}) {}

    CRect pixels;
    QImage image;
    QPainter painter;
    CsPainterCanvas canvas;
    CDC dc;
};

CsMemDC::CsMemDC(CDC& target, const std::optional<CRect>& rect) : m_target(target) {
    const CRect area = rect.value_or(target.GetClipBox());
    const CRect pixels = target.LPtoDP(area).Normalized();
    // Without a buffer, GetDC gives the target itself, so the background is filled there at once.
    if (target.IsPrinting() || pixels.IsRectEmpty() || !IsWithinPixelLimit(pixels.Width(), pixels.Height())) {
        target.FillSolidRect(area, target.GetBkColor());
        return;
    }
    m_buffer = std::make_unique<Buffer>(pixels, target.GetDevice());
    m_buffer->painter.fillRect(m_buffer->image.rect(), ToQColor(target.GetBkColor()));
    CDC& dc = m_buffer->dc;
    dc.SetLogicalUnit(target.GetLogicalUnit());
    dc.SetWindowExt(target.GetWindowExt());
    dc.SetViewportExt(target.GetViewportExt());
    dc.SetWindowOrg(target.GetWindowOrg());
    // Moves the origin so that the rectangle's corner falls on the image's 0,0. With an origin of
    // 10,10 and a corner at 100,50 it becomes -90,-40.
    dc.SetViewportOrg(target.GetViewportOrg() + -pixels.TopLeft());
}

CsMemDC::~CsMemDC() {
    if (!m_buffer)
        return;
    // Puts the target's mapping back at the end; the copy needs device pixels, as m_buffer->pixels
    // is in them.
    const CsSavedDC saved(m_target);
    m_target.MapToPixels();
    m_target.DrawImage(m_buffer->image, m_buffer->pixels, false);
}

CDC& CsMemDC::GetDC() {
    return m_buffer ? m_buffer->dc : m_target;
}

} // namespace kavina::CsGDI
