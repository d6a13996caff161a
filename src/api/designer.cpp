/*
 * Passes the host's designer calls on to the window module.
 */
#include "kavina/designer.h"

#include "api/report_setup.h"
#include "api/window_module.h"

namespace kavina {

std::unique_ptr<IDesigner> RpRegisterTemplate(QMainWindow& window, tsReportSetup setup) {
    // The setup is moved into the callback, which therefore owns it and can apply it after this
    // function has returned.
    auto setUp = [setup = std::move(setup)](CRpDoc& document) { ApplyReportSetup(document, setup); };
    return GetWindowModule().MakeDesigner(window, std::move(setUp));
}

void RpSettings(CRpView* view, const CString& rootFolder) {
    GetWindowModule().EditDesignerSettings(view, rootFolder);
}

void RpGetHistory(CString& text) {
    // Without a result, `text` keeps its value.
    text = GetWindowModule().ShowLayoutHistory().value_or(text);
}

} // namespace kavina
