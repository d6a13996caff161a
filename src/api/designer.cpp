#include "kavina/designer.h"

#include "api/report_setup.h"
#include "designer/dialogs/history_dialog.h"
#include "designer/dialogs/settings_dialog.h"
#include "designer/windows/workspace.h"

namespace kavina {

std::unique_ptr<IDesigner> RpRegisterTemplate(QMainWindow& window, tsReportSetup setup) {
    auto setUp = [setup = std::move(setup)](CRpDoc& document) { ApplyReportSetup(document, setup); };
    return std::make_unique<CsWorkspace>(window, MakeWindowDialogs(), std::move(setUp));
}

void RpSettings(CRpView* view, const CString& rootFolder) {
    EditDesignerSettings(view, rootFolder);
}

void RpGetHistory(CString& text) {
    text = ShowLayoutHistory().value_or(text);
}

} // namespace kavina
