#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <optional>
#include <string_view>
#include <vector>

namespace kavina {

/// What the tags ask for at one place. What is not set comes from the text object.
struct CsMarkupStyle {
    bool bold = false;
    bool italic = false;
    std::optional<bool> underline;
    int halfPoints = 0; ///< 0 when not set.
    std::optional<COLORREF> color;

    friend bool operator==(const CsMarkupStyle&, const CsMarkupStyle&) = default;
};

struct CsStyledRun {
    CString text;
    CsMarkupStyle style;
    /// Byte i of the text stands at `source + i` in the markup.
    int source = 0;
};

struct CsStyledParagraph {
    /// Never empty: an empty paragraph has one empty run, whose style gives it its height.
    std::vector<CsStyledRun> runs;
    bool inList = false;
    bool bullet = false;

    /// Its place in the markup, without the break that ends it.
    int start = 0;
    int end = 0;
};

/// Reads markup and HTML into paragraphs, at least one. Unknown tags and entities vanish; inserted fields
/// stay as text. A break at the very end opens no further paragraph.
std::vector<CsStyledParagraph> ReadStyledText(std::string_view markup);

/// The tags that bring back what is still open at the end of `markup`, to be put in front of the rest of
/// the text. `underlined` tells whether the object's own font is.
CString ComputeNextPageFormat(std::string_view markup, bool underlined = false);

} // namespace kavina
