/*
 * Adds pages for a run, offers finished ones to the observer and gives it the chance to cancel.
 */
#include "engine/run/run_progress.h"

#include "engine/document.h"
#include "engine/model/run_state.h"
#include "engine/run/page_store.h"
#include "kavina/run_observer.h"

namespace kavina {

void CsRunProgress::Pump() {
    // An outermost EndPrinting made during the run sets endPending, which cancels it just as the
    // observer's refusal does.
    if (!m_observer.Pump() || m_document.Run().endPending)
        throw CsRunCancelled();
}

ClSekce& CsRunProgress::AddPage() {
    ClStranka& pages = m_document.Pages();
    ClSekce& page = pages.AddPage(std::make_unique<ClSekce>());

    // At least 1, as it is a divisor below.
    const int row = std::max(m_observer.GetPagesSideBySide(), 1);
    // Rounds down to whole rows: with 2 side by side and 5 pages no longer open, 4 are offered. A
    // negative difference offers none.
    const int offered = (pages.GetCount() - ClStranka::kOpenPages) / row * row;
    if (offered > m_document.Run().pagesShown) {
        m_document.Run().pagesShown = offered;
        m_observer.OnPagesOffered(offered);
    }
    Pump();
    return page;
}

} // namespace kavina
