/*
 * Tests text for tags and reduces markup to simpler or plain forms. Two helpers run the scanner
 * over the text and ask a predicate about each tag; the public functions differ in the predicate
 * and in what they replace around it. Tags with a plain equivalent are replaced before the
 * removal, which would drop them. Entities are decoded last, because a decoded "<" could otherwise
 * form a tag that is then removed.
 */
#include "objects/text/markup.h"

#include "objects/text/markup_scanner.h"

#include <algorithm>
#include <array>

namespace kavina {

namespace {

using TagTest = bool (*)(std::string_view);

bool ContainsTag(const CString& text, TagTest wanted) {
    CsMarkupScanner scanner(text.View());
    while (const auto token = scanner.Next()) {
        if (token->kind == CsMarkupToken::Kind::Tag && wanted(token->source))
            return true;
    }
    return false;
}

// Text, entities and inserted fields are copied byte for byte, since only tokens of the kind Tag
// reach the predicate.
CString RemoveTags(const CString& text, TagTest unwanted) {
    std::string kept;
    CsMarkupScanner scanner(text.View());
    while (const auto token = scanner.Next()) {
        if (token->kind != CsMarkupToken::Kind::Tag || !unwanted(token->source))
            kept += token->source;
    }
    return kept;
}

// Needs the brackets at both ends, as the scanner gives them. Only sizes and "font" may have more
// after the name: "<font color=red>" counts, "<p align=left>" does not.
bool IsKnownHtmlTag(std::string_view tag) {
    constexpr std::array<std::string_view, 20> kNames{"b",   "strong", "/b",   "/strong", "i",   "em", "/i",
                                                      "/em", "u",      "/u",   "ul",      "/ul", "li", "/li",
                                                      "br",  "br/",    "br /", "div",     "p",   "tab"};
    const CString inside = CString(tag.substr(1, tag.size() - 2)).Lower();
    return inside.StartsWith("fs") || inside.StartsWith("font") ||
           std::ranges::find(kNames, inside.View()) != kNames.end();
}

} // namespace

bool ContainsMarkupTags(const CString& text) {
    return ContainsTag(text, IsMarkupTag);
}

bool ContainsHtmlTags(const CString& text) {
    return ContainsTag(text, IsKnownHtmlTag);
}

CString RemoveMarkupTags(const CString& text) {
    return RemoveTags(text, IsMarkupTag);
}

CString RemoveLineBreaks(CString text) {
    // The pairs go first; otherwise removing "\n" would leave their "\r" behind.
    text.Replace("\r\n", "");
    text.Remove('\n');
    return text;
}

CString UnescapeMarkup(CString text) {
    // "&amp;" must come second: "&amp;lt;" then ends as the text "&lt;" and is not decoded twice
    // into "<".
    text.Replace("&lt;", "<");
    text.Replace("&amp;", "&");
    return text;
}

CString MarkupToText(CString text) {
    text.Replace(kMarkupLineBreak, "\n");
    return RemoveMarkupTags(text);
}

CString MarkupToPlainText(const CString& text) {
    return UnescapeMarkup(MarkupToText(text));
}

CString MarkupToEditableText(CString text) {
    text.Replace(kMarkupLineBreak, "\r\n");
    text.Replace("<TAB>", "\t");
    return UnescapeMarkup(RemoveMarkupTags(text));
}

CString SimplifyMarkup(CString text) {
    // Bold, italic, underline and line breaks survive the removal below.
    text.Replace("\n", kMarkupLineBreak);
    return RemoveTags(text,
                      [](std::string_view tag) { return tag == "<TAB>" || MarkupFontSize(tag).has_value(); });
}

} // namespace kavina
