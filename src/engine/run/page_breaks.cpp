/*
 * Divides the bands of a report into pages. Each section is announced and then placed: Place
 * decides whether a page break is asked for, prints the section, and fits, splits or moves it.
 * Before a page closes, a break point must be marked, since ClosePage takes from it the record
 * that headers and footers show, and the next page takes the number of repeated headers. Bands
 * that must stay together move as a group, and the break point then stays in front of that group.
 */
#include "engine/run/page_breaks.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/page_setup.h"
#include "engine/model/section_rules.h"
#include "engine/run/page_store.h"
#include "engine/run/record_cursor.h"
#include "engine/run/run_progress.h"
#include "engine/run/section_split.h"
#include "objects/frame.h"
#include "objects/persistence.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

using enum enSectionKind;
using Record = CsRunSums::Record;

/// Its sums that restart on every page have lost the records above it.
void ReevaluateMovedItem(const CoSekce& item) {
    for (const auto& object : item.GetObjects())
        if (auto* text = dynamic_cast<CoText*>(object.get()))
            text->Reevaluate();
}

} // namespace

// An overfull page pulls the sections that print at the bottom up over those above them, by a spacer of a
// negative height.
void RequireOnPaper(ClSekce& page, int number, const CsPageSetup& setup) {
    // Gives the sections their origins, which everything below reads. Heights count downwards from
    // the top of the printable area as negative numbers.
    LayoutSections(page, Stacking::Page);
    // The paper reaches from above the top margin to below the bottom one.
    const int paperHeight = setup.GetPrintableHeight() + setup.dolniOkraj;
    const int paperTop = setup.horniOkraj;
    const int addressShift = GetAddressShift(setup, page).y;
    const int count = page.GetCount();
    int spacer = -1;
    // Stops one short of the end, so that a section after the spacer exists when its origin is
    // read below.
    for (int index = 0; index + 1 < count; ++index)
        if (page[index].GetHeight() < 0)
            spacer = index;

    for (int index = 0; index < count; ++index) {
        const CoSekce& section = page[index];
        // With a paper height of 2800 and the bottom sections starting at -2500, an object above
        // the spacer that ends at -2600 is on the paper but would be covered, so it is refused.
        const int floor =
            index < spacer ? std::max(-paperHeight, page[spacer + 1].GetOrigin().y) : -paperHeight;
        // Only an addressee is moved up, by as much as it is taller than the printable area.
        const bool isAddressee = section.GetKind() == enSectionKind::Addressee;
        const int origin = section.GetOrigin().y + (isAddressee ? addressShift : 0);
        for (const auto& object : section.GetObjects()) {
            const CRect& position = object->Pos();
            // The two edges may be stored in either order.
            const int bottom = origin + std::min(position.top, position.bottom);
            const int top = isAddressee ? origin + std::max(position.top, position.bottom) : paperTop;
            if ((bottom >= floor && top <= paperTop) || IsFrame(*object))
                continue;
            const CString caption = section.Settings().caption.Trimmed();
            throw CsMalformedLayout(
                bottom < -paperHeight || top > paperTop
                    ? FormatText(
                          u8"Sekce '%s' se nevejde na stránku %d: část jejího obsahu by byla mimo papír.",
                          caption, number)
                    : FormatText(u8"Sekce '%s' se nevejde na stránku %d: část jejího obsahu by zakryly sekce "
                                 u8"tištěné dole na stránce.",
                                 caption, number));
        }
    }
}

// A report header at the start goes above the page headers, so these wait for PlacePageHeaders.
// The footers are added at once, so that their room is already taken.
CsPageBreaks::CsPageBreaks(CsBandRunParts& run) : m_run(run), m_kind(run.document.GetReportKind()) {
    OpenPage();
    if (run.plan.startsWithReportHeader)
        AddFooters();
    else
        AddPageBands();
}

void CsPageBreaks::Announce(const CoSekce& section) {
    m_together.Announce(section.Settings());
    // Asked after the group is announced, as the section may just have joined one by its flag.
    if (!m_together.GetStart())
        m_run.sums.ResetItemSums(section);
}

