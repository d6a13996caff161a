/*
 * Turns a stored brush into checked enumeration values. lbHatch counts only for hatched brushes,
 * so a solid one with lbHatch 99 is accepted.
 */
#include "platform/graphics/brush.h"

namespace kavina {

std::optional<CBrush> CreateBrushIndirect(const LOGBRUSH& stored) {
    if (stored.lbStyle > static_cast<std::uint32_t>(BrushStyle::Hatched))
        return std::nullopt;
    CBrush brush{.style = static_cast<BrushStyle>(stored.lbStyle), .color = stored.lbColor};
    if (brush.style == BrushStyle::Hatched) {
        if (stored.lbHatch > static_cast<std::uint32_t>(Hatch::DiagonalCross))
            return std::nullopt;
        brush.hatch = static_cast<Hatch>(stored.lbHatch);
    }
    return brush;
}

} // namespace kavina
