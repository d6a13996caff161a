#pragma once

#include "preview/pdf_settings/page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <array>

namespace kavina {

/// "Zabezpečení": passwords and permissions. A stored password that could not be deciphered is given up only
/// when the user types another or agrees to do without it.
class CdPdfSettingsSec : public CdPdfSettingsBase {
public:
    explicit CdPdfSettingsSec(tsPdfExportSettings& settings);

private:
    static constexpr std::size_t kPermissionCount = 8;

    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnApply() override;
    QCheckBox& BoxOf(PdfPermission permission);

    QCheckBox m_encrypt;
    QComboBox m_keyLength;
    QLineEdit m_ownerPassword;
    QLineEdit m_userPassword;
    std::array<QCheckBox, kPermissionCount> m_permissions;
};

} // namespace kavina
