// Columns and lines over a value axis.

#include "objects/chart/chart_canvas.h"
#include "objects/chart/value_axis.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr int kMaxIntervals = 8;
constexpr COLORREF kLineColor = RGB(0, 0, 128);

CsValueRange RangeOf(const CsChartSeries& series, ChartType type) {
    const CsValueRange first = GetValueRange(series.values, type != ChartType::LineWithoutZero);
    if (type != ChartType::TwoColumns)
        return first;
    const CsValueRange second = GetValueRange(series.secondValues, true);
    return {std::min(first.min, second.min), std::max(first.max, second.max)};
}

// Draws one chart and is then dropped. The constructor sets the plot's height and the axis;
// DrawValueAxis then moves the plot's left edge past the labels, so it has to run before anything
// that asks for a slot. The canvas is held by reference and must outlive the object.
class AxisChart {
public:
    explicit AxisChart(CsChartCanvas& canvas);

    int Draw();

private:
    void DrawValueAxis();
    void DrawColumn(int point) const;
    void DrawTwoColumns(int point) const;
    void DrawLinePoint(int point) const;
    void SelectLineStyle() const;

    int YOf(double value) const;
    int SlotLeft(int point) const;
    /// The slot without its gaps, from the zero line to a value.
    CRect ColumnOf(int point, double value) const;

    CsChartCanvas& m_canvas;
    CDC& m_dc;
    const ChartType m_type;
    CRect m_plot;
    CsValueAxis m_axis;
    int m_gap = 0;
};

AxisChart::AxisChart(CsChartCanvas& canvas)
    : m_canvas(canvas), m_dc(canvas.dc), m_type(canvas.chart.ChartSettings().type), m_plot(canvas.box) {
    const int valueHeight = canvas.valueText.GetHeight();
    m_plot.bottom = std::min(m_plot.bottom + canvas.categoryText.GetHeight(), m_plot.top);
    // Labels are centred on their ticks, so half a label's height is kept free above the plot. The
    // bottom is limited first and the top then against it, so a low box gives a plot of height 0,
    // not a negative one.
    m_plot.top = std::max(m_plot.top - valueHeight / 2, m_plot.bottom);
    // Asks for one interval for each label height that fits, at most 8: a plot of 100 with labels
    // of 30 asks for 3. The label height is a divisor and must not be 0.
    m_axis = ChooseAxisStep(RangeOf(canvas.series, m_type),
                            std::min((m_plot.top - m_plot.bottom) / valueHeight, kMaxIntervals));
}

int AxisChart::Draw() {
    DrawValueAxis();
    const int count = m_canvas.GetCount();
    // A tenth of a slot on each side: 5 points over 1000 units give slots of 200 and gaps of 20.
    // Slots under 10 units get no gap.
    m_gap = count > 0 ? m_plot.Width() / count / 10 : 0;
    m_dc.SetBkMode(BkMode::Opaque);
    for (int point = 0; point < count; ++point) {
        if (m_type == ChartType::Columns)
            DrawColumn(point);
        else if (m_type == ChartType::TwoColumns)
            DrawTwoColumns(point);
        else
            DrawLinePoint(point);
        const CRect column = ColumnOf(point, 0);
        if (const CString category = m_canvas.GetCategory(point); !category.IsEmpty())
            m_canvas.categoryText.Draw(category,
                                       {column.left, m_plot.bottom, column.right, m_canvas.box.bottom});
    }
    return m_canvas.categoryText.GetHeight() + m_gap;
}

void AxisChart::DrawValueAxis() {
    CsChartText& text = m_canvas.valueText;
    std::vector<CString> labels;
    int width = 0;
    // The labels are measured before the first is drawn, since the widest decides where the plot
    // begins.
    for (int tick = 0; tick <= m_axis.intervals; ++tick)
        width =
            std::max(width, text.MeasureWidth(labels.emplace_back(text.FormatNumber(m_axis.GetTick(tick)))));

    // Very long numbers are cut rather than push the plot out of the box.
    const int gap = m_canvas.GetUnit();
    const int left = m_plot.left;
    m_plot.left += std::min(width + 2 * gap, m_plot.Width() * 3 / 4);
    for (int tick = 0; tick <= m_axis.intervals; ++tick) {
        const int y = YOf(m_axis.GetTick(tick));
        // Each rectangle reaches from its tick down to the plot's bottom, so the top edges form
        // the grid. The null brush that CoGraf::Draw selects keeps a later one from covering those
        // before it.
        m_dc.Rectangle({m_plot.left, y, m_plot.right, m_plot.bottom});
        const int top = y + text.GetHeight() / 2;
        text.Draw(labels[tick], {left + gap, top, m_plot.left - gap, top - text.GetHeight()});
    }
}

