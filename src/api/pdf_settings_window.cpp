/*
 * Opens the PDF settings editor on the path made from `name`, and gives true once it returns.
 */
#include "kavina/pdf_settings_window.h"

#include "api/window_module.h"
#include "output/pdf/user_settings.h"
#include "toolkit/reporting.h"

namespace kavina {

bool RpOpenPDFSettings(const CString& name) {
    return ReportingErrors([&] {
        GetWindowModule().EditPdfSettings(GetPdfExportIniPath(name));
        return true;
    });
}

} // namespace kavina
