#include "engine/templates/template_steps.h"

#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/items/item_resolver.h"
#include "engine/model/run_state.h"
#include "engine/model/validation.h"
#include "engine/run/noted_problems.h"
#include "engine/templates/field_specification.h"
#include "objects/items/item_array.h"
#include "platform/values/scope.h"
#include "toolkit/error_processor.h"
#include "toolkit/graphics/picture_limits.h"
#include "toolkit/reporting.h"

namespace kavina {

void ShowTemplateStatus(const CString& text) {
    if (GetErrorProcessor()->IsInteractive())
        GetPrompts().ShowStatus(text);
}

bool OpenTemplateData(CRpDoc& document, const std::vector<CString>& placeholders) {
    ShowTemplateStatus(LoadResString(StringId::StatusFindingVariables));
    if (!OpenReportData(document)) {
        GetErrorProcessor()->MessageById(StringId::DatabaseNotInitialized);
        return false;
    }
    for (const CString& placeholder : placeholders) {
        const CString name = GetPlaceholderName(placeholder);
        if (name[0] == '#' && document.Items().FindKey(name) < 0)
            document.Items().Add(CiProm::LocalVariable(name.Mid(1)));
    }
    AddFormulaVariables(document);
    ShowTemplateStatus(LoadResString(StringId::StatusConnected));
    return true;
}

bool RunTemplate(CRpDoc& document, const std::function<void()>& fill) {
    CsRunState& run = document.Run();
    const bool background = !GetErrorProcessor()->IsInteractive();
    const CsScopedValue filling(run.fillingTemplate, true);
    const CsScopedValue validating(run.validating, background);

    ShowTemplateStatus(LoadResString(StringId::StatusRecognizingReport));
    run.problems.clear();
    run.ForgetTexts();
    StartIsolationBudget(kReportPictureBudget);
    const bool filled = ReportingErrors([&] {
        for (const auto& formula : document.Formulas())
            formula->Bind(document);
        // A template is written as it is filled.
        SettleColumnTypes(document);
        fill();
        FailUnwatchedRun(document);
        return true;
    });
    ShowTemplateStatus(LoadResString(StringId::StatusFinishing));
    if (background) {
        run.valid = run.valid && filled;
        ReportValidation(document);
    }
    return filled;
}

} // namespace kavina
