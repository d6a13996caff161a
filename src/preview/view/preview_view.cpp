/*
 * Shows the page grid in a scroll area and keeps track of the current page. Zoom, fit mode and
 * column changes resize the grid, then the scroll bars, then set the position; GetGridOrigin turns
 * that position into viewport coordinates for painting and hit testing. While the view moves the
 * bars itself, m_steering keeps scrollContentsBy from choosing another current page. Pictures are
 * cached by page number alone, so a change of zoom or of content has to clear the cache.
 */
#include "preview/view/preview_view.h"

#include "platform/graphics/units.h"
#include "platform/values/scope.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

namespace kavina {
namespace {

constexpr int kGap = CsPageGrid::kGap;
constexpr int kTrueZoom = 100;
constexpr int kWheelZoomStep = 10;
constexpr int kLinesInView = 50;
constexpr int kShadowSize = 4;
constexpr int kShadowAlpha = 14;
constexpr int kDeskDarkness = 122;
/// A page with more pixels than this is drawn anew each time, and only as far as it can be seen.
constexpr double kMaxCachedPixels = 32e6;

// Stacks four faint rounded rectangles, each larger than the last, so the shadow is darkest next
// to the page. They reach further to the right and below than to the left and above. The last fill
// adds a thin edge of one pixel.
void DrawShadow(QPainter& painter, const QRect& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, kShadowAlpha));
    for (int spread = 1; spread <= kShadowSize; ++spread)
        painter.drawRoundedRect(page.adjusted(1 - spread, 2 - spread, spread, spread), spread, spread);
    painter.restore();
    painter.fillRect(page.adjusted(-1, -1, 1, 1), QColor(0, 0, 0, 3 * kShadowAlpha));
}

// A grid smaller than the view gets the range 0 to 0. One step is a fiftieth of the view, 16
// pixels of 800, but at least 1 so that the arrows still move a tiny view.
void SetRange(QScrollBar& bar, int total, int visible) {
    bar.setRange(0, std::max(total - visible, 0));
    bar.setPageStep(visible);
    bar.setSingleStep(std::max(visible / kLinesInView, 1));
}

int Rescale(int position, int from, int to) {
    return MulDiv(position, to, from);
}

} // namespace

CsPreviewView::CsPreviewView(CSize paper, PagePainter painter)
    : m_paper(paper), m_painter(std::move(painter)) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // A bar that came and went would change the width that a page is fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt no longer clears the background, so paintEvent must fill all of the area it is given.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // m_zoom is still 0, which no clamped percent equals, so this call does set the page size, the
    // cache capacity and the bars.
    ApplyZoom(kTrueZoom, {});
}

void CsPreviewView::SetPageCount(int count) {
    const int before = std::exchange(m_grid.count, count);
    m_current = std::clamp(m_current, 1, std::max(count, 1));
    RecalcScrollSizes();
    // Pages that arrive far below change nothing that can be seen.
    if (count < before || GetPageRect(before + 1).top() < viewport()->height() + m_grid.page.height())
        viewport()->update();
    Q_EMIT Changed();
}

void CsPreviewView::ClearPageCache() {
    m_cache.Clear();
    viewport()->update();
}

void CsPreviewView::SetCurrentPage(int page) {
    m_current = std::clamp(page, 1, std::max(m_grid.count, 1));
    // Near the end the bar stops before the page reaches the top, and the page in the middle may
    // be another one. Steering keeps the requested number.
    const CsScopedValue steering(m_steering, true);
    const QRect rect = m_grid.GetPageRect(m_current);
    horizontalScrollBar()->setValue(rect.left() - kGap);
    verticalScrollBar()->setValue(rect.top() - kGap);
    Q_EMIT Changed();
}

// In two columns page 1 leads to 3. With 4 pages, page 3 would lead to 5, which is clamped to 4;
// that is in the same row, so the answer stays 3.
int CsPreviewView::Neighbour(int direction) const {
    const bool byRows = m_grid.GetTotalSize().width() <= viewport()->width();
    const int page =
        std::clamp(m_current + direction * (byRows ? m_grid.columns : 1), 1, std::max(m_grid.count, 1));
    return byRows && m_grid.RowOf(page) == m_grid.RowOf(m_current) ? m_current : page;
}

