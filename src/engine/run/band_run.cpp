/*
 * Drives a report from the record cursor: a pass prints the opening, the records within their
 * groups, and the closing. A standard report is one pass, while a form without closing bands makes
 * a new pass on a new page for each record or gathered group. Before a group goes on, the next
 * record is read and compared, and the cursor steps back if the group ends, so that footers print
 * on the last record of their group. Sums, header totals, recipients and page breaks are told of
 * each step, and the order of those calls matters.
 */
#include "engine/run/band_run.h"

#include "engine/document.h"
#include "engine/model/layout.h"
#include "engine/model/run_state.h"
#include "engine/run/page_breaks.h"
#include "engine/run/recipients.h"
#include "engine/run/record_cursor.h"
#include "engine/run/run_progress.h"
#include "objects/field/field.h"
#include "toolkit/variants.h"

namespace kavina {
namespace {

using Record = CsRunSums::Record;

class CsBandRun {
public:
    CsBandRun(CsBandRunParts& run, CsRecipients* recipients);

    void Fill();

private:
    // The bands are a reference into the run's plan, which therefore has to outlive the run and
    // stay unchanged.
    struct Group {
        const CsGroupBands& bands;
        /// A copy of the header's group field. Without one the group never changes.
        std::unique_ptr<CoField> field;
        /// While it is open: its text, by which groups are told apart, and the repeated headers outside it.
        CString text;
        int outerRepeatedHeaders = 0;

        CString ReadText() const;
    };

    void PrintPass();
    void PrintRecords();
    void PrintRecord();
    void OpenGroup(Group& group);
    void CloseGroup(const Group& group);
    void FollowRecipient();

    bool AdvanceWithin(std::size_t groups);
    std::size_t CountUnchangedGroups() const;

    void PrintBands(const CsBands& bands);
    bool PrintBand(const CoSekce& section, Record record);

