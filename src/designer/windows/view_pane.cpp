/*
 * Connects one view to Qt: painting, scrolling, keys, mouse and dropped pictures all pass through
 * here to the view, its geometry and its current tool. The geometry holds the scroll position and
 * zoom, and the scroll bars are set from it or report to it. Mouse events are stored in m_mouse
 * and handed to the tool, which a timer repeats while a drag rests outside the pane. Editing input
 * is refused while the document is in print units.
 */
#include "designer/windows/view_pane.h"

#include "designer/commands/clipboard_commands.h"
#include "designer/commands/view_commands.h"
#include "designer/painting/view_painter.h"
#include "designer/tools/select_tool.h"
#include "designer/tools/selection_moves.h"
#include "engine/document.h"
#include "engine/model/layout.h"
#include "platform/values/scope.h"
#include "widgets/application.h"

#include <QScrollBar>

namespace kavina {
namespace {

constexpr std::chrono::milliseconds kAutoScrollInterval{60};
constexpr int kScrollLinePixels = 20;

// Rounds down instead of towards zero, so that -0.5 becomes -1 and a point just outside the pane
// does not count as inside.
CPoint ToCPoint(QPointF point) {
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

// The vertical step is positive for Up, against the direction of client pixels.
std::optional<CSize> DirectionOf(int key) {
    switch (key) {
    case Qt::Key_Left: return CSize{-1, 0};
    case Qt::Key_Right: return CSize{1, 0};
    case Qt::Key_Up: return CSize{0, 1};
    case Qt::Key_Down: return CSize{0, -1};
    default: return std::nullopt;
    }
}

void SetBar(QScrollBar& bar, int limit, int page, int position) {
    // The range comes first because setValue clamps to it: with an old limit of 100, a position of
    // 250 would end at 100.
    bar.setRange(0, limit);
    bar.setPageStep(page);
    bar.setSingleStep(kScrollLinePixels);
    bar.setValue(position);
}

} // namespace

// The commands are made from m_view, so it must stay declared before m_commands.
CsViewPane::CsViewPane(CRpDoc& document, CsDesignerContext& context)
    : m_view(document, context, this), m_commands(MakeViewCommands(m_view)), m_toolTip(*viewport()) {
    // Until the mouse first moves, its position is taken to be the layout's origin.
    m_mouse.client = m_view.GetGeometry().LayoutToClient(CPoint());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
    viewport()->setMouseTracking(true);
    // Qt then no longer clears the background, so OnDraw has to cover the whole viewport.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_autoScroll.setInterval(kAutoScrollInterval);
    // Repeats the last mouse input as a move, because Qt reports nothing while the mouse rests.
    connect(&m_autoScroll, &QTimer::timeout, this, [this] { CallTool(&CDrawTool::OnMouseMove); });
}

bool CsViewPane::IsEditable() const {
    return !m_view.GetDocument().GetModes().InPrintUnits();
}

void CsViewPane::OnViewChanged() {
    UpdateBars();
    viewport()->update();
}

void CsViewPane::UpdateBars() {
    // The bars change one after the other. Without the flag, scrollContentsBy would read one new
    // and one old value and scroll the geometry to that mixture.
    const CsScopedValue updating(m_updatingBars, true);
    const CsViewGeometry& geometry = m_view.GetGeometry();
    const CPoint limit = geometry.GetScrollLimit();
    SetBar(*horizontalScrollBar(), limit.x, geometry.GetClientSize().cx, geometry.GetScrollPosition().x);
    SetBar(*verticalScrollBar(), limit.y, geometry.GetClientSize().cy, geometry.GetScrollPosition().y);
}

void CsViewPane::scrollContentsBy(int, int) {
    // Reads the absolute values of both bars and ignores the distances, so the geometry cannot
    // drift away from them.
    if (!m_updatingBars)
        m_view.Geometry().ScrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    m_toolTip.Forget();
    viewport()->update();
}

void CsViewPane::resizeEvent(QResizeEvent*) {
    // The size goes in first, since the bars' limits and page steps are read from the geometry.
    m_view.Geometry().SetClientSize({viewport()->width(), viewport()->height()});
    UpdateBars();
}

void CsViewPane::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    try {
        OnDraw(painter, m_view);
    } catch (const CsException& error) {
        // A message box would cause the next painting, and so on for ever.
        SetStatusText(error.GetErrorMessage());
    }
    if (m_dropOutline)
        DrawMarquee(painter, *m_dropOutline);
}

bool CsViewPane::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
        m_toolTip.Forget();
    return QAbstractScrollArea::viewportEvent(event);
}

