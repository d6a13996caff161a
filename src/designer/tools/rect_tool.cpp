/*
 * Holds back a press until the mouse leaves its pixel, then creates a line or a frame there and
 * leaves the drag to the selection tool. Later moves and the release are passed on to that tool,
 * which resizes and commits the object. `m_pressedAt` is set only between a press and the first
 * real move.
 */
#include "designer/tools/rect_tool.h"

#include "designer/tools/select_tool.h"
#include "designer/view.h"
#include "engine/document.h"
#include "objects/line.h"
#include "objects/section.h"

#include <algorithm>

namespace kavina {

void CRectTool::OnLButtonDown(CsMouseInput input) {
    m_pressedAt = input.client;
}

void CRectTool::OnMouseMove(CsMouseInput input) {
    if (m_pressedAt && *m_pressedAt != input.client)
        StartDrawing(*std::exchange(m_pressedAt, {}));
    m_view.GetSelectTool().OnMouseMove(input);
}

void CRectTool::StartDrawing(CPoint client) {
    CRpDoc& document = m_view.GetDocument();
    // The press is already used up, so a drag that starts here draws nothing and its release
    // selects nothing.
    if (m_view.GetGeometry().IsInRulerArea(client) || document.GetActiveSections()->IsEmpty())
        return;
    CPoint corner = m_view.GetGeometry().ClientToLayout(client);
    corner = m_view.SnapToSectionGrid(
        {std::clamp(corner.x, 0, document.GetDesignArea().Width()), std::min(corner.y, 0)});
    const CRect pos(corner, corner);
    m_view.GetSelectTool().StartDrawing(m_view.GetContext().tool == ToolKind::Line
                                            ? std::make_unique<CoLinka>(pos, document)
                                            : std::make_unique<CoRamec>(pos, document));
}

void CRectTool::OnLButtonUp(CsMouseInput input) {
    CSelectTool& selectTool = m_view.GetSelectTool();
    // The selection tool has not seen this press yet, so it gets it before the release.
    if (std::exchange(m_pressedAt, {})) {
        m_view.GetContext().tool = ToolKind::Select;
        selectTool.OnLButtonDown(input);
    }
    selectTool.OnLButtonUp(input);
}

} // namespace kavina
