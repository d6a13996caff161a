/*
 * Edits the settings of the selected charts, and their X, Y and Y2 fields through nested property
 * sheets. Loading runs Transfer once per chart: the settings merge into mixed members, while the
 * field copies are replaced each time and so end up as those of the chart in m_lastChart.
 * EditField changes a copy and marks it as edited, and storing writes back the marked copies
 * alone. UpdateControls reads the copies, so a chart must have been loaded before it runs.
 */
#include "designer/pages/chart_page.h"

#include "designer/pages/field_page.h"
#include "designer/pages/font_page.h"
#include "designer/pages/format_page.h"
#include "designer/pages/summary_page.h"
#include "engine/document.h"
#include "objects/chart/chart.h"
#include "objects/section.h"

namespace kavina {

CdGraf::CdGraf(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, "Graf") {
    AddControls({
        {Static::Group, "Graf", {7, 4, 318, 118}, Anchor::All},
        {Static::Label, "&Typ grafu", {14, 19, 56, 12}},
        {m_typeCombo, {72, 19, 120, 12}},
        {Static::Label, "&Sekce s daty", {14, 35, 56, 12}},
        {m_sectionCombo, {72, 35, 120, 12}},
        {Static::Label, "Popis  (X)", {14, 55, 56, 14}},
        {m_x.button, "&X data", {72, 55, 50, 14}},
        {m_x.label, {128, 55, 190, 14}, Anchor::Wide},
        {Static::Label, "Hodnoty  (Y)", {14, 75, 56, 14}},
        {m_y.button, "&Y data", {72, 75, 50, 14}},
        {m_y.label, {128, 75, 190, 14}, Anchor::Wide},
        {m_y2Caption, u8"Hodnoty  (Y2)\nv popředí", {14, 93, 56, 20}},
        {m_y2.button, "Y&2 data", {72, 95, 50, 14}},
        {m_y2.label, {128, 95, 190, 14}, Anchor::Wide},
    });
    AddPieControls();
    std::vector<ComboItem> types;
    types.reserve(std::size(kChartTypes));
    for (const CsChartTypeName& type : kChartTypes)
        types.emplace_back(LoadResString(type.name), type.type);
    FillCombo(m_typeCombo, types);
    // The lambda takes the pointer by value. It points to a member of the page, so it stays good
    // after the loop has ended.
    for (DataField* field : {&m_x, &m_y, &m_y2})
        OnClick(field->button, [this, field] { EditField(*field); });
}

void CdGraf::AddPieControls() {
    constexpr Anchor kBelow = Anchor::BottomLeft;
    AddControls({
        {m_labelsGroup, "&Popisky dat", {7, 125, 156, 77}, kBelow},
        {m_labelsRadios[0], "Bez popisek", {14, 140, 120, 10}, kBelow},
        {m_labelsRadios[1], "Popisky dat", {14, 153, 120, 10}, kBelow},
        {m_labelsRadios[2], "Procenta", {14, 166, 120, 10}, kBelow},
        {m_labelsRadios[3], "Popisky a procenta", {14, 179, 120, 10}, kBelow},
        {m_legendGroup, "&Legenda", {169, 125, 156, 77}, Anchor::BottomWide},
        {m_legendRadios[0], "Bez legendy", {176, 140, 120, 10}, kBelow},
        {m_legendRadios[1], "Legenda", {176, 153, 120, 10}, kBelow},
        {m_legendRadios[2], "Procenta", {176, 166, 120, 10}, kBelow},
        {m_legendRadios[3], "Legenda s procenty", {176, 179, 120, 10}, kBelow},
    });
}

void CdGraf::Transfer(CsTransfer transfer, CoObj& object) {
    auto& chart = static_cast<CoGraf&>(object);
    // Each loaded chart overwrites the pointer, so after loading it names the last one. Storing
    // compares against it to find the chart that the field copies came from.
    if (transfer.IsLoading())
        m_lastChart = &chart;
    CsChartSettings& settings = chart.ChartSettings();
    transfer(m_type, settings.type);
    transfer(m_labels, settings.labels);
    transfer(m_legend, settings.legend);
    transfer(m_section, settings.dataSection);
    TransferField(transfer, m_x, chart.FieldX(), &chart == m_lastChart);
    TransferField(transfer, m_y, chart.FieldY(), &chart == m_lastChart);
    TransferField(transfer, m_y2, chart.FieldY2(), &chart == m_lastChart);
}

void CdGraf::TransferField(CsTransfer transfer, DataField& edited, CoField& field, bool whole) {
    if (transfer.IsLoading()) {
        // Made anew for each chart, which drops the copy of the one before.
        edited.copy = RuntimeCopyOf(field);
        edited.copy->SetSection(field.GetSection());
        return;
    }
    // Without this, pressing OK after changing just the chart type would give the other charts the
    // last chart's items.
    if (!edited.edited)
        return;
    const CoField& copy = *edited.copy;
    field.SetItem(copy.GetItem());
    // With three charts selected and X edited, all three get the chosen item, but only the third
    // gets the sum type, format and font; the first two keep their own.
    if (whole) {
        field.SetSumType(copy.GetSumType());
        field.SumReset() = copy.SumReset();
        field.Format() = copy.Format();
        field.TextSettings() = copy.TextSettings();
        field.SetLogFont(copy.GetLogFont());
    }
    // Comes last because the aggregates have to follow the item and sum type that were just set.
    field.RebuildAggregateFields();
}

void CdGraf::OnInitDialog() {
    using enum enSectionKind;
    std::vector<CString> captions;
    // Sections of other kinds are not offered as a source of chart points.
    for (const auto& section : *GetDocument().GetActiveSections())
        if (const enSectionKind kind = section->GetKind();
            kind == Item || kind == GroupHeader || kind == GroupFooter)
            captions.push_back(section->Settings().caption);
    FillComboTexts(m_sectionCombo, captions);
}

void CdGraf::DoDataExchange(CDataExchange& dx) {
    DDX_CBItemData(dx, m_typeCombo, m_type);
    DDX_Radio(dx, m_labelsRadios, m_labels);
    DDX_Radio(dx, m_legendRadios, m_legend);
    // The section is known by its caption. One that is not in the list gives index -1, which
    // leaves the combo empty; saving then skips it, and the stored section stays as it was.
    if (dx.IsLoading())
        m_sectionCombo.setCurrentIndex(m_sectionCombo.findText(m_section.GetOr({}).ToQString()));
    else if (m_sectionCombo.currentIndex() >= 0)
        m_section.Set(CString::FromQString(m_sectionCombo.currentText()));
}

// The label and legend groups show for a pie, the Y2 row for two columns, and neither for the
// other types.
void CdGraf::UpdateControls() {
    const bool pie = m_type.Is(ChartType::Pie);
    ShowControls({&m_labelsGroup, &m_legendGroup}, pie);
    for (QAbstractButton* radio : m_labelsRadios.buttons() + m_legendRadios.buttons())
        radio->setVisible(pie);
    ShowControls({&m_y2Caption, &m_y2.button, &m_y2.label}, m_type.Is(ChartType::TwoColumns));
    for (DataField* field : {&m_x, &m_y, &m_y2})
        SetLabelText(field->label, field->copy->GetCaption());
}

void CdGraf::EditField(DataField& field) {
    // Labels are plain items, so X gets the field page and refuses aggregate formulas. Y and Y2
    // are values and get the summary page instead.
    const bool labels = &field == &m_x;
    CObjPropertySheet nested(LoadResString(labels ? StringId::ChartLabels : StringId::ChartValues), Sheet());
    std::unique_ptr<CObjPropertyPage> source;
    if (labels)
        source = std::make_unique<CFieldDlg>(nested, AggregateFormulas::Refused);
    else
        source = std::make_unique<CSummaryDlg>(nested, SummaryUse::ChartValues);
    CCisloDlg format(nested);
    CFormatDlg typeface(nested);
    // Or-ing keeps an earlier confirmed edit when the sheet is opened again and then cancelled.
    field.edited |= nested.EditWorkingCopy(*field.copy, {source.get(), &format, &typeface});
}

} // namespace kavina
