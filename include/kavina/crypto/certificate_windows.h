#pragma once

#include "kavina/crypto/certificate.h"

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

/// Certificates on the screen. These need the host's QApplication.
namespace kavina {

/// Shows a modal, read-only dialog with the record's description and its chain. Does nothing for a record
/// that is not loaded. Without a parent it belongs to the host's main window.
KAVINA_API void ShowCertificateDialog(const CsCertInfo& certificate, QWidget* parent = nullptr);

/// An empty list, owned by the parent, for the host to give columns and rows. A row whose certificate is not
/// valid now is red; a cell is aligned as its header is, and ends in "..." when its text is too long.
KAVINA_API QTreeWidget* CreateCertListCtrl(QWidget& parent);

/// Says which certificate a row of such a list stands for. The row keeps a copy.
KAVINA_API void SetCertListItem(QTreeWidgetItem& row, const CsCertInfo& certificate);
/// Not loaded for a row that stands for none.
KAVINA_API CsCertInfo GetCertListItem(const QTreeWidgetItem& row);

} // namespace kavina
