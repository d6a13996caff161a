#include "toolkit/text/escaping.h"

#include "platform/values/cp1250.h"

#include <algorithm>
#include <ranges>

namespace kavina::CsText {
namespace {

struct Entity {
    const char* character;
    const char* name;
};

/// The ampersand is escaped first and unescaped last.
constexpr Entity kXmlEntities[] = {
    {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"'", "&apos;"}, {"\"", "&quot;"}};

/// Whether a byte of HTML text stands as it is.
bool IsPlainHtml(char byte, const HtmlEscaping& how) {
    switch (byte) {
    case '&':
    case '<':
    case '>':
    case '"':
    case '\n': return false;
    case ' ': return !how.nonBreakingSpaces;
    case '\t':
    case '\r': return true;
    default: return !how.dropControls || !cp1250::IsControl(byte);
    }
}

} // namespace

CString XmlEscape(const CString& text) {
    // One pass gives what replacing the entities in table order gives, without a copy for each.
    std::string escaped;
    escaped.reserve(text.View().size());
    for (const char byte : text.View()) {
        const auto entity = std::ranges::find_if(
            kXmlEntities, [byte](const Entity& candidate) { return candidate.character[0] == byte; });
        if (entity == std::end(kXmlEntities))
            escaped += byte;
        else
            escaped += entity->name;
    }
    return CString(std::move(escaped));
}

CString XmlUnescape(const CString& text) {
    CString plain = text;
    for (const Entity& entity : kXmlEntities | std::views::reverse)
        plain.Replace(entity.name, entity.character);
    return plain;
}

void AppendHtmlEscaped(std::string& html, std::string_view text, const HtmlEscaping& how) {
    // Runs of plain bytes are copied whole: a page of an export holds mostly those.
    while (!text.empty()) {
        const auto plain = std::ranges::find_if(text, [&how](char byte) { return !IsPlainHtml(byte, how); });
        html.append(text.begin(), plain);
        text.remove_prefix(plain - text.begin());
        if (text.empty())
            return;
        switch (text.front()) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case ' ': html += "&nbsp;"; break;
        case '\n': html += how.lineBreak ? how.lineBreak : "\n"; break;
        default: break; // a control character that is left out
        }
        text.remove_prefix(1);
    }
}

CString HtmlEscape(const CString& text, const HtmlEscaping& how) {
    std::string html;
    html.reserve(text.View().size());
    AppendHtmlEscaped(html, text.View(), how);
    return CString(std::move(html));
}

} // namespace kavina::CsText
