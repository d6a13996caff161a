#include "designer/designer_prompts.h"

#include "designer/dialogs/conversion_dialog.h"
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

} // namespace kavina
