/*
 * Converts lengths between stored, layout and print units according to the document's modes;
 * points, sizes and rectangles go through ScaleLength one coordinate at a time.
 */
#include "objects/document_modes.h"

#include "platform/values/narrow.h"

namespace kavina {

int CsDocumentModes::ScaleLength(int length, ScaleMode mode) const {
    constexpr int kOldUnitsPerUnit = 10;
    if (mode == ScaleMode::Load)
        return oldUnits && !InPrintUnits() ? length / kOldUnitsPerUnit : length;
    // Has to come before InPrintUnits, which is also true at this level. A length of 100 prints as
    // 500, and 500 comes back as 100.
    if (printLevel == kScalingBack)
        return length / kPrintScale;
    return InPrintUnits() ? Saturate<int>(std::int64_t{length} * kPrintScale) : length;
}

CPoint CsDocumentModes::ScalePoint(CPoint point, ScaleMode mode) const {
    return {ScaleLength(point.x, mode), ScaleLength(point.y, mode)};
}

CSize CsDocumentModes::ScaleSize(CSize size, ScaleMode mode) const {
    return {ScaleLength(size.cx, mode), ScaleLength(size.cy, mode)};
}

CRect CsDocumentModes::ScaleRect(const CRect& rect, ScaleMode mode) const {
    return {ScalePoint(rect.TopLeft(), mode), ScalePoint(rect.BottomRight(), mode)};
}

} // namespace kavina
