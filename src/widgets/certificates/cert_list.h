#pragma once

#include <QTreeWidget>

namespace kavina {

/// The list that MakeCertificateList gives.
class CsCertListCtrl : public QTreeWidget {
public:
    explicit CsCertListCtrl(QWidget* parent = nullptr);

protected:
    /// The focused row also gets a dotted focus rectangle, whatever the style and however it got the focus.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
};

/// Drops letters from the end and adds "..." until the text fits, but leaves at least two.
QString ShortenToWidth(QString text, const QFontMetrics& metrics, int width);

} // namespace kavina
