#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"
#include "platform/graphics/text/font.h"

#include <vector>

namespace kavina {

/// Text in one font and colour. A tab moves to the next stop, one every 12.7 mm. The font's escapement
/// is ignored.
struct StyledRun {
    CString text;
    CFont font;
    COLORREF color = 0;

    /// Byte i of the text stands at `source + i` in what the run was read from, so a scanner starts a new
    /// run behind each tag and entity. A word may span runs.
    int source = 0;
};

enum class ParagraphKind {
    Plain,
    ListItem,          ///< Indented behind a bullet, with wider line spacing and a gap below.
    ContinuedListItem, ///< The rest of an item that began on an earlier page: no bullet.
};

/// Runs that wrap together at spaces and tabs, on a common baseline. An overlong word is broken.
struct Paragraph {
    std::vector<StyledRun> runs;
    CFont font; ///< Gives a paragraph without text its height.
    ParagraphKind kind = ParagraphKind::Plain;

    /// Its place in the source, tags included, without the break that ends it.
    int sourceBegin = 0;
    int sourceEnd = 0;
};

} // namespace kavina
