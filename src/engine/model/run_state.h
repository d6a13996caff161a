#pragma once

namespace kavina {

/// What a document is printing or checking right now. The print level and the other states that report
/// objects look at are in `CsDocumentModes`.
struct CsRunState {
    /// The filled page that is drawn or evaluated, from 1; 0 means the last.
    int currentPage = 0;
    /// Which sheet of a wide page is drawn, from 0.
    int currentPart = 0;

    /// Page and group totals are taken as final.
    bool reevaluating = false;
    /// The run divides its pages among recipients.
    bool groupExport = false;
    /// A text, HTML or office template is being filled.
    bool fillingTemplate = false;

    /// A template is being checked, so every unknown name is reported.
    bool validating = false;
    /// Cleared by whatever fails in the background; see `ReportValidation`.
    bool valid = true;
};

} // namespace kavina
