#pragma once

#include "kavina/cstring.h"
#include "resources/string_ids.h"

#include <array>
#include <vector>

namespace kavina {

class COleVariant;

/// The numbers of these two are stored in layouts. Any other type draws as a line.
enum class ChartType { Columns = 0, Pie = 1, Line = 2, LineWithoutZero = 3, TwoColumns = 8 };

/// What a pie's data labels, or its legend, say of each point.
enum class ChartLabels { None = 0, Categories = 1, Percentages = 2, Both = 3 };

struct CsChartTypeName {
    ChartType type;
    StringId name;
};

/// In the order in which the designer offers them.
inline constexpr std::array<CsChartTypeName, 5> kChartTypes{{
    {ChartType::Columns, StringId::ChartColumns},
    {ChartType::Pie, StringId::ChartPie},
    {ChartType::Line, StringId::ChartLine},
    {ChartType::LineWithoutZero, StringId::ChartLineWithoutZero},
    {ChartType::TwoColumns, StringId::ChartTwoColumns},
}};

/// What the author sets on a chart. Each comment starts with the stored name.
struct CsChartSettings {
    /// `nTypGrafu`.
    ChartType type = ChartType::Columns;
    /// `nFajfky` and `nLegenda`.
    ChartLabels labels = ChartLabels::None;
    ChartLabels legend = ChartLabels::Categories;
    /// `sSekce`: the caption of the section whose printed copies give the points.
    CString dataSection;
    /// `bFieldXpodm`: only the points of the group being printed are shown. `FitToSection` decides it.
    bool groupOnly = false;

    friend bool operator==(const CsChartSettings&, const CsChartSettings&) = default;
};

/// The data of a chart, by column. Any column may be shorter than `values`.
struct CsChartSeries {
    /// `H` and `H2`; always finite.
    std::vector<double> values;
    std::vector<double> secondValues;
    /// `Popis` and `Podminka`.
    std::vector<CString> categories;
    std::vector<CString> groupKeys;

    friend bool operator==(const CsChartSeries&, const CsChartSeries&) = default;
};

/// 0 for what is not a finite number.
double ToChartValue(const COleVariant& value);

} // namespace kavina
