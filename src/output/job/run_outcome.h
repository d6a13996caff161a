#pragma once

#include "engine/run/noted_problems.h"
#include "kavina/cstring.h"
#include "kavina/pdf_settings.h"
#include "objects/run_problem.h"

#include <vector>

/// How an export, a print or a template run ended. Each of them ends with one `ConcludeRun`, which keeps the
/// outcome in the job, and, for a PDF, writes the host's result fields `ExportOk`, `ExportStatus` and
/// `ExportError` from it, the only place that writes them. The problems and the status are data; only the
/// edges make sentences of them: the error processor, the preview's notice, `CsRunFailure` and the command's
/// standard error. What throws before `ConcludeRun` leaves a failed outcome, which `BeginRun` set.
namespace kavina {

class CsPrintJob;

struct CsRunOutcome {
    /// The status of a PDF export serves every run: a print or another file is `Ok`, `Cancelled` or
    /// `WriteFailed`.
    PdfExportStatus status = PdfExportStatus::WriteFailed;
    /// Why it failed, for the user; empty when a message has told already.
    CString reason;
    /// What the run found wrong in its output, then what stopped it, each once: those of a run that nobody
    /// watches made it fail.
    std::vector<CsRunProblem> problems;
    /// The files written, in order.
    std::vector<CString> files;
    /// The run wrote a PDF, whose result the host's PDF settings carry.
    bool pdf = false;

    bool Succeeded() const { return status == PdfExportStatus::Ok; }
};

/// A run starts: until it concludes, its outcome is a failure, so that a callback or a failure that throws
/// lets no earlier result stand. `pdf` as in CsRunOutcome.
void BeginRun(CsPrintJob& job, bool pdf);

/// Ends the run with `status`, taking the document's problems and `failure`, what stopped the run, and gives
/// whether it succeeded. It tells the failure: this is the one place where an export's or a template run's
/// failure reaches the error processor.
bool ConcludeRun(CsPrintJob& job, PdfExportStatus status, const CString& reason = {},
                 std::vector<CString> files = {}, const std::vector<CsRunProblem>& failure = {});

/// The same for a run that either succeeded or failed by `failure`, or having told why.
bool ConcludeRun(CsPrintJob& job, const CsRunResult& result, std::vector<CString> files = {});

} // namespace kavina
