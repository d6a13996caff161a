#pragma once

#include "designer/tools/draw_tool.h"

#include <optional>

namespace kavina {

/// Draws a frame or a line, by the designer's current tool kind. A click without a drag goes back to the
/// selection tool, and selects.
class CRectTool final : public CDrawTool {
public:
    using CDrawTool::CDrawTool;

    void OnLButtonDown(CsMouseInput input) override;
    void OnMouseMove(CsMouseInput input) override;
    void OnLButtonUp(CsMouseInput input) override;
    void OnCancel() override { m_pressedAt.reset(); }
    Qt::CursorShape GetCursor(CPoint) const override { return Qt::CrossCursor; }

private:
    void StartDrawing(CPoint client);

    std::optional<CPoint> m_pressedAt; ///< Until the mouse moves; the selection tool drags from then on.
};

} // namespace kavina
