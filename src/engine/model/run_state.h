#pragma once

#include "kavina/cstring.h"
#include "kavina/pdf_group.h"
#include "objects/run_problem.h"

#include <cstdint>
#include <vector>

namespace kavina {

/// What a document is printing or checking right now. The print level and the other states that report
/// objects look at are in `CsDocumentModes`.
struct CsRunState {
    /// The filled page that is drawn or evaluated, from 1; 0 means the last.
    int currentPage = 0;
    /// Which sheet of a wide page is drawn, from 0.
    int currentPart = 0;

    /// How many pages may be shown: those offered while a run goes on, then all.
    int pagesShown = 0;
    /// A run is making pages.
    bool filling = false;
    /// Printing was ended from within the run, which therefore stops.
    bool endPending = false;

    struct OuterMode {
        bool preview;
        bool colorOutput;
    };
    /// What each `EndPrinting` goes back to.
    std::vector<OuterMode> outerModes;

    /// Page and group totals are taken as final.
    bool reevaluating = false;
    /// The run divides its pages among recipients.
    bool byRecipient = false;
    /// The recipients of the last run, in page order.
    std::vector<tsPDFGroupInfo> recipients;
    /// The last run found no record to print.
    bool noRecords = false;
    /// A text, HTML or office template is being filled.
    bool fillingTemplate = false;

    /// A template is being checked, so every unknown name is reported.
    bool validating = false;
    /// Cleared by whatever fails in the background; see `ReportValidation`.
    bool valid = true;
    /// A template was filled in the background, and the host is owed its verdict; see `GiveTemplateVerdict`.
    bool verdictOwed = false;
    /// What the run in progress could not do right, each once; see `engine/run/noted_problems.h`.
    std::vector<CsRunProblem> problems;

    /// The characters of the texts that formulas have made for the current record of the run, so that they
    /// never take all memory together.
    std::int64_t textMade = 0;
    /// The formula that passed the bound first is noted, and the others that pass it on that record are not.
    bool textBoundNoted = false;

    /// A run starts, or its record cursor (`engine/run/record_cursor.h`) moves to another record, with no
    /// text made.
    void ForgetTexts() {
        textMade = 0;
        textBoundNoted = false;
    }
};

} // namespace kavina
