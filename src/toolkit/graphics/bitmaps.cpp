/*
 * Cuts picture strips into lists and draws bitmaps through a CDC; StretchBitmap flattens the
 * bitmap onto the background colour and then takes the same path as DrawBitmapAlpha.
 */
#include "toolkit/graphics/bitmaps.h"

#include "platform/graphics/dc.h"
#include "toolkit/graphics/fit.h"
#include "toolkit/graphics/image_codecs.h"

namespace kavina {

CImageList MakeImageListFromBitmap(const QImage& strip, CSize imageSize) {
    CImageList images;
    if (imageSize.cx <= 0 || imageSize.cy <= 0)
        return images;
    // Leftover columns are dropped: a strip 50 pixels wide cut at 16 gives pictures at 0, 16 and
    // 32.
    for (int x = 0; imageSize.cx <= strip.width() - x; x += imageSize.cx)
        images.push_back(strip.copy(x, 0, imageSize.cx, imageSize.cy));
    return images;
}

void DrawBitmapAlpha(const QImage& bitmap, CDC& dc, const CRect& rect) {
    dc.DrawImage(bitmap, ExpandEmptyRect(rect, {bitmap.width(), bitmap.height()}));
}

void StretchBitmap(const QImage& bitmap, CDC& dc, const CRect& rect) {
    DrawBitmapAlpha(Flattened(bitmap, dc.GetBkColor()), dc, rect);
}

} // namespace kavina
