#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

/// The two panes of the status bar.

namespace kavina {

class CRpView;

/// What is selected.
CString GetSelectionText(const CRpView& view);

/// In centimetres within the section: the place and size of a single selected object, else where the mouse
/// is. `mouse` is a client point.
CString GetPositionText(const CRpView& view, CPoint mouse);

} // namespace kavina
