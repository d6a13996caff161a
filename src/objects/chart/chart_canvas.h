#pragma once

#include "objects/chart/chart.h"
#include "platform/graphics/dc.h"

namespace kavina {

/// Draws texts of a chart in the looks of one of its fields, which stays as it is.
class CsChartText {
public:
    CsChartText(const CoField& field, CDC& dc);

    /// Of one line; at least 1.
    int GetHeight() const { return m_height; }
    /// With a tenth to spare.
    int MeasureWidth(const CString& text) const;
    CString FormatNumber(double number);

    /// In the field's own alignment unless another is given.
    void Draw(const CString& text, const CRect& box, std::optional<TextAlignment> alignment = {});

private:
    CDC& m_dc;
    std::unique_ptr<CoField> m_field;
    TextAlignment m_alignment;
    int m_height;
};

/// What every kind of chart is drawn from, for the time of one drawing.
struct CsChartCanvas {
    CsChartCanvas(const CoGraf& source, CDC& target, const CRect& place);

    const CoGraf& chart;
    CDC& dc;
    const CRect box;
    /// Only the points that are shown.
    const CsChartSeries series;
    CsChartText categoryText;
    CsChartText valueText;

    int GetCount() const { return static_cast<int>(series.values.size()); }
    /// Empty for a point without one.
    CString GetCategory(int point) const;
    /// One millimetre.
    int GetUnit() const;

    /// Grey without colour output.
    COLORREF OutputColour(COLORREF color) const;
    /// Solid in the preview, and otherwise hatched from the anchor so that it survives any printer.
    void SelectBrush(COLORREF color, Hatch hatch, CPoint anchor) const;
    /// Colours repeat after ten points and hatches after five.
    void SelectPointBrush(int point, CPoint anchor) const;
};

/// Both start with the black pen and no brush, and return the least height that the chart needs.
int DrawAxisChart(CsChartCanvas& canvas);
int DrawPieChart(CsChartCanvas& canvas);

} // namespace kavina
