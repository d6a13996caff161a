/*
 * Works out the watermark's font and its centre point from the settings.
 */
#include "output/pdf/watermark.h"

#include <cmath>
#include <numbers>

namespace kavina {
namespace {

double Place(PdfPosition position, double start, double end, double inset) {
    if (position == PdfPosition::Start)
        return start + inset;
    return position == PdfPosition::End ? end - inset : (start + end) / 2;
}

} // namespace

LOGFONT GetWatermarkFont(const tsPdfExportSettings& settings) {
    constexpr int kLargestSize = 1500;
    // A size of 60 gives a height of 600; 0 is raised to 1, and 2000 is cut to 1500.
    return {.lfHeight = std::clamp(settings.Size, 1, kLargestSize) * 10,
            .lfWeight = settings.Bold ? FW_BOLD : FW_NORMAL,
            .lfItalic = settings.Italic,
            .lfUnderline = settings.Underline,
            .lfFaceName = settings.Font};
}

PagePoint PlaceWatermark(const tsPdfExportSettings& settings, const PageRect& page, double textWidth,
                         double margin) {
    const double angle = settings.Rotation * std::numbers::pi / 180;
    // Half of the turned text's extent along each axis, plus the margin, is the inset. A width of
    // 200 at 315 degrees with a margin of 10 gives about 70.7 + 10, so at Start the centre lies
    // 80.7 from the edge. Text height is not counted.
    return {Place(settings.HorizPosition, page.left, page.right,
                  std::abs(std::cos(angle)) * textWidth / 2 + margin),
            Place(settings.VertPosition, page.top, page.bottom,
                  std::abs(std::sin(angle)) * textWidth / 2 + margin)};
}

} // namespace kavina