    CsBandRunParts& m_run;
    CsRecipients* m_recipients;
    CsPageBreaks m_breaks;
    std::vector<Group> m_groups;
    /// How many groups the next record stays in, once it has been looked at and put back.
    std::optional<std::size_t> m_nextRecordGroups;
};

CString CsBandRun::Group::ReadText() const {
    if (!field)
        return {};
    field->Evaluate();
    return field->GetDisplayText();
}

CsBandRun::CsBandRun(CsBandRunParts& run, CsRecipients* recipients)
    : m_run(run), m_recipients(recipients), m_breaks(run) {
    for (const CsGroupBands& bands : run.plan.groups) {
        // Only the first header's field decides the group. A group is made together with its first
        // header, so the list is not empty.
        const CoField* field = bands.headers.front()->GetGroupField();
        m_groups.push_back({.bands = bands, .field = field ? CloneOf(*field) : nullptr});
    }
}

void CsBandRun::Fill() {
    PrintPass();
    // A plan that gathers has used up the records in its one pass; any other gets a page of its
    // own for each further pass.
    while (!m_run.plan.gathers && AdvanceWithin(0)) {
        m_breaks.EndPage();
        PrintPass();
    }
    m_breaks.Finish();
    if (m_recipients)
        m_recipients->CloseRecipient();
}

// The whole of a standard report, or one copy of a form.
void CsBandRun::PrintPass() {
    FollowRecipient();
    PrintBands(m_run.plan.opening);
    if (m_run.plan.HasRecordBands())
        PrintRecords();
    PrintBands(m_run.plan.closing);
    // Totals in the report header are final only when all records lie within the pass. Otherwise
    // the places noted for them are dropped, so that the next pass starts with none.
    if (m_run.plan.gathers)
        m_run.totals.PatchReport();
    else
        m_run.totals.ForgetReport();
}

// `open` counts the open groups, outermost first. If only the inner of two groups changes, it
// falls from 2 to 1, and the next round opens just the inner one again. At 0 the loop goes on only
// if the whole report gathers.
void CsBandRun::PrintRecords() {
    std::size_t open = 0;
    do {
        // A header is repeated until the next of its level comes, so also above the outer footers.
        if (open < m_groups.size())
            m_breaks.KeepRepeating(m_groups[open].outerRepeatedHeaders);
        if (open == 0)
            FollowRecipient();
        for (; open < m_groups.size(); ++open)
            OpenGroup(m_groups[open]);
        PrintRecord();
        // Closes from the innermost outward until a group takes in the next record. A group that
        // does not gather closes after each record without looking at the next.
        for (; open > 0 && !(m_groups[open - 1].bands.gathers && AdvanceWithin(open)); --open)
            CloseGroup(m_groups[open - 1]);
    } while (open > 0 || (m_run.plan.gathers && AdvanceWithin(0)));
}

void CsBandRun::PrintRecord() {
    // Without data the groups still open and close once, but no item prints and nothing is summed.
    if (!m_run.cursor.HasData())
        return;
    if (m_recipients)
        m_recipients->AddRecord();

    const CsBands& items = m_run.plan.items;
    if (items.empty())
        m_run.sums.Accumulate();
    Record record = Record::GoesOn;
    for (const CoSekce* item : items) {
        m_breaks.Announce(*item);
        // The record enters the sums once, however many items there are: after the first item is
        // announced and before it is placed, even if that item is then suppressed.
        if (item == items.front())
            m_run.sums.Accumulate();
        // Only a band that was really placed uses up the step to the new record. If the first item
        // is suppressed, the second one still gets it.
        if (PrintBand(*item, record))
            record = Record::StaysHere;
    }
}

void CsBandRun::OpenGroup(Group& group) {
    group.text = group.ReadText();
    // Has to be read before this group's own headers are added below, or they would go on
    // repeating after the group has ended.
    group.outerRepeatedHeaders = m_breaks.GetRepeatedCount();
    // Totals and sums of the previous group with this id are cleared here and not at its close, as
    // its footers and the patching of its headers still need them.
    m_run.totals.ForgetGroup(group.bands.id);
    m_run.sums.ResetGroupSums(group.bands.id);
    for (const CoSekce* header : group.bands.headers) {
        m_breaks.Announce(*header);
        PrintBand(*header, Record::StaysHere);
        if (header->GetKind() == enSectionKind::GroupHeader && header->Settings().printOnNextPage)
            m_breaks.Repeat(*header);
    }
}

void CsBandRun::CloseGroup(const Group& group) {
    PrintBands(group.bands.footers);
    // Comes after the footers and before the next group of this id opens, while the sums still
    // cover the whole group.
    m_run.totals.PatchGroup(group.bands.id);
}

// Only between outermost groups can the recipient change. It goes by the value, not by the text.
void CsBandRun::FollowRecipient() {
    if (!m_recipients || m_groups.empty())
        return;
    const Group& outermost = m_groups.front();
    // Called for its evaluation of the field, which the value below relies on; the text is not
    // used.
    outermost.ReadText();
    CString value = outermost.field ? VariantToString(outermost.field->GetValue()) : CString();
    if (m_recipients->IsCurrent(value))
        return;
    if (m_recipients->HasAny()) {
        m_recipients->CloseRecipient();
        m_breaks.StartNewPage();
    }
    m_recipients->AddPdfGroup(std::move(value));
}

// Moves to the next record if there is one, and it stays in that many of the outer groups.
bool CsBandRun::AdvanceWithin(std::size_t groups) {
    CsRecordCursor& cursor = m_run.cursor;
    // A remembered count smaller than `groups` answers at once, without moving. With two groups
    // open and only the outer one unchanged, the call for 2 looks ahead, remembers 1 and steps
    // back; the call for 1 then moves on and clears it.
    if (m_nextRecordGroups.value_or(groups) < groups || !cursor.MoveNext())
        return false;
    if (!m_nextRecordGroups && groups > 0)
        m_nextRecordGroups = CountUnchangedGroups();
    if (m_nextRecordGroups.value_or(groups) < groups) {
        cursor.MoveTo(cursor.GetIndex() - 1);
        return false;
    }
    m_nextRecordGroups.reset();
    return true;
}

std::size_t CsBandRun::CountUnchangedGroups() const {
    std::size_t count = 0;
    // Stops at the first group that differs, so a change further out also ends the inner groups,
    // even where their texts are equal.
    while (count < m_groups.size() && m_groups[count].ReadText() == m_groups[count].text)
        ++count;
    return count;
}

void CsBandRun::PrintBands(const CsBands& bands) {
    for (const CoSekce* section : bands) {
        // The header here only marks the place for the page headers. A form has none of these, so
        // there it prints like any other section.
        if (section->GetKind() == enSectionKind::PageHeader && !m_run.plan.pageHeaders.empty()) {
            m_breaks.PlacePageHeaders();
        } else if (section->GetKind() != enSectionKind::Item || m_run.cursor.HasData()) {
            m_breaks.Announce(*section);
            PrintBand(*section, Record::StaysHere);
        }
    }
}

bool CsBandRun::PrintBand(const CoSekce& section, Record record) {
    m_run.progress.Pump();
    // The result tells `PrintRecord` that nothing was placed.
    if (m_run.printer.IsSuppressed(section))
        return false;
    m_breaks.Place(section, record);
    return true;
}

} // namespace

void FillBandReport(CRpDoc& document, CsRunProgress& progress) {
    CsRecordCursor cursor(document);
    document.Run().noRecords = !cursor.HasData();
    std::optional<CsRecipients> recipients;
    if (document.Run().byRecipient)
        recipients.emplace(document, cursor.HasData());
    if (!document.IsHostRun())
        cursor.ReportEmptyTables();

    // The plan points at the layout's sections, so the layout must keep them until the run is
    // over.
    CsBandRunParts parts{document, progress, cursor,
                         PlanBands(document.Layout().Sections(), document.GetReportKind())};
    CsBandRun(parts, recipients ? &*recipients : nullptr).Fill();
}

} // namespace kavina
