/*
 * Cuts one template line into tokens for text, printer codes, keywords and placeholders. A scanner
 * walks the line from left to right, tries the keyword table at its position, and falls back to a
 * printer code or plain text. Keywords with a closing mark are read up to it, and some of them
 * scan their inside with a second scanner. Each token consumes at least one character, which is
 * what ends the loop over the line.
 */
#include "engine/templates/template_tokens.h"

#include "toolkit/text/code_pages.h"
#include "toolkit/text/text.h"

namespace kavina {
namespace {

using enum TemplateToken::Kind;

// Texts are compared without regard to case. A longer keyword must stand before one that it begins
// with: with "<#if" ahead of "<#ifnot", the latter would never match.
struct Keyword {
    std::string_view text;
    TemplateToken::Kind kind;
    /// What ends the token; nothing for one that runs on to the end of the line.
    const char* closing = nullptr;
};

/// The first match counts.
constexpr Keyword kKeywords[] = {
    {"##", Verbatim},
    {"#start", Start},
    {"#polozka", Items},
    {"#konec", ItemsEnd},
    {"#ascii=", Recoding},
    {"#query=", Query},
    {"#name=", Name},
    {"#if", LineIf},
    {"#vzorec", Formula},
    {"<html>", Html},
    {"<#polozka", Items, ">"},
    {"<#konec", ItemsEnd, ">"},
    {"<#query=", Query, ">"},
    {"<#name=", Name, ">"},
    {"<#ifnot", IfNot, ">"},
    {"<#if", If, ">"},
    {"<#endif", EndIf, ">"},
    {"<#group_header_end", GroupHeaderEnd, ">"},
    {"<#group_header", GroupHeader, ">"},
    {"<#vzorec", Formula},
    {"<:", Placeholder, ":>"},
    {"[:", Placeholder, ":]"},
    {"[\"", Prefix, "\"]"},
};

CString ReadTemplateAttribute(const CString& name, const CString& text) {
    const CString opening = name + "=\"";
    const int at = CsText::FindNoCase(text, opening);
    if (at < 0)
        return {};
    // The value runs to the next quotation mark, or to the end of the text when there is none. A
    // value can therefore hold no quotation mark itself.
    const std::string_view value = text.View().substr(at + opening.GetLength());
    return CString(value.substr(0, value.find('"')));
}

// Keeps its own copy of the line, because ReadCode may rewrite the part not yet read.
// GetTemplateToken may be called only while AtEnd is false.
class CsLineScanner {
public:
    CsLineScanner(CString line, bool html) : m_line(std::move(line)), m_html(html) {}

    bool AtEnd() const { return m_position >= m_line.GetLength(); }

    TemplateToken GetTemplateToken() {
        const Keyword* keyword = MatchTemplateKeyword();
        if (!keyword)
            return m_line[m_position] == '#' ? ReadCode() : ReadText();
        if (keyword->closing)
            return ReadEnclosed(*keyword);

        const CString written = Take(static_cast<int>(keyword->text.size()));
        switch (keyword->kind) {
        // In a text template "##" writes a single "#"; in HTML both characters stay.
        case Verbatim: return {Verbatim, m_html ? written : "#"};
        case Html: return {Html, "<html>"};
        case LineIf: return ReadLineCondition();
        case Formula: return ReadFormula();
        // The rest is copied but not consumed, so later calls cut it into tokens too: "#ascii=lat"
        // gives a Recoding token "lat" and then a Text token "lat".
        default: return {keyword->kind, Rest().Trimmed()};
        }
    }

private:
    const Keyword* MatchTemplateKeyword() const {
        for (const Keyword& keyword : kKeywords)
            if (m_line[m_position] == keyword.text[0] &&
                m_line.Mid(m_position, std::ssize(keyword.text)).EqualsNoCase(CString(keyword.text)))
                return &keyword;
        return nullptr;
    }

    CString Rest() const { return m_line.Mid(m_position); }

    CString Take(int count) { return m_line.Mid(std::exchange(m_position, m_position + count), count); }

