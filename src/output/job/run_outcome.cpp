/*
 * Resets and fills the outcome kept in the job and, for a PDF, copies it into the host's export
 * settings. A run calls `BeginRun` first and one `ConcludeRun` last; the latter publishes the
 * result before it tells the failure, so whoever handles the message can already read the final
 * status.
 */
#include "output/job/run_outcome.h"

#include "engine/document.h"
#include "engine/run/noted_problems.h"
#include "output/job/print_job.h"
#include "output/job/template_output.h"

#include <algorithm>

namespace kavina {
namespace {

/// The one writer of the host's result fields.
void Publish(CsPrintJob& job) {
    const CsRunOutcome& outcome = job.GetOutcome();
    if (!outcome.pdf)
        return;
    tsPdfExportSettings& settings = *job.Settings().pdf;
    settings.ExportStatus = outcome.status;
    settings.ExportError = outcome.reason;
    settings.ExportOk = outcome.Succeeded();
}

} // namespace

void BeginRun(CsPrintJob& job, bool pdf) {
    // Members not named here take their defaults, so the status becomes `WriteFailed` and an
    // earlier run's files and problems are dropped.
    job.Outcome() = {.pdf = pdf};
    Publish(job);
}

bool ConcludeRun(CsPrintJob& job, PdfExportStatus status, const CString& reason, std::vector<CString> files,
                 const std::vector<CsRunProblem>& failure) {
    CsRunOutcome& outcome = job.Outcome();
    outcome.status = status;
    outcome.reason = reason;
    outcome.problems = ListRunProblems(job.GetDocument());
    // A problem that the document has noted already is not added again: noted A, B with failure B,
    // C gives A, B, C.
    for (const CsRunProblem& problem : failure)
        if (std::ranges::find(outcome.problems, problem) == outcome.problems.end())
            outcome.problems.push_back(problem);
    outcome.files = std::move(files);
    Publish(job);
    // A template's problems are told with the icon of its other messages; a layout run's stop it.
    TellRunFailure(failure,
                   IsTemplateReport(job.GetDocument()) ? MessageIcon::Exclamation : MessageIcon::Stop);
    return outcome.Succeeded();
}

bool ConcludeRun(CsPrintJob& job, const CsRunResult& result, std::vector<CString> files) {
    // A failed run reports no files, even when the caller passed some.
    if (!result)
        files.clear();
    return ConcludeRun(job, result ? PdfExportStatus::Ok : PdfExportStatus::WriteFailed, {}, std::move(files),
                       result.failure);
}

} // namespace kavina
