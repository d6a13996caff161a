/*
 * Works out a field's value while printing and looks after the sums behind it. Records enter
 * through AccumulateSum, Evaluate takes the result by way of ComputeValue and TakeSum, and
 * ResetRunningSum begins the next span. For sums that restart on every page a second total counts
 * since the last printing, and Evaluate puts aside a value that Reevaluate can show later without
 * the record.
 */
#include "objects/field/field.h"
#include "objects/items/item_array.h"
#include "objects/section.h"
#include "platform/values/scope.h"

namespace kavina {

void CoField::Evaluate() {
    COleVariant value = ComputeValue();
    if (GetDocument().IsReevaluating()) {
        m_carriedValue = value;
    } else if ((IsSummary() || !m_summaryFields.IsEmpty()) && ShowsPageSumInItems()) {
        // Should this item move to the next page, its record is no longer at hand.
        const CsScopedValue pageShare(m_takesPageShare, true);
        m_carriedValue = ComputeValue();
    }

    // A report total in a page header shows what the earlier pages brought; the print run sets it.
    if (IsSummary() && IsIn(enSectionKind::PageHeader) && SumReset().kind == enSectionKind::ReportHeader)
        return;

    m_value = std::move(value);
    FormatValue();
    FinishDisplayText();
}

void CoField::Reevaluate() {
    const ItemKind kind = GetDocument().GetItems().GetKind(m_item);
    if (m_carriedValue && RestartsOnEveryPage() &&
        (IsSummary() || kind == ItemKind::LocalVariable || kind == ItemKind::Formula)) {
        m_value = *m_carriedValue;
        FormatValue();
    }
}

void CoField::AccumulateSum() {
    if (m_sum)
        m_sum->Accumulate(m_sumType, GetDocument().GetPromValue(m_item, this));
}

void CoField::ResetRunningSum() {
    if (!m_sum)
        return;
    if (RestartsOnEveryPage()) {
        // With 130 running, 30 of it since the last printing, the new page starts at 30 with
        // nothing since printed.
        m_sum->running = std::exchange(m_sum->sincePrinted, {});
    } else {
        m_sum->running.Clear();
        m_sum->lastValue.Clear();
    }
}

bool CoField::GetAggregateValue(int aggregateId, COleVariant& value) {
    for (const auto& summary : m_summaryFields) {
        if (summary->m_sum && summary->m_sum->aggregateId == aggregateId) {
            // The section and the reset of this field decide which total is taken, not those of
            // the hidden summary.
            value = TakeSum(*summary->m_sum);
            return true;
        }
    }
    return false;
}

bool CoField::IsIn(enSectionKind kind) const {
    const CoSekce* section = GetSection();
    return section && section->GetKind() == kind;
}

bool CoField::RestartsOnEveryPage() const {
    return SumReset().kind == enSectionKind::PageHeader;
}

bool CoField::ShowsPageSumInItems() const {
    return RestartsOnEveryPage() && IsIn(enSectionKind::Item);
}

// Reading has an effect: except for a page sum in an item section, it empties `sincePrinted`, so
// that what comes later counts for the next page.
COleVariant CoField::TakeSum(CiSum& sum) {
    if (ShowsPageSumInItems())
        return m_takesPageShare || GetDocument().IsReevaluating() ? sum.sincePrinted : sum.running;
    sum.sincePrinted.Clear();
    return sum.running;
}

COleVariant CoField::ComputeValue() {
    if (!IsSummary())
        return GetDocument().GetPromValue(m_item, this);
    return m_sum ? TakeSum(*m_sum) : COleVariant();
}

} // namespace kavina
