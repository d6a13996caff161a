/*
 * Keeps a chart's settings, its title, its three fields and the series it plots, and draws them.
 * ClearSeries empties the series, CollectPoint adds a point for a printed section, Evaluate notes
 * the group that the chart stands in, and GetShownSeries picks that group's points. The parts and
 * the series lie in one content object, which a copy made while printing shares with its original,
 * so that points collected later reach copies made before. Other copies get parts of their own and
 * sample values.
 */
#include "objects/chart/chart.h"

#include "objects/chart/chart_canvas.h"
#include "objects/content_switch.h"
#include "objects/property_page.h"
#include "objects/section.h"
#include "resources/strings.h"

#include <algorithm>

namespace kavina {

namespace {

// True only when the part was made now, so that CompleteParts sets a sum type on new fields and
// leaves existing ones as they are.
template <typename T>
bool MakeIfMissing(std::unique_ptr<T>& part, StringId text, IObjectDocument& document) {
    if (part)
        return false;
    part = std::make_unique<T>(CRect(), document);
    part->TextSettings().source = LoadResString(text);
    part->TextSettings().alignment = TextAlignment::Center;
    if constexpr (std::is_same_v<T, CoField>)
        part->SetItem(0);
    return true;
}

// Works on a copy, so that the layout's own field keeps its section and its value.
std::unique_ptr<CoField> EvaluateIn(const CoField& field, CoSekce& section) {
    auto copy = RuntimeCopyOf(field);
    copy->SetSection(&section);
    copy->Evaluate();
    return copy;
}

void AddCharts(CoObj& object, std::vector<CoGraf*>& charts) {
    if (auto* chart = dynamic_cast<CoGraf*>(&object))
        charts.push_back(chart);
    else
        object.ForEachChild([&charts](CoObj& part) { AddCharts(part, charts); });
}

} // namespace

// The parts are still null here; CompleteParts has to run before they are used.
CoGraf::CoGraf() : m_content(std::make_shared<Content>()) {}

CoGraf::CoGraf(const CRect& pos, IObjectDocument& document)
    : CoObj(pos, document), m_content(std::make_shared<Content>()) {
    Style().pen = PenWeight::Medium;
    CompleteParts();
    FillSampleData();
    BindFieldsToSection();
}

CoGraf::CoGraf(const CoGraf& other)
    : CoObj(other), m_settings(other.m_settings), m_groupKey(other.m_groupKey) {
    // Shares the content instead of copying it. The ID is passed on unchanged through copies of
    // copies, so it stays that of the layout's chart.
    if (GetModes().IsPrinting()) {
        m_content = other.m_content;
        m_layoutChartId = other.m_layoutChartId.value_or(other.GetId());
        return;
    }
    m_content =
        std::make_shared<Content>(Content{RuntimeCopyOf(other.Title()), RuntimeCopyOf(other.FieldX()),
                                          RuntimeCopyOf(other.FieldY()), RuntimeCopyOf(other.FieldY2())});
    FillSampleData();
}

std::unique_ptr<CoObj> CoGraf::Copy() const {
    return std::make_unique<CoGraf>(*this);
}

// A printed copy shares its fields with the layout's chart, and binding them here would change
// them there too.
void CoGraf::OnCloned() {
    if (!m_layoutChartId)
        BindFieldsToSection();
}

void CoGraf::OnDocumentChanged() {
    BindFieldsToSection();
}

void CoGraf::CompleteParts() {
    IObjectDocument& document = GetDocument();
    MakeIfMissing(m_content->title, StringId::ChartTitle, document);
    MakeIfMissing(m_content->fieldX, StringId::ChartLegend, document);
    if (MakeIfMissing(m_content->fieldY, StringId::ChartValues, document))
        FieldY().SetSumType(enSumType::Count);
    if (MakeIfMissing(m_content->fieldY2, StringId::ChartSecondValues, document))
        FieldY2().SetSumType(enSumType::Count);
    ForEachChild([this](CoObj& part) { part.SetParent(this); });
}

// The five keys equal the cleared m_groupKey, so a chart limited to its group still shows all five
// points.
void CoGraf::FillSampleData() {
    m_groupKey.Clear();
    Series() = {.values = {10, 20, 15, 30, 10},
                .secondValues = {8, 17, 12, 22, 7},
                .categories = {"A", "B", "C", "D", "E"},
                .groupKeys = std::vector<CString>(5)};
}

// The parts of a printed copy belong to the layout's chart as well, so the copy reports none.
void CoGraf::ForEachChild(const std::function<void(CoObj&)>& visit) {
    if (m_layoutChartId)
        return;
    visit(Title());
    visit(FieldX());
    visit(FieldY());
    visit(FieldY2());
}

// An unknown caption falls back to the first section, and with no sections at all the fields get
// null. FieldX is not bound here.
void CoGraf::BindFieldsToSection() {
    const ClSekce& sections = GetDocument().GetLayoutSections();
    CoSekce* section = sections.FindCaption(m_settings.dataSection);
    if (!section && !sections.IsEmpty())
        section = &sections.GetHead();
    FieldY().SetSection(section);
    FieldY2().SetSection(section);
}

void CoGraf::ClearSeries() {
    Series() = {};
    BindFieldsToSection();
    // Stored pages find their chart by its ID, which a hand-written layout may have given to two.
    const auto hasSameId = [this](const CoGraf* chart) { return chart != this && chart->GetId() == GetId(); };
    // When two charts share an ID, the first to be cleared takes a new one; the second then finds
    // no double and keeps its own.
    if (std::ranges::any_of(FindCharts(GetDocument().GetLayoutSections()), hasSameId))
        TakeNewIds();
}

// The columns can differ in length: second values come only with TwoColumns, and keys only when
// the chart is limited to its group. Readers therefore have to check the size of each column.
void CoGraf::CollectPoint(CoSekce& printed) {
    CsChartSeries& series = Series();
    series.values.push_back(ToChartValue(EvaluateIn(FieldY(), printed)->GetValue()));
    series.categories.push_back(EvaluateIn(FieldX(), printed)->GetDisplayText());
    if (m_settings.type == ChartType::TwoColumns)
        series.secondValues.push_back(ToChartValue(EvaluateIn(FieldY2(), printed)->GetValue()));
    if (auto key = EvaluateGroupKey())
        series.groupKeys.push_back(std::move(*key));
}

std::optional<CString> CoGraf::EvaluateGroupKey() const {
    CoSekce* section = GetSection();
    if (!m_settings.groupOnly || !section || !section->GetGroupField())
        return std::nullopt;
    return EvaluateIn(*section->GetGroupField(), *section)->GetDisplayText();
}

// The key belongs to this copy and not to the shared content, so charts of several groups can pick
// different points from one series.
void CoGraf::Evaluate() {
    if (auto key = EvaluateGroupKey())
        m_groupKey = std::move(*key);
}

CsChartSeries CoGraf::GetShownSeries() const {
    const CsChartSeries& all = Series();
    if (!m_settings.groupOnly)
        return all;
    CsChartSeries shown;
    // With the keys A, A, B and the group B, only the third point is left. A point without a key
    // is taken whatever the group.
    for (std::size_t point = 0; point < all.values.size(); ++point) {
        if (point < all.groupKeys.size() && all.groupKeys[point] != m_groupKey)
            continue;
        const auto take = [&](auto column) {
            if (point < (all.*column).size())
                (shown.*column).push_back((all.*column)[point]);
        };
        take(&CsChartSeries::values);
        take(&CsChartSeries::secondValues);
        take(&CsChartSeries::categories);
        take(&CsChartSeries::groupKeys);
    }
    return shown;
}

void CoGraf::Draw(CDC& dc, CPoint origin, IObjectView*) {
    const CRect box = Pos() + origin;
    if (!g_bShowObjectContent && !IsOutput(*this, dc))
        return DrawCrossedPlaceholder(dc, box);

    const bool pie = m_settings.type == ChartType::Pie;
    // Comes before the check for values, so that a pie without data still shows its frame.
    if (pie)
        DrawEmptyFrame(dc, box);
    if (Series().values.empty() || box.Width() <= 0 || box.top <= box.bottom)
        return;

    const CsSavedDC saved(dc);
    dc.SelectObject(kBlackPen);
    dc.SelectObject(kNullBrush);
    CsChartCanvas canvas(*this, dc, box);
    const int leastHeight = pie ? DrawPieChart(canvas) : DrawAxisChart(canvas);
    if (!GetModes().InPrintUnits()) {
        SetMinSize({GetMinSize().cx, leastHeight});
        m_categoryHeight = canvas.categoryText.GetHeight();
        m_valueHeight = canvas.valueText.GetHeight();
    }
}

// Worked out anew on each call, so a chart moved out of a group's header or footer shows the whole
// series again.
bool CoGraf::FitToSection() {
    const CoSekce* section = GetSection();
    m_settings.groupOnly = section && section->GetGroupField() &&
                           (section->GetKind() == enSectionKind::GroupHeader ||
                            section->GetKind() == enSectionKind::GroupFooter);
    return CoObj::FitToSection();
}

CString CoGraf::GetKindName() const {
    return LoadResString(StringId::ObjectChart);
}

void CoGraf::LoadProperties(ObjectPageSet& pages) {
    using enum ObjectPage;
    pages.Load(Chart, *this);
    Title().TextSettings().source = LoadResString(StringId::ChartTitle);
    pages.Load(Font, Title());
    pages.LoadIfFree(Condition, *this);
    pages.Exclude({Text, Field, Summary, Format, Frame, Line, List});
}

void CoGraf::ApplyProperties(ObjectPageSet& pages) {
    pages.Store(ObjectPage::Chart, *this);
    pages.Store(ObjectPage::Font, Title());
    pages.StoreIfFree(ObjectPage::Condition, *this);
    // The title's font may have changed with the pages, so the measured heights are dropped until
    // Draw sets them again.
    m_categoryHeight = m_valueHeight = 0;
    for (CoField* field : {&FieldX(), &FieldY(), &FieldY2()})
        field->RebuildAggregateFields();
    BindFieldsToSection();
}

// Charts nested in other objects are found too. The pointers are borrowed from the sections and
// last only as long as their objects.
std::vector<CoGraf*> FindCharts(const ClSekce& sections) {
    std::vector<CoGraf*> charts;
    for (const auto& section : sections) {
        for (const auto& object : section->GetObjects())
            AddCharts(*object, charts);
    }
    return charts;
}

void BindFieldsToSections(const ClSekce& sections) {
    for (CoGraf* chart : FindCharts(sections))
        chart->BindFieldsToSection();
}

} // namespace kavina
