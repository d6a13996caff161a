#pragma once

#include "kavina/geometry.h"
#include "widgets/controls/tool_tip.h"

namespace kavina {

class CRpView;

/// A section's whole caption, with its group field and condition, while the mouse is over its place in the
/// section strip.
class CsRpToolTip final : public CsToolTip {
public:
    explicit CsRpToolTip(QWidget& viewport);

    /// The mouse has moved to this client point.
    void Relay(const CRpView& view, CPoint client);

    /// Does nothing when it is the same as last time, so a tip that a click has hidden stays hidden.
    void Show(QPoint point, const CString& text) override;
    /// Hides it, and lets the same tip appear again.
    void Forget();

private:
    QWidget& m_viewport;
    QPoint m_lastPoint;
    CString m_lastText;
};

} // namespace kavina
