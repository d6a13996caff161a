/*
 * Yields the lines of a text one at a time, each with its source range, top, bottom and width.
 * Next() takes a cut from CutLine() or CutAtBreak(), then moves m_position and m_top on, so each
 * call builds on the one before. Advances are summed in whole design units and scaled only for the
 * finished width. WholeLine() answers the simple case without a breaker.
 */
#include "platform/graphics/text/line_breaker.h"

#include "platform/graphics/units.h"

#include <cmath>
#include <limits>

namespace kavina {
namespace {

bool IsLineBreak(char byte) {
    return byte == '\r' || byte == '\n';
}

/// An advance fits when it rounds to no more than the width.
std::int64_t RoomFor(int width, double scale, TextFormat format) {
    if (!HasFlag(format, DT_WORDBREAK | DT_CHARBREAK))
        return std::numeric_limits<std::int64_t>::max();
    // With width 100 and scale 0.5 this gives ceil(201) - 1 = 200: an advance of 200 scales to
    // 100, but 201 scales to 100.5, which rounds to 101.
    return static_cast<std::int64_t>(std::ceil((width + 0.5) / scale)) - 1;
}

} // namespace

// m_room is computed from m_scale, so m_scale must stay declared before it. Empty text gives no
// line, except under DT_SINGLELINE, where it gives one empty line.
CsLineBreaker::CsLineBreaker(std::string_view text, const CFont& font, int width, TextFormat format)
    : m_text(text), m_face(font.GetFace()), m_scale(font.GetScale()), m_lineHeight(font.GetLineHeight()),
      m_room(RoomFor(width, m_scale, format)), m_format(format),
      m_done(text.empty() && !HasFlag(format, DT_SINGLELINE)) {}

std::optional<TextLine> CsLineBreaker::WholeLine(std::string_view text, const CFont& font, int width,
                                                 TextFormat format) {
    if (text.empty())
        return std::nullopt;
    const FontFace& face = font.GetFace();
    std::int64_t advance = 0;
    for (const char byte : text) {
        if (IsLineBreak(byte))
            return std::nullopt;
        advance += face.Advance(byte);
    }
    // Advances are never negative, so no shorter piece of the text can overflow the line either. A single
    // line has no room to keep.
    const double scale = font.GetScale();
    if (!HasFlag(format, DT_SINGLELINE) && advance > RoomFor(width, scale, format))
        return std::nullopt;
    const auto end = static_cast<int>(text.size());
    return TextLine{.begin = 0,
                    .end = end,
                    .next = end,
                    .top = 0,
                    .bottom = ToCoordinate(font.GetLineHeight()),
                    .width = ToCoordinate(static_cast<double>(advance) * scale)};
}

std::optional<TextLine> CsLineBreaker::Next() {
    if (m_done)
        return std::nullopt;
    const Cut cut =
        HasFlag(m_format, DT_SINGLELINE) ? CutAtBreak(m_text.size(), m_face.Advance(m_text)) : CutLine();
    const TextLine line{.begin = static_cast<int>(m_position),
                        .end = static_cast<int>(cut.end),
                        .next = static_cast<int>(cut.next),
                        .top = m_top,
                        .bottom = ToCoordinate(m_top + m_lineHeight),
                        .width = ToCoordinate(static_cast<double>(cut.advance) * m_scale)};
    m_position = cut.next;
    m_top = line.bottom;
    m_done = cut.last;
    return line;
}

CsLineBreaker::Cut CsLineBreaker::CutLine() const {
    const bool anywhere = HasFlag(m_format, DT_CHARBREAK);
    std::int64_t advance = 0;
    std::size_t wordEnd = m_position;
    std::int64_t wordEndAdvance = 0;
    std::size_t i = m_position;
    for (; i < m_text.size() && !IsLineBreak(m_text[i]); ++i) {
        // Noted before the width test, so that a space that overflows still ends its word: with
        // room for two equal characters, "ab cd" is cut at 2 and goes on at 3.
        if (m_text[i] == ' ' && i > m_position && m_text[i - 1] != ' ') {
            wordEnd = i;
            wordEndAdvance = advance;
        }
        const std::int64_t extended = advance + m_face.Advance(m_text[i]);
        if (extended > m_room) {
            // A line takes at least one character, however wide; otherwise the position would
            // stand still.
            if (anywhere && i > m_position)
                return {i, i, advance};
            if (!anywhere && wordEnd > m_position)
                return CutAtSpaces(wordEnd, wordEndAdvance);
        }
        advance = extended;
    }
    return CutAtBreak(i, advance);
}

CsLineBreaker::Cut CsLineBreaker::CutAtBreak(std::size_t end, std::int64_t advance) const {
    // Only reaching the end of the text makes a line the last. "a\n" is cut at 1 with next 2, so
    // an empty line follows.
    if (end == m_text.size())
        return {end, end, advance, true};
    return {end, end + (m_text.substr(end, 2) == "\r\n" ? 2 : 1), advance};
}

CsLineBreaker::Cut CsLineBreaker::CutAtSpaces(std::size_t end, std::int64_t advance) const {
    const std::size_t next = std::min(m_text.find_first_not_of(' ', end), m_text.size());
    if (next < m_text.size() && !IsLineBreak(m_text[next]))
        return {end, next, advance};
    // Only spaces were left, and they make no line of their own.
    Cut cut = CutAtBreak(next, advance);
    cut.end = end;
    return cut;
}

} // namespace kavina
