#pragma once

#include "kavina/geometry.h"
#include "preview/view/page_cache.h"
#include "preview/view/page_grid.h"

#include <QAbstractScrollArea>

#include <functional>

class QPainter;

namespace kavina {

/// The scrolling grid of pages. It knows nothing of reports: a function draws each page, once for a zoom.
/// Pages count from 1.
class CsPreviewView : public QAbstractScrollArea {
    Q_OBJECT

public:
    static constexpr int kMinZoom = 30;
    static constexpr int kMaxZoom = 500;

    enum class FitMode { None, WholePage, PageWidth };

    /// Draws on white paper whose corner is (0, 0), at so many of the painter's units to the inch. False
    /// when it could not; it must not throw.
    using PagePainter = std::function<bool(QPainter& painter, double resolution, int page)>;

    /// `paper` is in tenths of a millimetre.
    CsPreviewView(CSize paper, PagePainter painter);

    int GetPageCount() const { return m_grid.count; }
    void SetPageCount(int count);
    void ClearPageCache();

    /// After scrolling it is the page in the middle.
    int GetCurrentPage() const { return m_current; }
    /// Scrolls to it. The number is clamped.
    void SetCurrentPage(int page);
    /// Both go by rows, unless a row is wider than the view. At the end they give the current page.
    int GetNextPage() const { return Neighbour(1); }
    int GetPreviousPage() const { return Neighbour(-1); }

    int GetColumns() const { return m_grid.columns; }
    /// One column or two.
    void OnNumPageChange();
    void ForceSinglePage();

    int GetZoom() const { return m_zoom; }
    /// Ends a fit mode. The percent is clamped, and what is at `anchor` of the viewport stays there.
    void SetPreviewZoom(int percent, QPoint anchor = {});
    FitMode GetFitMode() const { return m_fit; }
    /// It holds through resizing.
    void SetFitMode(FitMode mode);

    /// In the viewport.
    QRect GetPageRect(int page) const { return m_grid.GetPageRect(page).translated(GetGridOrigin()); }

Q_SIGNALS:
    /// The current page, the count or the zoom.
    void Changed();

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

    QSizeF GetTrueSize() const;
    QPoint GetGridOrigin() const;
    int Neighbour(int direction) const;
    void ApplyZoom(int percent, QPoint anchor);
    void ApplyFitMode();
    void RecalcScrollSizes();
    void FollowScrollPosition();
    void DrawPage(QPainter& painter, int page);
    QImage RenderPage(int page);

    CSize m_paper;
    PagePainter m_painter;
    CsPageGrid m_grid;
    CsPageCache m_cache;
    int m_current = 1;
    int m_zoom = 0;
    FitMode m_fit = FitMode::None;
    bool m_steering = false; ///< The view scrolls by itself, so the current page stays.
    int m_wheelRest = 0;     ///< Of a wheel or touchpad that moves by less than a notch.
};

} // namespace kavina
