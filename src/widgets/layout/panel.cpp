/*
 * Keeps a tree of panels in place as their parents change size. Adding a child records its
 * distances to the parent's edges, and each later resize turns those margins and the child's
 * anchors back into a rectangle, one axis at a time, before descending into the child. Size limits
 * are applied during placement, so margins give way to them.
 */
#include "widgets/layout/panel.h"

#include "widgets/layout/axis.h"

namespace kavina {

namespace {

// With a parent from 0 to 200 and margins of 10 and 20, a stretched child runs from 10 to 180. If
// its maximum is 100 it takes 10 to 110, or 80 to 180 when the far edge is preferred.
void Place(CsPanel& child, const CRect& parent, const CRect& margins, const LayoutAxis& axis) {
    const Anchor anchor = child.GetAnchor();
    const int first = parent.*axis.start + margins.*axis.start;
    const int last = parent.*axis.end - margins.*axis.end;
    // Centring overrides the edge anchors of the same axis and ignores the margins.
    const bool centred = HasAny(anchor, axis.centre);
    const bool stretched = !centred && HasAny(anchor, axis.keepStart) && HasAny(anchor, axis.keepEnd);
    // std::clamp requires the minimum not to exceed the maximum; SetMinSize and SetMaxSize refuse
    // a size that would break this.
    const int length = std::clamp(stretched ? last - first : axis.LengthOf(child.Rect()),
                                  child.GetMinSize().*axis.length, child.GetMaxSize().*axis.length);

    int start = first;
    if (centred)
        start = parent.*axis.start + (axis.LengthOf(parent) - length) / 2;
    else if (HasAny(anchor, stretched ? axis.preferEnd : axis.keepEnd))
        start = last - length;
    child.Rect().*axis.start = start;
    child.Rect().*axis.end = start + length;
}

bool Exceeds(CSize size, CSize limit) {
    return size.cx > limit.cx || size.cy > limit.cy;
}

} // namespace

CsPanel::CsPanel(const CRect& rect, CString name) : m_rect(rect), m_name(std::move(name)) {}

CsPanel::~CsPanel() = default;

void CsPanel::OnResized() {
    for (const auto& child : m_children) {
        // A child without anchors is skipped with its whole subtree; whoever places it must also
        // call its OnResized.
        if (child->m_anchor == Anchor::None)
            continue;
        Place(*child, m_rect, child->m_margins, kAcross);
        Place(*child, m_rect, child->m_margins, kDown);
        child->OnResized();
    }
}

// Margins are measured now, so both rectangles must already be in their intended positions and
// share one coordinate system. The returned pointer stays valid when the list grows, since the
// list holds owning pointers.
CsPanel* CsPanel::AddChild(std::unique_ptr<CsPanel> child) {
    const CRect& inner = child->m_rect;
    child->m_margins = {inner.left - m_rect.left, inner.top - m_rect.top, m_rect.right - inner.right,
                        m_rect.bottom - inner.bottom};
    child->m_parent = this;
    return m_children.emplace_back(std::move(child)).get();
}

// Searches direct children only and gives null for any other panel. Ownership passes to the
// caller.
std::unique_ptr<CsPanel> CsPanel::RemoveChild(CsPanel& child) {
    const auto found = std::ranges::find(m_children, &child, &std::unique_ptr<CsPanel>::get);
    if (found == m_children.end())
        return nullptr;
    std::unique_ptr<CsPanel> removed = std::move(*found);
    m_children.erase(found);
    removed->m_parent = nullptr;
    return removed;
}

// An axis that is given no anchor keeps its start, so Right alone becomes Right and Top, and None
// becomes TopLeft.
void CsPanel::SetAnchor(Anchor anchor) {
    for (const LayoutAxis& axis : {kAcross, kDown}) {
        if (!HasAny(anchor, axis.keepStart | axis.keepEnd | axis.centre))
            anchor = anchor | axis.keepStart;
    }
    m_anchor = anchor;
}

// Refused without any change when either dimension exceeds the maximum. To raise both limits
// beyond the old maximum, set the maximum first.
bool CsPanel::SetMinSize(CSize size) {
    if (Exceeds(size, m_maxSize))
        return false;
    m_minSize = size;
    return true;
}

bool CsPanel::SetMaxSize(CSize size) {
    if (Exceeds(m_minSize, size))
        return false;
    m_maxSize = size;
    return true;
}

// Takes over the control's present geometry, so the control should be positioned before it is
// wrapped.
CsUIPanel::CsUIPanel(QWidget& control, CString name)
    : CsPanel(ToCRect(control.geometry()), std::move(name)), m_control(&control) {}

// Passes the width and height because QRect::right() is one less than left plus width: edges 10
// and 30 give a width of 20, but a QRect::right() of 29.
QRect ToQRect(const CRect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

CRect ToCRect(const QRect& rect) {
    return {CPoint{rect.x(), rect.y()}, CSize{rect.width(), rect.height()}};
}

} // namespace kavina
