/*
 * Carries a report from creation to release for the host. `RpNewReportView` makes a job that owns
 * its document, `RpOpenReport` loads a layout into it, commands and exports then run on the job,
 * and `RpReleaseReport` ends both. The calls that open, list, run or export go through
 * `ReportingErrors`, inside which exceptions may be thrown.
 */
#include "kavina/report.h"

#include "api/report_setup.h"
#include "api/window_module.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/files/group_listing.h"
#include "engine/files/open_document.h"
#include "kavina/error.h"
#include "kavina/pdf_settings.h"
#include "output/job/file_export.h"
#include "output/job/pdf_commands.h"
#include "output/job/print_job.h"
#include "toolkit/error_processor.h"
#include "toolkit/host_environment.h"
#include "toolkit/reporting.h"

namespace kavina {
namespace {

bool Dispatch(CsPrintJob& job, ReportCommand command) {
    // A preview takes the job over even when it cannot open.
    const bool previews = command == ReportCommand::Preview || command == ReportCommand::RequeryAndPreview;
    if (!previews)
        job.RequireOpenReport();
    switch (command) {
    case ReportCommand::ExportPdf: return ExportReportToPdf(job);
    case ReportCommand::ExportPdfByGroup: return ExportGroupsToPdf(job);
    case ReportCommand::Print: return GetWindowModule().PrintReport(job);
    case ReportCommand::Preview: return GetWindowModule().ShowPrintPreview(job, false);
    case ReportCommand::RequeryAndPreview: return GetWindowModule().ShowPrintPreview(job, true);
    case ReportCommand::OpenInDesigner: return GetWindowModule().OpenInDesigner(job);
    }
    // Reached only by a number cast to `ReportCommand` that matches none of its values.
    throw CsException(LoadResString(StringId::CommandFailed));
}

} // namespace

void RpNewReportView(CsPrintJob** view, CRpDoc** document, const tsReportSetup& setup) {
    // Owned here until the end: if the setup throws, the job and its document are freed, and the
    // host's two pointers stay untouched.
    auto job = std::make_unique<CsPrintJob>(std::make_unique<CRpDoc>(DocumentUse::HostRun));
    job->Settings().permissions = setup.permissions;
    job->Settings().beforePrint = setup.beforePrint;
    ApplyReportSetup(job->GetDocument(), setup);

    // Makes a root folder set for an earlier view count as not set; the folder's text itself is
    // kept.
    GetHostEnvironment().rootDirSet = false;
    *document = &job->GetDocument();
    *view = job.release();
}

bool RpOpenReport(CRpDoc* document, const CString& path) {
    return ReportingErrors([&] { return OnOpenDocument(*document, path); });
}

bool RpGetGroupy(CRpDoc* document, const CString& path, CString& groups, bool& cancelled) {
    groups.Clear();
    const bool listed = ReportingErrors([&] {
        const std::optional<CString> list = GetGroupy(*document, path, GroupNames::Plain);
        groups = list.value_or("");
        // An empty list is a success, for a layout without groups; only a missing one gives false.
        return list.has_value();
    });
    // Read after the attempt, whatever its result, so that the host can tell a cancelled update
    // from a failure.
    cancelled = document->File().updateCancelled;
    return listed;
}

bool RpSendCommand(CsPrintJob* view, ReportCommand command) {
    return ReportingErrors([&] { return Dispatch(*view, command); });
}

bool RpExportToFile(CsPrintJob* view, const CString& path) {
    return ReportingErrors([&] { return ExportToFile(*view, path); });
}

void RpReleaseReport(CsPrintJob* view) {
    // Deletes the document with the job, so the pointer from `RpNewReportView` is dead afterwards.
    // Null does nothing.
    std::default_delete<CsPrintJob>()(view);
}

} // namespace kavina
