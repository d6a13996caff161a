#pragma once

#include "kavina/geometry.h"

#include <cstdint>

namespace kavina {

/// A pen as layouts store it. Only the width's x and the colour decide what is drawn.
struct LOGPEN {
    std::uint32_t lopnStyle = 0;
    CPoint lopnWidth;
    COLORREF lopnColor = 0;

    friend bool operator==(const LOGPEN&, const LOGPEN&) = default;
};

/// Values of `lopnStyle`.
inline constexpr std::uint32_t PS_SOLID = 0;
inline constexpr std::uint32_t PS_INSIDEFRAME = 6;

enum class PenStyle : std::uint8_t { Null, Solid, Dotted };
enum class LineCap : std::uint8_t { Round, Square, Flat };
enum class LineJoin : std::uint8_t { Round, Mitre };

/// What lines and outlines are drawn with. The default is a black hairline.
struct CPen {
    PenStyle style = PenStyle::Solid;
    int width = 0; ///< In logical units; 0 is the thinnest line that the device shows.
    COLORREF color = 0;
    LineCap cap = LineCap::Round;
    LineJoin join = LineJoin::Round;
    bool insideFrame = false; ///< The outline of a closed shape stays within the shape's rectangle.
};

inline constexpr CPen kNullPen{.style = PenStyle::Null};
inline constexpr CPen kBlackPen{};

} // namespace kavina
