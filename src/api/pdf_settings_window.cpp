#include "kavina/pdf_settings_window.h"

#include "output/pdf/user_settings.h"
#include "preview/pdf_settings/sheet.h"
#include "toolkit/reporting.h"

namespace kavina {

bool RpOpenPDFSettings(const CString& name) {
    return ReportingErrors([&] {
        CsPdfSettingsIniLoader loader(GetPdfExportIniPath(name));
        CdPdfSettingsSheet(loader).DoModal();
        return true;
    });
}

} // namespace kavina
