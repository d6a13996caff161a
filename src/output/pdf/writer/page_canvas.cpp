/*
 * Turns drawing calls, whose y points down, into PDF operators with y up, appended to one content
 * string. m_state mirrors what the reader was last told, so that the Select functions write only
 * changes. BeginPath puts the wanted clip in force and ends open text before a path starts, since
 * PDF allows no path between BT and ET. FinishPage comes last and closes what the constructor
 * opened.
 */
#include "output/pdf/writer/page_canvas.h"

// The state, lines, shapes and pictures; the text is in page_canvas_text.cpp.

namespace kavina {
namespace {

int PdfCapOf(LineCap cap) {
    switch (cap) {
    case LineCap::Round: return 1;
    case LineCap::Square: return 2;
    case LineCap::Flat: break;
    }
    return 0;
}

} // namespace

// With a left margin of 100 and a part offset of 2000, ToPage puts x 2050 at 150 on the paper.
CsPdfPageCanvas::CsPdfPageCanvas(std::string& content, CsPdfResources& resources, const ExportPage& page)
    : m_out(content), m_resources(resources), m_size(page.size),
      m_origin{double(page.leftMargin) - page.partOffset, double(page.size.cy) - page.topMargin} {
    // The page ends in the state that it began with, so that others can draw on it later.
    m_out += "q\n";
    AppendOperator(m_out, {kPointsPerPrintUnit, 0, 0, kPointsPerPrintUnit, 0, 0}, "cm", 8);
}

void CsPdfPageCanvas::FinishPage() {
    // The clip's Q must come before that of the page. EndText is still needed, because ApplyClip
    // does nothing when no clip is in force.
    ApplyClip(std::nullopt);
    EndText();
    m_out += "Q\n";
}

void CsPdfPageCanvas::DrawLine(PagePoint from, PagePoint to, const Stroke& stroke) {
    from = ToPage(from);
    to = ToPage(to);
    if (stroke.ruleOfText) {
        // It also stays under the clip of its text.
        const SetText moved{.direction = m_adjustment.direction};
        // The origin of `moved` is zero, so At gives offsets: under level text, a drop of 3 and a
        // width change of -5 lower the rule by 3 and pull its end back by 5.
        const PagePoint start = moved.At(0, -m_adjustment.drop);
        const PagePoint end = moved.At(m_adjustment.widthChange, -m_adjustment.drop);
        return StrokeLine({from.x + start.x, from.y + start.y}, {to.x + end.x, to.y + end.y}, stroke);
    }
    ApplyClip(m_clip);
    Stroke pen = stroke;
    // Level and upright lines reach half their width beyond each end, and so meet in clean corners.
    if (pen.cap == LineCap::Round && (from.x == to.x) != (from.y == to.y))
        pen.cap = LineCap::Square;
    StrokeLine(from, to, pen);
}

void CsPdfPageCanvas::DrawShape(const Shape& shape, const std::optional<Stroke>& stroke,
                                const std::optional<Fill>& fill) {
    BeginPath();
    if (fill && fill->pattern) {
        HatchPattern pattern = *fill->pattern;
        if (pattern.background)
            DrawShape(shape, std::nullopt, Fill{*pattern.background});
        pattern.origin = ToPage(pattern.origin);
        m_out += "/Pattern cs " + ResourceName(m_resources.UsePattern(pattern, fill->color)) + " scn\n";
        // The reader now fills with a pattern, so the next SelectFill must write its colour even
        // if it was the last one used.
        m_state.fill.reset();
    } else if (fill) {
        SelectFill(fill->color);
    }
    // PDF takes no change of colour or pen between a path's start and its painting, so this
    // precedes the outline.
    if (stroke)
        SelectStroke(*stroke);
    AppendOutline(shape);
    m_out += !stroke ? "f\n" : fill ? "B\n" : "S\n";
}

void CsPdfPageCanvas::FillRect(const PageRect& rect, COLORREF color) {
    BeginPath();
    SelectFill(color);
    AppendRect(rect);
    m_out += "f\n";
}

void CsPdfPageCanvas::DrawImage(const QImage& image, const PageRect& rect, bool /*smooth*/) {
    const std::optional<PdfObjectId> picture = m_resources.UsePicture(image, rect.Width(), rect.Height());
    if (!picture)
        return;
    BeginPath();
    // A PDF image fills the unit square; the matrix stretches it to the rectangle, from the lower
    // left corner.
    const PagePoint corner = ToPage({rect.left, rect.bottom});
    m_out += "q\n";
    AppendOperator(m_out, {rect.Width(), 0, 0, rect.Height(), corner.x, corner.y}, "cm");
    m_out += ResourceName(*picture) + " Do\nQ\n";
}

void CsPdfPageCanvas::BeginPath() {
    ApplyClip(m_clip);
    EndText();
}

void CsPdfPageCanvas::ApplyClip(const std::optional<PageRect>& clip) {
    if (clip == m_appliedClip)
        return;
    EndText();
    // A PDF clip can only shrink, so a new one must start from the unclipped state. Q also takes
    // back colours and pen, and m_state must follow: red set before the clip is in force again,
    // whatever was used under it.
    if (m_appliedClip) {
        m_out += "Q\n";
        m_state = m_unclipped;
    }
    m_appliedClip = clip;
    if (clip) {
        m_unclipped = m_state;
        m_out += "q\n";
        AppendRect(*clip);
        // W makes the path the clip, and n ends it unpainted.
        m_out += "W n\n";
    }
}

void CsPdfPageCanvas::AppendRect(const PageRect& rect) {
    const PagePoint corner = ToPage({rect.left, rect.bottom});
    AppendOperator(m_out, {corner.x, corner.y, rect.Width(), rect.Height()}, "re");
}

void CsPdfPageCanvas::AppendOutline(const Shape& shape) {
    if (shape.kind == ShapeKind::Rectangle)
        return AppendRect(shape.box);
    for (const PathStep& step : OutlineOf(shape)) {
        const PagePoint to = ToPage(step.to);
        if (step.kind == PathStep::Kind::Curve) {
            const PagePoint first = ToPage(step.control1);
            const PagePoint second = ToPage(step.control2);
            AppendOperator(m_out, {first.x, first.y, second.x, second.y, to.x, to.y}, "c");
        } else {
            AppendOperator(m_out, {to.x, to.y}, step.kind == PathStep::Kind::Move ? "m" : "l");
        }
    }
    m_out += "h\n";
}

void CsPdfPageCanvas::StrokeLine(PagePoint from, PagePoint to, const Stroke& stroke) {
    // The clip is left to the callers, which differ in the one they need.
    EndText();
    SelectStroke(stroke);
    AppendOperator(m_out, {from.x, from.y}, "m");
    AppendOperator(m_out, {to.x, to.y}, "l S");
}

void CsPdfPageCanvas::SelectFill(COLORREF color) {
    if (std::exchange(m_state.fill, color) != color)
        AppendColor(m_out, color, "rg");
}

void CsPdfPageCanvas::SelectStroke(const Stroke& stroke) {
    const auto select = [this](auto& present, auto wanted, std::string_view name) {
        if (std::exchange(present, wanted) != wanted)
            AppendOperator(m_out, {double(wanted)}, name);
    };
    if (std::exchange(m_state.stroke, stroke.color) != stroke.color)
        AppendColor(m_out, stroke.color, "RG");
    select(m_state.lineWidth, stroke.width, "w");
    select(m_state.cap, PdfCapOf(stroke.cap), "J");
    select(m_state.join, stroke.join == LineJoin::Round ? 1 : 0, "j");
}

} // namespace kavina
