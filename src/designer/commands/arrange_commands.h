#pragma once

/// Ordering, aligning and sizing the selected objects. Positions are compared within each object's own
/// section. A command that finds nothing to change saves no undo state.

namespace kavina {

class CRpView;

enum class ZOrder { Backward, Forward, ToBack, ToFront };
enum class Alignment { Bottom, Height, Left, Right, Size, Top, Width };
enum class Axis { Horizontal, Vertical };

/// Of a single object, within its section.
void ChangeZOrder(CRpView& view, ZOrder change);

/// The others follow the primary object.
void AlignObjects(CRpView& view, Alignment alignment);

void SetNaturalSizes(CRpView& view);
void FitSizesToText(CRpView& view);
void FitHeightsToText(CRpView& view);

/// Puts each selected text right under the one above it.
void StackTexts(CRpView& view);

/// Two objects change places within the span that they cover together.
void SwapObjects(CRpView& view, Axis axis);

} // namespace kavina
