/*
 * Wraps styled paragraphs into lines and places their runs. For each paragraph a ParagraphSetter
 * flattens the runs into single bytes with scaled advances, then repeatedly finds a line end,
 * places the runs up to it and sets the height. The lines share one vector: each takes its top
 * from the bottom of the line before, so paragraphs must be laid out in order. Horizontal
 * positions stay fractional until they are compared with the width or stored as a line's width.
 */
#include "platform/graphics/text/paragraph_layout.h"

#include "platform/graphics/units.h"

#include <algorithm>
#include <cmath>

namespace kavina {
namespace {

constexpr double kTabStop = kPrintUnitsPerInch / 2.0;

constexpr std::string_view kBullet = "\x95";
constexpr double kBulletIndent = kPrintUnitsPerInch / 4.0;
constexpr double kListIndent = kPrintUnitsPerInch / 2.0;
constexpr double kListLineSpacing = 1.15;
constexpr double kGapBelowListItem = 10 * kPrintUnitsPerPoint;

struct Character {
    const StyledRun* run;
    int offset;
    char byte;
    double advance;
};

double PositionAfter(const Character& character, double x) {
    // Stops are 635 units apart, counted from the left edge of the text and not from the indent. A
    // tab that starts exactly on a stop moves on to the next: from 635 it goes to 1270.
    return character.byte == '\t' ? (std::floor(x / kTabStop) + 1) * kTabStop : x + character.advance;
}

/// Lays out one paragraph below the lines that exist already.
class ParagraphSetter {
public:
    ParagraphSetter(const Paragraph& paragraph, int width)
        : m_paragraph(paragraph), m_width(width), m_isListItem(paragraph.kind != ParagraphKind::Plain),
          m_indent(m_isListItem ? kListIndent : 0) {
        for (const StyledRun& run : paragraph.runs) {
            const FontFace& face = run.font.GetFace();
            const double scale = run.font.GetScale();
            for (int i = 0; i < run.text.GetLength(); ++i)
                m_text.push_back({&run, i, run.text[i], face.Advance(run.text[i]) * scale});
        }
    }

    void AppendTo(std::vector<ParagraphLine>& lines) const {
        std::size_t begin = 0;
        // The body runs once even without text, so an empty paragraph still takes up a line.
        do {
            const std::size_t end = FindLineEnd(begin);
            ParagraphLine line;
            // The first line starts at the paragraph's own beginning, so tags ahead of the first
            // character belong to it.
            line.extent.begin = begin == 0 ? m_paragraph.sourceBegin : SourceOf(begin);
            line.extent.end = line.extent.next = SourceOf(end);
            line.extent.top = lines.empty() ? 0 : lines.back().extent.bottom;
            PlaceRuns(line, begin, end);
            SetHeight(line, begin, end);
            lines.push_back(std::move(line));
            begin = end;
        } while (begin < m_text.size());
    }

private:
    int SourceOf(std::size_t index) const {
        return index < m_text.size() ? m_text[index].run->source + m_text[index].offset
                                     : m_paragraph.sourceEnd;
    }

    /// Spaces always fit: they hang beyond the edge.
    std::size_t FindLineEnd(std::size_t begin) const {
        std::size_t wordStart = begin;
        bool hasWord = false;
        double x = m_indent;
        for (std::size_t i = begin; i < m_text.size(); ++i) {
            const char byte = m_text[i].byte;
            x = PositionAfter(m_text[i], x);
            if (byte == ' ')
                continue;
            // A break is possible before a tab and before a word behind a space or tab, but not
            // before the first word of the line. hasWord also guarantees that i - 1 lies within
            // the line.
            if (hasWord && (byte == '\t' || m_text[i - 1].byte == ' ' || m_text[i - 1].byte == '\t'))
                wordStart = i;
            if (i > begin && ToCoordinate(x) > m_width)
                return wordStart > begin ? wordStart : i;
            hasWord = true;
        }
        return m_text.size();
    }

    void PlaceRuns(ParagraphLine& line, std::size_t begin, std::size_t end) const {
        // Trailing spaces are neither drawn nor counted in the width. The caller's `end` is
        // unchanged, so their fonts still count in SetHeight.
        while (end > begin && m_text[end - 1].byte == ' ')
            --end;
        if (begin == 0 && m_paragraph.kind == ParagraphKind::ListItem) {
            const COLORREF color = m_paragraph.runs.empty() ? 0 : m_paragraph.runs.front().color;
            line.runs.push_back({kBullet, &m_paragraph.font, color, kBulletIndent});
        }
        double x = m_indent;
        for (std::size_t i = begin; i < end;) {
            const Character& first = m_text[i];
            const double start = x;
            x = PositionAfter(m_text[i++], x);
            if (first.byte == '\t')
                continue;
            std::size_t length = 1;
            // Bytes of one run are consecutive in m_text, so an offset and a length describe the
            // whole piece. A tab ends the piece, because the text behind it starts at a stop.
            for (; i < end && m_text[i].run == first.run && m_text[i].byte != '\t'; ++i, ++length)
                x += m_text[i].advance;
            const StyledRun& run = *first.run;
            line.runs.push_back({run.text.View().substr(first.offset, length), &run.font, run.color, start});
        }
        line.extent.width = ToCoordinate(x);
    }

    void SetHeight(ParagraphLine& line, std::size_t begin, std::size_t end) const {
        double ascent = 0;
        double descent = 0;
        const auto include = [&](const CFont& font) {
            ascent = std::max(ascent, font.GetAscent());
            descent = std::max(descent, font.GetDescent());
        };
        // Only a paragraph without text gets here with an empty range.
        if (begin == end)
            include(m_paragraph.font);
        for (std::size_t i = begin; i < end; ++i) {
            if (i == begin || m_text[i].run != m_text[i - 1].run)
                include(m_text[i].run->font);
        }
        double height = ascent + descent;
        if (m_isListItem)
            height = height * kListLineSpacing + (end == m_text.size() ? kGapBelowListItem : 0);
        line.baseline = line.extent.top + ascent;
        line.extent.bottom = ToCoordinate(line.extent.top + height);
    }

    const Paragraph& m_paragraph;
    int m_width;
    bool m_isListItem;
    double m_indent;
    std::vector<Character> m_text;
};

} // namespace

std::vector<ParagraphLine> LayOutParagraphs(std::span<const Paragraph> paragraphs, int width) {
    std::vector<ParagraphLine> lines;
    for (const Paragraph& paragraph : paragraphs) {
        // Links the previous paragraph's last line to this one, past the break between them. The
        // very last line keeps `next` equal to its `end`.
        if (!lines.empty())
            lines.back().extent.next = paragraph.sourceBegin;
        ParagraphSetter(paragraph, width).AppendTo(lines);
    }
    return lines;
}

} // namespace kavina
