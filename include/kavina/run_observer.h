#pragma once

#include "kavina/cstring.h"

namespace kavina {

/// Watches a report being filled, and may stop it. Every call comes on the thread that runs the report.
/// As it stands it shows nothing and lets the run go on.
class IRunObserver {
public:
    virtual ~IRunObserver() = default;

    /// Called before every band and every label, so it should return at once when there is nothing to do. A
    /// preview handles its events here, and may draw or print the pages offered. False cancels the run.
    virtual bool Pump() { return true; }

    /// Pages are offered in whole rows of this many.
    virtual int GetPagesSideBySide() const { return 1; }

    /// The first `pages` pages can be shown, and more will follow. A total in one of their headers may still
    /// change. A wide page counts once. Fewer pages than before means that they are being made anew.
    virtual void OnPagesOffered(int /*pages*/) {}

    /// The run found no record to print, so its pages hold only what prints without one. Called before
    /// `OnRunEnded` of a run that was completed.
    virtual void OnNoRecords() {}

    /// The last call of every run, also of one that was refused, cancelled or failed. What was drawn of the
    /// pages before is out of date.
    virtual void OnRunEnded(bool /*completed*/, int /*pages*/) {}

    /// A file of an export of one file for each recipient is in place, and its group is the last of the PDF
    /// settings' `Groups`. Called for each as soon as it is, so that a host learns what has landed also of
    /// an export that is then stopped or fails.
    virtual void OnFileWritten(const CString& /*file*/) {}

    /// What a print or an export is doing, for a status bar.
    virtual void OnStatusText(const CString& /*text*/) {}

    /// A print went to a printer that is stopped: its job waits in the queue, and nothing is on paper until
    /// the printer is started again. `reason` is the one that the printer gives, or empty.
    virtual void OnJobWaits(const CString& /*printer*/, const CString& /*reason*/) {}
};

} // namespace kavina
