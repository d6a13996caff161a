#include "kavina/designer.h"

#include "api/report_setup.h"
#include "designer/windows/workspace.h"

namespace kavina {

std::unique_ptr<IDesigner> RpRegisterTemplate(QMainWindow& window, tsReportSetup setup,
                                              std::function<void(CRpDoc*)> prepare) {
    auto setUp = [setup = std::move(setup), prepare = std::move(prepare)](CRpDoc& document) {
        ApplyReportSetup(document, setup);
        if (prepare)
            prepare(&document);
    };
    return std::make_unique<CsWorkspace>(window, MakeWindowDialogs(), std::move(setUp));
}

} // namespace kavina
