#pragma once

#include <set>
#include <vector>

namespace kavina {

/// The boundaries of columns, or of the rows of one band, in rising order. There are at least two.
class CsGridLines {
public:
    explicit CsGridLines(std::vector<int> positions) : m_positions(std::move(positions)) {}

    /// Edges that lie near each other become one boundary; "near" grows until `maxCells` suffice.
    static CsGridLines ForColumns(const std::set<int>& edges, int maxCells);

    int GetCellCount() const { return static_cast<int>(m_positions.size()) - 1; }
    int GetSize(int cell) const { return m_positions[cell + 1] - m_positions[cell]; }
    int GetPosition(int boundary) const { return m_positions[boundary]; }

    /// The last boundary at or before the position, or else the first.
    int Before(int position) const;
    int Nearest(int position) const;

    /// Adds a boundary between the others unless one is within `clearance` of it.
    void Split(int position, int clearance);

private:
    std::vector<int> m_positions;
};

} // namespace kavina
