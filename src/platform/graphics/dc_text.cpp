/*
 * Measures and draws the text of a CDC. Logical widths and heights become print units,
 * CsLineBreaker or LayOutParagraphs makes lines from them, and the lines are either converted back
 * to logical units for the caller or passed to LinePainter. Zoom and position enter only in that
 * last step, so a change of either leaves the line breaks alone. The font, colours and background
 * mode come from m_state, so they must be selected before a call, and a measurement holds for
 * drawing only while the same font is selected.
 */
#include "platform/graphics/canvas.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/text/line_breaker.h"
#include "platform/graphics/text/paragraph_layout.h"
#include "platform/values/cp1250.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The text half of CDC. Text is laid out in print units at true size, and only then zoomed and placed.

namespace kavina {
namespace {

/// Draws pieces of text at places given from an anchor, along and across their reading direction.
class LinePainter {
public:
    LinePainter(ICanvas& canvas, PagePoint anchor, double zoom, int escapement)
        : m_canvas(canvas), m_anchor(anchor), m_zoom(zoom), m_escapement(escapement) {
        // The escapement counts tenths of a degree: 900 * pi / 1800 is pi / 2, a quarter turn.
        // Unrotated text keeps the exact 1 and 0 of the members, so its coordinates pick up no
        // rounding from the trigonometry.
        if (escapement != 0) {
            const double angle = escapement * std::numbers::pi / 1800;
            m_cos = std::cos(angle);
            m_sin = std::sin(angle);
        }
    }

    void DrawBar(double x, double width, double middle, double thickness, COLORREF color,
                 bool ruleOfText = false) const {
        // The bar is one thick line, so `middle` is the centre of its thickness. Flat caps end it
        // exactly at x and x + width; other caps would overrun the text. The thickness is zoomed
        // here because, unlike the end points, it does not pass through At.
        if (width > 0)
            m_canvas.DrawLine(At(x, middle), At(x + width, middle),
                              {.width = thickness * m_zoom,
                               .color = color,
                               .cap = LineCap::Flat,
                               .ruleOfText = ruleOfText});
    }

    void DrawRun(std::string_view text, const CFont& font, COLORREF color, double x, double baseline,
                 bool inParagraph = false) const {
        const FontFace& face = font.GetFace();
        DrawGlyphs(text, {&face, font.GetSize() * m_zoom, At(x, baseline), m_escapement, color, inParagraph});
        const auto drawRule = [&](const FontFace::Rule& rule) {
            // Advance and the rule's measures are in the face's own units, and the scale brings
            // them to those of x and baseline. A positive offset puts the rule above the baseline,
            // a negative one below.
            const double scale = font.GetScale();
            DrawBar(x, face.Advance(text) * scale, baseline - rule.offset * scale, rule.thickness * scale,
                    color, true);
        };
        if (font.IsUnderlined())
            drawRule(face.underline);
        if (font.IsStruckOut())
            drawRule(face.strikeOut);
    }

private:
    // Turns the offset first, then zooms it, then adds the anchor, which is already in canvas
    // units and must not be zoomed. With an escapement of 900, the offset (10, 4) becomes (-4, 10)
    // before the zoom.
    PagePoint At(double along, double across) const {
        return {m_anchor.x + (along * m_cos - across * m_sin) * m_zoom,
                m_anchor.y + (along * m_sin + across * m_cos) * m_zoom};
    }

    void DrawGlyphs(std::string_view text, const TextPlacement& placement) const {
        // Declared outside the block because `text` may become a view of it and must stay valid
        // until the canvas has drawn. The copy is made only when there is a control character to
        // drop.
        std::string printable;
        if (std::ranges::any_of(text, cp1250::IsControl)) {
            std::ranges::remove_copy_if(text, std::back_inserter(printable), cp1250::IsControl);
            text = printable;
        }
        if (!text.empty())
            m_canvas.DrawText(text, placement);
    }

