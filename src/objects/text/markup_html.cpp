/*
 * Writes report markup as an HTML fragment, token by token. Known tags become HTML tags, while
 * text, entities, inserted fields and other tags pass through Escape and show as text. Sizes have
 * no closing tag in markup, so at most one span is open at a time: a new size closes the one
 * before it, and the end of the text closes the last.
 */
#include "objects/text/markup_html.h"

#include "objects/text/markup.h"
#include "objects/text/markup_scanner.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr char kEndOfSize[] = "</span>";

// An "&" stays, because the entities of markup are those of HTML. A ">" after the last "<" of the markup
// stays too: `rest` is the text from there on.
CString Escape(std::string_view text, std::string_view rest) {
    // Both views must lie in the same string, as their distance tells how much of `text` comes
    // before `rest`. In "a>b<c>d" the first ">" becomes "&gt;", while the one of "<c>" stays.
    const std::size_t before = rest.data() <= text.data() ? 0 : rest.data() - text.data();
    CString result(text.substr(0, std::min(before, text.size())));
    result.Replace(">", "&gt;");
    result += CString(text.substr(std::min(before, text.size())));
    result.Replace(u8"©", "&copy;");
    result.Replace("\"", "&quot;");
    result.Replace("<", "&lt;");
    return result;
}

/// Only sizes of exactly two digits count here.
std::optional<int> TwoDigitSize(std::string_view tag) {
    constexpr std::string_view kPattern = "<FS00>";
    // The digits start at index 3 and must end at index 5: "<FS20>" fits, "<FS8>" and "<FS120>" do
    // not.
    const bool fits = tag.size() == kPattern.size() && tag.find_first_not_of("0123456789", 3) == 5;
    return fits ? MarkupFontSize(tag) : std::nullopt;
}

} // namespace

CString MarkupToHtml(const CString& markup) {
    CString html;
    bool sized = false;
    const std::string_view text = markup.View();
    const std::size_t lastTag = text.rfind('<');
    const std::string_view rest = text.substr(lastTag == std::string_view::npos ? 0 : lastTag);
    CsMarkupScanner scanner(text);
    while (const auto token = scanner.Next()) {
        const std::string_view source = token->source;
        if (token->kind != CsMarkupToken::Kind::Tag) {
            html += Escape(source, rest);
        } else if (const auto halfPoints = TwoDigitSize(source)) {
            html += std::exchange(sized, true) ? kEndOfSize : "";
            // CSS gets whole points, so 20 half-points give 10pt and 21 give 10pt as well.
            html += FormatText("<span style=\"font-size:%dpt\">", *halfPoints / 2);
        } else if (!IsMarkupTag(source) || MarkupFontSize(source)) {
            html += Escape(source, rest);
        } else if (source == kMarkupLineBreak) {
            html += "<br/>";
        } else if (source != "<TAB>") {
            // What is left are the bold, italic and underline tags, which HTML has under the same
            // names in lower case.
            html += CString(source).Lower();
        }
    }
    return sized ? html + kEndOfSize : html;
}

} // namespace kavina
