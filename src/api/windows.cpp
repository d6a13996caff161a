/*
 * Forwards the public calls that need windows to the window module. Each call goes through
 * GetWindowModule, so the first one loads the module and throws when that fails.
 */
#include "api/window_module.h"
#include "kavina/crypto/certificate_windows.h"
#include "kavina/main_window.h"
#include "kavina/prompts.h"

namespace kavina {

void SetUpApplication() {
    GetWindowModule().SetUpApplication();
}

// The prompts belong to the module, so this call loads it too.
void RpUseWindowPrompts() {
    SetPrompts(&GetWindowModule().GetWindowPrompts());
}

void ShowCertificateDialog(const CsCertInfo& certificate, QWidget* parent) {
    GetWindowModule().ShowCertificateDialog(certificate, parent);
}

QTreeWidget* CreateCertListCtrl(QWidget& parent) {
    return GetWindowModule().CreateCertListCtrl(parent);
}

void SetCertListItem(QTreeWidgetItem& row, const CsCertInfo& certificate) {
    GetWindowModule().SetCertListItem(row, certificate);
}

CsCertInfo GetCertListItem(const QTreeWidgetItem& row) {
    return GetWindowModule().GetCertListItem(row);
}

} // namespace kavina
