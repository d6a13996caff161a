#pragma once

/// From a layout and its data to filled pages:
///
///     const CsPrinting printing(document, {});
///     if (const CsRunResult filled = FillPages(document); !filled)
///         TellRunFailure(filled.failure);
///     else
///         for (int index = 0; index < document.Pages().GetCount(); ++index)
///             DrawPage(dc, document, document.Pages().GetPage(index), 0);

#include "engine/run/noted_problems.h"

namespace kavina {

class CRpDoc;
class IRunObserver;

struct CsPrintMode {
    bool preview = false;
    /// Whether the device has colours. The user's option to print in black overrides it.
    bool color = true;
};

/// Puts the document into print units. Calls nest, as when a preview prints, and the innermost mode holds.
void BeginPrinting(CRpDoc& document, CsPrintMode mode);

/// The outermost call discards the pages, unless they are a print backup's, and goes back to layout units.
/// Made from within a run, it cancels that run and takes effect when `FillPages` returns.
void EndPrinting(CRpDoc& document);

/// Prints until the scope ends.
class [[nodiscard]] CsPrinting {
public:
    CsPrinting(CRpDoc& document, CsPrintMode mode) : m_document(document) { BeginPrinting(document, mode); }
    ~CsPrinting() { EndPrinting(m_document); }
    CsPrinting(const CsPrinting&) = delete;
    CsPrinting& operator=(const CsPrinting&) = delete;

private:
    CRpDoc& m_document;
};

/// Fills `Pages()` anew; a print backup keeps those it has. The document must be printing, and must outlive
/// the call. With `Run().byRecipient` set, `Run().recipients` then tells whose pages are whose.
///
/// Not done when the run was cancelled, or failed: its failure is then what stopped it, which nobody has
/// been told, so that the caller tells it where it concludes the run. Prompts of the run itself, as for an
/// empty table, come while it goes on. The pages made so far stay, but the store is not complete. The
/// layout is left as it was in any case. A host's run closes its data sets at the end, and the next one
/// opens them again.
CsRunResult FillPages(CRpDoc& document, IRunObserver* observer = nullptr);

} // namespace kavina