    /// A prefix does not end a text, so that a script's `row["name"]` stays what it is.
    TemplateToken ReadText() {
        // The first character is taken unseen, so a "<" that opens no keyword becomes text and the
        // scanner still moves on.
        int end = m_position + 1;
        while (end < m_line.GetLength() && m_line[end] != '#' && m_line[end] != '<' &&
               (m_line[end] != '[' || m_line[end + 1] != ':'))
            ++end;
        return {Text, Take(end - m_position)};
    }

    TemplateToken ReadCode() {
        constexpr int kDigits = 2;
        const CString digits = m_line.Mid(++m_position, kDigits);
        std::uint8_t code = 0;
        // "#1B" gives the single byte 0x1B in a text template, and the text "#1b" in HTML.
        if (digits.GetLength() == kDigits && HexToByte(digits, code)) {
            m_position += kDigits;
            return {Verbatim, m_html ? '#' + digits.Lower() : CString(static_cast<char>(code))};
        }
        if (m_html)
            return {Verbatim, "#"};
        // Receipts have always printed a zero byte here, and the two characters in capitals.
        m_line.Delete(m_position, digits.GetLength());
        m_line.Insert(m_position, digits.Upper());
        return {Verbatim, CString('\0')};
    }

    TemplateToken ReadEnclosed(const Keyword& keyword) {
        const CString closing = keyword.closing;
        const int begin = m_position + static_cast<int>(keyword.text.size());
        const int end = m_line.Find(closing, begin);
        // Without its closing mark the keyword is plain text. Only one character is taken, so that
        // anything behind it can still be recognised: "[:abc" gives "[" and then ":abc".
        if (end < 0)
            return {Text, Take(1)};
        const CString inner = m_line.Mid(begin, end - begin);
        m_position = end + closing.GetLength();

        switch (keyword.kind) {
        case If:
        case IfNot:
        case EndIf:
        case GroupHeader: return ReadTagWithPlaceholder(keyword.kind, inner);
        case Query:
        case Name: return {keyword.kind, inner.Trimmed()};
        default: return {keyword.kind, inner};
        }
    }

    TemplateToken ReadTagWithPlaceholder(TemplateToken::Kind kind, const CString& inner) const {
        // A bare "<#endif>" is valid, while a bare "<#if>" becomes an empty text and leaves no
        // trace in the output.
        if (inner.IsEmpty())
            return {kind == EndIf ? EndIf : Text};
        CsLineScanner scanner(inner, m_html);
        const TemplateToken first = scanner.GetTemplateToken();
        // "<#if[:x:]=1>" gives an If with the text "x" and the argument "=1". When the inside does
        // not begin with a placeholder, its first token replaces the whole tag.
        return first.kind == Placeholder ? TemplateToken{kind, first.text, scanner.Rest()} : first;
    }

    /// Without a placeholder right behind it, the keyword is dropped.
    TemplateToken ReadLineCondition() {
        const Keyword* next = MatchTemplateKeyword();
        if (!next || next->kind != Placeholder)
            return {Text};
        TemplateToken token = ReadEnclosed(*next);
        // An unclosed placeholder comes back from ReadEnclosed as Text and must stay that, or a
        // condition would be left with "[" as its name.
        if (token.kind == Placeholder)
            token.kind = LineIf;
        return token;
    }

    TemplateToken ReadFormula() {
        // Takes the whole remaining line, so nothing written behind a formula on its line is
        // printed.
        const CString attributes = Take(m_line.GetLength() - m_position);
        return {Formula, ReadTemplateAttribute("nazev", attributes),
                ReadTemplateAttribute("vyraz", attributes)};
    }

    CString m_line;
    bool m_html;
    int m_position = 0;
};

} // namespace

bool TemplateToken::ReadsValue() const {
    // EndIf is left out although it may carry a placeholder, since closing a condition needs no
    // value.
    return kind == Placeholder || kind == LineIf || kind == If || kind == IfNot || kind == GroupHeader;
}

TemplateLine TokenizeTemplateLine(const CString& line, bool html) {
    TemplateLine tokens;
    for (CsLineScanner scanner(line, html); !scanner.AtEnd();)
        tokens.push_back(scanner.GetTemplateToken());
    return tokens;
}

} // namespace kavina
