#pragma once

#include <functional>
#include <memory>

/// What a print or an export is asked to do, and the host's chance to take it back.

namespace kavina {

class CRpDoc;

enum class OddEven { All = 0, Odd = 1, Even = 2 };

/// The numbers are those of `RpSetDupplex`.
enum class Duplex { PrinterDefault = 0, Simplex = 1, Vertical = 2, Horizontal = 3 };

/// Pages are sheets of paper here, from 1: a page two parts wide counts as two.
struct tsPrintChoices {
    bool pdf = false;
    /// Otherwise all pages, whatever `fromPage` and `toPage` say.
    bool range = false;
    int fromPage = 1;
    int toPage = 1; ///< Below `fromPage`, the pages come last to first.
    int copies = 1;
    OddEven oddEven = OddEven::All;
    Duplex duplex = Duplex::PrinterDefault;

    friend bool operator==(const tsPrintChoices&, const tsPrintChoices&) = default;
};

/// The choices of a print that the host took back.
struct CsRpReopenPreviewAndPrintData {
    tsPrintChoices choices;
};

/// It is the host's, and must outlive the reports that it is given to.
struct tsRpBeforePrintHook {
    /// Asked before every print and PDF export; false stops it. Setting `reopen` stops it too, and means
    /// that the host will make the report again, say with the number that a document gets when it is printed.
    std::function<bool(CRpDoc* document, const tsPrintChoices& choices, bool& reopen)> callback;

    /// Left here after `reopen`. The next preview with this hook prints by it without asking.
    std::unique_ptr<CsRpReopenPreviewAndPrintData> kept;
};

} // namespace kavina
