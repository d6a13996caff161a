/*
 * Stores a tree's state as row numbers instead of model indexes, so it holds no reference into the
 * model and can be applied after a refill. Restoring expands the roots first, because that shifts
 * the rows which the scrolling then relies on, and sets the current item last.
 */
#include "widgets/controls/tree_state.h"

#include <QTreeView>

namespace kavina {

namespace {

constexpr int kMaxRoots = 50;

using Position = CsTreeCtrlState::Position;

std::optional<Position> PositionOf(const QModelIndex& item) {
    const QModelIndex parent = item.parent();
    // An item with a grandparent lies too deep to be stored.
    if (!item.isValid() || parent.parent().isValid())
        return {};
    // The root in row 3 gives {3, none}, and its child in row 2 gives {3, 2}.
    return parent.isValid() ? Position{parent.row(), item.row()} : Position{item.row(), {}};
}

QModelIndex ItemAt(const QAbstractItemModel& model, const std::optional<Position>& position) {
    const QModelIndex root = position ? model.index(position->root, 0) : QModelIndex();
    // An invalid root is returned as it is: used as a parent it would mean the top level, and the
    // child's row would pick a root.
    return root.isValid() && position->child ? model.index(*position->child, 0, root) : root;
}

} // namespace

void CsTreeCtrlState::Save(const QTreeView& tree, int contextId) {
    const QAbstractItemModel& model = *tree.model();
    m_contextId = contextId;
    m_expanded.clear();
    for (int row = 0; row < std::min(model.rowCount(), kMaxRoots); ++row)
        m_expanded.push_back(tree.isExpanded(model.index(row, 0)));
    m_selected = PositionOf(tree.currentIndex());
    m_firstVisible = PositionOf(tree.indexAt({0, 0}));
}

void CsTreeCtrlState::Restore(QTreeView& tree, int contextId) const {
    // Before the first Save the stored id is empty and equals no id, so nothing happens.
    if (contextId != m_contextId)
        return;
    const QAbstractItemModel& model = *tree.model();
    for (int row = 0; contextId == 0 && row < std::ssize(m_expanded); ++row) {
        if (m_expanded[row])
            tree.expand(model.index(row, 0));
    }
    if (const QModelIndex top = ItemAt(model, m_firstVisible); top.isValid())
        tree.scrollTo(top, QAbstractItemView::PositionAtTop);
    if (const QModelIndex selected = ItemAt(model, m_selected); selected.isValid())
        tree.setCurrentIndex(selected);
}

} // namespace kavina
