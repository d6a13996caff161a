#pragma once

#include "widgets/layout/panel.h"

namespace kavina {

enum class PanelOrientation { SideBySide = 1, Stacked = 2 };

/// The panel of a split container that keeps its length when the container changes size.
enum class FixedPanel { None, First, Second };

/// Divides its length among its children, whose anchors play no part. The children without a percentage
/// share equally what is left, and the last one always gets the rest.
class CsSharedContainer : public CsPanel {
public:
    CsSharedContainer(const CRect& rect, PanelOrientation orientation, CString name = {});

    void OnResized() override;

    PanelOrientation GetOrientation() const { return m_orientation; }
    const std::vector<int>& GetSharePercents() const { return m_percents; }
    void SetSharePercents(std::vector<int> percents) { m_percents = std::move(percents); }
    int GetSharedSpacing() const { return m_gap; }
    void SetSharedSpacing(int gap) { m_gap = gap; }

private:
    PanelOrientation m_orientation;
    std::vector<int> m_percents;
    int m_gap = 0;
};

/// The dots in the middle of a splitter bar.
class CsSplitterGripperPanel : public CsPanel {
public:
    explicit CsSplitterGripperPanel(PanelOrientation orientation);

    void Draw(QPainter& painter, const QPalette& palette) const;

private:
    PanelOrientation m_orientation;
};

/// The bar between the two panels of a split container, which alone places it.
class CsSplitterPanel : public CsPanel {
public:
    CsSplitterPanel(const CRect& rect, PanelOrientation orientation);

    const CsSplitterGripperPanel& GetGripper() const;
};

/// Two panels, and the gap between them as a bar to drag. It takes no other child and gives none away.
/// When both minimum sizes do not fit, that of the second panel wins.
class CsSplitContainer : public CsPanel {
public:
    CsSplitContainer(std::unique_ptr<CsPanel> first, std::unique_ptr<CsPanel> second,
                     PanelOrientation orientation, CString name = {});

    void OnResized() override;
    CsPanel* AddChild(std::unique_ptr<CsPanel>) override { return nullptr; }
    std::unique_ptr<CsPanel> RemoveChild(CsPanel&) override { return nullptr; }

    /// The far edge of the first panel.
    int GetSplitterPosition() const;
    void SetSplitterPosition(int position);
    CRect GetSplitterRect() const;
    int GetSplitterSize() const { return m_splitterSize; }
    const CsSplitterPanel& GetSplitter() const { return *m_splitter; }
    PanelOrientation GetOrientation() const { return m_orientation; }

    FixedPanel GetFixedPanel() const { return m_fixedPanel; }
    void SetFixedPanel(FixedPanel panel) { m_fixedPanel = panel; }
    bool GetIsSplitterFixed() const { return m_splitterFixed; }
    void SetIsSplitterFixed(bool fixed) { m_splitterFixed = fixed; }
    bool GetShowSplitterGrip() const { return m_showGrip; }
    void SetShowSplitterGrip(bool show) { m_showGrip = show; }

private:
    void PlaceSplitter(int position);
    void UpdateRatio();

    PanelOrientation m_orientation;
    CsPanel* m_first;
    CsPanel* m_second;
    CsSplitterPanel* m_splitter = nullptr;
    int m_splitterSize = 0;
    double m_ratio = 0; ///< The first panel's share of the length without the bar.
    FixedPanel m_fixedPanel = FixedPanel::None;
    bool m_splitterFixed = false;
    bool m_showGrip = true;
};

} // namespace kavina
