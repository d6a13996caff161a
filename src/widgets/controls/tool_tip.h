#pragma once

#include "kavina/cstring.h"

#include <QLabel>
#include <QPointer>

namespace kavina {

/// A tip that its window shows where and for as long as it likes. It lets the mouse through.
class CsToolTip {
public:
    /// A text wider than `maxWidth` pixels wraps.
    CsToolTip(QWidget& parent, int maxWidth);
    virtual ~CsToolTip();
    CsToolTip(const CsToolTip&) = delete;
    CsToolTip& operator=(const CsToolTip&) = delete;

    /// With its top left corner at a point of the screen, as far as it then fits on it.
    virtual void Show(QPoint point, const CString& text);
    virtual void Hide();

    /// Null once the parent is gone.
    const QLabel* GetWindow() const { return m_window; }

private:
    QPointer<QLabel> m_window;
    int m_maxWidth;
};

} // namespace kavina
