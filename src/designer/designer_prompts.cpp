/*
 * Answers the questions that come up while a layout is made or opened, each with a modal dialog
 * that lives no longer than the call. Cancelling is an answer too: `LayoutUpdate::Cancel`, an
 * empty optional or false.
 */
#include "designer/designer_prompts.h"

#include "designer/dialogs/conversion_dialog.h"
#include "designer/dialogs/new_report_dialog.h"
#include "designer/dialogs/page_setup_dialog.h"
#include "designer/dialogs/update_wizard.h"

namespace kavina {

LayoutUpdate CsDesignerPrompts::ChooseLayoutUpdate(const CString& reportName) {
    CdAktual wizard(reportName);
    return wizard.DoModal() ? wizard.GetChoice() : LayoutUpdate::Cancel;
}

std::optional<FieldConversion> CsDesignerPrompts::ConvertField(const FieldConversionRequest& request) {
    CdPrevod dialog(request);
    return dialog.DoModal() ? std::optional(dialog.GetConversion()) : std::nullopt;
}

std::optional<DataSourceChoice> CsDesignerPrompts::ChooseDataSource(const std::vector<DataSource>& sources) {
    CRecordDlg dialog(sources);
    return dialog.DoModal() ? std::optional(dialog.GetChoice()) : std::nullopt;
}

bool CsDesignerPrompts::ChooseFirstLabel(LabelSheet& sheet) {
    CdPrvniStitek dialog(sheet);
    if (!dialog.DoModal())
        return false;
    // The dialog works on its own values, so after Cancel the caller's sheet is unchanged.
    dialog.StoreTo(sheet);
    return true;
}

} // namespace kavina
