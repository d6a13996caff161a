/*
 * Holds the steps shared by template runs: opening the data, filling under a common error handler,
 * and giving the host a verdict afterwards. Failures inside the work are turned into a result
 * instead of leaving as exceptions. RunTemplate only marks a verdict as owed, and
 * GiveTemplateVerdict must be called later to report it.
 */
#include "engine/templates/template_steps.h"

#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/items/item_resolver.h"
#include "engine/model/run_state.h"
#include "engine/model/validation.h"
#include "engine/run/noted_problems.h"
#include "engine/templates/field_specification.h"
#include "kavina/dao_exception.h"
#include "objects/items/item_array.h"
#include "platform/values/scope.h"
#include "toolkit/error_processor.h"
#include "toolkit/graphics/picture_limits.h"
#include "toolkit/reporting.h"

#include <new>
#include <utility>

namespace kavina {

void ShowTemplateStatus(const CString& text) {
    if (GetErrorProcessor()->IsInteractive())
        GetPrompts().ShowStatus(text);
}

CsRunResult OpenTemplateData(CRpDoc& document, const std::vector<CString>& placeholders) {
    ShowTemplateStatus(LoadResString(StringId::StatusFindingVariables));
    if (!OpenReportData(document))
        return {.failure = {{.kind = RunProblemKind::TemplateDataNotOpened}}};
    for (const CString& placeholder : placeholders) {
        const CString name = GetPlaceholderName(placeholder);
        // For a placeholder named "#total" that matches no item, a local variable "total" is
        // added, so that the name can be found when fields are bound.
        if (name[0] == '#' && document.Items().FindKey(name) < 0)
            document.Items().Add(CiProm::LocalVariable(name.Mid(1)));
    }
    AddFormulaVariables(document);
    ShowTemplateStatus(LoadResString(StringId::StatusConnected));
    return {.done = true};
}

CsRunResult CatchTemplateFailure(const std::function<void()>& work) {
    return CatchRunFailure(
        [&] {
            // The inner handler only translates. What it throws goes on to CatchRunFailure, which
            // makes the result, so a database error keeps its description and number.
            try {
                work();
            } catch (const CsDaoException& error) {
                throw CsRunFailure({.kind = RunProblemKind::DatabaseFailed,
                                    .detail = error.GetDescription(),
                                    .code = error.GetNumber()});
            } catch (const std::bad_alloc&) {
                throw CsRunFailure({.kind = RunProblemKind::ExportFailed, .detail = kOutOfMemoryText});
            }
        },
        RunProblemKind::ExportFailed);
}

CsRunResult RunTemplate(CRpDoc& document, const std::function<void()>& fill) {
    CsRunState& run = document.Run();
    const bool background = !GetErrorProcessor()->IsInteractive();
    const CsScopedValue filling(run.fillingTemplate, true);
    const CsScopedValue validating(run.validating, background);

    ShowTemplateStatus(LoadResString(StringId::StatusRecognizingReport));
    // Problems left from an earlier run must go before the work starts, since FailUnwatchedRun
    // judges by what has been noted.
    run.problems.clear();
    run.ForgetTexts();
    StartIsolationBudget(kReportPictureBudget);
    // Binding the formulas and settling the column types belong to the guarded work: if either
    // throws, fill is not called and the failure is returned like any other.
    CsRunResult filled = CatchTemplateFailure([&] {
        for (const auto& formula : document.Formulas())
            formula->Bind(document);
        // A template is written as it is filled.
        SettleColumnTypes(document);
        fill();
        // Must come after fill, because problems are also noted while values are written.
        FailUnwatchedRun(document);
    });
    ShowTemplateStatus(LoadResString(StringId::StatusFinishing));
    if (background) {
        // Can only take validity away: a run already found invalid stays so even when the fill
        // succeeds.
        run.valid = run.valid && filled.done;
        run.verdictOwed = true;
    }
    return filled;
}

void GiveTemplateVerdict(CRpDoc& document) {
    // The flag is cleared before reporting, so a second call reports nothing.
    if (std::exchange(document.Run().verdictOwed, false))
        ReportValidation(document);
}

} // namespace kavina
