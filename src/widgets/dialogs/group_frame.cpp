/*
 * Paints a group's title and frame by itself and gives its shortcut a target. The controls are not
 * its children, so the shortcut goes to the tab stop that follows the frame, and the group's first
 * control has to come next in the tab order.
 */
#include "widgets/dialogs/group_frame.h"

#include "widgets/dialogs/control_table.h"

#include <QEvent>
#include <QPainter>

namespace kavina {

bool CsGroupFrame::event(QEvent* event) {
    if (event->type() != QEvent::Shortcut)
        return QGroupBox::event(event);
    if (QWidget* first = FindNextTabStop(*this))
        first->setFocus(Qt::ShortcutFocusReason);
    return true;
}

void CsGroupFrame::paintEvent(QPaintEvent*) {
    constexpr int kRadius = 4;
    constexpr int kTitleGap = 4;
    const QSize indent = MapDialogSize(*this, {7, 0});
    const QRect text(QPoint(indent.width(), 0), fontMetrics().size(Qt::TextShowMnemonic, title()));

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(text, Qt::TextShowMnemonic, title());
    // Set after the title is drawn, since this clip cuts out the title's own place, 4 pixels wider
    // on both sides.
    if (!title().isEmpty())
        painter.setClipRegion(QRegion(rect()) - text.adjusted(-kTitleGap, 0, kTitleGap, 0));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(QPalette::Mid));
    // The frame's top runs through the middle of the title, on a whole pixel so that the line stays sharp.
    const int middle = fontMetrics().height() / 2;
    // With a font height of 16 the top line lies at 8.5, the centre of a pixel row.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, middle + 0.5, -0.5, -0.5), kRadius, kRadius);
}

} // namespace kavina
