/*
 * Turns a document into filled pages and switches it between layout units and print units.
 * BeginPrinting and EndPrinting bracket the work and nest through a level counter and a stack of
 * outer modes. Between them, FillPages goes through Refill and TryFill to Fill, which makes a
 * label or a band report. Flags in the run state let an end that is asked for in the middle of a
 * run wait until the run has unwound.
 */
#include "engine/run/printing.h"

#include "engine/data/data_binding.h"
#include "engine/document.h"
#include "engine/document_data.h"
#include "engine/model/frame_links.h"
#include "engine/model/layout.h"
#include "engine/model/layout_properties.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "engine/model/run_state.h"
#include "engine/run/band_run.h"
#include "engine/run/label_run.h"
#include "engine/run/noted_problems.h"
#include "engine/run/page_store.h"
#include "engine/run/run_progress.h"
#include "kavina/run_observer.h"
#include "objects/field/running_sum.h"
#include "objects/persistence.h"
#include "platform/values/scope.h"
#include "toolkit/graphics/picture_limits.h"

namespace kavina {
namespace {

// Scale sees the level as kScalingBack during this call; when the scope ends, the level is again
// what it was.
void ScaleBack(CRpDoc& document) {
    const CsScopedValue scalingBack(document.Modes().printLevel, CsDocumentModes::kScalingBack);
    document.PageSetup().Scale(document.GetModes(), ScaleMode::Print);
}

// The recipients hold page numbers, so they must go together with the pages, and the counters with
// both.
void ClearPages(CRpDoc& document) {
    CsRunState& run = document.Run();
    document.Pages().RemoveAll();
    run.recipients.clear();
    run.currentPage = run.pagesShown = 0;
}

// A host's run closes its data sets when it ends, so the next run finds them closed and has to
// query again.
void ReopenData(CRpDoc& document) {
    const CRpRecordset* records = document.Data().GetRecordDataSet();
    if (document.IsHostRun() && records && !records->IsOpen())
        RequeryDataSets(document);
}

/// False when the pages must be made again, because the records that came after the first pages have
/// changed the type of a column.
bool Fill(CRpDoc& document, IRunObserver& observer) {
    CsLayout& layout = document.Layout();
    if (layout.Sections().IsEmpty())
        throw CsMalformedLayout(u8"Sestava neobsahuje žádnou sekci.");
    ReopenData(document);
    // Whoever watches sees the first pages while the rest of the records is read; the others read all
    // first, so that a fault of the data fails them before any page is made.
    const bool watched = !IsUnwatchedRun(document);
    if (!watched)
        SettleColumnTypes(document);
    // Notes of an earlier run must be gone before the check below, or they would fail this run
    // too.
    document.Run().problems.clear();
    document.Run().ForgetTexts();
    // Each report has the same budget for the work on its pictures.
    StartIsolationBudget(kReportPictureBudget);
    // Stops an unwatched run for what is known before filling, such as formulas that did not
    // compile. The same call after FinishRun catches what was noted while the pages were made.
    FailUnwatchedRun(document);
    StoreFrameEndSectionNames(layout);
    layout.RecalcFrameBottoms();
    document.GetSums().ResetAll();

    CsRunProgress progress(document, observer);
    if (document.GetReportKind() == ReportKind::Labels)
        FillLabelReport(document, progress);
    else
        FillBandReport(document, progress);
    // A watched run settles the types only after its pages. If a type changed, they were made with
    // the old one, so the run is left unfinished and the caller starts over.
    if (watched && SettleColumnTypes(document))
        return false;
    document.Pages().FinishRun();
    FailUnwatchedRun(document);
    return true;
}

// Fills at most twice. The scope gives the ID counter its old value back, also after a failure, so
// that copies use up no IDs of the layout.
CsRunResult TryFill(CRpDoc& document, IRunObserver& observer) {
    // The copies draw their IDs from the layout's counter.
    int& idCounter = document.Properties().selIDCounter;
    const CsScopedValue keepIds(idCounter, idCounter);
    return CatchRunFailure([&] {
        // Once all records have been read, the types hold.
        if (!Fill(document, observer)) {
            ClearPages(document);
            // Pages of the first attempt may have been offered already, and they are gone now.
            observer.OnPagesOffered(0);
            Fill(document, observer);
        }
    });
}

// After a failure the pages made so far stay, but the recipients go, because their page ranges may
// be incomplete.
CsRunResult Refill(CRpDoc& document, IRunObserver& observer) {
    CsRunState& run = document.Run();
    ClearPages(document);
    CsRunResult result = TryFill(document, observer);
    if (result)
        run.pagesShown = document.Pages().GetCount();
    else
        run.recipients.clear();
    NotifyPrintInfo(document);
    if (document.IsHostRun())
        document.Data().CloseDataSets();
    return result;
}

} // namespace

// Each call saves the outer modes before it overwrites them, but only the step from level 0 to 1
// scales. A preview that prints goes from 1 to 2 and changes just the modes.
void BeginPrinting(CRpDoc& document, CsPrintMode mode) {
    CsDocumentModes& modes = document.Modes();
    document.Run().outerModes.push_back({modes.preview, modes.colorOutput});
    modes.preview = mode.preview;
    modes.colorOutput = mode.color && !document.PrintOptions().blackColor;
    if (++modes.printLevel == 1)
        document.PageSetup().Scale(modes, ScaleMode::Print);
}

void EndPrinting(CRpDoc& document) {
    CsDocumentModes& modes = document.Modes();
    CsRunState& run = document.Run();
    if (run.outerModes.empty())
        return;
    // The run still uses the pages and the print units, so the outermost end is only noted here.
    // CsRunProgress::Pump sees the flag and cancels the run. An inner end, at level 2 or more,
    // goes on below.
    if (run.filling && modes.printLevel == 1) {
        run.endPending = true;
        return;
    }
    modes.preview = run.outerModes.back().preview;
    modes.colorOutput = run.outerModes.back().colorOutput;
    run.outerModes.pop_back();
    if (--modes.printLevel > 0)
        return;

    if (!modes.printBackup) {
        document.Pages().RemoveAll();
        run.pagesShown = 0;
    }
    ScaleBack(document);
    document.UpdateDocSize(true);
}

CsRunResult FillPages(CRpDoc& document, IRunObserver* observer) {
    CsRunState& run = document.Run();
    if (!document.GetModes().IsPrinting() || run.filling)
        throw std::logic_error("FillPages needs a document that is printing, and no other run");
    IRunObserver nobody;
    IRunObserver& watcher = observer ? *observer : nobody;

    // Runs on a return and on a throw. The filling flag has to fall first, or EndPrinting would
    // put the end off again.
    const CsScopeExit endIfAsked([&] {
        run.filling = false;
        if (std::exchange(run.endPending, false))
            EndPrinting(document);
    });
    run.filling = true;
    CsRunResult result =
        document.GetModes().printBackup ? CsRunResult{.done = true} : Refill(document, watcher);
    // Lowered before the observer is told, so that an EndPrinting called from there takes effect
    // at once.
    run.filling = false;
    if (result && run.noRecords)
        watcher.OnNoRecords();
    watcher.OnRunEnded(result.done, run.pagesShown);
    result.done = result.done && !run.endPending;
    return result;
}

} // namespace kavina
