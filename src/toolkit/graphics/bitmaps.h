#pragma once

#include "kavina/geometry.h"

#include <QImage>

#include <vector>

namespace kavina {

class CDC;

/// Pictures of one size, such as a toolbar's.
using CImageList = std::vector<QImage>;

/// Cuts a strip into its pictures, left to right; empty when not even one fits.
CImageList MakeImageListFromBitmap(const QImage& strip, CSize imageSize);

/// Both stretch the bitmap over the rectangle, which takes a missing width or height from it.
/// The first blends by the bitmap's alpha; the second covers what lies beneath.
void DrawBitmapAlpha(const QImage& bitmap, CDC& dc, const CRect& rect);
void StretchBitmap(const QImage& bitmap, CDC& dc, const CRect& rect);

} // namespace kavina
