#include "objects/text/markup_html.h"

#include "objects/text/markup.h"
#include "objects/text/markup_scanner.h"
#include "toolkit/text/format.h"

namespace kavina {

namespace {

constexpr char kEndOfSize[] = "</span>";

// An "&" stays, because the entities of markup are those of HTML.
CString Escape(std::string_view text) {
    CString escaped(text);
    escaped.Replace(u8"©", "&copy;");
    escaped.Replace("\"", "&quot;");
    escaped.Replace("<", "&lt;");
    escaped.Replace(">", "&gt;");
    return escaped;
}

/// Only sizes of exactly two digits count here.
std::optional<int> TwoDigitSize(std::string_view tag) {
    constexpr std::string_view kPattern = "<FS00>";
    const bool fits = tag.size() == kPattern.size() && tag.find_first_not_of("0123456789", 3) == 5;
    return fits ? MarkupFontSize(tag) : std::nullopt;
}

} // namespace

CString MarkupToHtml(const CString& markup) {
    CString html;
    bool sized = false;
    CsMarkupScanner scanner(markup.View());
    while (const auto token = scanner.Next()) {
        const std::string_view source = token->source;
        if (token->kind != CsMarkupToken::Kind::Tag) {
            html += Escape(source);
        } else if (const auto halfPoints = TwoDigitSize(source)) {
            html += std::exchange(sized, true) ? kEndOfSize : "";
            html += FormatText("<span style=\"font-size:%dpt\">", *halfPoints / 2);
        } else if (!IsMarkupTag(source) || MarkupFontSize(source)) {
            html += Escape(source);
        } else if (source == kMarkupLineBreak) {
            html += "<br/>";
        } else if (source != "<TAB>") {
            html += CString(source).Lower();
        }
    }
    return sized ? html + kEndOfSize : html;
}

} // namespace kavina
