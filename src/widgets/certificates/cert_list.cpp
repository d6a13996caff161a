/*
 * Makes and paints the list of certificates, where a row turns red once its certificate is not
 * valid now. SetCertificateRow stores the certificate in the row's first column, and from there
 * both GetCertificateRow and the delegate read it. The delegate paints the cells, then drawRow
 * adds the focus rectangle on top. Validity is worked out at each paint, so a row can change
 * colour without being set again.
 */
#include "widgets/certificates/cert_list.h"

#include "widgets/certificates/certificate_windows.h"

#include <QPainter>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

constexpr int kCertificateRole = Qt::UserRole + 1;
constexpr int kCellPadding = 4;

class CertDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the whole cell itself and does not call the base class, so icons and check boxes of
    // an item would not appear.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& cell) const override {
        // Only column 0 holds the certificate. Reading it from there gives all cells of the row
        // the same colour.
        const QVariant record = cell.siblingAtColumn(0).data(kCertificateRole);
        const bool invalid = record.isValid() && !record.value<CsCertInfo>().IsValidNow();
        const bool selected = option.state.testFlag(QStyle::State_Selected);

        painter->save();
        // The highlight of an invalid row is three quarters transparent, so the base has to lie
        // under it.
        painter->fillRect(option.rect, option.palette.color(QPalette::Base));
        if (selected) {
            // Red cannot be read on the full highlight.
            QColor highlight = option.palette.color(QPalette::Highlight);
            highlight.setAlphaF(invalid ? 0.25F : 1.0F);
            painter->fillRect(option.rect, highlight);
        }
        const QColor ink = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        painter->setPen(invalid ? QColor(Qt::red) : ink);
        // A cell 100 pixels wide leaves 92 for the text. The shortening below must use this width,
        // not that of the cell.
        const QRect room = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
        painter->drawText(room, AlignmentOf(cell) | Qt::AlignVCenter | Qt::TextSingleLine,
                          ShortenToWidth(cell.data().toString(), option.fontMetrics, room.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& cell) const override {
        return QStyledItemDelegate::sizeHint(option, cell) + QSize(kCellPadding, kCellPadding);
    }

private:
    // Cells follow the alignment of their column's header. The mask keeps the horizontal part
    // only: right and vertically centred, 0x82, becomes 0x02. A header without an alignment gives
    // 0, which draws from the left.
    static int AlignmentOf(const QModelIndex& cell) {
        const QVariant header =
            cell.model()->headerData(cell.column(), Qt::Horizontal, Qt::TextAlignmentRole);
        return header.toInt() & Qt::AlignHorizontal_Mask;
    }
};

} // namespace

CsCertListCtrl::CsCertListCtrl(QWidget* parent) : QTreeWidget(parent) {
    // A view does not own its delegate; the parent given here deletes it.
    setItemDelegate(new CertDelegate(this));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
}

void CsCertListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QTreeWidget::drawRow(painter, option, index);
    // Compares row and parent, not the index, since the current cell may be in another column.
    // Without a current item its row is -1, which matches no row.
    if (!hasFocus() || index.row() != currentIndex().row() || index.parent() != currentIndex().parent())
        return;
    const bool selected = selectionModel()->isRowSelected(index.row(), index.parent());
    painter->save();
    painter->setPen(
        QPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text), 1, Qt::DotLine));
    // An outline one pixel wide reaches one pixel past the rectangle's size, so a row of 100 by 20
    // is drawn as 99 by 19 to stay inside.
    painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

QString ShortenToWidth(QString text, const QFontMetrics& metrics, int width) {
    constexpr int kShortest = 2;
    QString shown = text;
    // Measures the text with its dots each time. "Certifikát" becomes "Certifiká...", then
    // "Certifik...", and at the latest "Ce...", which is given even if it is too wide. A text of
    // one or two letters comes back unchanged.
    while (text.size() > kShortest && metrics.horizontalAdvance(shown) > width) {
        text.chop(1);
        shown = text + u"..."_s;
    }
    return shown;
}

QTreeWidget* MakeCertificateList(QWidget& parent) {
    return new CsCertListCtrl(&parent);
}

void SetCertificateRow(QTreeWidgetItem& row, const CsCertInfo& certificate) {
    row.setData(0, kCertificateRole, QVariant::fromValue(certificate));
}

// A row that was never given a certificate yields a default-constructed CsCertInfo.
CsCertInfo GetCertificateRow(const QTreeWidgetItem& row) {
    return row.data(0, kCertificateRole).value<CsCertInfo>();
}

} // namespace kavina
