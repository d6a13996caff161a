/*
 * Gives the chart drawing code its texts, colours and brushes. Each text helper writes into its
 * own runtime copy of a field, and the canvas holds two such helpers beside a copy of the shown
 * points, taken when it is made. Helpers and canvas keep references to the device context, and the
 * canvas one to the chart, so both must outlive them.
 */
#include "objects/chart/chart_canvas.h"

#include <algorithm>
#include <cmath>

namespace kavina {

namespace {

constexpr std::array kColors{RGB(0, 0, 255),   RGB(0, 255, 0),    RGB(255, 0, 0),   RGB(0, 128, 128),
                             RGB(128, 128, 0), RGB(128, 0, 128),  RGB(0, 255, 255), RGB(255, 255, 0),
                             RGB(255, 0, 255), RGB(128, 128, 128)};
constexpr std::array kHatches{Hatch::BackwardDiagonal, Hatch::DiagonalCross, Hatch::ForwardDiagonal,
                              Hatch::Horizontal, Hatch::Vertical};

} // namespace

CsChartText::CsChartText(const CoField& field, CDC& dc)
    : m_dc(dc), m_field(RuntimeCopyOf(field)), m_alignment(field.TextSettings().alignment) {
    m_field->KeepSize();
    const CsSavedDC saved(dc);
    field.SelectFont(dc);
    m_height = std::max(dc.GetTextMetrics().tmHeight, 1);
}

int CsChartText::MeasureWidth(const CString& text) const {
    const CsSavedDC saved(m_dc);
    m_field->SelectFont(m_dc);
    // The tenth is rounded to the nearest unit: 45 becomes 49.5 and so 50.
    return MulDiv(m_dc.GetTextExtent(text).cx, 110, 100);
}

CString CsChartText::FormatNumber(double number) {
    m_field->FormatNumber(number);
    return m_field->GetDisplayText();
}

void CsChartText::Draw(const CString& text, const CRect& box, std::optional<TextAlignment> alignment) {
    if (box.right <= box.left)
        return;
    // Set on each call because the copy keeps what the last call gave it; a legend's left
    // alignment would otherwise stay for later texts.
    m_field->TextSettings().alignment = alignment.value_or(m_alignment);
    m_field->Pos() = box;
    m_field->SetDisplayText(text);
    m_field->Draw(m_dc, {}, nullptr);
}

CsChartCanvas::CsChartCanvas(const CoGraf& source, CDC& target, const CRect& place)
    : chart(source), dc(target), box(place), series(source.GetShownSeries()),
      categoryText(source.FieldX(), target), valueText(source.FieldY(), target) {}

CString CsChartCanvas::GetCategory(int point) const {
    return point < std::ssize(series.categories) ? series.categories[point] : CString();
}

int CsChartCanvas::GetUnit() const {
    constexpr int kMillimetre = 10;
    return chart.GetModes().InPrintUnits() ? kMillimetre * kPrintScale : kMillimetre;
}

COLORREF CsChartCanvas::OutputColour(COLORREF color) const {
    if (chart.GetModes().colorOutput)
        return color;
    // The weights add up to 1, so white stays 255, while pure green becomes 150 and pure blue 28.
    const auto grey = static_cast<int>(
        std::lround(0.59 * GetGValue(color) + 0.3 * GetRValue(color) + 0.11 * GetBValue(color)));
    return RGB(grey, grey, grey);
}

void CsChartCanvas::SelectBrush(COLORREF color, Hatch hatch, CPoint anchor) const {
    const BrushStyle style = chart.GetModes().preview ? BrushStyle::Solid : BrushStyle::Hatched;
    dc.SelectObject(CBrush{style, OutputColour(color), hatch});
    dc.SetBrushOrg(anchor);
}

void CsChartCanvas::SelectPointBrush(int point, CPoint anchor) const {
    // Five divides ten, so a colour comes with the same hatch each time: point 12 looks like point
    // 2.
    SelectBrush(kColors[point % kColors.size()], kHatches[point % kHatches.size()], anchor);
}

} // namespace kavina
