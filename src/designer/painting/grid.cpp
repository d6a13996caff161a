/*
 * Limits the grid to the part of the section inside the clip box, yet counts its steps from the
 * section's corner, so that partial repaints meet without a shift.
 */
#include "designer/painting/grid.h"

#include "objects/section.h"
#include "platform/graphics/dc.h"

namespace kavina {
namespace {

constexpr int kLargestDottedStep = 50;

} // namespace

void DrawGrid(CDC& dc, const CoSekce& section, int step, COLORREF color) {
    CRect clip = dc.GetClipBox().Normalized();
    clip.InflateRect(1, 1);
    const CRect visible = section.GetBand().Normalized() & clip;
    if (visible.IsRectEmpty())
        return;
    // Normalized, so `top` is the lower edge.
    const int lowest = visible.top;
    const int sectionTop = section.GetOrigin().y;
    // Rounds left to a step and up towards the section's top, as % keeps the sign of a negative
    // difference. With step 50, sectionTop -100 and visible.bottom -137, y becomes -137 + 37 =
    // -100.
    const CPoint first{visible.left - visible.left % step,
                       visible.bottom - (visible.bottom - sectionTop) % step};

    if (step <= kLargestDottedStep) {
        for (int y = first.y; y > lowest; y -= step)
            for (int x = first.x; x < visible.right; x += step)
                dc.SetPixel({x, y}, color);
        return;
    }
    const CsSavedDC saved(dc);
    dc.SelectObject(CPen{.style = PenStyle::Dotted, .color = color});
    // Lines at x 0 and, below, at the section's top are left out.
    for (int x = first.x == 0 ? step : first.x; x < visible.right; x += step) {
        dc.MoveTo({x, first.y});
        dc.LineTo({x, lowest});
    }
    for (int y = first.y == sectionTop ? first.y - step : first.y; y > lowest; y -= step) {
        dc.MoveTo({first.x, y});
        dc.LineTo({visible.right, y});
    }
}

} // namespace kavina
