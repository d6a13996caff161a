/*
 * Splits text into tags, inserted fields, entities and plain text, and reads the meaning of single
 * tokens. Next tries a tag first, then an entity, and otherwise gathers text up to the next place
 * where one of them really begins. The free functions take a token's source and give its name and
 * attributes, size or character. Unknown input yields an empty or default result, which leaves the
 * decision to the caller.
 */
#include "objects/text/markup_scanner.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <charconv>

namespace kavina {

namespace {

// Has no ">", because it is used as a prefix: a number may follow.
constexpr std::string_view kSizeTag = "<FS";

bool IsEntityByte(char byte) {
    return IsAsciiLetter(byte) || (byte >= '0' && byte <= '9') || byte == '#';
}

bool IsValueByte(char byte) {
    return IsEntityByte(byte) || byte == ':' || byte == '/' || byte == '.';
}

bool IsSpace(char byte) {
    return CString::kWhiteSpace.find(byte) != std::string_view::npos;
}

// Cuts the longest matching run off the front of `rest` and returns it, empty when the first byte
// does not match. The parsers below advance through a tag with it.
std::string_view TakeWhile(std::string_view& rest, bool (*wanted)(char)) {
    const std::string_view taken(rest.begin(), std::ranges::find_if_not(rest, wanted));
    rest.remove_prefix(taken.size());
    return taken;
}

bool Take(std::string_view& rest, char byte) {
    const bool found = rest.starts_with(byte);
    rest.remove_prefix(found ? 1 : 0);
    return found;
}

// Quotes are optional and need not be paired, and a repeated attribute replaces the earlier one.
// `Color = "RED"` is stored as color and red. An empty value makes the result false, and the
// caller then gives up the whole tag.
bool TakeAttribute(std::string_view& rest, tsHtmlTag& tag) {
    const CString name(TakeWhile(rest, IsAsciiLetter));
    TakeWhile(rest, IsSpace);
    if (!Take(rest, '='))
        return false;
    TakeWhile(rest, IsSpace);
    Take(rest, '"');
    const CString value(TakeWhile(rest, IsValueByte));
    Take(rest, '"');
    tag.attributes[name.Lower()] = value.Lower();
    return !value.IsEmpty();
}

// Gives 0 when there is no number or it does not fit an int, because from_chars then leaves the
// variable untouched. Whatever follows the digits is ignored, so "20>" gives 20.
int LeadingNumber(std::string_view text, int base = 10) {
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, base);
    return number;
}

} // namespace

std::optional<CsMarkupToken> CsMarkupScanner::Next() {
    using Kind = CsMarkupToken::Kind;
    const std::size_t start = m_position;
    if (start == m_text.size())
        return std::nullopt;

    Kind kind = Kind::Text;
    if (const std::size_t tag = TagLength(start)) {
        const std::string_view source = m_text.substr(start, tag);
        // More than 4 bytes means that at least one byte stands between "<:" and ":>".
        kind = tag > 4 && source.starts_with("<:") && source.ends_with(":>") ? Kind::Placeholder : Kind::Tag;
        m_position += tag;
    } else if (const std::size_t entity = EntityLength(start)) {
        kind = Kind::Entity;
        m_position += entity;
    } else {
        // The first byte is taken without a test, so a lone "<" or "&" cannot stop the scanner. In
        // "a < b<B>" the "<" before the space is passed over, and the token is "a < b".
        do
            m_position = std::min(m_text.find_first_of("<&", m_position + 1), m_text.size());
        while (m_position < m_text.size() && !TagLength(m_position) && !EntityLength(m_position));
    }
    return CsMarkupToken{kind, static_cast<int>(start), m_text.substr(start, m_position - start)};
}

std::size_t CsMarkupScanner::TagLength(std::size_t position) const {
    const std::string_view rest = m_text.substr(position);
    if (rest.size() < 2 || rest[0] != '<')
        return 0;
    if (!IsAsciiLetter(rest[1]) && std::string_view("/:!?").find(rest[1]) == std::string_view::npos)
        return 0;
    // Another "<" before the ">" means that this one opens nothing: in "<a<B>" only "<B>" is a
    // tag.
    const std::size_t end = rest.find_first_of("<>", 1);
    return end != std::string_view::npos && rest[end] == '>' ? end + 1 : 0;
}

