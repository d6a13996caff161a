/*
 * Copies a host's setup into a document's host settings and data, then lets the host adjust the
 * result through its own callback.
 */
#include "api/report_setup.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/model/host_settings.h"

namespace kavina {

void ApplyReportSetup(CRpDoc& document, const tsReportSetup& setup) {
    CsHostSettings& host = document.Host();
    host.callbacks.predefinedVariable = setup.predefinedVariable;
    host.callbacks.codeList = setup.codeList;
    host.callbacks.outputFile = setup.outputFile;
    host.rootFolder = setup.rootFolder;
    host.recordId = setup.recordId ? std::to_string(*setup.recordId) : "";
    host.zalohovatPromtMsg = !setup.permissions.backup;
    document.Data().SetHostDatabase(setup.database);
    // Runs last, so the callback sees a document with settings and database already in place.
    if (setup.documentMade)
        setup.documentMade(&document);
}

} // namespace kavina
