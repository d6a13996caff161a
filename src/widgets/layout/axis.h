#pragma once

#include "kavina/geometry.h"
#include "widgets/layout/anchor.h"

namespace kavina {

/// One direction of a layout, so that each rule is written once for both.
struct LayoutAxis {
    int CRect::*start;
    int CRect::*end;
    int CSize::*length;
    Anchor keepStart;
    Anchor keepEnd;
    Anchor centre;
    Anchor preferEnd;

    int LengthOf(const CRect& rect) const { return rect.*end - rect.*start; }
};

inline constexpr LayoutAxis kAcross{&CRect::left,  &CRect::right,   &CSize::cx,         Anchor::Left,
                                    Anchor::Right, Anchor::CentreX, Anchor::PreferRight};
inline constexpr LayoutAxis kDown{&CRect::top,    &CRect::bottom,  &CSize::cy,          Anchor::Top,
                                  Anchor::Bottom, Anchor::CentreY, Anchor::PreferBottom};

} // namespace kavina
