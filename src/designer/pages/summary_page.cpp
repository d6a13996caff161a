/*
 * Edits how a field sums up an item: the function, the item and the header where the sum restarts.
 * The first field loaded supplies the function and fills the reset combo, while storing writes
 * them to each field. When another item is chosen, the functions offered are rebuilt to suit its
 * type, m_function is adjusted if it is no longer among them, and the sample is bound anew.
 */
#include "designer/pages/summary_page.h"

#include "resources/strings.h"

namespace kavina {

CSummaryDlg::CSummaryDlg(CObjPropertySheet& sheet, SummaryUse use)
    : CsSourcePage(sheet, u8"Součet", AggregateFormulas::Refused), m_use(use) {
    AddBrowser({7, 25, 318, 126});
    AddControls({
        {Static::Label, "&Funkce:", {7, 7, 32, 12}},
        {m_functionCombo, {41, 7, 90, 12}},
        {Static::Label, "&Nulovat v sekci:", {142, 7, 62, 12}},
        {m_resetCombo, {206, 7, 119, 12}},
    });
    AddTypeAndPreview();
    On(m_functionCombo, &QComboBox::activated, [this] {
        if (const CoField& sample = *Sheet().GetSampleField(); sample.GetBoundItem())
            Sheet().RebindSample(sample.GetItem(), m_function);
    });
}

void CSummaryDlg::Transfer(CsTransfer transfer, CoObj& object) {
    auto& field = static_cast<CoField&>(object);
    TransferItem(transfer, field);
    if (transfer.IsStoring()) {
        field.SetSumType(m_function);
        field.SumReset() = m_resetCombo.GetReset();
        // Comes last, when the item, the function and the reset are all in the field.
        field.RebuildAggregateFields();
    } else if (++m_fieldCount == 1) {
        // Later fields only raise the count that ServesOneField reads.
        m_function = field.GetSumType();
        m_resetCombo.Fill(field);
    }
}

void CSummaryDlg::OnInitDialog() {
    CsSourcePage::OnInitDialog();
    FillFunctions(Sheet().GetSampleField()->GetItem());
}

void CSummaryDlg::OnItemChosen(int item) {
    FillFunctions(item);
    // The combo index equals the value of enSumType. Going from a summable item to another
    // shortens the list from five entries to four, so Sum, at index 4, falls back to Count.
    if (static_cast<int>(m_function) >= m_functionCombo.count())
        m_function = enSumType::Count;
    Sheet().RebindSample(item, m_function);
}

// The function is copied now, so changes made before the returned call runs do not affect what it
// brings back.
std::function<void()> CSummaryDlg::KeepSampleValues() {
    // Run after the sample has its own item back.
    return [this, kept = m_function] {
        m_function = kept;
        FillFunctions(Sheet().GetSampleField()->GetItem());
    };
}

void CSummaryDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, m_functionCombo, m_function);
}

void CSummaryDlg::FillFunctions(int item) {
    // In the order of enSumType.
    constexpr StringId kNames[] = {StringId::SummaryCount,   StringId::SummaryDistinctCount,
                                   StringId::SummaryMinimum, StringId::SummaryMaximum,
                                   StringId::SummarySum,     StringId::SummaryDirect};
    const bool summable = IsSummable(item);
    // Fields get five functions for a summable item and four otherwise; chart values get all six
    // or only the two counts.
    const enSumType last = m_use == SummaryUse::ChartValues
                               ? (summable ? enSumType::Direct : enSumType::DistinctCount)
                               : (summable ? enSumType::Sum : enSumType::Maximum);
    std::vector<CString> names;
    for (int index = 0; index <= static_cast<int>(last); ++index)
        names.push_back(LoadResString(kNames[index]));
    FillComboTexts(m_functionCombo, names);
}

// Judged on a working field made for the item, so the sample need not be bound to it yet.
bool CSummaryDlg::IsSummable(int item) const {
    switch (Sheet().MakeWorkingField(item)->GetFormatCategory()) {
    case FormatCategory::Number:
    case FormatCategory::Any:
    case FormatCategory::Unknown: return true;
    // A list item can be summed unless the sample's format has its list enabled.
    case FormatCategory::List: return !Sheet().GetSampleField()->Format().list.enabled;
    default: return false;
    }
}

} // namespace kavina