int AxisChart::YOf(double value) const {
    return m_plot.bottom + static_cast<int>(m_axis.GetShare(value) * (m_plot.top - m_plot.bottom));
}

// From the whole width, so that a thousand narrow slots still fill it.
int AxisChart::SlotLeft(int point) const {
    // 1000 units for 3 points give 0, 333, 667 and 1000, and a slot ends exactly where the next
    // begins.
    return m_plot.left + MulDiv(m_plot.Width(), point, m_canvas.GetCount());
}

CRect AxisChart::ColumnOf(int point, double value) const {
    // For a positive value the rectangle's top is the zero line and its bottom lies above it, so
    // TopLeft is on the zero line for either sign.
    return {SlotLeft(point) + m_gap, YOf(0), SlotLeft(point + 1) - m_gap, YOf(value)};
}

void AxisChart::DrawColumn(int point) const {
    const CRect column = ColumnOf(point, m_canvas.series.values[point]);
    m_canvas.SelectPointBrush(point, column.TopLeft());
    m_dc.Rectangle(column);
}

void AxisChart::DrawTwoColumns(int point) const {
    const CsChartSeries& series = m_canvas.series;
    CRect behind = ColumnOf(point, series.values[point]);
    // There may be fewer second values than points; a missing one gives a column without height.
    CRect inFront = ColumnOf(point, point < std::ssize(series.secondValues) ? series.secondValues[point] : 0);
    const int middle = behind.CenterPoint().x;
    // The columns overlap by two gaps: in a slot from 0 to 200 with a gap of 20, the rear one runs
    // from 80 to 180 and the front one from 20 to 120.
    behind.left = middle - m_gap;
    inFront.right = middle + m_gap;

    const COLORREF green = m_canvas.chart.GetModes().preview ? RGB(0, 172, 0) : RGB(0, 255, 0);
    m_canvas.SelectBrush(green, Hatch::DiagonalCross, behind.TopLeft());
    m_dc.Rectangle(behind);
    m_canvas.SelectBrush(RGB(0, 0, 255), Hatch::BackwardDiagonal, inFront.TopLeft());
    m_dc.Rectangle(inFront);
}

void AxisChart::SelectLineStyle() const {
    CBrush brush = CreateBrushIndirect(m_canvas.chart.Style().brush).value_or(CBrush());
    brush.color = m_canvas.OutputColour(kLineColor);
    m_dc.SelectObject(brush);
    m_dc.SelectObject(CPen{.width = m_canvas.chart.GetPenWidth(),
                           .color = brush.color,
                           .cap = LineCap::Square,
                           .join = LineJoin::Mitre,
                           .insideFrame = true});
}

void AxisChart::DrawLinePoint(int point) const {
    const auto placeOf = [this](int index) {
        return CPoint{(SlotLeft(index) + SlotLeft(index + 1)) / 2, YOf(m_canvas.series.values[index])};
    };
    const CPoint place = placeOf(point);
    SelectLineStyle();
    // The line starts at the previous point's centre, over the marker already there; this point's
    // marker is drawn after it, on top of its end.
    if (point > 0) {
        m_dc.MoveTo(placeOf(point - 1));
        m_dc.LineTo(place);
    }
    const CSize half{m_canvas.GetUnit(), -m_canvas.GetUnit()};
    m_dc.Rectangle({place - half, place + half});
}

} // namespace

int DrawAxisChart(CsChartCanvas& canvas) {
    return AxisChart(canvas).Draw();
}

} // namespace kavina
