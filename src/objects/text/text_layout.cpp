// Measuring a text: growing with it, cutting it at a page end, and fitting a new box to it.

#include "objects/text/styled_text.h"
#include "objects/text/text.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/text/paragraph.h"

#include <algorithm>
#include <cstdlib>

namespace kavina {

namespace {

constexpr std::string_view kLineEnds = "\r\n";

// A paragraph that has text: its place in the display text, and how many lines there are up to its end.
struct Span {
    int begin;
    int end;
    std::size_t lines = 0;
};

std::vector<Span> PlainSpans(std::string_view text) {
    std::vector<Span> spans;
    for (std::size_t begin = text.find_first_not_of(kLineEnds); begin < text.size();) {
        const std::size_t end = std::min(text.find_first_of(kLineEnds, begin), text.size());
        spans.push_back({static_cast<int>(begin), static_cast<int>(end)});
        begin = text.find_first_not_of(kLineEnds, end);
    }
    return spans;
}

std::vector<Span> MarkupSpans(std::string_view markup) {
    std::vector<Span> spans;
    for (const CsStyledParagraph& paragraph : ReadStyledText(markup)) {
        if (!paragraph.runs.front().text.IsEmpty())
            spans.push_back({paragraph.start, paragraph.end});
    }
    return spans;
}

// The page keeps the text up to `end`, in `height`; the next one goes on at `next`.
struct Cut {
    int end;
    int next;
    int height;
};

Cut FindCut(const CString& text, std::vector<Span> spans, const std::vector<TextLine>& lines, int room,
            TallParagraph tall) {
    if (spans.empty())
        return {0, text.GetLength(), 0};
    for (Span& span : spans) {
        const auto behind = std::ranges::lower_bound(lines, span.end, {}, &TextLine::begin);
        span.lines = std::max<std::size_t>(behind - lines.begin(), 1);
    }
    // At least one line is kept, so that every page makes progress.
    const auto firstTooLow = std::ranges::upper_bound(lines, room, {}, &TextLine::bottom);
    const auto fitting = std::max<std::size_t>(firstTooLow - lines.begin(), 1);

    if (tall == TallParagraph::SplitAtLineEnd && fitting < spans.front().lines) {
        const int next = lines[fitting].begin;
        return {text.Left(next).TrimmedRight(" ").GetLength(), next, lines[fitting - 1].bottom};
    }
    const auto rest = std::ranges::upper_bound(spans.begin() + 1, spans.end(), fitting, {}, &Span::lines);
    const Span& last = *std::prev(rest);
    return {last.end, rest == spans.end() ? text.GetLength() : rest->begin, lines[last.lines - 1].bottom};
}

int HeightOf(const std::vector<TextLine>& lines) {
    return lines.empty() ? 0 : lines.back().bottom;
}

int WidthOf(const std::vector<TextLine>& lines) {
    return lines.empty() ? 0 : std::ranges::max(lines, {}, &TextLine::width).width;
}

} // namespace

COLORREF CoText::GetShownColor() const {
    return GetModes().colorOutput ? m_settings.color : kBlack;
}

TextFormat CoText::GetWrapping() const {
    if (!m_settings.grows && !(m_settings.multiLine && m_settings.wordBreak))
        return DT_LEFT;
    return m_settings.forceBreak ? DT_CHARBREAK : DT_WORDBREAK;
}

std::vector<Paragraph> CoText::MakeParagraphs() const {
    // Bold and italic come from the tags alone, and the object's size counts in whole points.
    const auto fontFor = [this](const CsMarkupStyle& style) {
        const int ownHeight = m_fontHeight / kFontHeightPerPoint * kFontHeightPerPoint;
        return m_font->GetVariant(
            {.height = style.halfPoints ? style.halfPoints * kFontHeightPerPoint / 2 : ownHeight,
             .bold = style.bold,
             .italic = style.italic,
             .underline = style.underline.value_or(m_font->GetLogFont().lfUnderline != 0)});
    };
    const bool inColor = GetModes().colorOutput;

    std::vector<Paragraph> paragraphs;
    for (CsStyledParagraph& read : ReadStyledText(m_displayText.View())) {
        const ParagraphKind kind = read.bullet   ? ParagraphKind::ListItem
                                   : read.inList ? ParagraphKind::ContinuedListItem
                                                 : ParagraphKind::Plain;
        Paragraph paragraph{.font = fontFor(read.runs.front().style),
                            .kind = kind,
                            .sourceBegin = read.start,
                            .sourceEnd = read.end};
        for (CsStyledRun& run : read.runs) {
            const COLORREF color = inColor ? run.style.color.value_or(m_settings.color) : kBlack;
            if (!run.text.IsEmpty())
                paragraph.runs.push_back({std::move(run.text), fontFor(run.style), color, run.source});
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

void CoText::PrepareMeasuring(CDC& dc) const {
    if (!GetModes().InPrintUnits())
        dc.SetLogicalUnit(kLayoutUnitsPerInch);
    SelectFont(dc);
}

std::vector<TextLine> CoText::MeasureLines(int width, TextFormat wrapping) const {
    if (m_displayText.IsEmpty())
        return {};
    CDC dc;
    PrepareMeasuring(dc);
    return IsMarkupShown() ? dc.MeasureLines(MakeParagraphs(), width)
                           : dc.MeasureLines(m_displayText, width, wrapping);
}

int CoText::GetLineHeight() const {
    CDC dc;
    PrepareMeasuring(dc);
    return dc.GetTextMetrics().tmHeight;
}

int CoText::CalcBottom() {
    if (m_settings.grows)
        Pos().bottom = Pos().top - HeightOf(MeasureLines(Pos().Width(), GetWrapping()));
    return Pos().bottom;
}

CsTextSplit CoText::FitTextToBottom(TallParagraph tall) {
    const bool markup = IsMarkupShown();
    // What the display text holds in front of the evaluated text's rest, or lacks of it.
    int added = markup && m_split.position > 0 && !m_displayText.IsEmpty() ? m_split.format.GetLength() : 0;
    if (!markup) {
        added = -m_displayText.GetLength();
        m_displayText = m_displayText.TrimmedLeft(kLineEnds);
        added += m_displayText.GetLength();
    }

    const int room = Pos().top - Pos().bottom;
    const std::string_view text = m_displayText.View();
    const Cut cut = FindCut(m_displayText, markup ? MarkupSpans(text) : PlainSpans(text),
                            MeasureLines(Pos().Width(), GetWrapping()), room, tall);
    // A box that starts lower in its section has more room on the next page, where it starts at the top.
    if (cut.height > room && tall == TallParagraph::SplitAtLineEnd && Pos().top < 0) {
        m_displayText.Clear();
        return m_split;
    }

    CsTextSplit rest{.position = std::max(m_split.position, 0) + cut.next - added};
    if (markup)
        rest.format = ComputeNextPageFormat(text.substr(0, cut.next), m_font->GetLogFont().lfUnderline != 0);
    if (cut.next == m_displayText.GetLength() || cut.height > room)
        Pos().bottom = Pos().top - cut.height;
    m_displayText = m_displayText.Left(cut.end);
    return rest;
}

// The piece's end may cut its last line, which then breaks otherwise than in the whole text; the lines above
// it are those of the whole text. When one of them that holds text reaches below the room, the piece is cut
// where the whole text would be.
void CoText::ContinueText(const CsEvaluatedText& whole, int room) {
    constexpr std::size_t kFirstPiece = 4096;
    if (m_settings.formatted)
        m_settings.hasTags = whole.markup;
    const bool markup = IsMarkupShown();
    const std::string_view rest =
        whole.text.View().substr(std::clamp(m_split.position, 0, whole.text.GetLength()));
    for (std::size_t wanted = kFirstPiece;; wanted *= 2) {
        std::string_view piece = rest.substr(0, wanted);
        // The start of a tag or an entity that the end cuts would read as text.
        if (const std::size_t open = piece.find_last_of("<&");
            markup && piece.size() < rest.size() && open != std::string_view::npos &&
            piece.find(piece[open] == '<' ? '>' : ';', open) == std::string_view::npos)
            piece = piece.substr(0, open);
        m_displayText = CString(piece);
        if (markup && m_split.position > 0 && !m_displayText.IsEmpty())
            m_displayText.Insert(0, m_split.format);
        if (wanted >= rest.size())
            return;

        const std::string_view text = m_displayText.View();
        const std::vector<Span> spans = markup ? MarkupSpans(text) : PlainSpans(text);
        if (spans.empty())
            continue;
        const std::vector<TextLine> lines = MeasureLines(Pos().Width(), GetWrapping());
        const auto behind = std::ranges::lower_bound(lines, spans.back().end, {}, &TextLine::begin);
        const auto withText = std::min<std::ptrdiff_t>(behind - lines.begin(), std::ssize(lines) - 1);
        const auto fitting = std::max<std::ptrdiff_t>(
            std::ranges::upper_bound(lines, room, {}, &TextLine::bottom) - lines.begin(), 1);
        if (withText > fitting)
            return;
    }
}

int CoText::CountLinesInHeight(int height) const {
    height = std::abs(height);
    if (!IsMarkupShown()) {
        const int lineHeight = GetLineHeight();
        return lineHeight > 0 ? height / lineHeight : 1;
    }
    constexpr int kOverhang = 3;
    const std::vector<TextLine> lines = MeasureLines(Pos().Width(), GetWrapping());
    const auto outside = std::ranges::lower_bound(lines, height, {}, &TextLine::top);
    const int begun = static_cast<int>(outside - lines.begin());
    return outside == lines.end() || outside->top - height < kOverhang ? begun : begun - 1;
}

void CoText::ApplyPendingFits() {
    const PendingFits pending = std::exchange(m_pending, {});
    if (pending.minHeight)
        SetMinSize({GetMinSize().cx, GetLineHeight()});
    if (!pending.height && !pending.width)
        return;

    constexpr int kUnlimitedWidth = 10'000'000;
    const std::vector<TextLine> lines = MeasureLines(kUnlimitedWidth, DT_LEFT);
    if (pending.height) {
        const auto breaks = m_settings.replaceLineBreaks ? 0 : std::ranges::count(m_settings.source, '\n');
        const int plainHeight = GetMinSize().cy * static_cast<int>(breaks + 1);
        Pos().bottom = Pos().top - (IsMarkupShown() && !lines.empty() ? HeightOf(lines) : plainHeight);
    }
    if (pending.width)
        FitWidth(WidthOf(lines));
}

void CoText::FitWidth(int textWidth) {
    constexpr int kWidthPercent = 110;
    const int width = MulDiv(textWidth, kWidthPercent, 100);
    const int layoutWidth = GetDocument().GetDesignArea().Width();
    CRect& pos = Pos();
    if (pos.Width() <= 0 && width > layoutWidth) {
        pos.left = 0;
        pos.right = layoutWidth;
    } else if (m_settings.alignment == TextAlignment::Right) {
        pos.left = std::max(pos.right - width, 0);
        // A box at the left edge, such as a new one, grows to the right rather than losing its width.
        pos.right = std::min(std::max(pos.right, pos.left + width), layoutWidth);
    } else {
        pos.right = std::min(pos.left + width, layoutWidth);
    }
}

} // namespace kavina
