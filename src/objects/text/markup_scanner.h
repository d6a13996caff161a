#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <map>
#include <optional>
#include <string_view>

namespace kavina {

/// What the names of tags and of RTF's control words are made of.
constexpr bool IsAsciiLetter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

struct CsMarkupToken {
    enum class Kind {
        Text,        ///< May hold line ends and zero bytes, which mean nothing in markup.
        Tag,         ///< From "<" through ">", known or not.
        Placeholder, ///< An inserted field, "<:name:>".
        Entity,      ///< From "&" through ";", known or not.
    };

    Kind kind;
    int position;
    std::string_view source;
};

/// Cuts markup, HTML or a mix of both into tokens that together are the whole text. No input is an error.
///
/// A "<" opens a tag only when a letter, "/", ":", "!" or "?" follows and a ">" comes before the next "<".
/// An entity holds only letters, digits and "#". Any other "<" or "&" is text.
/// The scanned text must outlive the scanner and its tokens.
class CsMarkupScanner {
public:
    explicit CsMarkupScanner(std::string_view text) : m_text(text) {}

    std::optional<CsMarkupToken> Next();

private:
    std::size_t TagLength(std::size_t position) const;
    std::size_t EntityLength(std::size_t position) const;

    std::string_view m_text;
    std::size_t m_position = 0;
};

/// A tag read as HTML, all in lower case. A closing tag's name keeps its "/". The name is empty when the
/// tag is not simple HTML: "<FS20>", or a value with characters other than letters, digits and ":/.#".
struct tsHtmlTag {
    CString name;
    std::map<CString, CString> attributes;
};

tsHtmlTag ParseHtmlTag(std::string_view tag);

/// Whether a tag belongs to the report's own markup, which is upper case.
bool IsMarkupTag(std::string_view tag);

/// The half-points of a "<FSn>" tag, 0 when it has no number; nothing for any other tag.
std::optional<int> MarkupFontSize(std::string_view tag);

/// What an entity stands for, empty when it is unknown. Markup knows "&lt;" and "&amp;";
/// HTML also "&gt;" and "&nbsp;".
std::string_view MarkupEntityToText(std::string_view entity);
std::string_view HtmlEntityToText(std::string_view entity);

/// The half-points of a font tag's size, "1" to "7".
int HtmlFontSize(const CString& size);

/// A CSS colour name or "#rrggbb" in lower case.
std::optional<COLORREF> HtmlColor(const CString& value);

} // namespace kavina
