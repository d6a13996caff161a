/*
 * Restarts the running sums of a band run at groups, items and pages, and gives page headers and
 * footers the totals of their own page. Accumulate adds a record, MarkPageEnd remembers the totals
 * at a possible page end, and RefreshPageSums uses the last mark once the page has ended. In
 * between, the two reset methods keep the totals from before a restart until BandPlaced drops
 * them. So a mark must come before the refresh that relies on it.
 */
#include "engine/run/run_sums.h"

#include "engine/document.h"
#include "engine/model/run_state.h"
#include "objects/field/field.h"
#include "objects/section.h"
#include "platform/values/scope.h"

#include <algorithm>

namespace kavina {
namespace {

using enum enSectionKind;

bool IsPageBand(enSectionKind kind) {
    return kind == PageHeader || kind == PageFooter;
}

/// A group's own sections decide for their sums, whatever the field says. Sums on forms never restart.
CsSumReset GetRestart(const CoField& field, const CoSekce& section) {
    const enSectionKind kind = section.GetKind();
    if (kind == GroupHeader || kind == GroupFooter)
        return {GroupHeader, section.Settings().groupId};
    return kind >= ReportHeader && kind <= ReportFooter ? field.SumReset() : CsSumReset{};
}

} // namespace

CsRunSums::CsRunSums(CRpDoc& document) : m_document(document) {
    document.GetSums().ResetAll();
    for (CiSum* sum : document.GetSums()) {
        const CoSekce* section = sum->GetField().GetSection();
        if (!section)
            continue;
        const CsSumReset restart = GetRestart(sum->GetField(), *section);
        if (restart.kind == GroupHeader)
            m_groupSums.emplace_back(restart.groupId, sum);
        else if (restart.kind == Item)
            m_itemSums.push_back(sum);
        // A sum can stand in this list and in one of the others: a group's sum in a page footer
        // restarts with the group and is also shown at the page end.
        if (restart.kind == PageHeader || IsPageBand(section->GetKind()))
            m_pageSums.push_back({.sum = sum, .restarts = restart.kind == PageHeader});
    }
}

void CsRunSums::ResetGroupSums(int groupId) {
    for (const auto& [id, sum] : m_groupSums) {
        if (id != groupId)
            continue;
        const auto entry = std::ranges::find(m_pageSums, sum, &PageSum::sum);
        // Only the first total is kept until a band is placed. A second restart before that would
        // otherwise replace it with the sum already emptied.
        if (entry != m_pageSums.end() && !entry->ofEndedGroup)
            entry->ofEndedGroup = sum->running;
        sum->sincePrinted.Clear();
        sum->GetField().ResetRunningSum();
    }
}

void CsRunSums::ResetItemSums(const CoSekce& section) {
    for (CiSum* sum : m_itemSums) {
        // The item restarts only the sums whose field names the same group number as the section.
        if (sum->GetField().SumReset().groupId != section.Settings().groupId)
            continue;
        const auto entry = std::ranges::find(m_pageSums, sum, &PageSum::sum);
        if (entry != m_pageSums.end())
            entry->beforeRestart = sum->running;
        sum->GetField().ResetRunningSum();
    }
}

void CsRunSums::Accumulate() {
    // Must be taken before the record is added, as afterwards its share can no longer be told from
    // the earlier ones.
    for (PageSum& entry : m_pageSums)
        entry.shareBeforeRecord = entry.sum->sincePrinted;
    for (CiSum* sum : m_document.GetSums())
        sum->GetField().AccumulateSum();
}

void CsRunSums::BandPlaced() {
    for (PageSum& entry : m_pageSums) {
        entry.ofEndedGroup.reset();
        entry.beforeRestart.reset();
    }
}

void CsRunSums::MarkPageEnd(Record current) {
    const bool goesOn = current == Record::GoesOn;
    for (PageSum& entry : m_pageSums) {
        CiSum& sum = *entry.sum;
        // A total from before a restart goes first, because the running sum has already begun
        // anew. Otherwise, with beforeRecord 20, ofRecord 10 and running 30, a record that stays
        // gives 30 and one that goes on gives 20.
        entry.atMark = entry.ofEndedGroup    ? *entry.ofEndedGroup
                       : entry.beforeRestart ? *entry.beforeRestart
                       : goesOn              ? sum.beforeRecord
                                             : sum.running;
        // What the next page begins with: the share of the record that goes on, or nothing if it
        // stays here.
        sum.sincePrinted = goesOn ? sum.ofRecord : COleVariant();
        entry.shareBeforeRecord.Clear();
    }
}

void CsRunSums::RefreshPageSums(const ClSekce& page) {
    struct Slots {
        COleVariant running;
        COleVariant sincePrinted;
    };
    std::vector<Slots> present;
    present.reserve(m_pageSums.size());
    // Puts the marked totals in place of the present ones while the texts are made. The present
    // values are set aside in the order of m_pageSums, which the loop below relies on.
    for (const PageSum& entry : m_pageSums)
        present.push_back({std::exchange(entry.sum->running, entry.atMark), entry.sum->sincePrinted});

    for (const auto& section : page)
        if (IsPageBand(section->GetKind()))
            RefreshTexts(*section);

    auto slots = present.begin();
    for (PageSum& entry : m_pageSums) {
        // Set only after the texts are refreshed, since this page's header still needs the total
        // at which the page began.
        entry.atPageStart = entry.atMark;
        entry.sum->running = std::move(slots->running);
        entry.sum->sincePrinted = std::move(slots->sincePrinted);
        // Sums that restart on pages begin again here, after sincePrinted has its value back. The
        // share before the current record becomes beforeRecord, so that a later mark can still
        // leave that record out.
        if (entry.restarts) {
            entry.sum->GetField().ResetRunningSum();
            entry.sum->beforeRecord = entry.shareBeforeRecord;
        }
        ++slots;
    }
}

// Only texts are evaluated again. In a page header, the fields are given their totals first, so
// that the text is then made with them.
void CsRunSums::RefreshTexts(const CoSekce& section) const {
    const CsScopedValue reevaluating(m_document.Run().reevaluating, true);
    for (const auto& object : section.GetObjects()) {
        if (!dynamic_cast<const CoText*>(object.get()))
            continue;
        if (section.GetKind() == PageHeader)
            ShowBroughtForward(*object);
        object->Evaluate();
        object->CalcBottom();
    }
}

// A report total in a page header is that of the earlier pages. Evaluating leaves such a field alone.
void CsRunSums::ShowBroughtForward(CoObj& object) const {
    object.ForEachChild([this](CoObj& child) { ShowBroughtForward(child); });
    auto* field = dynamic_cast<CoField*>(&object);
    if (!field || field->SumReset().kind != ReportHeader)
        return;
    const auto entry = std::ranges::find(m_pageSums, field->GetRunningSum(), &PageSum::sum);
    if (entry == m_pageSums.end())
        return;
    // Before the first page has ended there is no total yet. A field of type Sum then shows 0,
    // while other types keep the empty value.
    const bool zero = entry->atPageStart.IsEmptyOrNull() && field->GetSumType() == enSumType::Sum;
    field->SetValue(zero ? COleVariant(0) : entry->atPageStart);
    field->FormatValue();
}

} // namespace kavina
