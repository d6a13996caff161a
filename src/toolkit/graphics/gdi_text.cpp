#include "toolkit/graphics/gdi_text.h"

#include "toolkit/graphics/metafile_svg.h"

#include <cmath>
#include <numbers>

namespace kavina::gdi {
namespace {

// A positive height is that of the cell, from its ascent, which holds the em and the leading above it, to its
// descent; these are the proportions of the common sans-serif faces.
constexpr double kAscent = 0.905;
constexpr double kDescent = 0.212;
constexpr double kCell = kAscent + kDescent;
constexpr double kDefaultPixels = 16; ///< The em of a font of no height.
constexpr double kMeanWidth = 0.55;   ///< Of a character, in ems.

} // namespace

TextLayout LayOutText(const TextDevice& device, const Font& font, const TextRun& run) {
    const Matrix& m = device.toPicture;
    TextLayout layout;
    const double scale = std::hypot(m.m21, m.m22);
    const double height = font.height < 0   ? -font.height * scale
                          : font.height > 0 ? font.height * scale / kCell
                                            : kDefaultPixels * device.unitsPerPixel;
    const Rect& picture = device.picture;
    const double largest = LargestFontSize(picture.IsEmpty() ? 0 : picture.right - picture.left,
                                           picture.IsEmpty() ? 0 : picture.bottom - picture.top);
    layout.size = std::min(height, largest);
    const double size = layout.size;
    // A font of its own width is the face made that wide on average, in its characters' mean proportions,
    // and no wider than the largest font: the renderer fails on the whole picture beyond what it can make.
    const double width = std::abs(font.width) * std::hypot(m.m11 / device.pixelAspect, m.m12);
    if (width > 0 && height > 0 && std::isfinite(width / height))
        layout.stretch = std::min(width / (kMeanWidth * height), largest / size);
    const bool atPosition = (run.align & kTaUpdateCp) != 0;
    const Point p = m.Apply(atPosition ? run.position : run.at);
    layout.origin = p;

    // The baseline runs at the escapement, counter-clockwise from the x-axis as the logical units show it
    // with y down, and the mapping takes it along; but the text stays upright and unmirrored, as GDI keeps
    // it, so a mapping with y up turns it the other way. A mapping whose x runs from right to left, by the
    // world transform, the window or the viewport, mirrors the baseline too, and the text still runs from
    // left to right: that turns it the other way as well, but not upside down. The text is laid out in units
    // of the device's pixels' height, square where the pixels are not.
    const double escapement = font.escapement / 10.0 * std::numbers::pi / 180;
    // In the advanced mode, the text follows the whole mapping, so one that mirrors the picture mirrors it.
    const double forward = device.mirrored && !device.advanced ? -1 : 1;
    layout.mirrored = device.advanced && m.Determinant() < 0;
    const double aspect = device.pixelAspect;
    const Point along{forward * (m.m11 * std::cos(escapement) - m.m21 * std::sin(escapement)) / aspect,
                      forward * (m.m12 * std::cos(escapement) - m.m22 * std::sin(escapement))};
    const double across = std::hypot(along.x, along.y); // Of a logical unit along the baseline.
    layout.degrees = across > 0 ? std::atan2(-along.y, along.x) * 180 / std::numbers::pi : 0;

    const std::uint32_t vertical = run.align & kTaVertical;
    layout.baseline = vertical == kTaBaseline ? 0 : vertical == kTaBottom ? -kDescent * size : kAscent * size;
    const std::uint32_t horizontal = run.align & kTaHorizontal;
    layout.anchor = horizontal == kTaCenter  ? TextLayout::Anchor::Middle
                    : horizontal == kTaRight ? TextLayout::Anchor::End
                                             : TextLayout::Anchor::Start;
    // Where the characters' sum must start for the alignment.
    const auto start = [&](double length) {
        return p.x - (horizontal == kTaCenter ? length / 2 : horizontal == kTaRight ? length : 0);
    };
    double length = run.characters * kMeanWidth * size * layout.stretch;
    if (!run.advances.empty() && run.advances.size() == run.characters) {
        double total = 0;
        for (const double advance : run.advances)
            total += advance;
        length = total * across;
        double x = start(length);
        for (const double advance : run.advances) {
            layout.starts.push_back(x);
            x += advance * across;
        }
    } else if (run.extra != 0) {
        layout.spacing = run.extra * across;
        length += run.characters * layout.spacing;
    }
    // The current position moves on to the end of the text drawn from it, or back to the start of the text
    // that ends there; centred text leaves it.
    if (atPosition && horizontal != kTaCenter && across > 0) {
        const double moved = (horizontal == kTaRight ? -forward : forward) * length / across;
        layout.position = Point{run.position.x + moved * std::cos(escapement),
                                run.position.y - moved * std::sin(escapement)};
    }

    const double left = start(length);
    const double top = p.y + layout.baseline - kAscent * size;
    layout.cells = {left, top, left + length, top + kCell * size};
    const double sine = std::sin(layout.degrees * std::numbers::pi / 180);
    const double cosine = std::cos(layout.degrees * std::numbers::pi / 180);
    const auto turned = [&](Point q) {
        const double x = q.x - p.x;
        const double y = layout.mirrored ? p.y - q.y : q.y - p.y;
        return Point{p.x + (cosine * x + sine * y) * aspect, p.y - sine * x + cosine * y};
    };
    const Rect& cells = layout.cells;
    layout.cellsDrawn = {turned({cells.left, cells.top}), turned({cells.right, cells.top}),
                         turned({cells.left, cells.bottom}), turned({cells.right, cells.bottom})};
    return layout;
}

} // namespace kavina::gdi
