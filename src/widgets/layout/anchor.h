#pragma once

namespace kavina {

/// Which distances to its parent's edges a panel keeps when the parent changes size.
enum class Anchor : unsigned {
    None = 0, ///< The parent does not place it.
    Left = 1,
    Top = 2,
    Right = 4,
    Bottom = 8,
    CentreX = 16,
    CentreY = 32,
    /// When a size limit corrects a stretched panel, this edge stays rather than the left or top one.
    PreferRight = 64,
    PreferBottom = 128,

    // It keeps its size and follows a corner.
    TopLeft = Top | Left,
    TopRight = Top | Right,
    BottomLeft = Bottom | Left,
    BottomRight = Bottom | Right,

    // It stretches.
    Wide = TopLeft | Right,
    BottomWide = BottomLeft | Right,
    Tall = TopLeft | Bottom,
    RightTall = TopRight | Bottom,
    All = TopLeft | BottomRight,
};

constexpr Anchor operator|(Anchor a, Anchor b) {
    return static_cast<Anchor>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

constexpr bool HasAny(Anchor anchor, Anchor flags) {
    return (static_cast<unsigned>(anchor) & static_cast<unsigned>(flags)) != 0;
}

} // namespace kavina
