#pragma once

#include "toolkit/graphics/gdi_objects.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Where a metafile's line of text lies in the picture: the font's size through the mapping, the turn of its
/// escapement, the alignment, the cells that an opaque background fills, and where the text leaves the
/// current position. The text keeps GDI's compatible mode, upright, unmirrored and from left to right, unless
/// the device is in the advanced mode, in which it follows the whole mapping, mirrored too. Its
/// characters come decoded already, those of a face with an encoding of its own too (symbol_fonts.h); the
/// player (gdi_player.h) writes what is laid out here. Lengths are in the picture's units unless said.
namespace kavina::gdi {

/// The bits of a device's text alignment.
enum TextAlign : std::uint32_t {
    kTaUpdateCp = 1, ///< Drawn at the current position, which moves on.
    kTaRight = 2,
    kTaCenter = 6,
    kTaHorizontal = 6,
    kTaBottom = 8,
    kTaBaseline = 24,
    kTaVertical = 24,
};

/// What the layout reads of the device.
struct TextDevice {
    Matrix toPicture;      ///< From logical units, through the world transform, the window and the viewport.
    bool mirrored = false; ///< Whether the mapping runs the logical units' x from right to left.
    bool advanced = false; ///< In GDI's advanced graphics mode.
    /// How many times its width a pixel of the device is high; the text is laid out in square units of a
    /// pixel's height and stretched to the picture.
    double pixelAspect = 1;
    double unitsPerPixel = 1;
    Rect picture; ///< Its box, or that of what is drawn so far, which bounds the font's size.
};

/// The device's alignment and positions, in logical units, and the text to lay out.
struct TextRun {
    std::uint32_t align = 0; ///< Of TextAlign.
    Point at;                ///< Where the record puts it.
    Point position;          ///< The current position.
    std::size_t characters = 0;
    /// Of each character to the next, in logical units; unless one for each character, the characters are
    /// taken as of the common sans-serif faces' mean width, or of the font's own, each followed by `extra`.
    std::span<const double> advances;
    double extra = 0; ///< Logical units along the baseline.
};

struct TextLayout {
    enum class Anchor { Start, Middle, End };

    Point origin;        ///< The point that the alignment refers to, about which the text is turned.
    double size = 0;     ///< Of the em.
    double baseline = 0; ///< From `origin` down to the baseline, before the turn.
    Anchor anchor = Anchor::Start;
    /// Counter-clockwise as the picture shows it, about `origin` and after a stretch of x by the pixels'
    /// aspect about it.
    double degrees = 0;
    /// Whether the text is mirrored across the line along its baseline through `origin`, before the turn.
    bool mirrored = false;
    /// How many times as wide as the face's own the characters are, stretched about `origin` before the turn;
    /// `starts` and `spacing` are not.
    double stretch = 1;
    /// Where each character starts along the baseline before the turn, when the advances are given.
    std::vector<double> starts;
    double spacing = 0;              ///< Added after each character when the advances are not given.
    Rect cells;                      ///< From the ascent to the descent, before the turn.
    std::array<Point, 4> cellsDrawn; ///< The corners of `cells`, turned.
    /// The current position once the text is drawn, in logical units, when the text moves it.
    std::optional<Point> position;
};

TextLayout LayOutText(const TextDevice& device, const Font& font, const TextRun& run);

} // namespace kavina::gdi
