/*
 * Shows a section's text beside its caption while the mouse is over it. Relay follows the mouse,
 * so Show compares with the last point and text to skip repeats, and Forget clears the remembered
 * text.
 */
#include "designer/windows/section_tool_tip.h"

#include "designer/view.h"
#include "objects/section.h"

namespace kavina {
namespace {

constexpr int kMaxWidth = 300;
constexpr int kIndent = 4;

QPoint GetToolTipPos(const CsViewGeometry& geometry, const CoSekce& section) {
    const int highest = geometry.HasRulers() ? CsViewGeometry::kRulerHeight : 0;
    // A section that starts above the visible part gets its tip at the top edge, below any ruler:
    // with rulers, y -40 becomes 28.
    return {kIndent, std::max(geometry.LayoutToClient(section.GetOrigin()).y, highest)};
}

} // namespace

CsRpToolTip::CsRpToolTip(QWidget& viewport) : CsToolTip(viewport, kMaxWidth), m_viewport(viewport) {}

void CsRpToolTip::Relay(const CRpView& view, CPoint client) {
    if (const CoSekce* section = view.SectionFromCaption(client))
        Show(m_viewport.mapToGlobal(GetToolTipPos(view.GetGeometry(), *section)), section->GetToolTipText());
    else
        Forget();
}

void CsRpToolTip::Show(QPoint point, const CString& text) {
    if (point == m_lastPoint && text == m_lastText)
        return;
    m_lastPoint = point;
    m_lastText = text;
    CsToolTip::Show(point, text);
}

void CsRpToolTip::Forget() {
    m_lastText.Clear();
    Hide();
}

} // namespace kavina