void CsPageBreaks::Place(const CoSekce& section, Record record) {
    const bool mayBreak = m_pageEnded || MayBreak(section);
    // The page is closed for good, so no band on it may move along with this one.
    if (m_pageEnded)
        m_together.Release();
    // Inside a group the mark stays where the group began, because a break would take the whole
    // group to the next page.
    if (!m_together.GetStart())
        MarkBreakPoint(record);

    // An empty body gives no break, or a blank page would come out.
    const bool breaks = mayBreak && m_page->GetBodyCount() > 0 && IsBreakAsked(section);
    if (breaks)
        BreakBefore(section, record);
    // Even a band that starts no page must not run off a standard report's.
    if (m_kind == ReportKind::Standard || (mayBreak && !breaks && m_kind != ReportKind::Envelope))
        PlaceWithBreaks(section, record);
    else
        AddToBody(m_run.printer.Print(section));

    const CsSectionSettings& settings = section.Settings();
    // Counted on the page where the band ended up, which may be a later one than at the start.
    m_together.Placed(settings, m_page->GetBodyCount() - 1);
    m_breakPending = settings.pageAfter;
    m_bottomPending = settings.bottomPrint && mayBreak;
}

// The sections that make up one sheet of a form, or one address, are never parted.
bool CsPageBreaks::MayBreak(const CoSekce& section) const {
    const enSectionKind kind = section.GetKind();
    // OpenPage clears the last section, so the page count is needed to tell the very first band
    // from the first on a later page.
    const bool isFirst = !m_lastSection && m_run.document.Pages().GetCount() == 1;
    if (kind == Page || kind == Addressee)
        return !isFirst && !(m_lastSection && HasSameKindAndGroup(*m_lastSection, section));
    return !(isFirst && kind == ReportHeader);
}

bool CsPageBreaks::IsBreakAsked(const CoSekce& section) const {
    const CsSectionSettings& settings = section.Settings();
    // After a section printed at the bottom, only another of that kind may still join the page.
    return m_pageEnded || m_breakPending || settings.pageBefore || settings.kind == Page ||
           (m_bottomPending && !settings.bottomPrint);
}

bool CsPageBreaks::StartsBarePage(const CoSekce& section) const {
    return m_run.plan.endsWithReportFooter && section.GetKind() == ReportFooter;
}

// A band that moves is made anew, so that it shows the number and the sums of the page it is on. It moves at
// most twice: with its group, and then alone.
void CsPageBreaks::PlaceWithBreaks(const CoSekce& section, Record record) {
    const bool flows = m_kind == ReportKind::Standard;
    std::vector<CsTextRest> rest;
    CsPrintedSection printed = m_run.printer.Print(section);
    Fit fit = FitOnPage(printed, rest);
    // A group that moved along starts at 0 on the new page. If the section still does not fit
    // there, BreakBefore leaves the group behind and the section faces an empty body, where the
    // loop ends.
    while (fit == Fit::NextPage) {
        BreakBefore(section, record);
        printed = m_run.printer.Print(section);
        fit = flows ? FitOnPage(printed, rest) : Fit::Fits;
    }
    AddToBody(std::move(printed));

    // A form is a fixed sheet: the rest of its texts is not printed.
    if (flows && !rest.empty())
        PlaceRest(section, std::move(rest));
    else if (fit == Fit::Overfills || !rest.empty())
        EndPage();
}

