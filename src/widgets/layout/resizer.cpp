/*
 * Keeps the controls of a hooked window in place through a tree of panels: the root takes the
 * client rectangle, OnResized passes it down, and MoveControls copies the results to the widgets.
 * An event filter on the client widget starts this on a resize, draws splitter grips on a paint
 * and turns mouse events into splitter drags. m_hovered points into the tree without owning
 * anything, so it must be cleared before the tree is replaced. Hook comes before the panels of
 * controls, which are refused while no window is hooked; Unhook throws the whole tree away.
 */
#include "widgets/layout/resizer.h"

#include "platform/values/number_text.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSizeGrip>

#include <cmath>

namespace kavina {

namespace {

constexpr int kGripSide = 16;
constexpr const char* kRootName = "_root";

/// Depth first, in the order of the children.
template <typename Panel>
void Collect(CsPanel& panel, std::vector<Panel*>& found) {
    if (auto* match = dynamic_cast<Panel*>(&panel))
        found.push_back(match);
    for (const auto& child : panel.GetChildren())
        Collect(*child, found);
}

// The start panel is part of the result when its type matches, so a search from the root can find
// the root itself.
template <typename Panel>
std::vector<Panel*> PanelsOf(CsPanel& start) {
    std::vector<Panel*> found;
    Collect(start, found);
    return found;
}

bool IsSideBySide(const CsSplitContainer& container) {
    return container.GetOrientation() == PanelOrientation::SideBySide;
}

int Along(const CsSplitContainer& container, QPoint point) {
    return IsSideBySide(container) ? point.x() : point.y();
}

// The root has no parent to leave, and the two panels of a split container stay with it for good.
bool CanLeave(const CsPanel& panel) {
    return panel.GetParent() && !dynamic_cast<const CsSplitContainer*>(panel.GetParent());
}

// A panel counts as within itself, so MoveInto also refuses to put a panel into itself.
bool IsWithin(const CsPanel& panel, const CsPanel& ancestor) {
    return &panel == &ancestor || (panel.GetParent() && IsWithin(*panel.GetParent(), ancestor));
}

/// Moves the edge so that the rectangle gets this width or height.
void SetExtent(CRect& rect, CsWndResizer::Edge edge, CSize size) {
    // The opposite edge stays where it is, and only the axis of the given edge is used. With left
    // 100, right 300 and a width of 250, Left moves left to 50, while Right moves right to 350.
    switch (edge) {
    case CsWndResizer::Edge::Left: rect.left = rect.right - size.cx; break;
    case CsWndResizer::Edge::Right: rect.right = rect.left + size.cx; break;
    case CsWndResizer::Edge::Top: rect.top = rect.bottom - size.cy; break;
    case CsWndResizer::Edge::Bottom: rect.bottom = rect.top + size.cy; break;
    }
}

// std::clamp needs a minimum that is not above the maximum; SetMinSize and SetMaxSize of the panel
// keep that true by refusing contradictions.
CSize Limited(CSize size, const CsPanel& panel) {
    return {std::clamp(size.cx, panel.GetMinSize().cx, panel.GetMaxSize().cx),
            std::clamp(size.cy, panel.GetMinSize().cy, panel.GetMaxSize().cy)};
}

} // namespace

// The name is made from the widget's address, so a second NameOrID for the same widget finds the
// panel that the first one created.
CsWndResizer::NameOrID::NameOrID(QWidget& widget)
    : name('#' + IntToText(reinterpret_cast<std::intptr_t>(&widget))), control(&widget) {}

CsWndResizer::CsWndResizer() : m_root(std::make_unique<CsPanel>(CRect(), kRootName)) {}

CsWndResizer::~CsWndResizer() = default;

void CsWndResizer::Hook(QWidget& window) {
    if (IsHooked())
        Unhook();
    m_window = &window;
    m_scrollArea = qobject_cast<QAbstractScrollArea*>(&window);
    m_client = m_scrollArea ? m_scrollArea->viewport() : &window;
    // Only the rectangle is set here, without a layout: panels added from now on take their
    // margins from this size, so it must be the designed one.
    m_root->Rect() = GetScrolledClientRect();
    m_client->installEventFilter(this);

    m_connections.push_back(connect(m_client, &QObject::destroyed, this, [this] {
        // What is left of the window is no widget any more, and takes its grip with it.
        m_hovered = nullptr;
        m_sizeGrip = nullptr;
        Unhook();
    }));
    // Scrolling changes no size and so sends no resize; the panels must still shift with the bars.
    if (m_scrollArea) {
        for (QScrollBar* bar : {m_scrollArea->horizontalScrollBar(), m_scrollArea->verticalScrollBar()})
            m_connections.push_back(
                connect(bar, &QScrollBar::valueChanged, this, &CsWndResizer::ApplyLayout));
    }
    // Applies a choice that may have been made before there was a window to hold the grip.
    SetShowSizeGrip(m_showSizeGrip);
}

void CsWndResizer::Unhook() {
    if (!IsHooked())
        return;
    // Must run while the client and the old tree still exist, since it restores the cursor and
    // drops the pointer into the tree.
    Hover(nullptr);
    for (const QMetaObject::Connection& connection : std::exchange(m_connections, {}))
        disconnect(connection);
    static_cast<QObject*>(m_client)->removeEventFilter(this);
    delete m_sizeGrip;
    m_window = m_client = m_scrollArea = nullptr;
    // Panel pointers handed out earlier dangle from here on, and size limits kept in the old root
    // go with it.
    m_root = std::make_unique<CsPanel>(CRect(), kRootName);
}

void CsWndResizer::SetShowSizeGrip(bool show) {
    m_showSizeGrip = show;
    if (!show) {
        delete m_sizeGrip;
    } else if (IsHooked() && !m_sizeGrip) {
        m_sizeGrip = new QSizeGrip(m_client);
        m_sizeGrip->setGeometry(m_client->width() - kGripSide, m_client->height() - kGripSide, kGripSide,
                                kGripSide);
        // The grip lies below its siblings, so it does not cover a control that reaches into the
        // corner.
        m_sizeGrip->lower();
        // A child added to a window that is already visible stays hidden until it is shown.
        m_sizeGrip->show();
    }
}

void CsWndResizer::ApplyLayout() {
    if (!IsHooked())
        return;
    const CRect client = GetScrolledClientRect();
    // The root may differ from the client area. With a minimum width of 400 and a client 300 wide,
    // the panels are laid out in 400 and the last 100 pixels are cut off.
    m_root->Rect() = {client.TopLeft(), Limited(client.Size(), *m_root)};
    m_root->OnResized();
    MoveControls(*m_root);
    if (m_sizeGrip)
        m_sizeGrip->move(m_client->width() - kGripSide, m_client->height() - kGripSide);
}

bool CsWndResizer::SetAnchor(const NameOrID& item, Anchor anchor) {
    CsPanel* panel = FindOrCreatePanel(item);
    if (panel)
        panel->SetAnchor(anchor);
    return panel != nullptr;
}

std::optional<Anchor> CsWndResizer::GetAnchor(const NameOrID& item) const {
    const CsPanel* panel = FindPanel(item);
    return panel ? std::optional(panel->GetAnchor()) : std::nullopt;
}

CsPanel* CsWndResizer::CreatePanel(const CString& name, const Items& items, bool moveInto) {
    // The union is measured before anything moves. With moveInto false the panel merely has that
    // rectangle, and the items stay with their parents.
    CsPanel* panel = CreatePanelWithRect(name, GetUnionRect(items));
    if (panel && moveInto)
        MoveInto(*panel, items);
    return panel;
}

CsPanel* CsWndResizer::CreatePanelWithRect(const CString& name, const CRect& rect) {
    // An empty name is never found, so there may be several unnamed panels.
    return FindPanel(name) ? nullptr : m_root->AddChild(std::make_unique<CsPanel>(rect, name));
}

CsSharedContainer* CsWndResizer::CreateSharedContainer(const CString& name, const Items& items,
                                                       PanelOrientation orientation) {
    CsPanel* container =
        m_root->AddChild(std::make_unique<CsSharedContainer>(GetUnionRect(items), orientation, name));
    MoveInto(*container, items);
    return static_cast<CsSharedContainer*>(container);
}

CsSplitContainer* CsWndResizer::CreateSplitContainer(const CString& name, const NameOrID& first,
                                                     const NameOrID& second) {
    if (FindPanel(name))
        return nullptr;
    CsPanel* one = FindOrCreatePanel(first);
    CsPanel* other = FindOrCreatePanel(second);
    // Every refusal has to come before RemoveChild, which takes the panels out of the tree.
    if (!one || !other || one == other || !CanLeave(*one) || !CanLeave(*other))
        return nullptr;
    // Touching edges are allowed, overlapping ones are not. A first panel ending at x 100 and a
    // second starting at 106 are side by side with a bar of 6 pixels; if they are also clear of
    // each other vertically, side by side still wins.
    const bool sideBySide = one->Rect().right <= other->Rect().left;
    if (!sideBySide && one->Rect().bottom > other->Rect().top)
        return nullptr;

    // The cursor must change under a mouse that only passes.
    if (IsHooked())
        m_client->setMouseTracking(true);
    // The container joins the root, even when the two panels came from a deeper parent.
    return static_cast<CsSplitContainer*>(m_root->AddChild(std::make_unique<CsSplitContainer>(
        one->GetParent()->RemoveChild(*one), other->GetParent()->RemoveChild(*other),
        sideBySide ? PanelOrientation::SideBySide : PanelOrientation::Stacked, name)));
}

CsPanel* CsWndResizer::FindPanel(const NameOrID& item) const {
    if (item.name.IsEmpty())
        return nullptr;
    // The search starts at the root and goes depth first, so the first match wins when names are
    // equal.
    for (CsPanel* panel : PanelsOf<CsPanel>(*m_root)) {
        if (panel->GetName().EqualsNoCase(item.name))
            return panel;
    }
    return nullptr;
}

CsPanel* CsWndResizer::FindOrCreatePanel(const NameOrID& item) {
    if (CsPanel* panel = FindPanel(item))
        return panel;
    // Only direct children of the client qualify: a widget's geometry is relative to its parent,
    // and panels are in client coordinates.
    if (!IsHooked() || !item.control || item.control->parentWidget() != m_client)
        return nullptr;
    return m_root->AddChild(std::make_unique<CsUIPanel>(*item.control, item.name));
}

CRect CsWndResizer::GetUnionRect(const Items& items) const {
    CRect all;
    // Controls without a panel count with their present geometry, and none is created for them.
    // Items that match nothing are skipped.
    for (const NameOrID& item : items) {
        if (const CsPanel* panel = FindPanel(item))
            all |= panel->Rect();
        else if (item.control)
            all |= ToCRect(item.control->geometry());
    }
    return all;
}

bool CsWndResizer::SetSplitterPosition(const CString& name, int position) {
    auto* container = dynamic_cast<CsSplitContainer*>(FindPanel(name));
    if (!container)
        return false;
    container->SetSplitterPosition(position);
    MoveControls(*container);
    return true;
}

bool CsWndResizer::SetMinSize(CSize size) {
    // The root decides first, so the window never gets a limit that the root has refused.
    if (!m_root->SetMinSize(size))
        return false;
    // A scroll area may be smaller than its content.
    if (IsHooked() && !m_scrollArea)
        m_window->setMinimumSize(size.cx, size.cy);
    return true;
}

bool CsWndResizer::SetMaxSize(CSize size) {
    if (!m_root->SetMaxSize(size))
        return false;
    if (IsHooked())
        m_window->setMaximumSize(size.cx, size.cy);
    return true;
}

bool CsWndResizer::SetMinSizeToCurrent() {
    return IsHooked() && SetMinSize({m_client->width(), m_client->height()});
}

bool CsWndResizer::SetMaxSizeToCurrent() {
    return IsHooked() && SetMaxSize({m_client->width(), m_client->height()});
}

bool CsWndResizer::SetKeepAspectRatio(bool keep) {
    m_aspectRatio.reset();
    // An empty size would give a ratio of zero or a division by zero.
    if (!IsHooked() || (keep && m_window->size().isEmpty()))
        return false;
    if (keep)
        m_aspectRatio = static_cast<double>(m_window->width()) / m_window->height();
    return true;
}

bool CsWndResizer::IsWithinSizeLimits(CSize size) const {
    return Limited(size, *m_root) == size;
}

// The dragged edge leads and the other one follows, unless a limit stops the follower. With ratio
// 2, a minimum of 100 by 100 and Right dragged to a width of 150, the height becomes 75, is raised
// to 100, and the width is then corrected to 200. Without a ratio only the limits act.
CRect CsWndResizer::OnSizing(CRect rect, Edge primary, Edge secondary) const {
    ApplySizeLimits(rect, primary);
    ApplyAspectRatio(rect, secondary);
    const CRect fitting = rect;
    ApplySizeLimits(rect, secondary);
    if (rect != fitting)
        ApplyAspectRatio(rect, primary);
    return rect;
}

bool CsWndResizer::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::Resize: OnSize(static_cast<QResizeEvent*>(event)->oldSize()); break;
    case QEvent::Paint: PaintVisualPanels(); break;
    case QEvent::MouseButtonPress:
        // A press is swallowed while a bar is held, so the client does not react to it as well;
        // all other events go on to the widget.
        StartSplitterDrag(*static_cast<QMouseEvent*>(event));
        return m_dragOffset.has_value();
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: OnMouseMove(*static_cast<QMouseEvent*>(event)); break;
    // A drag may carry the mouse out of the client, and must keep its container until the button
    // is released.
    case QEvent::Leave:
        if (!m_dragOffset)
            Hover(nullptr);
        break;
    default: break;
    }
    return false;
}

