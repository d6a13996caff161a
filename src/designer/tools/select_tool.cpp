/*
 * Runs the mouse as a small state machine: a press picks the mode, moves apply it at once to the
 * layout, and the release commits or, for a rubber band, selects. `Begin` resets the state that
 * the drag methods share, above all `m_changed`, which decides whether there is anything to commit
 * or to revert. Placing is the exception, as it starts without a press and follows the mouse until
 * one. The objects themselves are looked up in the view's selection at every step.
 */
#include "designer/tools/select_tool.h"

#include "designer/tools/selection_moves.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout.h"

#include <cstdlib>

namespace kavina {
namespace {

Qt::CursorShape ToCursorShape(HandleCursor cursor) {
    switch (cursor) {
    case HandleCursor::SizeNWSE: return Qt::SizeFDiagCursor;
    case HandleCursor::SizeNS: return Qt::SizeVerCursor;
    case HandleCursor::SizeNESW: return Qt::SizeBDiagCursor;
    case HandleCursor::SizeWE: return Qt::SizeHorCursor;
    case HandleCursor::SizeAll: break;
    }
    return Qt::SizeAllCursor;
}

Qt::CursorShape GetMoveCursor(const CoObj* object) {
    if (!object)
        return Qt::ArrowCursor;
    return dynamic_cast<const CoSekce*>(object) ? Qt::SplitVCursor : Qt::SizeAllCursor;
}

bool LiesWithin(const CoObj& object, const CRect& band) {
    CRect rect = (object.Pos() + object.GetOrigin()).Normalized();
    // Gives a line without height or width an area, so that its intersection with the band is not
    // empty. A line from (100, -50) to (300, -50) is tested as x 99 to 301 and y -51 to -49.
    rect.InflateRect(1, 1);
    return (rect & band) == rect;
}

} // namespace

void CSelectTool::Begin(Mode mode, CPoint reference) {
    m_mode = mode;
    m_reference = m_bandEnd = reference;
    m_changed = m_isNewObject = false;
    // Kept for `OnCancel`, so this must run before the drag changes the document.
    m_wasModified = m_view.GetDocument().IsModified();
}

void CSelectTool::AddNewObject(Mode mode, std::unique_ptr<CoObj> object) {
    // `Begin` comes before `AddObject`, to note the modified flag as it was without the object,
    // and before the flags below, which it clears.
    Begin(mode, object->Pos().TopLeft());
    m_view.Select(&m_view.GetDocument().Layout().AddObject(std::move(object), nullptr));
    // Set from the start, since the layout already holds the object: cancelling must revert even
    // if the mouse never moved, and `DragSelection` skips its tremble test and its copying.
    m_changed = m_isNewObject = true;
}

void CSelectTool::StartPlacing(std::unique_ptr<CoObj> object) {
    AddNewObject(Mode::Placing, std::move(object));
}

void CSelectTool::StartDrawing(std::unique_ptr<CoObj> object) {
    AddNewObject(Mode::Resize, std::move(object));
    m_handle = Handle::BottomRight;
}

CPoint CSelectTool::ToLayout(CPoint client) const {
    return m_view.GetGeometry().ClientToLayout(client);
}

CoObj* CSelectTool::ObjectAt(CPoint client) const {
    if (m_view.GetGeometry().IsInRulerArea(client))
        return nullptr;
    return m_view.GetDocument().Layout().ObjectFromPoint(ToLayout(client));
}

Handle CSelectTool::HandleAt(CPoint client) const {
    const CoObj* object = m_view.Selected().GetSingleObject();
    if (!object || m_view.GetGeometry().IsInRulerArea(client))
        return Handle::None;
    return object->HitTestHandle(ToLayout(client), m_view);
}

std::optional<CRect> CSelectTool::GetRubberBand() const {
    if (m_mode != Mode::RubberBand)
        return std::nullopt;
    return CRect(m_reference, m_bandEnd).Normalized();
}

void CSelectTool::OnLButtonDown(CsMouseInput input) {
    m_pressedAt = input.client;
    if (m_mode == Mode::Placing) {
        // Brings the object to the pressed point. The mode becomes Move without `Begin`, so
        // `m_isNewObject` survives and the release commits an insertion.
        DragSelection(input);
        m_mode = Mode::Move;
        return;
    }

    const CsViewGeometry& geometry = m_view.GetGeometry();
    const CPoint point = ToLayout(input.client);
    const bool adds = input.keys.testFlag(Qt::ControlModifier);
    // Handles are tested first, so they can be grabbed where they lie over another object.
    m_handle = HandleAt(input.client);
    if (m_handle != Handle::None) {
        Begin(Mode::Resize, point);
    } else if (geometry.GetSplitterRect().PtInRect(input.client)) {
        // Grabbed at x = 123 with a strip 120 wide, the reference is 3; the mouse at 150 then
        // makes the strip 147 wide.
        Begin(Mode::Splitter, {input.client.x - geometry.GetSectionStripWidth(), 0});
    } else if (CoObj* object = ObjectAt(input.client)) {
        // Pressing a member of a group keeps the group, which can then be dragged, and makes that
        // member the primary object. The view may refuse a section, hence the `Contains` test
        // before Move.
        m_view.Select(object, adds || m_view.Selected().Contains(*object));
        // From a line of the grid, objects jump whenever the mouse crosses one, whichever way it goes.
        Begin(m_view.Selected().Contains(*object) ? Mode::Move : Mode::None,
              m_view.Selected().HasObjects() ? m_view.SnapToSectionGrid(point) : point);
    } else {
        if (!adds)
            m_view.Select(nullptr);
        Begin(geometry.IsInRulerArea(input.client) ? Mode::None : Mode::RubberBand, point);
    }
}

void CSelectTool::OnMouseMove(CsMouseInput input) {
    if (m_mode == Mode::None)
        return;
    if (m_mode == Mode::Splitter)
        return DragSplitter(input.client);
    // Scrolls before the client point is converted below, so that the conversion uses the new
    // scroll position. A press that has changed nothing yet does not scroll.
    if (m_changed || m_mode == Mode::RubberBand)
        m_view.Geometry().AutoScroll(input.client);

    if (m_mode == Mode::RubberBand)
        m_bandEnd = ToLayout(input.client);
    else if (m_mode == Mode::Resize)
        DragHandle(input.client);
    else
        DragSelection(input);
    m_view.InvalidateAll();
}

void CSelectTool::DragSplitter(CPoint client) {
    m_view.Geometry().SetSectionStripWidth(client.x - m_reference.x);
    m_view.InvalidateAll();
}

void CSelectTool::DragSelection(CsMouseInput input) {
    const CSize wanted = ToLayout(input.client) - m_reference;
    const CSize delta = ConstrainMove(m_view, wanted);
    if (!m_changed) {
        // A click that trembles must not pull an object onto the grid.
        const auto isTremble = [](CSize move) { return std::abs(move.cx) <= 1 && std::abs(move.cy) <= 1; };
        if (isTremble(input.client - m_pressedAt) || isTremble(delta))
            return;
        m_changed = true;
        // Copies are made once, before the first offset: they stay in the old place while the
        // selected originals move on. Ctrl pressed later in the drag has no effect.
        if (input.keys.testFlag(Qt::ControlModifier))
            DuplicateSelection(m_view);
    }
    // Advances only by the distance really moved, so what the grid held back counts in the next
    // move. With a step of 50, a pull of 70 moves an object from 0 to 50 and leaves 20 over.
    m_reference += OffsetSelection(m_view, delta);
}

void CSelectTool::DragHandle(CPoint client) {
    CoObj* object = m_view.Selected().GetSingleObject();
    // Once something has changed, a return to the pressed point must be applied too, or the object
    // would keep its last size.
    if (!object || (!m_changed && client == m_pressedAt))
        return;
    m_changed = true;
    object->MoveHandleTo(m_handle, ToLayout(client), m_view);
}

void CSelectTool::OnLButtonUp(CsMouseInput input) {
    // Only a press puts the object down; it has set the mode to Move by the time its own release
    // arrives.
    if (m_mode == Mode::Placing)
        return;
    // Must precede the reset of the mode, without which `GetRubberBand` returns nothing to
    // dereference.
    if (m_mode == Mode::RubberBand)
        SelectInRubberBand(input.keys.testFlag(Qt::ShiftModifier));
    const Mode mode = std::exchange(m_mode, Mode::None);
    m_view.InvalidateAll();
    // A rubber band and the splitter never set `m_changed`, so only Move and Resize get past this.
    if (mode == Mode::None || !m_changed)
        return;

    if (mode == Mode::Move) {
        ReattachSelection(m_view);
        m_view.Commit(m_isNewObject ? kInsertLabel : kMoveLabel);
    } else if (CoObj* object = m_view.Selected().GetSingleObject()) {
        object->ReattachToSection(&m_view);
        m_view.Commit(kResizeLabel);
    }
}

// Adds to whatever the press left selected. An empty band, from a click without a drag, selects
// nothing.
void CSelectTool::SelectInRubberBand(bool whollyInside) {
    const CRect band = *GetRubberBand();
    for (CoObj* object : m_view.GetDocument().Layout().GetObjects())
        if (whollyInside ? LiesWithin(*object, band) : !band.IsRectEmpty() && object->Intersects(band))
            m_view.Select(object, true);
}

void CSelectTool::OnLButtonDblClk(CsMouseInput input) {
    if (CoSekce* section = m_view.SectionFromCaption(input.client)) {
        m_view.Select(section);
        m_view.EditObjectProperties(false);
    } else if (CoObj* object = ObjectAt(input.client)) {
        if (input.keys.testFlag(Qt::ControlModifier))
            m_view.Deselect(*object);
        else
            object->OnOpen(m_view);
    }
}

void CSelectTool::OnCancel() {
    // The mode is cleared before the revert, which makes all objects anew. The modified flag is
    // put back after it.
    if (std::exchange(m_mode, Mode::None) == Mode::None)
        return;
    m_view.InvalidateAll();
    if (!m_changed)
        return;
    m_view.RevertToUndoState();
    m_view.GetDocument().SetModifiedFlag(m_wasModified);
}

void CSelectTool::OnInterrupt() {
    // An object being placed is committed where it hangs; any other drag is cancelled.
    if (m_mode != Mode::Placing)
        return OnCancel();
    m_mode = Mode::None;
    ReattachSelection(m_view);
    m_view.Commit(kInsertLabel);
    m_view.InvalidateAll();
}

Qt::CursorShape CSelectTool::GetCursor(CPoint client) const {
    const CoObj* primary = m_view.Selected().GetPrimary();
    // During a resize the cursor keeps to the grabbed handle, even when the mouse has left it.
    const Handle handle = m_mode == Mode::Resize ? m_handle : IsIdle() ? HandleAt(client) : Handle::None;
    if (primary && handle != Handle::None)
        return ToCursorShape(primary->GetHandleCursor(handle));
    if (m_mode == Mode::Splitter || (IsIdle() && m_view.GetGeometry().GetSplitterRect().PtInRect(client)))
        return Qt::SplitHCursor;
    if (m_mode == Mode::RubberBand)
        return Qt::ArrowCursor;
    return GetMoveCursor(IsIdle() ? ObjectAt(client) : primary);
}

} // namespace kavina
