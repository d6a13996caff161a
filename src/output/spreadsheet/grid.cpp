/*
 * Turns scattered edges into rising cell boundaries, and finds or adds a boundary for a position.
 */
#include "output/spreadsheet/grid.h"

#include <algorithm>
#include <cstdint>

namespace kavina {

CsGridLines CsGridLines::ForColumns(const std::set<int>& edges, int maxCells) {
    constexpr int kNear = 100; // 2 mm
    std::vector<int> positions;
    // An empty list forces the first pass. The distance then grows by half, 100, 150, 225, and
    // each edge is measured from the last boundary kept, not from the edge before it.
    for (std::int64_t near = kNear; positions.empty() || std::ssize(positions) > maxCells + 1;
         near += near / 2) {
        positions = {edges.empty() ? 0 : *edges.begin()};
        for (const int edge : edges) {
            if (edge > positions.back() + near)
                positions.push_back(edge);
        }
    }
    if (positions.size() == 1)
        positions.push_back(positions.front() + kNear);
    return CsGridLines(std::move(positions));
}

int CsGridLines::Before(int position) const {
    return std::max(
        static_cast<int>(std::ranges::upper_bound(m_positions, position) - m_positions.begin()) - 1, 0);
}

int CsGridLines::Nearest(int position) const {
    const int before = Before(position);
    // A position halfway between two boundaries goes to the earlier one.
    const bool nextIsNearer =
        before < GetCellCount() && m_positions[before + 1] - position < position - m_positions[before];
    return before + (nextIsNearer ? 1 : 0);
}

void CsGridLines::Split(int position, int clearance) {
    // Positions outside the first and last boundary add nothing, so the grid's extent stays the
    // same.
    const int before = Before(position);
    if (before < GetCellCount() && position - m_positions[before] > clearance &&
        m_positions[before + 1] - position > clearance)
        m_positions.insert(m_positions.begin() + before + 1, position);
}

} // namespace kavina
