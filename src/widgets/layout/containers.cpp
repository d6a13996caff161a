/*
 * Lays out panels along one axis, either by shares or as two panels with a movable bar between
 * them. Both containers choose a LayoutAxis from their orientation and then read and write edges
 * through its member pointers, so the same code serves rows and columns. The split container lets
 * the anchors place its two panels first and then corrects the edges that face each other. It
 * remembers the bar's place as a ratio, which must be refreshed whenever the position is set from
 * outside.
 */
#include "widgets/layout/containers.h"

#include "widgets/layout/axis.h"

#include <QPainter>

namespace kavina {

namespace {

constexpr int kDotSide = 2;
constexpr int kDotPitch = 4;

const LayoutAxis& AxisOf(PanelOrientation orientation) {
    return orientation == PanelOrientation::SideBySide ? kAcross : kDown;
}

bool IsTooShort(const CsPanel& panel, const LayoutAxis& axis) {
    return axis.LengthOf(panel.Rect()) < panel.GetMinSize().*axis.length;
}

} // namespace

CsSharedContainer::CsSharedContainer(const CRect& rect, PanelOrientation orientation, CString name)
    : CsPanel(rect, std::move(name)), m_orientation(orientation) {}

// With a length of 320, a gap of 10, three children and the percentages {50}, 300 is available:
// the first child gets 150, the others 75 each, and they start at 0, 160 and 245.
void CsSharedContainer::OnResized() {
    const LayoutAxis& axis = AxisOf(m_orientation);
    // Below its minimum length the container leaves the children where they were.
    if (IsTooShort(*this, axis))
        return;

    const int count = static_cast<int>(GetChildren().size());
    const int withPercent = static_cast<int>(m_percents.size());
    const int available = axis.LengthOf(Rect()) - (count - 1) * m_gap;
    int used = 0;
    int equalShare = 0;
    for (int index = 0; index < count; ++index) {
        const int left = std::max(available - used, 0);
        // Reached once, when the children with a percentage have been placed. The index is below
        // the count here, so the divisor is at least 1.
        if (index == withPercent)
            equalShare = left / (count - withPercent);
        int share = index < withPercent ? m_percents[index] * available / 100 : equalShare;
        // Percentages may add up to more than 100: of 300, shares of 70 and 60 become 210 and 90,
        // and a third child gets 0. The last child also absorbs what integer division lost.
        share = index == count - 1 ? left : std::clamp(share, 0, left);

        CsPanel& child = *GetChildren()[index];
        // Across the axis a child fills the container; only its two edges along the axis are
        // changed below.
        child.Rect() = Rect();
        child.Rect().*axis.start += used + m_gap * index;
        child.Rect().*axis.end = child.Rect().*axis.start + share;
        child.OnResized();
        used += share;
    }
}

CsSplitterGripperPanel::CsSplitterGripperPanel(PanelOrientation orientation)
    : CsPanel(orientation == PanelOrientation::SideBySide ? CRect(0, 0, 3, 12) : CRect(0, 0, 12, 3)),
      m_orientation(orientation) {
    SetAnchor(Anchor::CentreX | Anchor::CentreY);
    SetMinSize({kDotSide, kDotSide});
}

// The white dots come first, one pixel down and right, so that the dark ones cover the shared
// pixel and the white looks like a highlight. A 3 x 12 grip holds three pairs, at 0, 4 and 8; a
// dot that would not fit entirely is left out.
void CsSplitterGripperPanel::Draw(QPainter& painter, const QPalette& palette) const {
    const QRect area = ToQRect(Rect());
    const QPoint step =
        m_orientation == PanelOrientation::SideBySide ? QPoint(0, kDotPitch) : QPoint(kDotPitch, 0);
    const auto drawDots = [&](QPoint origin, const QColor& color) {
        for (QRect dot(origin, QSize(kDotSide, kDotSide)); area.contains(dot); dot.translate(step))
            painter.fillRect(dot, color);
    };
    drawDots(area.topLeft() + QPoint(1, 1), Qt::white);
    drawDots(area.topLeft(), palette.color(QPalette::Dark));
}

CsSplitterPanel::CsSplitterPanel(const CRect& rect, PanelOrientation orientation) : CsPanel(rect) {
    ClearAnchor();
    CsPanel::AddChild(std::make_unique<CsSplitterGripperPanel>(orientation));
    // Centres the grip in the bar at once, without waiting for the first resize.
    CsPanel::OnResized();
}

const CsSplitterGripperPanel& CsSplitterPanel::GetGripper() const {
    return static_cast<const CsSplitterGripperPanel&>(*GetChildren().front());
}

// The panels come with their rectangles already set, and the gap between them becomes the bar's
// thickness: if the first ends at 100 and the second starts at 106, the bar is 6 wide. The raw
// pointers are taken before ownership moves to the child list.
CsSplitContainer::CsSplitContainer(std::unique_ptr<CsPanel> first, std::unique_ptr<CsPanel> second,
                                   PanelOrientation orientation, CString name)
    : CsPanel(first->Rect() | second->Rect(), std::move(name)), m_orientation(orientation),
      m_first(first.get()), m_second(second.get()) {
    const bool sideBySide = orientation == PanelOrientation::SideBySide;
    m_first->SetAnchor(sideBySide ? Anchor::Tall : Anchor::Wide);
    m_second->SetAnchor(sideBySide ? Anchor::RightTall : Anchor::BottomWide);
    auto splitter = std::make_unique<CsSplitterPanel>(GetSplitterRect(), orientation);
    m_splitter = splitter.get();
    m_splitterSize = AxisOf(orientation).LengthOf(m_splitter->Rect());

    // Calls the base class explicitly, because this class's own AddChild refuses every child.
    CsPanel::AddChild(std::move(first));
    CsPanel::AddChild(std::move(splitter));
    CsPanel::AddChild(std::move(second));
    UpdateRatio();
}

// The base pass stretches both panels across the axis, while along it each keeps its length and
// its outer edge. That is why a fixed panel's position can simply be read back. Without one the
// ratio decides: 0.5 with a bar of 6 puts the bar at 100 in a length of 206, and at 150 in 306.
void CsSplitContainer::OnResized() {
    CsPanel::OnResized();
    const LayoutAxis& axis = AxisOf(m_orientation);
    if (IsTooShort(*this, axis))
        return;

    const int start = m_first->Rect().*axis.start;
    int position = GetSplitterPosition();
    if (m_fixedPanel == FixedPanel::Second) {
        position = m_second->Rect().*axis.start - m_splitterSize;
    } else if (m_fixedPanel == FixedPanel::None) {
        // Without the slack, a position would lose a pixel on its way through the ratio and back.
        constexpr double kSlack = 1e-6;
        position = start + static_cast<int>((axis.LengthOf(Rect()) - m_splitterSize) * m_ratio + kSlack);
    }
    position = std::max(position, start + m_first->GetMinSize().*axis.length);
    if (m_fixedPanel != FixedPanel::Second) {
        const int latest = m_second->Rect().*axis.end - m_second->GetMinSize().*axis.length;
        // Applied after the first panel's minimum, so it prevails: in a length of 120 with a bar
        // of 6 and minimums of 80 and 60, the position drops from 80 to 54.
        position = std::min(position, latest - m_splitterSize);
    }
    PlaceSplitter(position);

    m_splitter->Rect() = GetSplitterRect();
    // The base pass told the children about provisional rectangles, so they have to lay themselves
    // out again.
    for (const auto& child : GetChildren())
        child->OnResized();
}

int CsSplitContainer::GetSplitterPosition() const {
    return m_first->Rect().*AxisOf(m_orientation).end;
}

// No panel counts as fixed meanwhile, so OnResized takes the position from the ratio and applies
// both minimums. The second update stores the corrected place: with 200 to share and a first
// minimum of 50, asking for 20 gives 0.1, then 0.25.
void CsSplitContainer::SetSplitterPosition(int position) {
    const FixedPanel fixed = std::exchange(m_fixedPanel, FixedPanel::None);
    PlaceSplitter(position);
    UpdateRatio();
    OnResized();
    UpdateRatio();
    m_fixedPanel = fixed;
}

CRect CsSplitContainer::GetSplitterRect() const {
    const LayoutAxis& axis = AxisOf(m_orientation);
    CRect gap = Rect();
    gap.*axis.start = m_first->Rect().*axis.end;
    gap.*axis.end = m_second->Rect().*axis.start;
    return gap;
}

// Moves only the two facing edges. The bar's own rectangle follows in OnResized.
void CsSplitContainer::PlaceSplitter(int position) {
    const LayoutAxis& axis = AxisOf(m_orientation);
    m_first->Rect().*axis.end = position;
    m_second->Rect().*axis.start = position + m_splitterSize;
}

void CsSplitContainer::UpdateRatio() {
    const LayoutAxis& axis = AxisOf(m_orientation);
    // With no room beside the bar the old ratio stays, which avoids a division by zero and lets
    // the layout recover when the container grows.
    if (const int room = axis.LengthOf(Rect()) - m_splitterSize; room > 0)
        m_ratio = static_cast<double>(axis.LengthOf(m_first->Rect())) / room;
}

} // namespace kavina
