/*
 * Converts between markup and RTF in both directions. WriteRtf is the common writer: it appends
 * escaped text and converted tags to a head, manages the spaces that end control words, and closes
 * the group; the callers supply the conversion of tags and entities. RtfToMarkup goes the other
 * way byte by byte and hands whatever a backslash begins to TakeControl. One table of equivalents
 * serves both directions, while font sizes are handled apart because they carry a number.
 */
#include "objects/text/rtf.h"

#include "objects/text/markup.h"
#include "objects/text/markup_scanner.h"
#include "objects/text/rtf_writer.h"
#include "toolkit/text/format.h"

#include <algorithm>
#include <charconv>

namespace kavina {

namespace {

constexpr int kBaseHalfPoints = 20;
constexpr std::string_view kSizeWord = "\\fs";

struct Equivalent {
    std::string_view tag;
    std::string_view word;
};

// Searched by tag and by word, so neither may occur twice. An entry added here works in both
// directions.
constexpr Equivalent kEquivalents[] = {
    {"<B>", "\\b"},  {"</B>", "\\b0"},     {"<I>", "\\i"},    {"</I>", "\\i0"},
    {"<U>", "\\ul"}, {"</U>", "\\ulnone"}, {"<BR>", "\\par"}, {"<TAB>", "\\tab"},
};

// The minus sign belongs to a word's number, as in "\fi-360".
bool ContinuesWord(char byte) {
    return IsAsciiLetter(byte) || (byte >= '0' && byte <= '9') || byte == '-';
}

bool MeansNothing(char byte) {
    return byte == '\0' || byte == '\r' || byte == '\n';
}

bool IsSyntax(char byte) {
    return byte == '\\' || byte == '{' || byte == '}';
}

// Bytes above 127 become hexadecimal escapes, so 0xE9 is written as "\'e9". Syntax characters get
// a backslash, and line ends and zero bytes are dropped.
CString EscapeRtf(std::string_view text) {
    CString escaped;
    for (const char byte : text) {
        if (static_cast<unsigned char>(byte) > 127)
            escaped += FormatText("\\'%02x", static_cast<unsigned char>(byte));
        else if (IsSyntax(byte))
            escaped += CString('\\') + byte;
        else if (!MeansNothing(byte))
            escaped += byte;
    }
    return escaped;
}

// Tells a space that ends a control word from one that is text, by walking back over the word to
// its backslash: true for "\fs20 ", false for "\pard text ".
bool EndsInDelimiter(const CString& rtf) {
    if (!rtf.EndsWith(" "))
        return false;
    int start = rtf.GetLength() - 1;
    while (ContinuesWord(rtf[start - 1]))
        --start;
    return rtf[start - 1] == '\\' && IsAsciiLetter(rtf[start]);
}

/// Takes what a backslash begins off the front of `rest`, and gives its markup.
CString TakeControl(std::string_view& rest) {
    const char next = rest.size() > 1 ? rest[1] : '\0';
    std::size_t length = 1;
    CString markup;
    if (IsAsciiLetter(next)) {
        length = std::find_if_not(rest.begin() + 1, rest.end(), ContinuesWord) - rest.begin();
        markup = RtfControlWordToMarkup(CString(rest.substr(0, length)));
        // One space after a control word belongs to it and is not text. A second one stays and is
        // read as text.
        length += rest.substr(length).starts_with(' ') ? 1 : 0;
    } else if (next == '\'') {
        // A hexadecimal escape is four bytes, such as "\'e9", or fewer if the text ends early.
        length = std::min<std::size_t>(rest.size(), 4);
        unsigned byte = 0;
        std::from_chars(rest.data() + 2, rest.data() + length, byte, 16);
        // These two must become entities, or "\'3c" would put a bare "<" into the markup and might
        // begin a tag.
        markup = byte == '<'   ? "&lt;"
                 : byte == '&' ? "&amp;"
                               : CString(static_cast<char>(byte), byte ? 1 : 0);
    } else if (next == '\n' || IsSyntax(next)) {
        length = 2;
        markup = next == '\n' ? kMarkupLineBreak : CString(next);
    }
    rest.remove_prefix(length);
    return markup;
}

} // namespace

CString RtfFontSize(double halfPoints) {
    constexpr double kLimit = 32767;
    // The limit comes before the cast, since a double beyond the range of int has no defined
    // result. Fractions are cut off: 22.5 becomes 22.
    const int size = static_cast<int>(std::clamp(halfPoints, -kLimit, kLimit));
    return size == 0 ? CString(kSizeWord) : CString(kSizeWord) + FormatText("%d", size);
}

CString WriteRtf(const CString& head, const CString& text,
                 const std::function<CString(std::string_view)>& convertTag,
                 std::string_view (*convertEntity)(std::string_view)) {
    CString rtf = head;
    bool delimited = EndsInDelimiter(head);
    const auto append = [&](const CString& piece, bool isControl) {
        if (piece.IsEmpty())
            return;
        // The space can go if the new piece ends the word by itself: "\b " and "\i " join to "\b\i
        // ". Before a letter or digit it is needed. Before a space it stays too, or the text's own
        // space would be taken as the delimiter.
        if (delimited && !ContinuesWord(piece[0]) && piece[0] != ' ')
            rtf.Delete(rtf.GetLength() - 1);
        rtf += piece;
        // Escaped text can look like a control word with its space, but that space is content and
        // must not be deleted.
        delimited = isControl && EndsInDelimiter(piece);
    };

    CsMarkupScanner scanner(text.View());
    while (const auto token = scanner.Next()) {
        if (token->kind == CsMarkupToken::Kind::Tag)
            append(convertTag(token->source), true);
        else
            append(EscapeRtf(token->kind == CsMarkupToken::Kind::Entity ? convertEntity(token->source)
                                                                        : token->source),
                   false);
    }
    // Closes the group that the head opened.
    append("}", false);
    return rtf;
}

CString MarkupTagToRtf(std::string_view tag, double scale) {
    if (const auto halfPoints = MarkupFontSize(tag))
        return RtfFontSize(*halfPoints * scale);
    const auto row = std::ranges::find(kEquivalents, tag, &Equivalent::tag);
    return row == std::end(kEquivalents) ? CString() : CString(row->word);
}

CString RtfControlWordToMarkup(const CString& word) {
    const CString trimmed = word.Trimmed();
    if (trimmed.View().starts_with(kSizeWord)) {
        int size = 0;
        std::from_chars(trimmed.CStr() + kSizeWord.size(), trimmed.CStr() + trimmed.GetLength(), size);
        // Mirrors RtfFontSize: "\fs24" gives "<FS24>", and "\fs" without a number gives "<FS>".
        return size == 0 ? "<FS>" : FormatText("<FS%d>", size);
    }
    const auto row = std::ranges::find(kEquivalents, trimmed.View(), &Equivalent::word);
    // The whole word must match, so "\b0" is not taken for "\b". A word without an equivalent,
    // such as "\cf1", disappears.
    return row == std::end(kEquivalents) ? CString() : CString(row->tag);
}

CString MarkupToRtf(const CString& markup, double scale) {
    const CString head =
        kRtfFonts + FormatText(R"(\viewkind4\uc1\pard\f0\fs%d )", static_cast<int>(scale) * kBaseHalfPoints);
    const auto convertTag = [scale](std::string_view tag) { return MarkupTagToRtf(tag, scale) + ' '; };
    return WriteRtf(head, markup, convertTag, MarkupEntityToText);
}

CString RtfToMarkup(const CString& rtf) {
    // Starting at the first "\pard" skips the font and colour tables, whose contents would
    // otherwise appear as text. Without one, reading starts at the beginning.
    std::string_view rest = rtf.View().substr(std::max(rtf.Find("\\pard"), 0));
    CString markup;
    bool inField = false;
    while (!rest.empty()) {
        const char byte = rest.front();
        if (byte == '\\') {
            // An inserted field's name holds characters only: a tag would cut it in two.
            const CString control = TakeControl(rest);
            if (!inField || !IsMarkupTag(control.View()))
                markup += control;
            continue;
        }
        if (byte == '<') {
            const std::string_view tag =
                rest.substr(0, std::min(rest.find_first_of("<>", 1), rest.size()) + 1);
            // Looks ahead to the next bracket to see whether this "<" begins an inserted field
            // such as "<:name:>". The field is then copied with its brackets.
            inField = CsMarkupScanner(tag).Next()->kind == CsMarkupToken::Kind::Placeholder;
        }
        // A "<" or "&" that stands in the RTF is text, so outside a field it is escaped to keep it
        // from forming a tag or entity.
        if ((byte == '<' || byte == '&') && !inField)
            markup += byte == '<' ? "&lt;" : "&amp;";
        else if (!MeansNothing(byte) && !IsSyntax(byte))
            markup += byte;
        // Cleared only after the ">" has been copied, so the closing bracket still belongs to the
        // field.
        inField = inField && byte != '>';
        rest.remove_prefix(1);
    }
    return markup;
}

} // namespace kavina
