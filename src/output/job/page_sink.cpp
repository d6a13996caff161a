/*
 * Moves filled pages from the document's page store to a sink, in two stages. During a run the
 * store calls back with each page, which goes straight to the sink; afterwards the pages that the
 * store has not handed on are made current one by one and taken from the document. The store's
 * handed-on count divides the two stages, and the first failure kept in the callback stops both.
 */
#include "output/job/page_sink.h"

#include "engine/document.h"
#include "engine/model/page_setup.h"
#include "engine/model/run_state.h"
#include "engine/run/page_store.h"
#include "engine/run/run_progress.h"
#include "kavina/error.h"
#include "output/job/print_job.h"

#include <numeric>

namespace kavina {

CsPageDriver::CsPageDriver(CRpDoc& document, IPageSink& sink, SinkUnit unit)
    : m_document(document), m_sink(sink), m_unit(unit) {}

CsPageDriver::~CsPageDriver() {
    // The consumer holds this driver's address, so it must not stay in the store once the driver
    // is gone.
    m_document.Pages().SetConsumer(nullptr);
}

void CsPageDriver::Follow() {
    m_document.Pages().SetConsumer([this](int index, ClSekce& page) { TakeFollowed(index, page); });
}

void CsPageDriver::TakeFollowed(int index, const ClSekce& page) {
    if (!m_failure.empty())
        return;
    const ClStranka& pages = m_document.Pages();
    try {
        if (m_unit == SinkUnit::Pages) {
            // Until the run is complete, a page handed on is not the last.
            const int count = pages.IsComplete() ? pages.GetCount() : std::numeric_limits<int>::max();
            m_sink.Take({page, index, 0, count, true});
            return;
        }
        for (int part = 0; part < m_document.PageSetup().dilu; ++part)
            m_sink.Take({page, index, part, pages.GetCount(), true});
    } catch (const CsRunCancelled&) {
        throw;
    } catch (const CsException&) {
        // The lambda rethrows the exception being handled, so that CatchRunFailure turns it into
        // the same kind of problems as a failure in Finish.
        m_failure = CatchRunFailure([] { throw; }, RunProblemKind::ExportFailed).failure;
    }
}

CsRunResult CsPageDriver::Finish(std::span<const int> sheets) {
    ClStranka& pages = m_document.Pages();
    pages.SetConsumer(nullptr);
    if (!m_failure.empty())
        return {.failure = std::move(m_failure)};
    return CatchRunFailure(
        [&] {
            const int parts = m_unit == SinkUnit::Pages ? 1 : m_document.PageSetup().dilu;
            for (const int sheet : sheets) {
                // With three parts, sheets 4 to 6 all give index 1. For a sink of pages the
                // divisor is 1, so number 5 gives index 4.
                const int index = (sheet - 1) / parts;
                if (index < pages.GetHandedOnCount())
                    continue;
                // CsCurrentSheet counts in sheets, so a whole page is addressed by its first one:
                // index 4 with three parts is sheet 13.
                const CsCurrentSheet current(
                    m_document, m_unit == SinkUnit::Pages ? index * m_document.PageSetup().dilu + 1 : sheet);
                const ClSekce* page = m_document.GetActiveSections();
                if (!page)
                    continue;
                m_sink.Take({*page, index, m_unit == SinkUnit::Pages ? 0 : m_document.Run().currentPart,
                             pages.GetCount(), false});
            }
            m_sink.Finish();
        },
        RunProblemKind::ExportFailed);
}

CsRunResult CsPageDriver::Finish() {
    std::vector<int> all(m_document.Pages().GetCount());
    std::iota(all.begin(), all.end(), 1);
    return Finish(all);
}

} // namespace kavina