    ICanvas& m_canvas;
    PagePoint m_anchor;
    double m_zoom;
    int m_escapement;
    double m_cos = 1;
    double m_sin = 0;
};

/// How far a line moves right when its box has this much room to spare.
double AlignmentShift(TextFormat format, double spare) {
    // DT_RIGHT wins when both flags are set. The spare room may be negative: a line of 140 in a
    // box of 100 moves by -40 with DT_RIGHT and by -20 with DT_CENTER, so it sticks out on the
    // left or on both sides.
    if (HasFlag(format, DT_RIGHT))
        return spare;
    return HasFlag(format, DT_CENTER) ? spare / 2 : 0;
}

/// Most lines fit their box, and a clip for each would double the size of a page and the time to draw it.
std::optional<PageRect> ClipIf(bool needed, const PageRect& box) {
    return needed ? std::optional(box) : std::nullopt;
}

/// The box that clips a line in `font`: the lowered letters of its last line keep their descenders, on
/// every device alike, so that a comma stays a comma.
PageRect KeepingDescenders(PageRect box, const CFont& font, double zoom) {
    if (font.GetEscapement() == 0)
        box.bottom += font.GetDescent() * zoom;
    return box;
}

} // namespace

// The sign is dropped because a rectangle may run in either direction. Callers widen to 64 bits
// before they subtract, so that distant edges do not overflow an int.
int CDC::ToPrintUnits(std::int64_t logical) const {
    // Whole print units, rounded down; the quotient is exact in a double.
    const std::int64_t units = std::abs(logical) * kPrintUnitsPerInch / m_state.unitsPerInch;
    return ToCoordinate(static_cast<double>(units));
}

int CDC::FromPrintUnits(std::int64_t length) const {
    // Rounded up, so that a length never shrinks to nothing.
    const std::int64_t logical =
        (length * m_state.unitsPerInch + kPrintUnitsPerInch - 1) / kPrintUnitsPerInch;
    return ToCoordinate(static_cast<double>(logical));
}

void CDC::FromPrintUnits(std::vector<TextLine>& lines) const {
    // Top and bottom are converted from their distance to the start of the text, not as line
    // heights, so the rounding does not add up from line to line and equal edges stay equal.
    for (TextLine& line : lines) {
        line.top = FromPrintUnits(line.top);
        line.bottom = FromPrintUnits(line.bottom);
        line.width = FromPrintUnits(line.width);
    }
}

TextMetrics CDC::GetTextMetrics() const {
    const int height = FromPrintUnits(m_state.font.GetLineHeight());
    const int ascent = FromPrintUnits(ToCoordinate(m_state.font.GetAscent()));
    // The descent is what remains, not a rounded value of its own, so ascent and descent add up to
    // the height exactly.
    return {height, ascent, height - ascent};
}

CSize CDC::GetTextExtent(const CString& text) const {
    return {FromPrintUnits(m_state.font.GetWidth(text.View())), FromPrintUnits(m_state.font.GetLineHeight())};
}

// Takes the width in print units, unlike MeasureLines, but returns logical units. A text without
// lines gives (0, 0).
CSize CDC::MeasureText(const CString& text, int width, TextFormat format) const {
    if (const std::optional<TextLine> line =
            CsLineBreaker::WholeLine(text.View(), m_state.font, width, format))
        return {FromPrintUnits(line->width), FromPrintUnits(line->bottom)};
    CsLineBreaker breaker(text.View(), m_state.font, width, format);
    int widest = 0;
    int height = 0;
    while (const std::optional<TextLine> line = breaker.Next()) {
        widest = std::max(widest, line->width);
        height = line->bottom;
    }
    return {FromPrintUnits(widest), FromPrintUnits(height)};
}

std::vector<TextLine> CDC::MeasureLines(const CString& text, int width, TextFormat format) const {
    CsLineBreaker breaker(text.View(), m_state.font, ToPrintUnits(width), format);
    std::vector<TextLine> lines;
    while (const std::optional<TextLine> line = breaker.Next())
        lines.push_back(*line);
    FromPrintUnits(lines);
    return lines;
}

int CDC::DrawText(const CString& text, CRect& rect, TextFormat format) {
    // The const view selects the other overload; passing `rect` itself would call this one again
    // without end.
    if (!HasFlag(format, DT_CALCRECT))
        return DrawText(text, std::as_const(rect), format);
    const CSize size = MeasureText(text, ToPrintUnits(std::int64_t{rect.right} - rect.left), format);
    // The rectangle grows the way the text runs on the device. With y pointing up scaleY is
    // negative, so a top of 100 and a height of 30 give a bottom of 70.
    rect.right = ToCoordinate(rect.left + std::copysign(size.cx, m_state.scaleX));
    rect.bottom = ToCoordinate(rect.top + std::copysign(size.cy, m_state.scaleY));
    return size.cy;
}

int CDC::DrawText(const CString& text, const CRect& rect, TextFormat format) {
    const int width = ToPrintUnits(std::int64_t{rect.right} - rect.left);
    if (!m_canvas || HasFlag(format, DT_CALCRECT))
        return MeasureText(text, width, format).cy;

    const CFont& font = m_state.font;
    const int height = ToPrintUnits(std::int64_t{rect.bottom} - rect.top);
    const PageRect box = ToPage(rect);
    const double zoom = Zoom();
    const bool rotated = font.GetEscapement() != 0;
    const bool centred = HasFlag(format, DT_VCENTER) && HasFlag(format, DT_SINGLELINE);
    // Dividing by 2.0 keeps the half unit: a line of 60 in a height of 101 drops by 20.5. A line
    // taller than the box gets a negative drop and sticks out equally above and below.
    const double drop = centred ? (height - font.GetLineHeight()) / 2.0 : 0;

    const auto drawLine = [&](const TextLine& line) {
        // An unrotated line that starts at or below the bottom edge cannot be seen. A rotated one
        // may turn back into the box, so it is kept and always clipped.
        if (line.begin == line.end || (line.top >= height && !rotated))
            return;
        ICanvas* canvas = Canvas(ClipIf(rotated || line.width > width || line.bottom > height,
                                        KeepingDescenders(box, font, zoom)));
        if (!canvas)
            return;
        const PagePoint topLeft{box.left + AlignmentShift(format, width - line.width) * zoom,
                                box.top + (drop + line.top) * zoom};
        const LinePainter painter(*canvas, topLeft, zoom, font.GetEscapement());
        // Painted before the text, which would otherwise be covered. A bar centred on half the
        // line height and as thick as the whole fills the line's box exactly.
        if (m_state.bkMode == BkMode::Opaque)
            painter.DrawBar(0, line.width, font.GetLineHeight() / 2.0, font.GetLineHeight(), m_state.bkColor);
        painter.DrawRun(text.View().substr(line.begin, line.end - line.begin), font, m_state.textColor, 0,
                        font.GetAscent());
    };
    // Most texts of a report are one line that fits, and need no search for places to wrap.
    if (const std::optional<TextLine> line = CsLineBreaker::WholeLine(text.View(), font, width, format)) {
        drawLine(*line);
        return FromPrintUnits(line->bottom);
    }
    CsLineBreaker breaker(text.View(), font, width, format);
    int bottom = 0;
    // Runs to the last line even when the box is full, because the result is the height of the
    // whole text and not of the visible part.
    while (const std::optional<TextLine> line = breaker.Next()) {
        bottom = line->bottom;
        drawLine(*line);
    }
    return FromPrintUnits(bottom);
}

std::vector<TextLine> CDC::MeasureLines(std::span<const Paragraph> paragraphs, int width) const {
    std::vector<TextLine> lines;
    for (const ParagraphLine& line : LayOutParagraphs(paragraphs, ToPrintUnits(width)))
        lines.push_back(line.extent);
    FromPrintUnits(lines);
    return lines;
}

void CDC::DrawParagraphs(std::span<const Paragraph> paragraphs, const CRect& rect, TextFormat format) {
    const int width = ToPrintUnits(std::int64_t{rect.right} - rect.left);
    const int height = ToPrintUnits(std::int64_t{rect.bottom} - rect.top);
    const PageRect box = ToPage(rect);
    const double zoom = Zoom();
    for (const ParagraphLine& line : LayOutParagraphs(paragraphs, width)) {
        const TextLine& extent = line.extent;
        // Lines come from top to bottom, so all that follow are below the box too. Nothing is
        // returned here, so the loop may stop, unlike the one in DrawText.
        if (extent.top >= height)
            break;
        const bool clipped = extent.width > width || extent.bottom > height;
        const double shift = AlignmentShift(format, width - extent.width);
        for (const PlacedRun& run : line.runs) {
            // Asked for again with each run, since the room for descenders depends on the run's
            // own font.
            ICanvas* canvas = Canvas(ClipIf(clipped, KeepingDescenders(box, *run.font, zoom)));
            if (!canvas)
                return;
            // All runs share the box's corner as their anchor; the alignment shift and the
            // baseline go into the run's offset, where they are zoomed together.
            const LinePainter painter(*canvas, {box.left, box.top}, zoom, 0);
            painter.DrawRun(run.text, *run.font, run.color, shift + run.x, line.baseline, true);
        }
    }
}

} // namespace kavina
