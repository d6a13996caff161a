#pragma once

#include "kavina/cstring.h"

/// The bridge between markup or HTML and RTF in code page 1250, for the clipboard. No input is an error.
/// `scale` multiplies every font size; at 1 the base size is ten points. Inserted fields pass unchanged.

namespace kavina {

/// A whole document. A tag that is not markup becomes a space, and an unknown entity nothing.
[[nodiscard]] CString MarkupToRtf(const CString& markup, double scale = 1);

/// Keeps bold, italic, underline, sizes, line breaks and tabs.
[[nodiscard]] CString RtfToMarkup(const CString& rtf);

/// A control word without its delimiter, and the reverse. Empty for what the other side does not know.
CString MarkupTagToRtf(std::string_view tag, double scale);
CString RtfControlWordToMarkup(const CString& word);

/// Converts HTML, markup or a mix of both, with colours and bulleted lists.
class CsHtmlToRtf {
public:
    explicit CsHtmlToRtf(double scale = 1) : m_scale(scale) {}

    /// `base` is the unclosed head of a document whose colour 1 is the text's own; by default Arial in navy.
    [[nodiscard]] CString Convert(const CString& text, const CString& base = {}) const;

private:
    double m_scale;
};

} // namespace kavina
