/*
 * Declares the certificate dialog and list using only forward declarations of the Qt classes, so
 * that including it does not pull in Qt's widget headers.
 */
#pragma once

#include "kavina/crypto/certificate.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

/// What `kavina/crypto/certificate_windows.h` gives a host.
namespace kavina {

void ShowCertificate(const CsCertInfo& certificate, QWidget* parent = nullptr);
QTreeWidget* MakeCertificateList(QWidget& parent);
void SetCertificateRow(QTreeWidgetItem& row, const CsCertInfo& certificate);
CsCertInfo GetCertificateRow(const QTreeWidgetItem& row);

} // namespace kavina
