#pragma once

#include "kavina/pdf_settings_loader.h"
#include "widgets/dialogs/property_sheet.h"

namespace kavina {

class CdPdfSettingsBase;

/// "Nastavení PDF", with its four pages. They edit a working copy, which only OK hands back.
class CdPdfSettingsSheet : public CsPropertySheet {
public:
    /// The user's stored settings. The loader must outlive the sheet.
    explicit CdPdfSettingsSheet(CsPdfSettingsLoader& loader);
    /// The settings of an export that is about to start; they must outlive the sheet.
    explicit CdPdfSettingsSheet(tsPdfExportSettings& target);
    ~CdPdfSettingsSheet() override;

    void SetDefaultButtonEnabled(bool enabled) { m_defaultButton.setEnabled(enabled); }

private:
    CdPdfSettingsSheet(CsPdfSettingsLoader* loader, tsPdfExportSettings* target);

    bool OnOK() override;
    bool SaveSettings();
    void ResetToDefaults();

    // One of these two is null.
    CsPdfSettingsLoader* m_loader;
    tsPdfExportSettings* m_target;
    std::shared_ptr<tsPdfExportSettings> m_working = std::make_shared<tsPdfExportSettings>();
    std::vector<std::unique_ptr<CdPdfSettingsBase>> m_ownedPages;
    QPushButton m_defaultButton;
};

} // namespace kavina
