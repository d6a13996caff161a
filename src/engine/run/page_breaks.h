#pragma once

#include "engine/run/band_plan.h"
#include "engine/run/carried_frames.h"
#include "engine/run/header_totals.h"
#include "engine/run/keep_together.h"
#include "engine/run/open_page.h"
#include "engine/run/run_sums.h"

namespace kavina {

struct CsPageSetup;
class CsRecordCursor;
class CsRunProgress;

/// Throws CsMalformedLayout, naming the first section of a filled page that has an object off the paper, or
/// under the sections that an overfull page pulls up to print at the bottom. An addressee is judged where it
/// is drawn, in the bottom right corner, so one taller than the printable area would leave the sheet at its
/// top. `setup` is in the units of the page. Frames and lines are left out: they only adorn what is there.
void RequireOnPaper(ClSekce& page, int number, const CsPageSetup& setup);

/// What the walk over the records and the page breaks both work with.
struct CsBandRunParts {
    CRpDoc& document;
    CsRunProgress& progress;
    CsRecordCursor& cursor;
    const CsBandPlan plan;
    CsRunSums sums{document};
    CsSectionPrinter printer{document};
    CsHeaderTotals totals{document};
};

/// Puts the bands of a run on pages. It ends a page when a band asks for that or does not fit, splits growing
/// texts, takes along what belongs together, and gives each page its headers, footers, totals and frames.
///
/// Every break makes progress: no page is left without a band of the body. What fits on no page stays on an
/// overfull one, as long as nothing of it lies below the paper; else the run fails.
class CsPageBreaks {
public:
    /// Starts the first page.
    explicit CsPageBreaks(CsBandRunParts& run);

    /// Before each section is looked at, whether it then prints or not.
    void Announce(const CoSekce& section);
    /// Prints the section for the current record. `record` is `GoesOn` for the first band of a record, which
    /// takes the record's share of the page totals with it.
    void Place(const CoSekce& section, CsRunSums::Record record);
    /// Those of the first page, which follow the report header. Nothing happens when the page has them.
    void PlacePageHeaders();

    /// The group header starts every further page, until the next call of `KeepRepeating` drops it.
    void Repeat(const CoSekce& header) { m_repeated.push_back(&header); }
    int GetRepeatedCount() const { return static_cast<int>(m_repeated.size()); }
    void KeepRepeating(int count);

    /// The next band, if one comes, starts a new page and pulls nothing there.
    void EndPage();
    /// The same at once, even when this page has no body.
    void StartNewPage();
    /// Finishes the last page.
    void Finish();

private:
    enum class Fit {
        Fits,      ///< Perhaps after its texts were cut.
        Overfills, ///< No other page would do better.
        NextPage,
    };

    /// The last place at which the page could end.
    struct BreakPoint {
        int lastRecord = 0;      ///< Of the bands above it.
        int repeatedHeaders = 0; ///< Those that no header below it has replaced.
    };

    bool MayBreak(const CoSekce& section) const;
    bool IsBreakAsked(const CoSekce& section) const;
    bool StartsBarePage(const CoSekce& section) const;

    void PlaceWithBreaks(const CoSekce& section, CsRunSums::Record record);
    Fit FitOnPage(CsPrintedSection& printed, std::vector<CsTextRest>& rest);
    void PlaceRest(const CoSekce& section, std::vector<CsTextRest> rest);
    void AddToBody(CsPrintedSection printed);
    void Register(const CsPrintedSection& printed);

    void MarkBreakPoint(CsRunSums::Record record);
    void BreakBefore(const CoSekce& section, CsRunSums::Record record);
    void MoveSectionsToNewPage(const CoSekce& next);
    void ClosePage();
    void OpenPage();
    void AddPageBands();
    void AddHeaders(std::span<const CoSekce* const> headers);
    void AddFooters();

    CsBandRunParts& m_run;
    const ReportKind m_kind;
    std::optional<CsOpenPage> m_page;
    CsKeepTogether m_together;
    CsCarriedFrames m_frames;
    CsBands m_repeated;
    BreakPoint m_breakPoint;

    const CoSekce* m_lastSection = nullptr; ///< The last one placed on this page.
    int m_lastRecord = 0;                   ///< And its record.
    bool m_hasPageHeaders = false;
    bool m_isBare = false;        ///< The page was started by a report footer that follows the page footers.
    bool m_pageEnded = false;     ///< The next band starts a page, whatever its settings.
    bool m_breakPending = false;  ///< The same, if that band may break.
    bool m_bottomPending = false; ///< The same, unless it prints at the bottom too.
};

} // namespace kavina
