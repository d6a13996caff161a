#pragma once

#include <QRect>

namespace kavina {

/// Where the pages of a preview lie: all of one size, in rows, with a gap around each. Lengths are pixels
/// from the grid's corner, and pages count from 1.
struct CsPageGrid {
    static constexpr int kGap = 8;

    QSize page;
    int columns = 1;
    int count = 0;

    /// From 0.
    int RowOf(int number) const { return (number - 1) / columns; }
    QRect GetPageRect(int number) const;
    /// An empty grid has one row too.
    QSize GetTotalSize() const;
    /// The nearest when the point lies on none; 1 in an empty grid.
    int PageAt(QPoint point) const;
};

} // namespace kavina
