#pragma once

#include <optional>
#include <vector>

class QTreeView;

namespace kavina {

/// Remembers, by position, which roots of a tree are expanded and which item is current and which at the top.
/// It knows the first 50 roots and their direct children.
class CsTreeCtrlState {
public:
    void Save(const QTreeView& tree, int contextId);
    /// Does nothing for another id than was saved. Only id 0 expands the roots.
    void Restore(QTreeView& tree, int contextId) const;

    struct Position {
        int root = 0;
        std::optional<int> child;
    };

private:
    std::optional<int> m_contextId;
    std::vector<bool> m_expanded;
    std::optional<Position> m_selected;
    std::optional<Position> m_firstVisible;
};

} // namespace kavina
