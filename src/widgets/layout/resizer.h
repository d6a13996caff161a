#pragma once

#include "widgets/layout/containers.h"

#include <optional>

class QAbstractScrollArea;
class QSizeGrip;

namespace kavina {

/// Lays out the child controls of a window by anchors, split containers and shared containers.
///
/// Hook the window while it has its designed size and its controls their designed places; then build the
/// panels. Sizes are logical pixels of the client area. An operation that fails gives false or null and
/// changes nothing. Names are compared without case.
class CsWndResizer : public QObject {
public:
    /// A panel by its name, or the panel of a control.
    struct NameOrID {
        NameOrID(const char* panel) : name(panel) {}
        NameOrID(CString panel) : name(std::move(panel)) {}
        NameOrID(QWidget& widget);

        CString name;
        QWidget* control = nullptr;
    };
    using Items = std::vector<NameOrID>;

    enum class Edge { Left, Right, Top, Bottom };

    CsWndResizer();
    ~CsWndResizer() override;

    /// The controls of a scroll area are the children of its viewport, and scroll with its bars.
    void Hook(QWidget& window);
    /// Drops all panels. It happens by itself when the window is destroyed.
    void Unhook();
    bool IsHooked() const { return m_window != nullptr; }
    void SetShowSizeGrip(bool show);
    void ApplyLayout();

    /// A control's panel is made when it is first needed.
    bool SetAnchor(const NameOrID& item, Anchor anchor);
    std::optional<Anchor> GetAnchor(const NameOrID& item) const;

    /// A new panel joins the root, and is laid out like any other: give it an anchor.
    CsPanel* CreatePanel(const CString& name, const Items& items, bool moveInto = true);
    CsPanel* CreatePanelWithRect(const CString& name, const CRect& rect);
    CsSharedContainer* CreateSharedContainer(const CString& name, const Items& items,
                                             PanelOrientation orientation);
    /// The first lies left of the second, or above it; the gap between them becomes the bar.
    CsSplitContainer* CreateSplitContainer(const CString& name, const NameOrID& first,
                                           const NameOrID& second);

    CsPanel* FindPanel(const NameOrID& item) const;
    CsPanel* FindOrCreatePanel(const NameOrID& item);
    CRect GetUnionRect(const Items& items) const;
    bool SetSplitterPosition(const CString& name, int position);

    /// The limits of the window.
    bool SetMinSize(CSize size);
    bool SetMaxSize(CSize size);
    bool SetMinSizeToCurrent();
    bool SetMaxSizeToCurrent();
    bool SetKeepAspectRatio(bool keep);
    bool IsWithinSizeLimits(CSize size) const;

    /// Corrects a rectangle whose `primary` edge was dragged, by the limits and the aspect ratio.
    CRect OnSizing(CRect rect, Edge primary, Edge secondary) const;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnSize(QSize oldSize);
    void OnMouseMove(const QMouseEvent& event);
    void StartSplitterDrag(const QMouseEvent& event);
    void Hover(CsSplitContainer* container);
    CsSplitContainer* HitTestSplitter(QPoint point) const;
    void PaintVisualPanels() const;
    void MoveControls(CsPanel& panel) const;
    void MoveInto(CsPanel& parent, const Items& items);
    CRect GetScrolledClientRect() const;
    void ApplySizeLimits(CRect& rect, Edge edge) const;
    void ApplyAspectRatio(CRect& rect, Edge edge) const;

    QWidget* m_window = nullptr;
    QWidget* m_client = nullptr; ///< The window, or its viewport.
    QAbstractScrollArea* m_scrollArea = nullptr;
    std::unique_ptr<CsPanel> m_root;
    std::vector<QMetaObject::Connection> m_connections;
    QPointer<QSizeGrip> m_sizeGrip;
    bool m_showSizeGrip = true;
    std::optional<double> m_aspectRatio;
    CsSplitContainer* m_hovered = nullptr;
    std::optional<int> m_dragOffset; ///< Where inside the bar it is held.
};

} // namespace kavina
