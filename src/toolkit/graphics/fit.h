#pragma once

#include "kavina/geometry.h"
#include "kavina/image.h"

namespace kavina {

/// Where a picture lands in a target: centred, at least one unit each way, and running in the target's
/// directions. A picture without width or height is scaled only by the side it has when fitted or
/// stretched, and not at all otherwise, nor is any in an unknown mode.
CRect CalcFitRect(const CRect& target, CSize picture, FitMode mode);

/// A rectangle without width or height gets the bitmap's.
CRect ExpandEmptyRect(CRect rect, CSize bitmap);

/// For rectangles whose top is less than their bottom. Touching is not overlapping.
bool RectsOverlap(const CRect& a, const CRect& b);

} // namespace kavina
