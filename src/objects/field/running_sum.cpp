/*
 * Keeps running totals, counts and extremes over the records of a report. A sum enters its
 * document's list when made and leaves it when retired or destroyed; if the list goes first, it
 * cuts the link. A record's value is reduced to a few types and then folded in the same way into
 * the aggregate of the run and the one since the page could last end, while the record's own share
 * is kept apart.
 */
#include "objects/field/running_sum.h"

#include "formula/numeric.h"
#include "toolkit/dates.h"
#include "toolkit/variants.h"

namespace kavina {
namespace {

/// Numbers are aggregated as 32-bit integers, currencies or doubles; true counts as -1.
COleVariant PrepareSumValue(const COleVariant& value) {
    if (IsVariantInteger(value) || IsVariantBool(value))
        return VariantToLong(value);
    if (IsVariantReal(value) && value.GetType() != VarType::Currency)
        return VariantToDouble(value);
    return value;
}

VarType WiderType(const COleVariant& a, const COleVariant& b) {
    for (const VarType type : {VarType::R8, VarType::Currency}) {
        if (a.GetType() == type || b.GetType() == type)
            return type;
    }
    return VarType::I4;
}

/// An empty slot counts as zero.
COleVariant Added(const COleVariant& slot, const COleVariant& number) {
    const VarType type = WiderType(slot, number);
    if (type == VarType::Currency) {
        const COleCurrency sum = slot.ToCurrency().value() + number.ToCurrency().value();
        // A sum too large for a currency falls through to doubles. The slot is then real and stays
        // so, because WiderType tests for the real type first.
        if (sum.IsValid())
            return sum;
    }
    const double sum = VariantToDouble(slot) + VariantToDouble(number);
    return type == VarType::I4 ? WholeNumber(sum) : COleVariant(sum);
}

std::partial_ordering CompareValues(const COleVariant& a, const COleVariant& b) {
    // Looks at `a` alone, as Extreme never passes a text together with another type.
    if (IsVariantText(a))
        return a.GetText() <=> b.GetText();
    if (IsVariantDate(a) && IsVariantDate(b))
        return a.ToDate() <=> b.ToDate();
    if (a.GetType() == VarType::Currency && b.GetType() == VarType::Currency)
        return a.ToCurrency() <=> b.ToCurrency();
    return VariantToDouble(a) <=> VariantToDouble(b);
}

COleVariant Extreme(enSumType type, const COleVariant& slot, const COleVariant& value) {
    if (IsVariantEmpty(slot))
        return value;
    if (IsVariantText(slot) != IsVariantText(value))
        return IsVariantText(slot) ? value : slot;

    // Ties and values that cannot be ordered keep the slot. With the integer 5 in the slot, a
    // maximum that meets the real 3.5 stays 5 but turns into a real.
    const auto order = CompareValues(value, slot);
    COleVariant extreme = (type == enSumType::Minimum ? std::is_lt(order) : std::is_gt(order)) ? value : slot;
    // A formula goes on computing in this type, so it must not depend on which record won.
    if (IsVariantNumber(slot) && IsVariantNumber(value))
        extreme.ChangeType(WiderType(slot, value));
    return extreme;
}

bool IsSameValue(const COleVariant& a, const COleVariant& b) {
    // The time of day is ignored: 8:00 and 17:00 of one day are the same value.
    if (IsVariantDate(a) && IsVariantDate(b))
        return GetDateOnly(a.ToDate().value_or(COleDateTime())) ==
               GetDateOnly(b.ToDate().value_or(COleDateTime()));
    return a == b;
}

} // namespace

CiSum::CiSum(CoField& field, ClSum& list, int id) : aggregateId(id), m_field(&field), m_list(&list) {
    list.m_sums.push_back(this);
}

void CiSum::Retire() {
    if (m_list)
        std::erase(m_list->m_sums, this);
    m_list = nullptr;
    m_field = nullptr;
}

void CiSum::Accumulate(enSumType type, const COleVariant& value) {
    // Taken before the switch changes `running`. A record that is skipped leaves `ofRecord` empty,
    // though both counts add 0 for an empty value.
    beforeRecord = running;
    ofRecord.Clear();
    const auto add = [this](const COleVariant& number) {
        running = Added(running, number);
        sincePrinted = Added(sincePrinted, number);
        ofRecord = number;
    };
    const COleVariant prepared = PrepareSumValue(value);
    switch (type) {
    case enSumType::Count: add(IsVariantEmpty(value) ? 0 : 1); break;
    case enSumType::DistinctCount:
        // An empty value adds 0 but still becomes the previous value, so A, empty, A counts 2.
        add(IsVariantEmpty(value) || IsSameValue(value, lastValue) ? 0 : 1);
        lastValue = value;
        break;
    case enSumType::Sum:
        if (IsVariantNumber(prepared))
            add(prepared);
        break;
    case enSumType::Minimum:
    case enSumType::Maximum:
        if (IsVariantNumber(prepared) || IsVariantDate(prepared) || IsVariantText(prepared)) {
            running = Extreme(type, running, prepared);
            sincePrinted = Extreme(type, sincePrinted, prepared);
            ofRecord = prepared;
        }
        break;
    case enSumType::Direct: break;
    }
}

void ClSum::ResetAll() {
    for (CiSum* sum : m_sums)
        sum->running = sum->sincePrinted = sum->lastValue = sum->beforeRecord = sum->ofRecord = COleVariant();
}

void ClSum::DeleteAll() {
    // Cuts the links first, so that a sum destroyed later does not reach into a list that may be
    // gone.
    for (CiSum* sum : m_sums)
        sum->m_list = nullptr;
    m_sums.clear();
}

} // namespace kavina
