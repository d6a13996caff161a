#pragma once

#include "engine/run/noted_problems.h"
#include "kavina/print_choices.h"

#include <limits>
#include <span>
#include <vector>

/// The one way the filled pages of a run reach an output that takes them in order, as the PDF, .xls and
/// HTML exports do:
///
///     CsPageDriver driver(document, sink, SinkUnit::Sheets);
///     driver.Follow();            // only for a run that makes its pages anew, once and in order
///     if (job.ProvidePages())
///         written = driver.Finish(sheets);  // the rest, then the sink's Finish
///
/// While it follows, each page goes to the sink as soon as the run will not change it again and is then
/// forgotten, so that no page is archived and read back. `Finish` replays from the store whatever was not
/// taken, in the order given, and then finishes the sink. A sink implements only `Take` and `Finish`.
///
/// A failure of the sink while it follows does not end the run: the driver keeps the first one, gives the
/// sink nothing more and returns it from `Finish`, which returns its own failures as well, as problems that
/// nobody has been told. Cancelling (CsRunCancelled) passes through the run.
namespace kavina {

class ClSekce;
class CRpDoc;

/// What the sink takes: a sheet, one part of a wide page, or a whole page with all its parts.
enum class SinkUnit { Sheets, Pages };

struct CsSinkPage {
    const ClSekce& page;
    int index; ///< Of the page, from 0.
    int part;  ///< The sheet of a wide page, from 0; 0 for a sink of whole pages.
    /// While the run goes on, those made so far for a sink of sheets, the largest int for one of pages.
    int pageCount;
    /// Handed on during the run, rather than replayed after it.
    bool duringRun;
};

class IPageSink {
public:
    virtual ~IPageSink() = default;
    /// May throw CsRunCancelled to cancel, and a CsException when it cannot take the page: a CsRunFailure
    /// says what stopped it, and any other is a failure of the kind `ExportFailed`.
    virtual void Take(const CsSinkPage& page) = 0;
    /// After the last page.
    virtual void Finish() = 0;
};

class [[nodiscard]] CsPageDriver {
public:
    CsPageDriver(CRpDoc& document, IPageSink& sink, SinkUnit unit);
    /// Stops following.
    ~CsPageDriver();
    CsPageDriver(const CsPageDriver&) = delete;
    CsPageDriver& operator=(const CsPageDriver&) = delete;

    /// From now on the run's final pages go to the sink, each part of each once.
    void Follow();

    /// The sheets from 1, in their order, with the copies and the range that `ListSheets` gave; the pages
    /// from 1 for a sink of pages. Those of pages already taken are left out. The document must be printing
    /// with its pages complete. Not done, with the kept failure or what the sink throws, when it failed, or
    /// with none when it was cancelled.
    CsRunResult Finish(std::span<const int> sheets);
    /// Every page once, in order.
    CsRunResult Finish();

private:
    void TakeFollowed(int index, const ClSekce& page);

    CRpDoc& m_document;
    IPageSink& m_sink;
    SinkUnit m_unit;
    std::vector<CsRunProblem> m_failure;
};

} // namespace kavina