void CsWndResizer::OnSize(QSize oldSize) {
    ApplyLayout();
    // The first resize of a widget has no valid old size, so there is no change to judge the
    // dragged side by.
    if (!m_aspectRatio || !oldSize.isValid())
        return;

    // The window manager does the dragging, so the ratio can only be restored afterwards.
    const QSize size = m_window->size();
    // Rounding to whole pixels leaves a small error, and without this tolerance the resize below
    // could trigger itself again and again. With ratio 2 a width of 801 gets height 401, which is
    // off by 1 and accepted.
    if (std::abs(size.width() - size.height() * *m_aspectRatio) <= std::max(1.0, *m_aspectRatio))
        return;
    // The side that changed more counts as the dragged one. From 800 by 600 to 900 by 610 at ratio
    // 4:3 the width leads, and the height becomes 675.
    const QSize change = m_client->size() - oldSize;
    const CRect dragged = ToCRect(m_window->rect());
    const CRect wanted = std::abs(change.width()) >= std::abs(change.height())
                             ? OnSizing(dragged, Edge::Right, Edge::Bottom)
                             : OnSizing(dragged, Edge::Bottom, Edge::Right);
    m_window->resize(wanted.Width(), wanted.Height());
}

void CsWndResizer::OnMouseMove(const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    // A release also comes here, with the left button no longer among the pressed ones, and so
    // ends the drag. m_hovered is set whenever m_dragOffset is, because Hover(nullptr) clears
    // both.
    if (m_dragOffset && event.buttons().testFlag(Qt::LeftButton)) {
        m_hovered->SetSplitterPosition(Along(*m_hovered, point) - *m_dragOffset);
        MoveControls(*m_hovered);
        return;
    }
    m_dragOffset.reset();
    Hover(event.buttons() == Qt::NoButton ? HitTestSplitter(point) : nullptr);
}

