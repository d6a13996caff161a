// A pie with its data labels and its legend.

#include "objects/chart/chart_canvas.h"
#include "toolkit/text/format.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace kavina {

namespace {

constexpr double kLeastDrawnShare = 0.001;
// From 2%, or 7.2 degrees, a sector gets a label.
constexpr double kLeastLabelledShare = 0.02;

// Distances from the centre, in diameters.
constexpr double kRim = 0.5;
constexpr double kLabelRing = 0.55;
// Rays end at twice the radius. Only their direction counts, and whole-unit coordinates give it
// more finely from further out.
constexpr double kBeyondRim = 1;

/// Each value's part of the total, negative ones counting as 0. Empty when that total is 0.
std::vector<double> SharesOf(const std::vector<double>& values) {
    const double largest = values.empty() ? 0 : std::ranges::max(values);
    if (largest <= 0)
        return {};
    // Scaled by a power of two, which loses nothing and keeps the total finite.
    std::vector<double> shares;
    shares.reserve(values.size());
    // With 12, 4 and -5 the largest has the exponent 3, so they become 1.5, 0.5 and 0, and the
    // shares 0.75, 0.25 and 0.
    for (const double value : values)
        shares.push_back(std::scalbn(std::max(value, 0.0), -std::ilogb(largest)));
    const double total = std::accumulate(shares.begin(), shares.end(), 0.0);
    for (double& share : shares)
        share /= total;
    return shares;
}

// Works in coordinates where y grows upwards, so the height of a rectangle is negative. The
// constructor settles the layout that all the drawing methods rely on.
class PieChart {
public:
    explicit PieChart(CsChartCanvas& canvas);

    int Draw();

private:
    struct Label {
        int point;
        double turn; ///< To the middle of its sector; a whole turn is 1.
    };

    std::vector<Label> DrawSectors() const;
    void DrawQuadrantLabels(std::vector<Label> labels, bool left, bool upper);
    void DrawLegend();

    // Beyond the pie and its gap, a legend needs a margin for the colour box, half a margin on
    // either side of the text, and more than one margin for the text itself.
    bool HasLegendRoom(int pieRight) const { return 3 * m_margin + m_offset + pieRight < m_box.right; }
    CPoint GetCentre() const { return {m_pie.left + m_pie.Width() / 2, m_pie.top + m_pie.Height() / 2}; }
    CPoint PointAt(double turn, double distance) const;
    CString TextOf(int point, ChartLabels mode, bool percentageFirst) const;

