/*
 * Applies moves and sizes to the selection for both the mouse and the keys. A move takes three
 * steps in order: `ConstrainMove` cuts the wanted distance, `OffsetSelection` applies it, and
 * `ReattachSelection` settles the sections once the move is over. The mouse tool repeats the first
 * two during a drag and commits by itself, while the key commands do it all in one call. In the
 * layout y falls downwards, so a positive `cy` moves up.
 */
#include "designer/tools/selection_moves.h"

#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout.h"
#include "objects/text/text.h"

#include <algorithm>

namespace kavina {
namespace {

// Change IDs for `Commit`. They differ so that a nudge does not join the undo state of a stretch.
constexpr int kNudgeChange = 1;
constexpr int kStretchChange = 2;

/// Amounts line up by their right edge.
CPoint GetSnapCorner(const CoObj& object) {
    const auto* text = dynamic_cast<const CoText*>(&object);
    const bool rightAligned = text && text->TextSettings().alignment == TextAlignment::Right;
    return CPoint{rightAligned ? object.Pos().right : object.Pos().left, object.Pos().top} +
           object.GetOrigin();
}

int GetTopInLayout(const CoObj& object) {
    return object.GetOrigin().y + object.Pos().top;
}

int GetKeyStep(const CRpView& view) {
    return view.HasGrid() ? view.GetGridStep() : view.GetCursorStep();
}

} // namespace

CSize ConstrainMove(const CRpView& view, CSize wanted) {
    const CsSelection& selection = view.Selected();
    // A section, or nothing, is selected: only the height can change, and the grid does not apply.
    if (!selection.HasObjects())
        return {0, wanted.cy};

    const CoObj* uppermost = selection.GetUppermost();
    const int top = uppermost ? GetTopInLayout(*uppermost) : 0;
    const int lowestTop = view.GetDocument().Layout().LayoutSections() + CoSekce::kStripHeight;
    const auto keepInLayout = [&](CSize delta) {
        // With a top of -300 and a wanted rise of 500, the new top is cut to 0 and the rise to
        // 300.
        return CSize{delta.cx, uppermost ? std::min(std::max(top + delta.cy, lowestTop), 0) - top : 0};
    };
    const CPoint corner = GetSnapCorner(*selection.GetPrimary());
    // Limited twice, because the snap follows the primary object and may push a higher one out.
    // With a step of 50 in a section at 0, a primary corner at -60 snaps to -50; an object at -3
    // would rise by 10 to 7, so the move is cut to 3.
    return keepInLayout(view.SnapToSectionGrid(corner + keepInLayout(wanted)) - corner);
}

CSize OffsetSelection(CRpView& view, CSize delta) {
    // The result of `ResizeBand` corrects the distance, so that the caller's reference point keeps
    // up with the band.
    if (CoSekce* section = view.Selected().GetSection())
        return delta + section->ResizeBand(section->Pos() + delta, &view);
    for (CoObj* object : view.Selected())
        object->MoveTo(object->Pos() + delta, &view);
    return delta;
}

void ReattachSelection(CRpView& view) {
    // Taken before the loop, as reattaching changes the sections that the tops are measured in. It
    // stays empty for a selection that spans sections, and each object then finds its own.
    std::optional<CPoint> anchor;
    if (const CoObj* uppermost = view.Selected().GetUppermost())
        anchor = CPoint{0, GetTopInLayout(*uppermost)};
    for (CoObj* object : view.Selected())
        object->ReattachToSection(&view, anchor);
}

void DuplicateSelection(CRpView& view) {
    if (!view.Selected().HasObjects())
        return;
    // The copies are not selected, so a drag goes on with the originals.
    for (const CoObj* object : view.Selected())
        view.GetDocument().Layout().AddObject(object->Clone(), object->GetSection()).SetSampleContent();
}

void NudgeSelection(CRpView& view, CSize direction) {
    // Snapping goes left and up, so one unit that way reaches the neighbouring line of the grid.
    const int forward = GetKeyStep(view);
    // With a step of 50, an object at 100 goes right to 150 and stays there; left, it goes to 99,
    // which snaps to 50.
    const int back = view.HasGrid() && view.Selected().HasObjects() ? 1 : forward;
    const CSize wanted{direction.cx * (direction.cx > 0 ? forward : back),
                       direction.cy * (direction.cy < 0 ? forward : back)};
    // A move that is cut to nothing saves no undo state.
    if (view.Selected().IsEmpty() || OffsetSelection(view, ConstrainMove(view, wanted)) == CSize())
        return;
    ReattachSelection(view);
    view.Commit(kMoveLabel, kNudgeChange);
}

void StretchSelection(CRpView& view, CSize direction) {
    if (!view.Selected().HasObjects())
        return;
    const CSize delta{direction.cx * GetKeyStep(view), direction.cy * GetKeyStep(view)};
    for (CoObj* object : view.Selected()) {
        object->MoveHandleTo(Handle::BottomRight, object->Pos().BottomRight() + object->GetOrigin() + delta,
                             view);
        // Without an anchor, since each object is stretched and settled by itself.
        object->ReattachToSection(&view);
    }
    view.Commit(kResizeLabel, kStretchChange);
}

void SelectNextObject(CRpView& view) {
    const CoObj* object = view.Selected().GetCount() == 1 ? view.Selected().GetPrimary() : nullptr;
    if (!object || object->GetSection()->GetObjects().IsEmpty())
        return;
    const ClObj& objects = object->GetSection()->GetObjects();
    // The remainder leads from the last object to the first: of five, index 4 is followed by 0. An
    // only object selects itself again.
    view.Select(&objects[(objects.IndexOf(object) + 1) % objects.GetCount()]);
}

} // namespace kavina
