#pragma once

#include "platform/graphics/brush.h"
#include "platform/graphics/pen.h"
#include "platform/graphics/shape.h"

#include <optional>
#include <string_view>

class QImage;

namespace kavina {

struct FontFace;

struct Stroke {
    double width = 0; ///< 0 is the thinnest line that the device shows.
    COLORREF color = 0;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    bool dotted = false;
    bool ruleOfText = false; ///< It underlines or strikes out the text drawn last.
};

/// Parallel lines in the fill's colour. The pattern repeats in squares, one of which has a corner at
/// `origin`; the lines are the square's middle lines or its diagonals.
struct HatchPattern {
    Hatch hatch = Hatch::Horizontal;
    PagePoint origin;
    double period = 0;
    double lineWidth = 0;
    std::optional<COLORREF> background; ///< Nothing leaves the gaps transparent.
};

struct Fill {
    COLORREF color = 0;
    std::optional<HatchPattern> pattern; ///< Nothing is a solid fill.
};

/// Where and how a piece of one line is set. Its characters follow each other by the face's advances.
struct TextPlacement {
    const FontFace* face = nullptr;
    double size = 0;    ///< The height of the em.
    PagePoint origin;   ///< The start of the baseline.
    int escapement = 0; ///< Tenths of a degree, clockwise about the origin.
    COLORREF color = 0;
    bool inParagraph = false; ///< Runs of other styles may adjoin it on the same baseline.
};

/// What a device must do for a `CDC`: the painter, the recorded page and the exporters implement it.
///
/// Lengths are in print units (0.02 mm), from the top left corner, with y pointing DOWN. Everything is
/// mapped, aligned and wrapped already, and underlines arrive as lines. Only the clip is state; a page
/// starts without one and may end with one still set.
class ICanvas {
public:
    virtual ~ICanvas() = default;

    /// Replaces the clip; nothing removes it.
    virtual void SetClip(const std::optional<PageRect>& clip) = 0;

    virtual void DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) = 0;

    /// Fills, then strokes centred on the outline. At least one of the two is given.
    virtual void DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                           const std::optional<Fill>& fill) = 0;

    virtual void FillRect(const PageRect& rect, COLORREF color) = 0;

    /// The text is in code page 1250, not empty and without control characters.
    virtual void DrawText(std::string_view text, const TextPlacement& placement) = 0;

    /// Upright and blended by its alpha. A picture drawn again has the same `QImage::cacheKey`.
    virtual void DrawImage(const QImage& image, const PageRect& rect, bool smooth) = 0;
};

} // namespace kavina
