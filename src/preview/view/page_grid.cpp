/*
 * Converts between page numbers and pixel positions, taking each page together with the gap to its
 * left and above as one cell.
 */
#include "preview/view/page_grid.h"

namespace kavina {

// Page 3 in two columns of 100 by 140 pixels is in column 0 and row 1, so its corner is (8, 156).
QRect CsPageGrid::GetPageRect(int number) const {
    const int column = (number - 1) % columns;
    return {QPoint(kGap + column * (page.width() + kGap), kGap + RowOf(number) * (page.height() + kGap)),
            page};
}

QSize CsPageGrid::GetTotalSize() const {
    const int rows = RowOf(std::max(count, 1)) + 1;
    return {(page.width() + kGap) * columns + kGap, (page.height() + kGap) * rows + kGap};
}

int CsPageGrid::PageAt(QPoint point) const {
    const int column = std::clamp(point.x() / (page.width() + kGap), 0, columns - 1);
    const int row = std::max(point.y() / (page.height() + kGap), 0);
    // The last row may be short, so a point past its end gives the last page.
    return std::min(row * columns + column + 1, std::max(count, 1));
}

} // namespace kavina
