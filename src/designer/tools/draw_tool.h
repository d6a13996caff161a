#pragma once

#include "kavina/geometry.h"

#include <Qt>

namespace kavina {

class CRpView;

struct CsMouseInput {
    CPoint client;
    Qt::KeyboardModifiers keys;
};

/// What the left mouse button does in one view. A tool keeps no pointer to an object between two calls: it
/// works on the view's selection.
class CDrawTool {
public:
    explicit CDrawTool(CRpView& view) : m_view(view) {}
    virtual ~CDrawTool() = default;

    virtual void OnLButtonDown(CsMouseInput input) = 0;
    /// With or without a button held.
    virtual void OnMouseMove(CsMouseInput input) = 0;
    virtual void OnLButtonUp(CsMouseInput input) = 0;
    virtual void OnLButtonDblClk(CsMouseInput /*input*/) {}
    /// Leaves the layout as it was before the press, or before the insertion.
    virtual void OnCancel() = 0;

    virtual Qt::CursorShape GetCursor(CPoint client) const = 0;

protected:
    CRpView& m_view;
};

} // namespace kavina
