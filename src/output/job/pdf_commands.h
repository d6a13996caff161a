#pragma once

#include <span>

/// A job's PDF exports. Each goes by the job's PDF settings, and leaves its status, `ExportOk` and the file
/// written there. A cancelled or failed one keeps the old file. None calls the host's PDF callbacks.

namespace kavina {

class CsPrintJob;
class IRunObserver;

/// Sheets of the run in progress, in this order, into one file. The observer, or else the host's, is told
/// each sheet and may cancel.
bool ExportSheetsToPdf(CsPrintJob& job, std::span<const int> sheets, IRunObserver* observer = nullptr);

/// Asks the host, fills the report and exports all of it, in the layout's copies. Where the file is chosen
/// without a question and there is one copy, each page goes into the file as soon as the run has made it
/// (`output/job/page_sink.h`).
bool ExportReportToPdf(CsPrintJob& job);

/// The same with one file for each recipient, under a name that no file has yet. It stops at the first
/// failure; the settings' `Groups` lists the files that were written.
bool ExportGroupsToPdf(CsPrintJob& job);

} // namespace kavina
