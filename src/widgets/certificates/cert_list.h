#pragma once

#include <QTreeWidget>

namespace kavina {

/// The list that MakeCertificateList gives.
class CsCertListCtrl : public QTreeWidget {
public:
    explicit CsCertListCtrl(QWidget* parent = nullptr);
};

/// Drops letters from the end and adds "..." until the text fits, but leaves at least two.
QString ShortenToWidth(QString text, const QFontMetrics& metrics, int width);

} // namespace kavina
