/*
 * Sets text and the watermark. DrawText turns the engine's placement into a SetText and keeps the
 * difference in m_adjustment, which DrawLine reads for the underline, so a text must be drawn
 * before its rule. ShowText puts plain text into a shared text object that stays open from call to
 * call; turned, slanted, bold or hollow text goes to ShowTransformedText, which gives each its own
 * object and matrix.
 */
#include "output/pdf/watermark.h"
#include "output/pdf/writer/page_canvas.h"
#include "platform/values/cp1250.h"

#include <cmath>
#include <numbers>

// The text half of CsPdfPageCanvas.

namespace kavina {
namespace {

constexpr double kSizeFactor = kPrintUnitsPerPoint / 17.6;
constexpr double kSpacing = -0.01;
constexpr double kWatermarkMargin = 20 * kPrintUnitsPerPoint;

PagePoint DirectionOf(double clockwiseDegrees) {
    if (clockwiseDegrees == 0)
        return {1, 0};
    // The sine is negated because y points up: 90 degrees clockwise gives (0, -1), straight down.
    const double angle = clockwiseDegrees * std::numbers::pi / 180;
    return {std::cos(angle), -std::sin(angle)};
}

} // namespace

double CsPdfPageCanvas::SetText::WidthOf(std::int64_t advance, std::size_t bytes) const {
    // The spacing counts after the last byte too, as PDF applies it. An advance of 1000 in an em
    // of 2000, at size 20 with 2 bytes and spacing -0.2, gives 10 - 0.4 = 9.6.
    return double(advance) * size / face->unitsPerEm + double(bytes) * spacing;
}

PagePoint CsPdfPageCanvas::SetText::At(double along, double above) const {
    return {origin.x + along * direction.x - above * direction.y,
            origin.y + along * direction.y + above * direction.x};
}

void CsPdfPageCanvas::DrawText(std::string_view text, const TextPlacement& placement) {
    const FontFace& face = *placement.face;
    const std::int64_t advance = face.Advance(text);
    const double scale = placement.size / face.unitsPerEm;
    const double size = placement.size * kSizeFactor;
    SetText style{.face = &face,
                  .size = size,
                  .spacing = placement.inParagraph ? 0 : size * kSpacing, // Tightened runs would leave gaps.
                  .origin = ToPage(placement.origin),
                  .direction = DirectionOf(placement.escapement / 10.0),
                  .color = placement.color};

    // The runs of one line keep the baseline of the first.
    const bool sameLine =
        placement.inParagraph && m_adjustment.inParagraph && m_adjustment.baseline == placement.origin.y;
    // The right side is built before it is assigned, so `.drop` still reads the previous run's
    // value. For a new line, size 10 with a scaled ascent of 8 puts the baseline 2 lower than the
    // engine did.
    m_adjustment = {.baseline = placement.origin.y,
                    .inParagraph = placement.inParagraph,
                    .drop = sameLine ? m_adjustment.drop : size - face.ascent * scale,
                    .direction = style.direction,
                    .widthChange = style.WidthOf(advance, text.size()) - double(advance) * scale};
    style.origin = style.At(0, -m_adjustment.drop);

    // BeginPath would end the text object here; ApplyClip does so only when the clip changes, so
    // successive texts can share one.
    ApplyClip(m_clip);
    ShowText(text, style);
}

void CsPdfPageCanvas::DrawWatermark(const tsPdfExportSettings& settings) {
    std::string text = settings.Text.Bytes();
    std::erase_if(text, cp1250::IsControl);
    if (text.empty())
        return;
    const CFont font(GetWatermarkFont(settings));
    SetText style{.face = &font.GetFace(),
                  .size = font.GetSize(),
                  .spacing = font.GetSize() * kSpacing,
                  .direction = DirectionOf(settings.Rotation),
                  .color = settings.Color,
                  .outlineWidth = settings.Outline ? settings.StrokeWidth * kPrintUnitsPerPoint : 0};
    const double width = style.WidthOf(text);
    const PagePoint center =
        PlaceWatermark(settings, {0, 0, double(m_size.cx), double(m_size.cy)}, width, kWatermarkMargin);
    // PlaceWatermark works with y down from the top of the sheet. The point is the middle of the
    // text, so the origin then steps back half the width along the baseline.
    style.origin = {center.x, m_size.cy - center.y};
    style.origin = style.At(-width / 2, 0);

    // m_clip is left alone, so the next drawing call puts the clip back.
    ApplyClip(std::nullopt);
    ShowText(text, style);
    if (font.IsUnderlined()) {
        const FontFace::Rule& rule = style.face->underline;
        const double offset = rule.offset * font.GetScale();
        StrokeLine(style.At(0, offset), style.At(width, offset),
                   {rule.thickness * font.GetScale(), style.color, LineCap::Flat});
    }
}

void CsPdfPageCanvas::ShowText(std::string_view text, const SetText& style) {
    SelectFill(style.color);
    SelectFont(style);
    if (style.direction != PagePoint{1, 0} || style.face->syntheticBold || style.face->syntheticItalic ||
        style.outlineWidth > 0)
        return ShowTransformedText(text, style);

    if (!m_lineStart) {
        m_out += "BT\n";
        // BT sets the line start to zero, and Td counts from the start of the last line, not from
        // the end of its text. Texts at (100, 700) and (100, 680) give "100 700 Td" and then "0
        // -20 Td".
        m_lineStart.emplace();
    }
    // Steps between whole units add up exactly, and repeat from row to row, which compresses well.
    const CPoint start{ToCoordinate(style.origin.x), ToCoordinate(style.origin.y)};
    AppendInteger(m_out, start.x - m_lineStart->x);
    m_out += ' ';
    AppendInteger(m_out, start.y - m_lineStart->y);
    m_out += " Td";
    m_state.font->AppendText(m_out, text);
    m_out += "Tj\n";
    m_lineStart = start;
}

void CsPdfPageCanvas::ShowTransformedText(std::string_view text, const SetText& style) {
    EndText();
    const bool hollow = style.outlineWidth > 0;
    const bool stroked = hollow || style.face->syntheticBold;
    // Synthetic bold strokes the letters in their own colour besides filling them (mode 2); hollow
    // letters are only stroked (mode 1).
    if (stroked)
        SelectStroke({hollow ? style.outlineWidth : style.size * kSyntheticBoldStroke, style.color});
    m_out += hollow ? "BT\n1 Tr\n" : stroked ? "BT\n2 Tr\n" : "BT\n";

    const auto [x, y] = style.direction;
    const double slant = style.face->syntheticItalic ? kSyntheticSlant : 0;
    // The second pair is the letters' upward axis, leaned along the baseline: level text with a
    // slant of 0.2 gets 1 0 0.2 1.
    AppendOperator(m_out, {x, y, slant * x - y, slant * y + x, style.origin.x, style.origin.y}, "Tm", 5);
    m_state.font->AppendText(m_out, text);
    // The mode outlives ET, so it returns to 0 for the plain text that follows.
    m_out += stroked ? "Tj\n0 Tr\nET\n" : "Tj\nET\n";
}

void CsPdfPageCanvas::SelectFont(const SetText& style) {
    // Tf sets font and size together, so a change of either writes both. They outlive ET, which is
    // why EndText leaves m_state as it is.
    if (m_state.face != style.face || m_state.fontSize != style.size) {
        m_state.face = style.face;
        m_state.font = &m_resources.UseFont(*style.face);
        m_state.fontSize = style.size;
        m_out += ResourceName(m_state.font->GetId()) + ' ';
        AppendOperator(m_out, {style.size}, "Tf");
    }
    if (std::exchange(m_state.spacing, style.spacing) != style.spacing)
        AppendOperator(m_out, {style.spacing}, "Tc");
}

void CsPdfPageCanvas::EndText() {
    if (std::exchange(m_lineStart, std::nullopt))
        m_out += "ET\n";
}

} // namespace kavina