    CsChartCanvas& m_canvas;
    CDC& m_dc;
    const CsChartSettings& m_settings;
    const CRect m_box;
    const std::vector<double> m_shares;
    int m_margin;
    int m_offset; ///< The room on either side of the pie.
    CRect m_pie;
};

// In a box 1000 wide and 600 high that starts at 0, the margin is 60 and the pie 360 across. With
// labels and a legend the offset is (1000 - 60 - 360) / 3 = 193, so the pie spans 193 to 553 and
// the legend starts at 746. Without a legend the pie is centred, from 320.
PieChart::PieChart(CsChartCanvas& canvas)
    : m_canvas(canvas), m_dc(canvas.dc), m_settings(canvas.chart.ChartSettings()), m_box(canvas.box),
      m_shares(SharesOf(canvas.series.values)), m_pie(m_box) {
    const int width = m_box.Width();
    const int height = -m_box.Height();
    m_margin = std::min(width, height) / 10;
    m_pie.InflateRect(-2 * m_margin, 2 * m_margin);
    const int pieWidth = width > height ? -m_pie.Height() : m_pie.Width();

    m_offset = m_settings.labels != ChartLabels::None ? (width - m_margin - pieWidth) / 3 : m_margin;
    // Tested with the pie's provisional left edge, two margins in; `Draw` repeats the test with
    // the final one.
    if (m_settings.legend == ChartLabels::None || !HasLegendRoom(m_pie.left + pieWidth))
        m_offset = (width - pieWidth) / 2;
    m_pie.left = m_box.left + m_offset;
    m_pie.right = m_pie.left + pieWidth;
}

int PieChart::Draw() {
    m_dc.Ellipse(m_pie);
    // Without a positive value only the outline remains. This also keeps `DrawLegend` from
    // dividing by a count of 0.
    if (!m_shares.empty()) {
        const std::vector<Label> labels = DrawSectors();
        if (m_settings.labels != ChartLabels::None) {
            for (const auto& [left, upper] :
                 {std::pair(false, true), {true, true}, {true, false}, {false, false}})
                DrawQuadrantLabels(labels, left, upper);
        }
        if (m_settings.legend != ChartLabels::None && HasLegendRoom(m_pie.right))
            DrawLegend();
    }
    return m_canvas.categoryText.GetHeight() + 2 * m_margin;
}

// Turn 0 points right and turns go anticlockwise, so 0.25 is the top. Width and height scale
// separately, which also fits an ellipse.
CPoint PieChart::PointAt(double turn, double distance) const {
    const double angle = turn * 2 * std::numbers::pi;
    return GetCentre() + CSize{static_cast<int>(std::cos(angle) * m_pie.Width() * distance),
                               static_cast<int>(std::sin(angle) * -m_pie.Height() * distance)};
}

std::vector<PieChart::Label> PieChart::DrawSectors() const {
    std::vector<Label> labels;
    double turn = 0;
    for (int point = 0; point < m_canvas.GetCount(); ++point) {
        const double share = m_shares[point];
        // A small sector can have both points on the same unit. Such a pair would stand for a
        // whole pie, so the sector is skipped unless its share is above a half.
        const CPoint start = PointAt(turn, kBeyondRim);
        const CPoint end = PointAt(turn + share, kBeyondRim);
        m_canvas.SelectPointBrush(point, m_pie.TopLeft());
        // The two rays of a sector that is nearly the whole pie may coincide too.
        if (share == 1 || (start == end && share > 0.5))
            m_dc.Ellipse(m_pie);
        else if (start != end && share > kLeastDrawnShare)
            m_dc.Pie(m_pie, start, end);
        if (share >= kLeastLabelledShare)
            labels.push_back({point, turn + share / 2});
        // Sectors left undrawn count too, or all later ones would be shifted.
        turn += share;
    }
    return labels;
}

CString PieChart::TextOf(int point, ChartLabels mode, bool percentageFirst) const {
    const CString category = m_canvas.GetCategory(point);
    // Each percentage is rounded alone, so three equal points show 33% each and add up to 99.
    const CString percentage = FormatText("(%.0f%%)", m_shares[point] * 100);
    if (mode != ChartLabels::Both)
        return mode == ChartLabels::Percentages ? percentage : category;
    return percentageFirst ? percentage + ' ' + category : category + ' ' + percentage;
}

// Labels go outward from the horizontal axis, and each pushes the next one further.
void PieChart::DrawQuadrantLabels(std::vector<Label> labels, bool left, bool upper) {
    const CPoint centre = GetCentre();
    // Sectors run anticlockwise, which leads away from the horizontal axis at the upper right and
    // lower left, but towards it in the other two quadrants.
    if (left == upper)
        std::ranges::reverse(labels);
    CsChartText& text = m_canvas.categoryText;
    const int height = text.GetHeight();
    std::optional<int> previousTop;
    for (const Label& label : labels) {
        const CPoint at = PointAt(label.turn, kLabelRing);
        if ((at.x < centre.x) != left || (at.y >= centre.y) != upper)
            continue;
        int top = at.y + height / 2;
        // At a height of 40, an upper label that wants 110 after one at 100 goes to 140.
        if (previousTop)
            top = upper ? std::max(top, *previousTop + height) : std::min(top, *previousTop - height);
        // The labels that follow lie at least as far out, so they would not fit either.
        if (upper ? top > m_box.top : top - height < m_box.bottom)
            return;
        previousTop = top;

        m_dc.MoveTo(PointAt(label.turn, kRim));
        m_dc.LineTo(at);
        m_dc.LineTo({at.x, top - height / 2});
        // Puts the percentage on the side nearer the pie, left and right alike.
        const CString words = TextOf(label.point, m_settings.labels, !left);
        const CRect box = left ? CRect(m_box.left, top, at.x, top - height)
                               : CRect(at.x, top, m_pie.right + m_offset, top - height);
        // A text that is too long loses its end, never its start.
        text.Draw(words, box,
                  left && text.MeasureWidth(words) <= box.Width() ? TextAlignment::Right
                                                                  : TextAlignment::Left);
    }
}

void PieChart::DrawLegend() {
    CsChartText& text = m_canvas.categoryText;
    // Rows spread from a margin above the pie to a margin below it: with a pie 360 high, a margin
    // of 60 and four points, each gets 480 / 4 = 120.
    const int row = (2 * m_margin - m_pie.Height()) / m_canvas.GetCount();
    const int left = m_pie.right + m_offset;
    for (int point = 0; point < m_canvas.GetCount(); ++point) {
        const int y = m_pie.top + m_margin - point * row;
        m_canvas.SelectPointBrush(point, m_pie.TopLeft());
        m_dc.Rectangle({left, y, left + m_margin, y - row});
        const int top = y + (text.GetHeight() - row) / 2;
        text.Draw(TextOf(point, m_settings.legend, true),
                  {left + m_margin + m_margin / 2, top, m_box.right - m_margin / 2, top - text.GetHeight()},
                  TextAlignment::Left);
    }
}

} // namespace

int DrawPieChart(CsChartCanvas& canvas) {
    return PieChart(canvas).Draw();
}

} // namespace kavina
