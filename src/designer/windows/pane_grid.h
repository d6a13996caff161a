#pragma once

#include "objects/object_menu.h"

#include <QWidget>

class QSplitter;

namespace kavina {

class CRpDoc;
class CsSplitBox;
class CsViewPane;
struct CsDesignerContext;

/// Up to two by two panes on one document, of which one is active. A split box adds a row or a column, and
/// dragging the bar between two to an edge removes one.
class CsPaneGrid final : public QWidget {
    Q_OBJECT

public:
    /// Both must outlive it.
    CsPaneGrid(CRpDoc& document, CsDesignerContext& context);

    /// Row by row.
    std::vector<CsViewPane*> GetPanes() const;
    CsViewPane& GetActivePane() const { return *m_active; }
    /// 1 is the next and -1 the previous, and round.
    void ActivateNeighbour(int step);

    /// `Qt::Vertical` counts, adds and removes rows. Adding does nothing when there are two.
    int GetCount(Qt::Orientation orientation) const;
    void Split(Qt::Orientation orientation, int position);
    void Remove(Qt::Orientation orientation, int index);
    /// Into four, or back to the active pane.
    void ToggleSplit();

Q_SIGNALS:
    void ContextMenuRequested(const kavina::CsObjectMenu& menu, QPoint screenPoint);

private:
    QSplitter* MakeSplitter(Qt::Orientation orientation);
    /// With the zoom and the rulers of the active one.
    CsViewPane* MakePane();
    QSplitter& GetRow(int index) const;
    void Activate(CsViewPane& pane);
    void OnBarMoved(QSplitter& splitter);
    void UpdateSplitBoxes();

    CRpDoc& m_document;
    CsDesignerContext& m_context;
    QSplitter* m_rows;
    CsViewPane* m_active = nullptr;
};

} // namespace kavina
