/*
 * Binds the pages to one settings object and gives them a common reaction to an edit: save the
 * controls, then enable them by the saved values.
 */
#include "preview/pdf_settings/page.h"

#include "resources/strings.h"

namespace kavina {

CdPdfSettingsBase::CdPdfSettingsBase(const CString& caption, tsPdfExportSettings& settings)
    : CsPropertyPage(caption, {309, 177}), m_settings(settings) {}

void CdPdfSettingsBase::OnEdited() {
    // Signals raised by filling the controls must not save a half-loaded page.
    if (!WasShown() || IsExchanging())
        return;
    UpdateData(Exchange::SaveValid);
    UpdateControls();
}

void CdPdfSettingsBase::FollowClicks(std::initializer_list<QAbstractButton*> buttons) {
    for (QAbstractButton* button : buttons)
        connect(button, &QAbstractButton::clicked, this, &CdPdfSettingsBase::OnEdited);
}

ComboItem CdPdfSettingsBase::MakeItem(StringId text, int value) {
    return {LoadResString(text), value};
}

} // namespace kavina
