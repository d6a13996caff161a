#pragma once

#include "kavina/geometry.h"

#include <array>

namespace kavina {

class CDC;

/// In per cent, which is also pixels for each inch of the layout.
inline constexpr std::array kZoomSteps{50, 70, 80, 100, 120, 140, 165, 190, 225, 250, 300, 350};

/// Where a view shows what. Client coordinates are pixels with y pointing down.
///
/// The section strip on the left holds the captions and, with the rulers on, each section's ruler (the
/// marker) and the splitter. The rulers and that strip stay put; without rulers the strip scrolls too.
class CsViewGeometry {
public:
    static constexpr int kDefaultZoomIndex = 3;
    static constexpr int kMinStripWidth = 155;
    static constexpr int kRulerHeight = 28;

    int GetZoomIndex() const { return m_zoomIndex; }
    int GetZoomPercent() const { return kZoomSteps[m_zoomIndex]; }
    /// Clamps it. What is at the top left corner stays there.
    void SetZoomIndex(int index);

    bool HasRulers() const { return m_rulers; }
    void SetRulers(bool shown);

    int GetSectionStripWidth() const { return m_stripWidth; }
    /// Clamps it.
    void SetSectionStripWidth(int width);
    int GetStripMarkerLeft() const;
    int GetStripMarkerRight() const;
    /// Empty without rulers.
    CRect GetSplitterRect() const;
    bool IsInRulerArea(CPoint client) const;
    /// Over the sections' captions.
    bool IsInCaptionArea(CPoint client) const;

    CSize GetClientSize() const { return m_clientSize; }
    void SetClientSize(CSize size);
    /// The design area, in layout units.
    void UpdateScrollSizes(CSize layoutSize);
    /// All that can be scrolled to, in pixels.
    CSize GetTotalSize() const;
    CPoint GetScrollLimit() const;
    CPoint GetScrollPosition() const { return m_scroll; }
    /// Clamps it. True when it moved.
    bool ScrollTo(CPoint position);
    /// One step, when a dragged point is near an edge.
    bool AutoScroll(CPoint client);

    CPoint ClientToLayout(CPoint client) const;
    CPoint LayoutToClient(CPoint point) const;
    /// Normalized.
    CRect LayoutToClient(const CRect& rect) const;
    int ToLayoutLength(int pixels) const;
    int ToPixels(int length) const;
    /// Gives a device of client pixels the same mapping.
    void OnPrepareDC(CDC& dc) const;

private:
    CPoint GetPaperCorner() const;

    int m_zoomIndex = kDefaultZoomIndex;
    bool m_rulers = true;
    int m_stripWidth = kMinStripWidth;
    CSize m_clientSize;
    CSize m_layoutSize;
    CPoint m_scroll;
};

} // namespace kavina