void CsViewPane::focusInEvent(QFocusEvent*) {
    Q_EMIT Activated();
}

// Refusing lets Tab arrive as a key.
bool CsViewPane::focusNextPrevChild(bool) {
    return false;
}

void CsViewPane::keyPressEvent(QKeyEvent* event) {
    m_toolTip.Hide();
    const std::optional<CSize> direction = DirectionOf(event->key());
    const bool isTab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    const bool isPlain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    // Whatever is not a plain arrow or Tab on an editable selection gets Qt's usual treatment,
    // such as scrolling by arrow.
    if (!(direction || isTab) || !isPlain || m_view.Selected().IsEmpty() || !IsEditable())
        return QAbstractScrollArea::keyPressEvent(event);
    // During a drag the key is swallowed, so that it neither moves the selection under the tool
    // nor scrolls.
    if (!m_view.GetSelectTool().IsIdle())
        return;
    RunUserAction([&] {
        if (isTab)
            SelectNextObject(m_view);
        else if (event->modifiers().testFlag(Qt::ShiftModifier))
            StretchSelection(m_view, *direction);
        else
            NudgeSelection(m_view, *direction);
    });
}

void CsViewPane::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier))
        return QAbstractScrollArea::wheelEvent(event);
    // Fine wheels send less than a notch of 120 at a time, so the rest is kept. With 80 left over,
    // another 80 makes 160: one zoom step, and 40 remain. Turning back works alike, since -160
    // gives -1 and -40.
    m_zoomWheel += event->angleDelta().y();
    const int notches = m_zoomWheel / QWheelEvent::DefaultDeltasPerStep;
    m_zoomWheel %= QWheelEvent::DefaultDeltasPerStep;
    m_view.Geometry().SetZoomIndex(m_view.GetGeometry().GetZoomIndex() + notches);
    m_toolTip.Forget();
    OnViewChanged();
}

void CsViewPane::contextMenuEvent(QContextMenuEvent* event) {
    if (!IsEditable() || !m_view.GetSelectTool().IsIdle())
        return;
    const CoObj* target = m_view.Selected().GetPrimary();
    QPoint point = event->globalPos();
    // The mouse picks the object under it. The menu key takes the primary selected object and
    // opens the menu at that object's corner, as the mouse may be elsewhere. Without a target
    // there is no menu.
    if (event->reason() == QContextMenuEvent::Mouse) {
        target = SelectContextTarget(m_view, ToCPoint(event->pos()));
    } else if (target) {
        const CPoint corner =
            m_view.GetGeometry().LayoutToClient(target->Pos().TopLeft() + target->GetOrigin());
        point = viewport()->mapToGlobal(QPoint(corner.x, corner.y));
    }
    if (target)
        Q_EMIT ContextMenuRequested(target->GetContextMenu(), point);
}

void CsViewPane::CallTool(ToolAction action) {
    if (!IsEditable())
        return;
    RunUserAction([&] { (m_view.GetTool().*action)(m_mouse); });
    // The tool is asked for again, so that the cursor suits whichever one is current after the
    // action.
    viewport()->setCursor(m_view.GetTool().GetCursor(m_mouse.client));
}

