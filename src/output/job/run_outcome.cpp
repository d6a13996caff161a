#include "output/job/run_outcome.h"

#include "engine/document.h"
#include "engine/run/noted_problems.h"
#include "output/job/print_job.h"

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
    job.Outcome() = {.pdf = pdf};
    Publish(job);
}

bool ConcludeRun(CsPrintJob& job, PdfExportStatus status, const CString& reason, std::vector<CString> files) {
    CsRunOutcome& outcome = job.Outcome();
    outcome.status = status;
    outcome.reason = reason;
    outcome.problems = ListRunProblems(job.GetDocument());
    outcome.files = std::move(files);
    Publish(job);
    return outcome.Succeeded();
}

bool ConcludeRun(CsPrintJob& job, bool succeeded, std::vector<CString> files) {
    if (!succeeded)
        files.clear();
    return ConcludeRun(job, succeeded ? PdfExportStatus::Ok : PdfExportStatus::WriteFailed, {},
                       std::move(files));
}

} // namespace kavina
