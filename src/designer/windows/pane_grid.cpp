/*
 * Holds the panes in nested splitters: a vertical one whose children are rows, and a horizontal
 * one for each row whose children are panes. Rows have equal numbers of columns, so row 0 stands
 * for them all when columns are counted. Split adds a row or column, Remove destroys one, and both
 * then update the split boxes. From the constructor on one pane is active, and Remove passes that
 * role on before it destroys the pane that has it.
 */
#include "designer/windows/pane_grid.h"

#include "designer/windows/split_box.h"
#include "designer/windows/view_pane.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace kavina {
namespace {

constexpr int kBarWidth = 5;

void Destroy(QWidget* child) {
    // At once rather than by deleteLater, because a splitter's count must be right for the code
    // that follows.
    std::default_delete<QWidget>()(child);
}

} // namespace

CsPaneGrid::CsPaneGrid(CRpDoc& document, CsDesignerContext& context)
    : m_document(document), m_context(context), m_rows(MakeSplitter(Qt::Vertical)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(m_rows);
    m_rows->addWidget(MakeSplitter(Qt::Horizontal));
    CsViewPane* first = MakePane();
    GetRow(0).addWidget(first);
    Activate(*first);
}

QSplitter* CsPaneGrid::MakeSplitter(Qt::Orientation orientation) {
    auto* splitter = new QSplitter(orientation);
    splitter->setHandleWidth(kBarWidth);
    // The signal then comes when the bar is dropped, not during the drag, so a pane is not removed
    // while the bar is still held.
    splitter->setOpaqueResize(false);
    // Queued, because the bar that was dragged may be destroyed.
    connect(
        splitter, &QSplitter::splitterMoved, splitter, [this, splitter] { OnBarMoved(*splitter); },
        Qt::QueuedConnection);
    return splitter;
}

CsViewPane* CsPaneGrid::MakePane() {
    auto* pane = new CsViewPane(m_document, m_context);
    pane->GetView().SetActive(false);
    if (m_active) {
        // Copies the whole geometry, so the scroll position and strip width come along with the
        // zoom. The first pane has none to copy and keeps its own.
        pane->GetView().Geometry() = m_active->GetView().GetGeometry();
        pane->GetView().SetGrid(m_active->GetView().HasGrid());
    }
    connect(pane, &CsViewPane::Activated, this, [this, pane] { Activate(*pane); });
    connect(pane, &CsViewPane::ContextMenuRequested, this, &CsPaneGrid::ContextMenuRequested);
    for (const Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        auto* box = new CsSplitBox(orientation, *this);
        pane->addScrollBarWidget(box, orientation == Qt::Vertical ? Qt::AlignTop : Qt::AlignLeft);
        connect(box, &CsSplitBox::SplitRequested, this,
                [this, orientation](int position) { Split(orientation, position); });
    }
    return pane;
}

QSplitter& CsPaneGrid::GetRow(int index) const {
    return *static_cast<QSplitter*>(m_rows->widget(index));
}

int CsPaneGrid::GetCount(Qt::Orientation orientation) const {
    return orientation == Qt::Vertical ? m_rows->count() : GetRow(0).count();
}

std::vector<CsViewPane*> CsPaneGrid::GetPanes() const {
    std::vector<CsViewPane*> panes;
    for (int row = 0; row < m_rows->count(); ++row)
        for (int column = 0; column < GetRow(row).count(); ++column)
            panes.push_back(static_cast<CsViewPane*>(GetRow(row).widget(column)));
    return panes;
}

void CsPaneGrid::Activate(CsViewPane& pane) {
    if (m_active == &pane)
        return;
    if (m_active)
        m_active->GetView().SetActive(false);
    // Set before the focus moves: should that raise Activated again, the check above ends it.
    m_active = &pane;
    pane.GetView().SetActive(true);
    setFocusProxy(&pane);
    pane.setFocus();
}

void CsPaneGrid::ActivateNeighbour(int step) {
    const std::vector<CsViewPane*> panes = GetPanes();
    const auto index = std::ranges::find(panes, m_active) - panes.begin();
    // The size is added because % keeps a negative sign: from 0 with step -1 in four panes, (0 - 1
    // + 4) % 4 gives 3.
    Activate(*panes[(index + step + std::ssize(panes)) % std::ssize(panes)]);
}

void CsPaneGrid::Split(Qt::Orientation orientation, int position) {
    if (GetCount(orientation) > 1)
        return;
    if (orientation == Qt::Vertical) {
        QSplitter* row = MakeSplitter(Qt::Horizontal);
        for (int column = 0; column < GetRow(0).count(); ++column)
            row->addWidget(MakePane());
        m_rows->addWidget(row);
        // The bar takes its share: at a height of 605, position 300 leaves 300 for the new row.
        m_rows->setSizes({position, height() - position - kBarWidth});
        row->setSizes(GetRow(0).sizes());
    } else {
        for (int row = 0; row < m_rows->count(); ++row) {
            GetRow(row).addWidget(MakePane());
            GetRow(row).setSizes({position, width() - position - kBarWidth});
        }
    }
    UpdateSplitBoxes();
}

void CsPaneGrid::Remove(Qt::Orientation orientation, int index) {
    if (GetCount(orientation) < 2)
        return;
    // Works because there are exactly two here, so index must be 0 or 1.
    const int kept = 1 - index;
    if (orientation == Qt::Vertical) {
        // The pane in the same column of the other row takes over first, as m_active would
        // otherwise dangle.
        if (const int column = GetRow(index).indexOf(m_active); column >= 0)
            Activate(*static_cast<CsViewPane*>(GetRow(kept).widget(column)));
        Destroy(&GetRow(index));
    } else {
        for (int row = 0; row < m_rows->count(); ++row) {
            if (GetRow(row).widget(index) == m_active)
                Activate(*static_cast<CsViewPane*>(GetRow(row).widget(kept)));
            Destroy(GetRow(row).widget(index));
        }
    }
    UpdateSplitBoxes();
}

void CsPaneGrid::ToggleSplit() {
    if (GetPanes().size() == 1) {
        Split(Qt::Horizontal, width() / 2);
        Split(Qt::Vertical, height() / 2);
        return;
    }
    // Keeps the active pane's row, which is row 0 afterwards, then its column. With the bottom
    // right pane active, row 0 goes and then column 0. Remove does nothing in a direction that is
    // not split.
    Remove(Qt::Vertical, GetRow(0).indexOf(m_active) >= 0 ? 1 : 0);
    Remove(Qt::Horizontal, GetRow(0).widget(0) == m_active ? 1 : 0);
}

void CsPaneGrid::OnBarMoved(QSplitter& splitter) {
    const QList<int> sizes = splitter.sizes();
    if (const auto collapsed = sizes.indexOf(0); collapsed >= 0)
        return Remove(splitter.orientation(), static_cast<int>(collapsed));
    // Carries the widths to the other row, so the columns stay in line.
    if (splitter.orientation() == Qt::Horizontal)
        for (int row = 0; row < m_rows->count(); ++row)
            GetRow(row).setSizes(sizes);
}

void CsPaneGrid::UpdateSplitBoxes() {
    for (CsViewPane* pane : GetPanes()) {
        pane->scrollBarWidgets(Qt::AlignTop).front()->setVisible(GetCount(Qt::Vertical) == 1);
        pane->scrollBarWidgets(Qt::AlignLeft).front()->setVisible(GetCount(Qt::Horizontal) == 1);
    }
}

} // namespace kavina