void CsPreviewView::OnNumPageChange() {
    const int current = m_current;
    m_grid.columns = m_grid.columns == 1 ? 2 : 1;
    RecalcScrollSizes();
    ApplyFitMode();
    // Goes to the first page of the row that now holds the current one: page 4 alone becomes the
    // pair that starts with 3.
    SetCurrentPage(m_grid.RowOf(current) * m_grid.columns + 1);
    viewport()->update();
}

void CsPreviewView::ForceSinglePage() {
    if (m_grid.columns > 1)
        OnNumPageChange();
}

void CsPreviewView::SetPreviewZoom(int percent, QPoint anchor) {
    m_fit = FitMode::None;
    ApplyZoom(percent, anchor);
    // The current page is kept for as long as some of it can be seen.
    if (!GetPageRect(m_current).intersects(viewport()->rect()))
        FollowScrollPosition();
}

void CsPreviewView::SetFitMode(FitMode mode) {
    m_fit = mode;
    ApplyFitMode();
}

// In pixels at 100 %. It stays fractional so that only ApplyZoom rounds, and one resolution serves
// both directions so that the paper keeps its shape.
QSizeF CsPreviewView::GetTrueSize() const {
    return QSizeF(m_paper.cx, m_paper.cy) * logicalDpiX() / kLayoutUnitsPerInch;
}

// Centres a grid that is smaller than the viewport: 800 pixels in 1000 start at 100. In a larger
// one the spare room is 0 and only the scroll position counts.
QPoint CsPreviewView::GetGridOrigin() const {
    const QSize spare = (viewport()->size() - m_grid.GetTotalSize()).expandedTo({0, 0});
    return {spare.width() / 2 - horizontalScrollBar()->value(),
            spare.height() / 2 - verticalScrollBar()->value()};
}

void CsPreviewView::ApplyZoom(int percent, QPoint anchor) {
    percent = std::clamp(percent, kMinZoom, kMaxZoom);
    if (percent != m_zoom) {
        const QSize before = m_grid.GetTotalSize();
        // The anchor's place in the old grid, so it must be taken before the page size changes.
        const QPoint held = anchor - GetGridOrigin();
        m_zoom = percent;
        m_grid.page = (GetTrueSize() * m_zoom / kTrueZoom).toSize().expandedTo({1, 1});
        ClearPageCache();
        // A screen 1080 high and pages 337 high give 3 * 2 + 4 = 10 pictures; pages taller than
        // the screen give 4.
        m_cache.SetCapacity(screen()->size().height() / m_grid.page.height() * 2 + 4);
        // The bars clamp their values, so the new range has to be there before the new position.
        RecalcScrollSizes();

        const CsScopedValue steering(m_steering, true);
        const QSize after = m_grid.GetTotalSize();
        // With the anchor at 300 and the bar at 200, the held place is 500. If the grid doubles,
        // that place is at 1000 and the bar goes to 700, which leaves it at 300 in the viewport.
        horizontalScrollBar()->setValue(Rescale(held.x(), before.width(), after.width()) - anchor.x());
        verticalScrollBar()->setValue(Rescale(held.y(), before.height(), after.height()) - anchor.y());
    }
    // Also sent for an unchanged percent, because SetPreviewZoom may have ended a fit mode.
    Q_EMIT Changed();
}

void CsPreviewView::ApplyFitMode() {
    if (m_fit == FitMode::None)
        return;
    // This size does not depend on whether the horizontal bar is showing now, so the fit cannot
    // swing between two results.
    const QSize room = maximumViewportSize();
    const QSizeF page = GetTrueSize();
    // A room of 1000 for two columns leaves (1000 - 24) / 2 = 488 for each page. A page 794 wide
    // then gets 61 %, as the cast below cuts the fraction and so does not exceed the room.
    const int cellWidth = (room.width() - kGap * (m_grid.columns + 1)) / m_grid.columns;
    double scale = cellWidth / page.width();
    if (m_fit == FitMode::WholePage)
        scale = std::min(scale, (room.height() - 2 * kGap) / page.height());
    ApplyZoom(static_cast<int>(std::clamp<double>(scale * kTrueZoom, kMinZoom, kMaxZoom)), {});
    SetCurrentPage(m_current);
}

