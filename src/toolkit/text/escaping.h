#pragma once

#include "kavina/cstring.h"

#include <string>
#include <string_view>

/// The entities of XML and HTML text, for text in code page 1250. None keeps state or fails.
namespace kavina::CsText {

/// "&", "<", ">", "'" and '"' as entities, so that the text may stand in an element or an attribute.
CString XmlEscape(const CString& text);
/// The five entities of XmlEscape back to their characters; any other stays as it is.
CString XmlUnescape(const CString& text);

/// How HTML text is written. "&", "<", ">" and '"' always become entities (a quotation mark would close an
/// attribute); HTML has no "&apos;".
struct HtmlEscaping {
    /// What a line feed becomes; null keeps it.
    const char* lineBreak = "<BR>";
    /// Leaves out the control characters, but for tabs and line ends.
    bool dropControls = false;
    /// A space becomes "&nbsp;".
    bool nonBreakingSpaces = false;
};

CString HtmlEscape(const CString& text, const HtmlEscaping& how = {});
/// The same, appended to `html`.
void AppendHtmlEscaped(std::string& html, std::string_view text, const HtmlEscaping& how = {});

} // namespace kavina::CsText