CsPageBreaks::Fit CsPageBreaks::FitOnPage(CsPrintedSection& printed, std::vector<CsTextRest>& rest) {
    const int room = m_page->GetRoom();
    const int excess = printed.copy->GetHeight() - room;
    if (excess <= 0)
        return Fit::Fits;

    // A closing report footer gets a page without headers and footers. Even with no body here,
    // that page offers more room, so it is worth moving to once.
    const bool nextPageIsBarer =
        StartsBarePage(*printed.source) && !m_isBare && !m_page->Sections().IsEmpty();
    // No further page would give more room, so the texts are split here, and what still stands out
    // is accepted as overfilling.
    if (m_page->GetBodyCount() == 0 && !nextPageIsBarer) {
        rest = SplitSectionOnFreshPage(printed, room);
        return printed.copy->GetHeight() > room ? Fit::Overfills : Fit::Fits;
    }
    if (auto left = SplitSectionAtPageEnd(printed, room)) {
        rest = std::move(*left);
        return Fit::Fits;
    }
    // A group that is taller than a page stays where it is, as long as it ends on the paper, and above the
    // sections that print at the bottom.
    const ClSekce& sections = m_page->Sections();
    const bool bottomIsTaken = !sections.IsEmpty() && sections.GetTail().Settings().bottomPrint;
    // Without a group the start is empty, which also differs from 0, so the section moves on. For
    // a group from the top of the page with a bottom margin of 100, an excess of 60 stays and one
    // of 150 moves.
    if (m_together.GetStart() != 0 || excess > (bottomIsTaken ? 0 : m_run.document.PageSetup().dolniOkraj))
        return Fit::NextPage;
    printed = m_run.printer.Print(*printed.source);
    return Fit::Overfills;
}

void CsPageBreaks::PlaceRest(const CoSekce& section, std::vector<CsTextRest> rest) {
    while (!rest.empty()) {
        // No group may follow: the part already placed has to stay on the page that closes.
        m_together.Release();
        MarkBreakPoint(Record::StaysHere);
        MoveSectionsToNewPage(section);
        CsPrintedSection printed = m_run.printer.PrintRest(section, rest, m_page->GetRoom());
        // Printed already. If it were kept, the loop would not end; it is filled again only when
        // this part too is taller than the page.
        rest.clear();
        if (printed.copy->GetHeight() > m_page->GetRoom())
            rest = SplitSectionOnFreshPage(printed, m_page->GetRoom());
        AddToBody(std::move(printed));
    }
}

void CsPageBreaks::AddToBody(CsPrintedSection printed) {
    // The report footer then goes below the page footers rather than above them.
    if (StartsBarePage(*printed.source))
        m_page->PassFooters();
    // Has to read the copy before the page takes it over.
    Register(printed);
    m_page->AddBody(std::move(printed.copy));
    m_run.sums.BandPlaced();
    m_lastSection = printed.source;
    m_lastRecord = m_run.cursor.GetIndex();
}

void CsPageBreaks::Register(const CsPrintedSection& printed) {
    m_run.totals.Note(printed);
    if (!printed.continues)
        m_run.printer.CollectPoints(*printed.copy);
}

void CsPageBreaks::PlacePageHeaders() {
    // Runs once. AddPageBands sets the same flag, so a page that has its headers does not get them
    // twice.
    if (std::exchange(m_hasPageHeaders, true))
        return;
    m_together.Release();
    bool breaks = m_pageEnded || m_breakPending || m_bottomPending;
    int height = 0;
    for (const CoSekce* header : m_run.plan.pageHeaders) {
        if (m_run.printer.IsSuppressed(*header))
            continue;
        breaks = breaks || header->Settings().pageBefore;
        // Printed only to be measured; this copy is thrown away.
        height += m_run.printer.Print(*header).copy->GetHeight();
    }
    // When the headers do not go below the report header, the page is only marked as ended, and
    // the next band brings them with its new page.
    if (m_page->GetBodyCount() > 0 && (breaks || height > m_page->GetRoom()))
        EndPage();
    else
        AddHeaders(m_run.plan.pageHeaders);
}

void CsPageBreaks::KeepRepeating(int count) {
    m_repeated.resize(count);
    // The next page takes this many from the start of the list, so the count must not exceed what
    // is left: with 3 marked and 1 kept, it becomes 1.
    m_breakPoint.repeatedHeaders = std::min(m_breakPoint.repeatedHeaders, count);
}

void CsPageBreaks::EndPage() {
    // Only a mark. The page is turned when another band comes, so a report that ends here gets no
    // empty page.
    m_pageEnded = m_page->GetBodyCount() > 0;
}

void CsPageBreaks::StartNewPage() {
    m_together.Release();
    MarkBreakPoint(Record::StaysHere);
    ClosePage();
    m_together.PageTurned();
    OpenPage();
    // No band is on the new page yet, so its bands and sums start from the current record.
    m_lastRecord = m_run.cursor.GetIndex();
    AddPageBands();
}

