#pragma once

#include "designer/tools/draw_tool.h"
#include "objects/object.h"

namespace kavina {

/// Selects, moves, copies and resizes objects, resizes sections and the section strip, and places a new
/// object. A drag saves one undo state, when it ends.
class CSelectTool final : public CDrawTool {
public:
    using CDrawTool::CDrawTool;

    /// Adds the object to the layout, where it hangs at the mouse until the next click.
    void StartPlacing(std::unique_ptr<CoObj> object);
    /// The same for an object without a size, whose bottom right corner follows until the release.
    void StartDrawing(std::unique_ptr<CoObj> object);

    bool IsIdle() const { return m_mode == Mode::None; }
    /// In layout units, while there is one.
    std::optional<CRect> GetRubberBand() const;
    /// Forgets the drag, for when its objects are gone.
    void Abandon() { m_mode = Mode::None; }

    void OnLButtonDown(CsMouseInput input) override;
    void OnMouseMove(CsMouseInput input) override;
    void OnLButtonUp(CsMouseInput input) override;
    void OnLButtonDblClk(CsMouseInput input) override;
    void OnCancel() override;
    /// As OnCancel, but an object that is being placed stays where it hangs, inserted.
    void OnInterrupt();
    Qt::CursorShape GetCursor(CPoint client) const override;

private:
    enum class Mode { None, RubberBand, Move, Resize, Placing, Splitter };

    void Begin(Mode mode, CPoint reference);
    void AddNewObject(Mode mode, std::unique_ptr<CoObj> object);
    CPoint ToLayout(CPoint client) const;
    CoObj* ObjectAt(CPoint client) const;
    Handle HandleAt(CPoint client) const;

    void DragSplitter(CPoint client);
    void DragSelection(CsMouseInput input);
    void DragHandle(CPoint client);
    void SelectInRubberBand(bool whollyInside);

    Mode m_mode = Mode::None;
    Handle m_handle = Handle::None;
    /// The layout point that a move is measured from, or where the rubber band started. For the splitter, its
    /// x is how far from the strip's edge it was grabbed, in pixels.
    CPoint m_reference;
    CPoint m_bandEnd;
    CPoint m_pressedAt;
    bool m_changed = false; ///< The layout differs from its newest undo state.
    bool m_isNewObject = false;
    bool m_wasModified = false;
};

} // namespace kavina
