#pragma once

#include "platform/graphics/text/font.h"
#include "platform/graphics/text/text_format.h"

#include <optional>

namespace kavina {

/// Cuts plain text into lines by the rules of `CDC::DrawText`, in print units. It runs for every cell of
/// a report, so it allocates nothing. The text must outlive it.
class CsLineBreaker {
public:
    CsLineBreaker(std::string_view text, const CFont& font, int width, TextFormat format);

    /// Nothing after the last line.
    std::optional<TextLine> Next();

    /// The one line that the breaker makes of a text with no line break that fits its width, found in one
    /// look at each byte. Nothing for any other text, empty text included: it needs the breaker.
    static std::optional<TextLine> WholeLine(std::string_view text, const CFont& font, int width,
                                             TextFormat format);

private:
    struct Cut {
        std::size_t end;
        std::size_t next;
        std::int64_t advance;
        bool last = false;
    };

    Cut CutLine() const;
    Cut CutAtBreak(std::size_t end, std::int64_t advance) const;
    Cut CutAtSpaces(std::size_t end, std::int64_t advance) const;

    std::string_view m_text;
    const FontFace& m_face;
    double m_scale;
    int m_lineHeight;
    std::int64_t m_room; ///< The largest advance, in design units, that still fits a line.
    TextFormat m_format;
    std::size_t m_position = 0;
    int m_top = 0;
    bool m_done;
};

} // namespace kavina
