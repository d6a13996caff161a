/*
 * Binds a text to an item of the document and keeps the running sums that its totals need. For a
 * bound formula, RebuildAggregateFields makes one child field for each aggregate, and each child
 * may have a sum of its own. Rebinding, reattaching and, outside printing, cloning bring these
 * children up to date. A sum can be held by several fields, but only the one it belongs to retires
 * it.
 */
#include "objects/field/field.h"

#include "formula/named_formula.h"
#include "objects/field/value_list.h"
#include "objects/item_rebinding.h"
#include "objects/items/item_array.h"

namespace kavina {
namespace {

enSumType SumTypeOf(FormulaOperator aggregate) {
    switch (aggregate) {
    case FormulaOperator::Count: return enSumType::Count;
    case FormulaOperator::DistCount: return enSumType::DistinctCount;
    case FormulaOperator::Sum: return enSumType::Sum;
    case FormulaOperator::Min: return enSumType::Minimum;
    case FormulaOperator::Max: return enSumType::Maximum;
    default: return enSumType::Direct;
    }
}

} // namespace

CoField::CoField(const CRect& pos, IObjectDocument& document) : CoText(pos, document), m_item(kNoItem) {
    TextSettings().source.Clear();
}

CoField::~CoField() {
    DropRunningSum();
}

const CiProm* CoField::GetBoundItem() const {
    return m_item == kNoItem ? nullptr : &GetDocument().GetItems()[m_item];
}

void CoField::SetSumType(enSumType type) {
    m_sumType = type;
    RenewRunningSum(0);
}

const CaSezn& CoField::GetValueList() const {
    static const CaSezn kEmpty;
    return m_valueList ? *m_valueList : kEmpty;
}

// An empty list is kept as null, for which GetValueList returns one static empty list.
void CoField::SetValueList(CaSezn list) {
    m_valueList = list.items.empty() ? nullptr : std::make_shared<const CaSezn>(std::move(list));
}

void CoField::RebuildAggregateFields() {
    IObjectDocument& document = GetDocument();
    const CiVzorec* formula = document.FindPromFormula(m_item);
    // A copy, because resolving a name may ask the user and change the formulas.
    const ClVzorSum aggregates = formula ? formula->GetAggregates() : ClVzorSum();

    // Fields that exist are used again, so that a layout saved twice keeps its object IDs.
    while (m_summaryFields.GetCount() > std::ssize(aggregates))
        m_summaryFields.Take(&m_summaryFields.GetTail());
    while (m_summaryFields.GetCount() < std::ssize(aggregates))
        m_summaryFields.Add(std::make_unique<CoField>(CRect(), document));

    // Both lists now have the same length, so they can advance together.
    auto aggregate = aggregates.begin();
    for (const auto& summary : m_summaryFields) {
        // Item and type are set before the sum is renewed. The child's own aggregate fields are
        // removed, so the nesting stops at one level here.
        summary->m_item = document.GetPromIndex(aggregate->name);
        summary->m_sumType = SumTypeOf(aggregate->aggregate);
        summary->m_summaryFields.DeleteAll();
        summary->SetParentText(*this);
        summary->RenewRunningSum(aggregate->id);
        ++aggregate;
    }
}

void CoField::ReattachToSection(IObjectView* view, std::optional<CPoint> dropPoint) {
    CoText::ReattachToSection(view, dropPoint);
    RebuildAggregateFields();
    for (const auto& text : m_listTexts) {
        text->SetParentText(*this);
        for (const auto& field : text->Fields()) {
            field->SetParentText(*text);
            field->RebuildAggregateFields();
        }
    }
}

void CoField::ForEachChild(const std::function<void(CoObj&)>& visit) {
    CoText::ForEachChild(visit);
    for (const auto& summary : m_summaryFields)
        visit(*summary);
    for (const auto& text : m_listTexts)
        visit(*text);
}

void CoField::RebindItems(const CsItemRebinding& rebinding) {
    CoText::RebindItems(rebinding);
    if (m_item != kNoItem)
        m_item = rebinding.RebindItem(m_item);
    // Only after m_item is rebound, because the aggregates are read from the formula it points to.
    RebuildAggregateFields();
}

std::unique_ptr<CoObj> CoField::Copy() const {
    return std::make_unique<CoField>(*this);
}

void CoField::OnCloned() {
    CoText::OnCloned();
    m_value.Clear();
    m_carriedValue.reset();
    StartOwnSums();
}

void CoField::OnDocumentChanged() {
    CoText::OnDocumentChanged();
    // The aggregate's id is taken from the old sum before RenewRunningSum replaces it with one
    // among the new document's sums.
    if (m_sum)
        RenewRunningSum(m_sum->aggregateId);
}

void CoField::StartOwnSums() {
    // A clone made while printing keeps the sum it was copied with.
    if (GetModes().IsPrinting())
        return;
    RenewRunningSum(0);
    RebuildAggregateFields();
}

// Callers pass 0 for a field's own sum, and the aggregate's id for a field made by
// RebuildAggregateFields. A field that is no summary ends up without a sum.
void CoField::RenewRunningSum(int aggregateId) {
    DropRunningSum();
    if (IsSummary())
        m_sum = std::make_shared<CiSum>(*this, GetDocument().GetSums(), aggregateId);
}

void CoField::DropRunningSum() {
    // A copy may hold the original's sum; it then gives up its share without retiring it.
    if (m_sum && m_sum->BelongsTo(*this))
        m_sum->Retire();
    m_sum.reset();
}

} // namespace kavina
