#pragma once

#include "kavina/pdf_settings.h"
#include "resources/string_ids.h"
#include "widgets/dialogs/paged_dialog.h"

namespace kavina {

/// A page of the PDF settings sheet. It edits the sheet's working copy, which outlives it.
class CdPdfSettingsBase : public CsPropertyPage {
protected:
    CdPdfSettingsBase(const CString& caption, tsPdfExportSettings& settings);

    tsPdfExportSettings& GetSettings() const { return m_settings; }

    /// Reads the controls without complaint, and enables them accordingly.
    void OnEdited();
    void FollowClicks(std::initializer_list<QAbstractButton*> buttons);

    static ComboItem Item(StringId text, auto value) { return MakeItem(text, static_cast<int>(value)); }

private:
    static ComboItem MakeItem(StringId text, int value);

    tsPdfExportSettings& m_settings;
};

} // namespace kavina