void CsWndResizer::StartSplitterDrag(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton)
        return;
    const QPoint point = event.position().toPoint();
    Hover(HitTestSplitter(point));
    // Keeps the bar from jumping to the mouse. Pressed at 203 on a bar at 200 the offset is 3, so
    // a mouse at 253 asks for position 250.
    if (m_hovered)
        m_dragOffset = Along(*m_hovered, point) - m_hovered->GetSplitterPosition();
}

void CsWndResizer::Hover(CsSplitContainer* container) {
    if (!container)
        m_dragOffset.reset();
    // The cursor is touched only when the container changes, not on each mouse move.
    if (std::exchange(m_hovered, container) == container)
        return;
    if (container)
        m_client->setCursor(IsSideBySide(*container) ? Qt::SplitHCursor : Qt::SplitVCursor);
    else
        m_client->unsetCursor();
}

CsSplitContainer* CsWndResizer::HitTestSplitter(QPoint point) const {
    // A control that covers the bar keeps the mouse for itself.
    if (m_client->childAt(point))
        return nullptr;
    for (CsSplitContainer* container : PanelsOf<CsSplitContainer>(*m_root)) {
        if (!container->GetIsSplitterFixed() && container->GetSplitterRect().PtInRect({point.x(), point.y()}))
            return container;
    }
    return nullptr;
}

