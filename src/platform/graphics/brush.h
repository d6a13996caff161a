#pragma once

#include "kavina/geometry.h"

#include <cstdint>
#include <optional>

namespace kavina {

/// The numbers of both enumerations are stored in layouts.
enum class BrushStyle : std::uint8_t { Solid = 0, Null = 1, Hatched = 2 };
enum class Hatch : std::uint8_t {
    Horizontal = 0,
    Vertical = 1,
    ForwardDiagonal = 2,  ///< Falls to the right.
    BackwardDiagonal = 3, ///< Rises to the right.
    Cross = 4,
    DiagonalCross = 5,
};

/// A brush as layouts store it; a file may hold any numbers here.
struct LOGBRUSH {
    std::uint32_t lbStyle = 0;
    COLORREF lbColor = 0;
    std::uint32_t lbHatch = 0;

    friend bool operator==(const LOGBRUSH&, const LOGBRUSH&) = default;
};

/// What closed shapes are filled with. The default is solid white.
struct CBrush {
    BrushStyle style = BrushStyle::Solid;
    COLORREF color = 0xFFFFFF;
    Hatch hatch = Hatch::Horizontal;
};

inline constexpr CBrush kNullBrush{.style = BrushStyle::Null};
inline constexpr CBrush kWhiteBrush{};
inline constexpr CBrush kBlackBrush{.color = 0};

/// Nothing for a style or hatch that does not exist.
std::optional<CBrush> CreateBrushIndirect(const LOGBRUSH& stored);

} // namespace kavina
