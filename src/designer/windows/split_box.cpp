/*
 * A small handle that asks for a split at the place where it is dropped. A press creates the
 * rubber band, moves place it and the release removes it; m_line is thus both the line and the
 * sign that a drag is on. The box reports a position through SplitRequested and leaves the
 * splitting to its listener.
 */
#include "designer/windows/split_box.h"

#include "designer/painting/design_colors.h"

#include <QRubberBand>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

constexpr int kThickness = 8;
constexpr int kLineWidth = 3;
/// A split that would leave less than this is taken for a slip.
constexpr int kSmallestPane = 40;

} // namespace

CsSplitBox::CsSplitBox(Qt::Orientation orientation, QWidget& area)
    : m_vertical(orientation == Qt::Vertical), m_area(area) {
    m_vertical ? setFixedHeight(kThickness) : setFixedWidth(kThickness);
    setCursor(m_vertical ? Qt::SplitVCursor : Qt::SplitHCursor);
    setToolTip(u"Tažením rozdělíte okno"_s);
}

void CsSplitBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const CsDesignColors colors = GetDesignColors();
    painter.fillRect(rect(), colors.face);
    for (const int offset : {2, 5})
        painter.fillRect(m_vertical ? QRect(3, offset, width() - 6, 1) : QRect(offset, 3, 1, height() - 6),
                         colors.faintText);
}

int CsSplitBox::PositionOf(const QMouseEvent& event) const {
    // Measured in the area, not in the box, since the line is drawn there and the split position
    // is meant for it.
    const QPoint point = m_area.mapFromGlobal(event.globalPosition().toPoint());
    return m_vertical ? point.y() : point.x();
}

int CsSplitBox::GetAreaLength() const {
    return m_vertical ? m_area.height() : m_area.width();
}

void CsSplitBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !m_line)
        m_line = new QRubberBand(QRubberBand::Rectangle, &m_area);
}

void CsSplitBox::mouseMoveEvent(QMouseEvent* event) {
    if (!m_line)
        return;
    const int position = PositionOf(*event);
    m_line->setGeometry(m_vertical ? QRect(0, position, m_area.width(), kLineWidth)
                                   : QRect(position, 0, kLineWidth, m_area.height()));
    m_line->show();
}

void CsSplitBox::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_line || event->button() != Qt::LeftButton)
        return;
    // Cleared before the signal goes out, so the drag is over by the time a listener acts.
    std::exchange(m_line, nullptr)->deleteLater();
    const int position = PositionOf(*event);
    // In an area of 600, positions 40 to 560 split it; a drop elsewhere just ends the drag.
    if (position >= kSmallestPane && position <= GetAreaLength() - kSmallestPane)
        Q_EMIT SplitRequested(position);
}

void CsSplitBox::mouseDoubleClickEvent(QMouseEvent*) {
    // Replaces Qt's default, which would treat the second click as a press and start another drag.
    Q_EMIT SplitRequested(GetAreaLength() / 2);
}

} // namespace kavina
