/*
 * Runs the settings dialog on a private copy that all its pages share. Both public constructors
 * first build the pages through the private one and then fill the copy. The pages hold references
 * to that object, so it must be changed in place and not replaced. On OK the copy goes to the
 * loader or to the export's settings, whichever the sheet was opened with.
 */
#include "preview/pdf_settings/sheet.h"

#include "kavina/prompts.h"
#include "preview/pdf_settings/document_page.h"
#include "preview/pdf_settings/output_page.h"
#include "preview/pdf_settings/security_page.h"
#include "preview/pdf_settings/watermark_page.h"
#include "resources/strings.h"

namespace kavina {

CdPdfSettingsSheet::CdPdfSettingsSheet(CsPdfSettingsLoader& loader) : CdPdfSettingsSheet(&loader, nullptr) {
    loader.Load(m_working);
}

CdPdfSettingsSheet::CdPdfSettingsSheet(tsPdfExportSettings& target) : CdPdfSettingsSheet(nullptr, &target) {
    m_working->Set(target);
}

CdPdfSettingsSheet::CdPdfSettingsSheet(CsPdfSettingsLoader* loader, tsPdfExportSettings* target)
    : CsPropertySheet(LoadResString(StringId::PdfSettingsTitle)), m_loader(loader), m_target(target),
      m_defaultButton(LoadResString(StringId::DefaultsButton).ToQString()) {
    // A target means that the sheet serves an export, which limits the first page's choices.
    m_ownedPages.push_back(std::make_unique<CdPdfSettingsCommon>(*m_working, target != nullptr));
    m_ownedPages.push_back(std::make_unique<CdPdfSettingsDocument>(*m_working));
    m_ownedPages.push_back(std::make_unique<CdPdfSettingsSec>(*m_working));
    m_ownedPages.push_back(std::make_unique<CdPdfSettingsWm>(*m_working));
    for (const auto& page : m_ownedPages)
        AddPage(*page);
    AddExtraButton(m_defaultButton);
    connect(&m_defaultButton, &QPushButton::clicked, this, &CdPdfSettingsSheet::ResetToDefaults);
}

// Defined here because the header only declares the page class, and deleting the owned pages needs
// its full definition.
CdPdfSettingsSheet::~CdPdfSettingsSheet() = default;

bool CdPdfSettingsSheet::OnOK() {
    // A refusal by the base class comes first, so nothing is stored then.
    if (!CsPropertySheet::OnOK())
        return false;
    if (SaveSettings())
        return true;
    GetPrompts().ShowMessage(LoadResString(StringId::SettingsNotSaved), MessageIcon::Exclamation);
    return false;
}

bool CdPdfSettingsSheet::SaveSettings() {
    if (m_loader)
        return m_loader->Save(m_working);
    // Copying to the target cannot report failure, so the message in OnOK concerns only the
    // loader.
    m_target->Set(*m_working);
    return true;
}

void CdPdfSettingsSheet::ResetToDefaults() {
    // Only the working copy is reset; what was stored before stays until OK.
    m_working->Clear();
    GetActivePage()->UpdateData(Exchange::Load);
}

} // namespace kavina