void CsWndResizer::PaintVisualPanels() const {
    for (const CsSplitContainer* container : PanelsOf<CsSplitContainer>(*m_root)) {
        if (!container->GetShowSplitterGrip())
            continue;
        // Painting on the client is allowed here because the filter runs during its paint event,
        // ahead of the widget's own painting.
        QPainter painter(m_client);
        container->GetSplitter().GetGripper().Draw(painter, m_client->palette());
    }
}

void CsWndResizer::MoveControls(CsPanel& panel) const {
    for (const CsUIPanel* place : PanelsOf<CsUIPanel>(panel)) {
        if (QWidget* control = place->GetControl())
            control->setGeometry(ToQRect(place->Rect()));
    }
    // Grips are painted rather than being widgets, so the area must be redrawn for them to follow.
    if (IsHooked())
        m_client->update(ToQRect(panel.Rect()));
}

void CsWndResizer::MoveInto(CsPanel& parent, const Items& items) {
    for (const NameOrID& item : items) {
        CsPanel* panel = FindOrCreatePanel(item);
        // Moving a panel into its own descendant would cut both off from the tree. Items that
        // cannot leave are skipped, and the rest still move.
        if (panel && CanLeave(*panel) && !IsWithin(parent, *panel))
            parent.AddChild(panel->GetParent()->RemoveChild(*panel));
    }
}

// Gives the whole content in client coordinates. A viewport 300 high with the vertical bar at 50
// of 200 gives top -50 and bottom 450, a height of 500.
CRect CsWndResizer::GetScrolledClientRect() const {
    CRect rect = ToCRect(m_client->rect());
    if (m_scrollArea) {
        const QScrollBar& across = *m_scrollArea->horizontalScrollBar();
        const QScrollBar& down = *m_scrollArea->verticalScrollBar();
        rect.right += across.maximum();
        rect.bottom += down.maximum();
        rect.OffsetRect(-across.value(), -down.value());
    }
    return rect;
}

void CsWndResizer::ApplySizeLimits(CRect& rect, Edge edge) const {
    SetExtent(rect, edge, Limited(rect.Size(), *m_root));
}

void CsWndResizer::ApplyAspectRatio(CRect& rect, Edge edge) const {
    // Both lengths are computed, but SetExtent uses the one on the edge's axis. At ratio 1.5 a
    // rectangle of 600 by 500 gets height 400 through Bottom, or width 750 through Right.
    if (m_aspectRatio)
        SetExtent(rect, edge,
                  {qRound(rect.Height() * *m_aspectRatio), qRound(rect.Width() / *m_aspectRatio)});
}

} // namespace kavina