void CsPreviewView::RecalcScrollSizes() {
    const CsScopedValue steering(m_steering, true);
    const QSize total = m_grid.GetTotalSize();
    SetRange(*horizontalScrollBar(), total.width(), viewport()->width());
    SetRange(*verticalScrollBar(), total.height(), viewport()->height());
}

void CsPreviewView::FollowScrollPosition() {
    const int page = m_grid.PageAt(viewport()->rect().center() - GetGridOrigin());
    if (std::exchange(m_current, page) != page)
        Q_EMIT Changed();
}

void CsPreviewView::resizeEvent(QResizeEvent*) {
    RecalcScrollSizes();
    ApplyFitMode();
    if (!GetPageRect(m_current).intersects(viewport()->rect()))
        FollowScrollPosition();
}

void CsPreviewView::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // Small touchpad movements add up: three of 50 make 150, which is one notch of 120 with 30
    // left over. Division and remainder both round towards zero, so turning back works alike.
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest %= QWheelEvent::DefaultDeltasPerStep;
    SetPreviewZoom(m_zoom + kWheelZoomStep * notches, event->position().toPoint());
    event->accept();
}

void CsPreviewView::scrollContentsBy(int, int) {
    viewport()->update();
    if (!m_steering)
        FollowScrollPosition();
}

void CsPreviewView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), palette().color(QPalette::Window).darker(kDeskDarkness));

    // Widened because a shadow reaches past its page, and a strip beside a page may need only
    // that.
    const QRect area = event->rect().adjusted(-kGap, -kGap, kGap, kGap);
    const int first = m_grid.PageAt(area.topLeft() - GetGridOrigin());
    // In an empty grid PageAt gives 1, and the limit of 0 keeps the loop from running.
    const int last = std::min(m_grid.PageAt(area.bottomRight() - GetGridOrigin()), m_grid.count);
    for (int page = first; page <= last; ++page)
        if (GetPageRect(page).intersects(area))
            DrawPage(painter, page);
}

void CsPreviewView::DrawPage(QPainter& painter, int page) {
    const QRect rect = GetPageRect(page);
    DrawShadow(painter, rect);
    painter.fillRect(rect, Qt::white);
    if (!rect.intersects(viewport()->rect()))
        return;

    // Counted in device pixels. A page of 794 by 1123 at 500 % has about 22 million and is cached;
    // on a display with ratio 2 it has 89 million and is drawn directly.
    const QSizeF pixels = QSizeF(rect.size()) * devicePixelRatioF();
    if (pixels.width() * pixels.height() <= kMaxCachedPixels) {
        painter.drawImage(rect.topLeft(), RenderPage(page));
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.translate(rect.topLeft());
    // The ratio is left out here, since a painter on a widget already scales by it. RenderPage
    // paints on a plain image and has to multiply by it.
    m_painter(painter, logicalDpiX() * m_zoom / double{kTrueZoom}, page);
    painter.restore();
}

QImage CsPreviewView::RenderPage(int page) {
    const double ratio = devicePixelRatioF();
    QImage image = m_cache.Find(page);
    // A picture made for a screen with another pixel ratio is drawn again, and Insert replaces it.
    if (!image.isNull() && image.devicePixelRatio() == ratio)
        return image;

    image = QImage(m_grid.page * ratio, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const bool drawn = m_painter(painter, logicalDpiX() * ratio * m_zoom / kTrueZoom, page);
    painter.end();
    // Set only after painting, which worked in raw pixels; from here on the image counts as one
    // page in logical size.
    image.setDevicePixelRatio(ratio);
    // A page that failed is shown as it is but not kept, so the next paint tries again.
    if (drawn)
        m_cache.Insert(page, image);
    return image;
}

} // namespace kavina
