#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"
#include "widgets/layout/anchor.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace kavina {

/// A rectangle of a window, in pixels with y down, that places the panels it owns. A tree of panels is pure
/// geometry; CsWndResizer moves the controls to it.
class CsPanel {
public:
    static constexpr CSize kNoLimit{100000, 100000};

    explicit CsPanel(const CRect& rect = {}, CString name = {});
    virtual ~CsPanel();
    CsPanel(const CsPanel&) = delete;
    CsPanel& operator=(const CsPanel&) = delete;

    /// Lays out all that is below it inside its present rectangle.
    virtual void OnResized();

    /// The child keeps for good the margins that it has now. Null when the child is refused.
    virtual CsPanel* AddChild(std::unique_ptr<CsPanel> child);
    /// Null when it is no child, or may not leave.
    virtual std::unique_ptr<CsPanel> RemoveChild(CsPanel& child);

    /// An axis without a rule gets Left or Top.
    void SetAnchor(Anchor anchor);
    /// Both refuse a limit that contradicts the other.
    bool SetMinSize(CSize size);
    bool SetMaxSize(CSize size);

    CRect& Rect() { return m_rect; }
    const CRect& Rect() const { return m_rect; }
    const CString& GetName() const { return m_name; }
    Anchor GetAnchor() const { return m_anchor; }
    CSize GetMinSize() const { return m_minSize; }
    CSize GetMaxSize() const { return m_maxSize; }
    CsPanel* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<CsPanel>>& GetChildren() const { return m_children; }

protected:
    void ClearAnchor() { m_anchor = Anchor::None; }

private:
    CRect m_rect;
    CString m_name;
    Anchor m_anchor = Anchor::TopLeft;
    CRect m_margins;
    CSize m_minSize{1, 1};
    CSize m_maxSize = kNoLimit;
    CsPanel* m_parent = nullptr;
    std::vector<std::unique_ptr<CsPanel>> m_children;
};

/// Where a control goes.
class CsUIPanel : public CsPanel {
public:
    CsUIPanel(QWidget& control, CString name);

    /// Null once the control is gone.
    QWidget* GetControl() const { return m_control; }

private:
    QPointer<QWidget> m_control;
};

QRect ToQRect(const CRect& rect);
CRect ToCRect(const QRect& rect);

} // namespace kavina
