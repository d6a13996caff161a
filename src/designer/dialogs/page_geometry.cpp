/*
 * Works out how many labels fit on a page and paints a small picture of the page. The painter is
 * moved and scaled once, after which every shape is drawn straight from the page values in layout
 * units. The preview draws the label counts it finds in the values and does not work them out, so
 * its owner must set them before a repaint.
 */
#include "designer/dialogs/page_geometry.h"

#include <QPainter>

#include <algorithm>

namespace kavina {

CSize CountFittingLabels(const CsPageSetupValues& values) {
    const auto fitting = [](int room, int size, int gap) {
        // The last label needs no gap after it, so one gap is added to the room: room 200, size 60
        // and gap 10 give 210 / 70 = 3. A sum of size and gap that is not positive gives 0 instead
        // of a division by zero.
        return size + gap > 0 ? std::max((room + gap) / (size + gap), 0) : 0;
    };
    const CsPageSetup& page = values.page;
    return {fitting(page.strSirka - page.levyOkraj, page.sizecx, page.stitMezerH),
            fitting(page.GetPrintableHeight(), values.labelHeight, page.stitMezerV)};
}

void CsPagePreview::paintEvent(QPaintEvent*) {
    constexpr int kInset = 2;
    const CsPageSetup& page = m_values.page;
    // At least one unit each way, since the scale divides by both.
    const QRectF paper(0, 0, std::max(page.strSirka, 1), std::max(page.strVyska, 1));
    const double scale =
        std::min((width() - 2 * kInset) / paper.width(), (height() - 2 * kInset) / paper.height());

    QPainter painter(this);
    // The transformations reach a shape in reverse order: the page's centre goes to the origin, is
    // scaled there, and then moves to the middle of the widget.
    painter.translate(QRectF(rect()).center());
    painter.scale(scale, scale);
    painter.translate(-paper.center());
    painter.fillRect(paper, Qt::white);
    // A pen of width 0 stays one pixel wide at any scale.
    painter.setPen(QPen(palette().dark(), 0));
    painter.drawRect(paper);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawPolyline(QPolygonF({paper.topRight(), paper.bottomRight(), paper.bottomLeft()}));

    const bool solid = page.typSestavy == ReportKind::Envelope || page.typSestavy == ReportKind::Labels;
    painter.setPen(QPen(QColor(50, 51, 255), 0, solid ? Qt::SolidLine : Qt::DotLine));
    if (page.typSestavy == ReportKind::Labels) {
        DrawLabels(painter);
    } else if (page.typSestavy == ReportKind::Envelope) {
        painter.drawRect(QRectF(page.levyOkraj, page.horniOkraj, page.sizecx, m_values.senderHeight));
        // Placed from the right and bottom margins, so this area grows to the left and upwards.
        painter.drawRect(QRectF(page.strSirka - page.pravyOkraj - page.sizecx,
                                page.strVyska - page.dolniOkraj - m_values.addresseeHeight, page.sizecx,
                                m_values.addresseeHeight));
    } else {
        painter.drawRect(QRectF(page.levyOkraj, page.horniOkraj, page.sizecx, page.GetPrintableHeight()));
    }
}

void CsPagePreview::DrawLabels(QPainter& painter) const {
    constexpr int kMostDrawn = 500; // A file may hold any counts.
    const CsPageSetup& page = m_values.page;
    const int across = std::min(page.stitX, kMostDrawn);
    const int down = std::min(page.stitY, kMostDrawn);
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            // The conversion makes the multiplication a floating-point one, so a large gap from a
            // file cannot overflow it.
            const QRectF label(page.levyOkraj + column * qreal(page.sizecx + page.stitMezerH),
                               page.horniOkraj + row * qreal(m_values.labelHeight + page.stitMezerV),
                               page.sizecx, m_values.labelHeight);
            painter.drawRect(label);
            // The place in printing order, from 0. With 3 across and 4 down, row 1 and column 2
            // give 5 across or 9 down. `stitPrvni` counts from 1, so for 6 the places 0 to 4 are
            // struck through.
            const int index =
                page.stitSmer == LabelDirection::Across ? row * across + column : column * down + row;
            if (index + 1 < page.stitPrvni)
                painter.drawLine(label.topLeft(), label.bottomRight());
        }
    }
}

} // namespace kavina