void CsPageBreaks::Finish() {
    MarkBreakPoint(Record::StaysHere);
    ClosePage();
}

void CsPageBreaks::MarkBreakPoint(Record record) {
    m_run.sums.MarkPageEnd(record);
    m_breakPoint = {.lastRecord = m_lastRecord, .repeatedHeaders = GetRepeatedCount()};
}

// A group that starts the page gains nothing by moving, so the section leaves it behind.
void CsPageBreaks::BreakBefore(const CoSekce& section, Record record) {
    if (m_together.GetStart() == 0) {
        m_together.Release();
        // The old mark lies before the group, which now stays on this page, so the page's end has
        // moved down to here.
        MarkBreakPoint(record);
    }
    MoveSectionsToNewPage(section);
}

void CsPageBreaks::MoveSectionsToNewPage(const CoSekce& next) {
    // Without a group the index is the body's count, and nothing is taken. It has to happen before
    // closing, so that the spacer fills the room left by the moved bands.
    auto moved = m_page->TakeBody(m_together.GetStart().value_or(m_page->GetBodyCount()));
    const bool bare = StartsBarePage(moved.empty() ? next : *moved.front());
    ClosePage();
    m_together.PageTurned();
    OpenPage();
    // Set after OpenPage, which clears it.
    m_isBare = bare;
    if (!bare)
        AddPageBands();
    for (std::unique_ptr<CoSekce>& section : moved) {
        if (section->GetKind() == Item)
            ReevaluateMovedItem(*section);
        if (StartsBarePage(*section))
            m_page->PassFooters();
        m_page->AddBody(std::move(section));
    }
}

// The headers and footers show the page's own last record, never one that went on to the next page.
void CsPageBreaks::ClosePage() {
    CsRecordCursor& cursor = m_run.cursor;
    const int current = cursor.GetIndex();
    cursor.MoveTo(m_breakPoint.lastRecord);
    m_run.sums.RefreshPageSums(m_page->Sections());
    // Put back, as the run goes on from the current record.
    cursor.MoveTo(current);

    // The order matters: the headers' room has to be free before the spacer fills it, and the
    // check looks for that spacer.
    m_page->DropHeadersAboveReportFooter();
    m_page->AddBottomSpacer(m_run.document);
    const CsPageSetup& setup = m_run.document.PageSetup();
    RequireOnPaper(m_page->Sections(), m_run.document.Pages().GetCount(), setup);
    if (m_run.printer.HasFrames())
        m_frames.CarryFramesOver(m_page->Sections(), m_run.document.Layout().Sections());
}

void CsPageBreaks::OpenPage() {
    m_page.emplace(m_run.progress.AddPage(), m_run.document.PageSetup().GetPrintableHeight());
    m_lastSection = nullptr;
    m_isBare = m_pageEnded = m_breakPending = m_bottomPending = false;
}

void CsPageBreaks::AddPageBands() {
    if (m_kind != ReportKind::Standard)
        return;
    m_hasPageHeaders = true;
    AddHeaders(m_run.plan.pageHeaders);
    // Only headers of groups still open at the break point, in case the list has changed since.
    AddHeaders(std::span(m_repeated).first(m_breakPoint.repeatedHeaders));
    AddFooters();
}

void CsPageBreaks::AddHeaders(std::span<const CoSekce* const> headers) {
    for (const CoSekce* header : headers) {
        if (m_run.printer.IsSuppressed(*header))
            continue;
        CsPrintedSection printed = m_run.printer.Print(*header);
        Register(printed);
        m_page->AddHeader(std::move(printed.copy));
    }
}

void CsPageBreaks::AddFooters() {
    for (const CoSekce* footer : m_run.plan.pageFooters) {
        if (m_run.printer.IsSuppressed(*footer))
            continue;
        CsPrintedSection printed = m_run.printer.Print(*footer);
        Register(printed);
        m_page->AddFooter(std::move(printed.copy));
    }
}

} // namespace kavina
