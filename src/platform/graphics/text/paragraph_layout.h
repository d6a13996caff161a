#pragma once

#include "platform/graphics/text/paragraph.h"
#include "platform/graphics/text/text_format.h"

#include <span>

namespace kavina {

/// A piece of a run without tabs. It points into the paragraphs that were laid out.
struct PlacedRun {
    std::string_view text;
    const CFont* font;
    COLORREF color;
    double x;
};

struct ParagraphLine {
    /// A wrapped line ends where the next begins, so that no tag of the source falls between the two.
    TextLine extent;
    double baseline = 0;
    std::vector<PlacedRun> runs;
};

/// Wraps the paragraphs, aligned left. Lengths are in print units from the top left of the text.
std::vector<ParagraphLine> LayOutParagraphs(std::span<const Paragraph> paragraphs, int width);

} // namespace kavina