void CsViewPane::OnButton(const QMouseEvent& event, ToolAction action) {
    m_toolTip.Hide();
    if (event.button() != Qt::LeftButton)
        return;
    // A timer left running would go on sending moves after the button is released.
    m_autoScroll.stop();
    m_mouse = {ToCPoint(event.position()), event.modifiers()};
    CallTool(action);
}

void CsViewPane::mousePressEvent(QMouseEvent* event) {
    setFocus();
    Q_EMIT Activated();
    OnButton(*event, &CDrawTool::OnLButtonDown);
}

void CsViewPane::mouseReleaseEvent(QMouseEvent* event) {
    OnButton(*event, &CDrawTool::OnLButtonUp);
}

void CsViewPane::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt sends a double click in place of the second press. Unless the select tool is idle, it is
    // therefore passed on as an ordinary press, which would otherwise be lost.
    const bool opens = m_view.GetContext().tool == ToolKind::Select && m_view.GetSelectTool().IsIdle();
    OnButton(*event, opens ? &CDrawTool::OnLButtonDblClk : &CDrawTool::OnLButtonDown);
}

void CsViewPane::mouseMoveEvent(QMouseEvent* event) {
    m_mouse = {ToCPoint(event->position()), event->modifiers()};
    CallTool(&CDrawTool::OnMouseMove);
    if (event->buttons().testFlag(Qt::LeftButton) && !viewport()->rect().contains(event->pos()))
        m_autoScroll.start();
    else
        m_autoScroll.stop();
    if (!event->buttons() && IsEditable())
        m_toolTip.Relay(m_view, m_mouse.client);
}

void CsViewPane::dragEnterEvent(QDragEnterEvent* event) {
    const bool hasRoom = IsEditable() && !m_view.GetDocument().Layout().Sections().IsEmpty();
    // The picture is read once, on entry, and kept for the moves and the drop. A null image marks
    // a drag that is refused.
    m_draggedImage = hasRoom ? ReadImage(*event->mimeData()) : QImage();
    event->setAccepted(!m_draggedImage.isNull());
}

// Always a copy: after a move, a file manager would delete the picture.
void CsViewPane::dragMoveEvent(QDragMoveEvent* event) {
    const CsViewGeometry& geometry = m_view.GetGeometry();
    const CPoint client = ToCPoint(event->position());
    const bool wantsLink = event->modifiers().testFlags(Qt::ControlModifier | Qt::ShiftModifier);
    // Cleared first, so that any failed condition leaves no outline. Whether there is one then
    // decides if the drop is accepted here.
    m_dropOutline.reset();
    if (!m_draggedImage.isNull() && !wantsLink && !geometry.IsInRulerArea(client) &&
        m_view.GetDocument().Layout().SectionFromPoint(geometry.ClientToLayout(client))) {
        const CSize size = GetImageSize(m_view, m_draggedImage);
        // The size is converted from layout units to pixels at the current zoom, with the mouse at
        // the top left corner.
        m_dropOutline = CRect(client, CSize{geometry.ToPixels(size.cx), geometry.ToPixels(size.cy)});
    }
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(m_dropOutline.has_value());
    viewport()->update();
}

void CsViewPane::dragLeaveEvent(QDragLeaveEvent*) {
    m_draggedImage = {};
    m_dropOutline.reset();
    viewport()->update();
}

void CsViewPane::dropEvent(QDropEvent* event) {
    // Taken before dragLeaveEvent clears the member along with the outline.
    const QImage image = m_draggedImage;
    dragLeaveEvent(nullptr);
    setFocus();
    Q_EMIT Activated();
    m_view.EndDrag();
    const CPoint corner = m_view.GetGeometry().ClientToLayout(ToCPoint(event->position()));
    event->setDropAction(Qt::CopyAction);
    // The source learns the outcome of the insertion, so a failed one is reported as a refused
    // drop.
    event->setAccepted(RunUserAction([&] { InsertImage(m_view, image, corner); }));
}

} // namespace kavina
