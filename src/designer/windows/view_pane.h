#pragma once

#include "designer/tools/draw_tool.h"
#include "designer/view.h"
#include "designer/windows/section_tool_tip.h"
#include "objects/object_menu.h"
#include "widgets/commands/command.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QTimer>

namespace kavina {

/// The widget of one view: it paints it, scrolls it, and hands it the mouse, the keys and dropped pictures.
class CsViewPane final : public QAbstractScrollArea, private IViewWindow {
    Q_OBJECT

public:
    /// Both must outlive it.
    CsViewPane(CRpDoc& document, CsDesignerContext& context);

    CRpView& GetView() { return m_view; }
    CsCommandMap& GetCommands() { return m_commands; }
    /// Where the mouse last was, in client pixels.
    CPoint GetMousePosition() const { return m_mouse.client; }

Q_SIGNALS:
    void Activated();
    void ContextMenuRequested(const kavina::CsObjectMenu& menu, QPoint screenPoint);

private:
    void OnViewChanged() override;
    QWidget* GetWidget() override { return this; }

    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    using ToolAction = void (CDrawTool::*)(CsMouseInput);
    void OnButton(const QMouseEvent& event, ToolAction action);
    void CallTool(ToolAction action);
    void UpdateBars();
    bool IsEditable() const;

    CRpView m_view;
    CsCommandMap m_commands;
    CsRpToolTip m_toolTip;
    CsMouseInput m_mouse;
    QTimer m_autoScroll; ///< Runs while a drag rests outside the pane.
    bool m_updatingBars = false;
    int m_zoomWheel = 0; ///< What has been turned short of a notch.
    QImage m_draggedImage;
    std::optional<CRect> m_dropOutline;
};

} // namespace kavina
