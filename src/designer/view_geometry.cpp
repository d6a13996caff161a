/*
 * Maps between client pixels and layout units and keeps the scroll position within range. Zoom,
 * rulers, strip width, client size and layout size together determine the scroll limit, which is
 * why the setters end in ScrollTo, where the position is clamped again. The conversions in both
 * directions start from GetPaperCorner, and so does the mapping given to a device, so hit testing
 * and drawing agree as long as they share it.
 */
#include "designer/view_geometry.h"

#include "platform/graphics/dc.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr int kMaxStripWidth = 3 * CsViewGeometry::kMinStripWidth;
constexpr int kSplitterWidth = 11;
constexpr int kMarkerWidth = 22;
constexpr int kPaperMargin = 20;
constexpr int kPaperMarginUnderRuler = 30;
constexpr int kAutoScrollMargin = 60;
constexpr int kAutoScrollStep = 40;

int AutoScrollStep(int position, int start, int end) {
    // In a small pane the margins would leave no place to rest.
    const int margin = std::min(kAutoScrollMargin, (end - start) / 4);
    // A point beyond the edge counts as near it, so a drag that leaves the pane goes on scrolling.
    // In a pane from 0 to 200 the margin is 50, and positions 50 to 150 give no step.
    return position < start + margin ? -kAutoScrollStep : position > end - margin ? kAutoScrollStep : 0;
}

} // namespace

void CsViewGeometry::SetZoomIndex(int index) {
    // Read before the index changes, since the scroll position is scaled by new over old: going
    // from 100 to 140 per cent turns 200 into 280.
    const int before = GetZoomPercent();
    m_zoomIndex = std::clamp(index, 0, static_cast<int>(kZoomSteps.size()) - 1);
    ScrollTo({MulDiv(m_scroll.x, GetZoomPercent(), before), MulDiv(m_scroll.y, GetZoomPercent(), before)});
}

void CsViewGeometry::SetRulers(bool shown) {
    m_rulers = shown;
    ScrollTo(m_scroll);
}

void CsViewGeometry::SetSectionStripWidth(int width) {
    m_stripWidth = std::clamp(width, kMinStripWidth, kMaxStripWidth);
    ScrollTo(m_scroll);
}

int CsViewGeometry::GetStripMarkerLeft() const {
    return GetStripMarkerRight() - kMarkerWidth;
}

int CsViewGeometry::GetStripMarkerRight() const {
    // From left to right the strip is captions, marker, splitter. At a width of 155 the marker
    // covers 122 to 144 and the splitter the rest.
    return m_stripWidth - kSplitterWidth;
}

CRect CsViewGeometry::GetSplitterRect() const {
    return m_rulers ? CRect(GetStripMarkerRight(), kRulerHeight, m_stripWidth, m_clientSize.cy) : CRect();
}

bool CsViewGeometry::IsInRulerArea(CPoint client) const {
    return m_rulers && (client.x < GetStripMarkerRight() || client.y < kRulerHeight);
}

bool CsViewGeometry::IsInCaptionArea(CPoint client) const {
    return m_rulers ? client.x < GetStripMarkerRight() && client.y >= kRulerHeight
                    : client.x < GetPaperCorner().x;
}

void CsViewGeometry::SetClientSize(CSize size) {
    m_clientSize = size;
    ScrollTo(m_scroll);
}

void CsViewGeometry::UpdateScrollSizes(CSize layoutSize) {
    m_layoutSize = layoutSize;
    ScrollTo(m_scroll);
}

CSize CsViewGeometry::GetTotalSize() const {
    return {m_stripWidth + ToPixels(m_layoutSize.cx) + kPaperMargin,
            (m_rulers ? kPaperMarginUnderRuler : kPaperMargin) + ToPixels(m_layoutSize.cy) + kPaperMargin};
}

CPoint CsViewGeometry::GetScrollLimit() const {
    const CSize excess = GetTotalSize() - m_clientSize;
    // Zero when everything fits, which also keeps the lower bound in ScrollTo from exceeding the
    // upper one, as std::clamp requires.
    return {std::max(excess.cx, 0), std::max(excess.cy, 0)};
}

bool CsViewGeometry::ScrollTo(CPoint position) {
    const CPoint limit = GetScrollLimit();
    const CPoint clamped{std::clamp(position.x, 0, limit.x), std::clamp(position.y, 0, limit.y)};
    return std::exchange(m_scroll, clamped) != clamped;
}

bool CsViewGeometry::AutoScroll(CPoint client) {
    return ScrollTo(m_scroll +
                    CSize{AutoScrollStep(client.x, m_rulers ? GetStripMarkerRight() : 0, m_clientSize.cx),
                          AutoScrollStep(client.y, m_rulers ? kRulerHeight : 0, m_clientSize.cy)});
}

CPoint CsViewGeometry::GetPaperCorner() const {
    return CPoint{m_stripWidth, m_rulers ? kPaperMarginUnderRuler : kPaperMargin} + -m_scroll;
}

CPoint CsViewGeometry::ClientToLayout(CPoint client) const {
    const CSize offset = client - GetPaperCorner();
    // Layout y points up, so what lies below the paper's corner is negative: 100 pixels down at
    // 100 per cent is minus one inch.
    return {ToLayoutLength(offset.cx), -ToLayoutLength(offset.cy)};
}

CPoint CsViewGeometry::LayoutToClient(CPoint point) const {
    return GetPaperCorner() + CSize{ToPixels(point.x), -ToPixels(point.y)};
}

CRect CsViewGeometry::LayoutToClient(const CRect& rect) const {
    return CRect(LayoutToClient(rect.TopLeft()), LayoutToClient(rect.BottomRight())).Normalized();
}

int CsViewGeometry::ToLayoutLength(int pixels) const {
    return MulDiv(pixels, kLayoutUnitsPerInch, GetZoomPercent());
}

int CsViewGeometry::ToPixels(int length) const {
    return MulDiv(length, GetZoomPercent(), kLayoutUnitsPerInch);
}

void CsViewGeometry::OnPrepareDC(CDC& dc) const {
    dc.SetLogicalUnit(kLayoutUnitsPerInch);
    dc.SetViewportExt({GetZoomPercent(), GetZoomPercent()});
    dc.SetViewportOrg(GetPaperCorner());
}

} // namespace kavina
