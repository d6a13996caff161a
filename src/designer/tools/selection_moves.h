#pragma once

#include "kavina/geometry.h"

/// Moving a view's selection, for the mouse and the arrow keys alike. Lengths are in layout units.

namespace kavina {

class CRpView;

inline constexpr const char8_t* kMoveLabel = u8"přesunout";
inline constexpr const char8_t* kResizeLabel = u8"změnit velikost";
inline constexpr const char8_t* kInsertLabel = u8"vložit objekt";

/// What is left of a wanted move: the primary object lands on the grid, the selection stays between the top
/// and the bottom of the layout, and one that spans sections goes only sideways.
CSize ConstrainMove(const CRpView& view, CSize wanted);

/// A selected section changes its height. Returns how far the selection really went.
CSize OffsetSelection(CRpView& view, CSize delta);

/// After a move: objects that shared a section all go to the one under the highest of them.
void ReattachSelection(CRpView& view);

/// Leaves a copy of each selected object in its place.
void DuplicateSelection(CRpView& view);

/// `direction` has the components -1, 0 and 1. Each saves an undo state that joins those of the same key
/// commands before it.
void NudgeSelection(CRpView& view, CSize direction);
void StretchSelection(CRpView& view, CSize direction);

/// From a single selected object to the next one of its section, and round.
void SelectNextObject(CRpView& view);

} // namespace kavina