std::size_t CsMarkupScanner::EntityLength(std::size_t position) const {
    std::string_view rest = m_text.substr(position);
    if (!Take(rest, '&'))
        return 0;
    const std::size_t name = TakeWhile(rest, IsEntityByte).size();
    // The 2 counts the "&" and the ";", so "&lt;" has length 4. "&;" has no name and is text.
    return name > 0 && rest.starts_with(';') ? name + 2 : 0;
}

tsHtmlTag ParseHtmlTag(std::string_view tag) {
    if (!Take(tag, '<'))
        return {};
    const CString slash = Take(tag, '/') ? "/" : "";
    const CString name(TakeWhile(tag, IsAsciiLetter));
    tsHtmlTag parsed{slash + name.Lower()};
    // Each attribute needs white space before it. In "<br />" the space is consumed, the loop ends
    // at the "/", and the name is "br" just as for "<br/>".
    while (!TakeWhile(tag, IsSpace).empty() && !tag.empty() && IsAsciiLetter(tag.front())) {
        if (!TakeAttribute(tag, parsed))
            return {};
    }
    Take(tag, '/');
    // Anything left besides ">" makes the tag unknown: "<FS20>" stops at its digits after the name
    // "fs".
    return !name.IsEmpty() && tag == ">" ? parsed : tsHtmlTag{};
}

bool IsMarkupTag(std::string_view tag) {
    constexpr std::array<std::string_view, 8> kTags{"<B>", "</B>", "<I>",  "</I>",
                                                    "<U>", "</U>", "<BR>", "<TAB>"};
    // Any tag that begins with "<FS" counts, with or without a number. The others must match
    // exactly, so "<b>" is not markup.
    return tag.starts_with(kSizeTag) || std::ranges::find(kTags, tag) != kTags.end();
}

std::optional<int> MarkupFontSize(std::string_view tag) {
    if (!tag.starts_with(kSizeTag))
        return std::nullopt;
    tag.remove_prefix(kSizeTag.size());
    // "<FS 24>" gives 24 and "<FS>" gives 0. A 0 still means a size tag, so callers must test for
    // a value and not for a nonzero number.
    TakeWhile(tag, IsSpace);
    return LeadingNumber(tag);
}

std::string_view MarkupEntityToText(std::string_view entity) {
    return entity == "&amp;" ? "&" : entity == "&lt;" ? "<" : "";
}

std::string_view HtmlEntityToText(std::string_view entity) {
    return entity == "&gt;" ? ">" : entity == "&nbsp;" ? " " : MarkupEntityToText(entity);
}

int HtmlFontSize(const CString& size) {
    constexpr std::array kHalfPoints{12, 16, 20, 22, 24, 28, 32};
    constexpr int kUnknownSize = 10;
    // "3" picks the third entry, 20 half-points or 10 points. Anything but a single digit from 1
    // to 7 gives 10 half-points.
    return size.GetLength() == 1 && size[0] >= '1' && size[0] <= '7' ? kHalfPoints[size[0] - '1']
                                                                     : kUnknownSize;
}

std::optional<COLORREF> HtmlColor(const CString& value) {
    if (value.StartsWith("#")) {
        // The short form "#f80" is rejected here. "#ff8000" gives red 255, green 128 and blue 0,
        // and a pair that is not hexadecimal counts as 0.
        if (value.GetLength() < 6)
            return std::nullopt;
        const std::string_view digits = value.View().substr(1);
        return RGB(LeadingNumber(digits.substr(0, 2), 16), LeadingNumber(digits.substr(2, 2), 16),
                   LeadingNumber(digits.substr(4), 16));
    }
    // The one CSS name that Qt's table lacks.
    if (value == "rebeccapurple")
        return RGB(0x66, 0x33, 0x99);
    const QColor color = QColor::fromString(value.ToQString());
    // The name "transparent" is valid for Qt but has alpha 0, and a COLORREF cannot express that.
    if (!color.isValid() || color.alpha() == 0)
        return std::nullopt;
    return RGB(color.red(), color.green(), color.blue());
}

} // namespace kavina
