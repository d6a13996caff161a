/*
 * Reads markup or HTML in one pass into paragraphs of styled runs, and works out which tags must
 * be repeated when the text is cut. The constructor does the reading: text and entities add bytes
 * to the paragraph being built, while tags change the present style or close that paragraph. One
 * public function then takes the finished paragraphs, the other writes out the state left at the
 * end. Positions are byte offsets in the markup, so a caller can cut it at a paragraph's start.
 */
#include "objects/text/styled_text.h"

#include "objects/text/markup_scanner.h"

#include <algorithm>
#include <string>

namespace kavina {

namespace {

// Keeps the sizes of a hostile text far from overflowing the layout's integers.
constexpr int kMaxHalfPoints = 3276;

class StyleReader {
public:
    explicit StyleReader(std::string_view markup);

    std::vector<CsStyledParagraph> TakeParagraphs() { return std::move(m_paragraphs); }
    CString OpenTags(bool underlined) const;

private:
    struct OpenFont {
        // Points into the markup being read, so a reader must not outlive that text.
        std::string_view tag;
        int halfPoints = 0;
        std::optional<COLORREF> color;
    };

    void AddText(std::string_view text, int position);
    void AddTag(const CsMarkupToken& token);
    bool SwitchStyle(const CString& name);
    void BeginFont(std::string_view source, const tsHtmlTag& tag);
    void EndFont();
    void BeginList(int position);
    void BeginItem(int position);
    void EndParagraph(int end, int nextStart);

    std::vector<CsStyledParagraph> m_paragraphs;
    CsStyledParagraph m_paragraph;
    CsMarkupStyle m_style;
    std::optional<int> m_sizeTag; ///< The "<FSn>" in force, unless a font tag has replaced it.
    // The bottom entry stands for "no font tag" and is never popped, so `back()` is valid
    // throughout.
    std::vector<OpenFont> m_fonts{OpenFont{}};
    int m_listDepth = 0;
    bool m_inItem = false;
};

StyleReader::StyleReader(std::string_view markup) {
    CsMarkupScanner scanner(markup);
    while (const auto token = scanner.Next()) {
        if (token->kind == CsMarkupToken::Kind::Tag)
            AddTag(*token);
        else if (token->kind == CsMarkupToken::Kind::Entity)
            AddText(HtmlEntityToText(token->source), token->position);
        else
            AddText(token->source, token->position);
    }
    const int end = static_cast<int>(markup.size());
    // Text without any break still gives one paragraph, even when it is empty. After a final break
    // nothing is pending, so no empty paragraph follows.
    if (m_paragraphs.empty() || !m_paragraph.runs.empty())
        EndParagraph(end, end);
}

void StyleReader::AddText(std::string_view text, int position) {
    auto& runs = m_paragraph.runs;
    for (const char byte : text) {
        if (byte != '\0' && byte != '\r' && byte != '\n') {
            if (runs.empty())
                m_paragraph.inList = m_listDepth > 0;
            // A run goes on only while its bytes are adjacent in the markup; a tag or a skipped
            // byte leaves a gap and so starts a new run, with the style of that moment. "a&amp;b"
            // gives "a&" at 0 and "b" at 6, because 0 + 2 is not 6.
            if (runs.empty() || runs.back().source + runs.back().text.GetLength() != position)
                runs.push_back({{}, m_style, position});
            runs.back().text += byte;
        }
        ++position;
    }
}

void StyleReader::AddTag(const CsMarkupToken& token) {
    if (const auto size = MarkupFontSize(token.source)) {
        // The size is not entered in `m_fonts`, so the next "</font>" that closes a font ends it
        // too.
        m_sizeTag = m_style.halfPoints = std::clamp(*size, 0, kMaxHalfPoints);
        return;
    }
    const tsHtmlTag tag = ParseHtmlTag(token.source);
    const int behind = token.position + static_cast<int>(token.source.size());
    if (SwitchStyle(tag.name))
        return;
    if (tag.name == "br" || tag.name == "p" || tag.name == "div") {
        EndParagraph(token.position, behind);
    } else if (tag.name == "tab") {
        AddText("\t", token.position);
    } else if (tag.name == "font") {
        BeginFont(token.source, tag);
    } else if (tag.name == "/font") {
        EndFont();
    } else if (tag.name == "ul") {
        BeginList(token.position);
    } else if (tag.name == "/ul") {
        m_listDepth = std::max(m_listDepth - 1, 0);
        m_inItem = false;
    } else if (tag.name == "li") {
        BeginItem(token.position);
    } else if (tag.name == "/li") {
        m_inItem = false;
        EndParagraph(token.position, behind);
    }
}

// Returns false for a name that is no style, so that `AddTag` tries the others. "</u>" stores
// false rather than clearing the value, which lets it override an underlined object font.
bool StyleReader::SwitchStyle(const CString& name) {
    const bool on = !name.StartsWith("/");
    const std::string_view element = name.View().substr(on ? 0 : 1);
    if (element == "b" || element == "strong")
        m_style.bold = on;
    else if (element == "i" || element == "em")
        m_style.italic = on;
    else if (element == "u")
        m_style.underline = on;
    else
        return false;
    return true;
}

void StyleReader::BeginFont(std::string_view source, const tsHtmlTag& tag) {
    OpenFont font = m_fonts.back();
    font.tag = source;
    if (const auto size = tag.attributes.find("size"); size != tag.attributes.end()) {
        m_style.halfPoints = font.halfPoints = HtmlFontSize(size->second);
        m_sizeTag.reset();
    }
    if (const auto value = tag.attributes.find("color"); value != tag.attributes.end()) {
        // A colour that cannot be read leaves the enclosing one in force.
        if (const auto color = HtmlColor(value->second))
            m_style.color = font.color = color;
    }
    m_fonts.push_back(font);
}

void StyleReader::EndFont() {
    if (m_fonts.size() == 1)
        return;
    m_fonts.pop_back();
    m_style.halfPoints = m_fonts.back().halfPoints;
    m_style.color = m_fonts.back().color;
    m_sizeTag.reset();
}

// A list at the very start gets no empty line above it, so one continued on the next page stays at the top.
void StyleReader::BeginList(int position) {
    if (!m_paragraphs.empty() || !m_paragraph.runs.empty())
        EndParagraph(position, position);
    ++m_listDepth;
    m_inItem = false;
}

void StyleReader::BeginItem(int position) {
    // "<li>a<li>b" closes the first item here. After "</li>" nothing is pending, so no empty
    // paragraph comes between two items.
    if (m_inItem || !m_paragraph.runs.empty())
        EndParagraph(position, position);
    m_inItem = true;
    m_paragraph.bullet = m_paragraph.inList = m_listDepth > 0;
}

void StyleReader::EndParagraph(int end, int nextStart) {
    // The empty run carries the present style, from which the empty line takes its height.
    if (m_paragraph.runs.empty())
        m_paragraph.runs.push_back({{}, m_style, end});
    m_paragraph.end = end;
    m_paragraphs.push_back(std::move(m_paragraph));
    m_paragraph = {.start = nextStart};
}

// Writes no "<li>", so an item continued on the next page gets no second bullet. For
// "<ul><li>a<font size=5><B>b" the result is "<ul><font size=5><B>".
CString StyleReader::OpenTags(bool underlined) const {
    std::string tags;
    for (int depth = 0; depth < m_listDepth; ++depth)
        tags += "<ul>";
    for (const OpenFont& font : m_fonts)
        tags += font.tag;
    tags += m_style.bold ? "<B>" : "";
    tags += m_style.italic ? "<I>" : "";
    // An explicit "off" needs a tag only where the object's own font is underlined.
    if (m_style.underline)
        tags += *m_style.underline ? "<U>" : underlined ? "</U>" : "";
    // Must follow the font tags: reading one that has a size would discard this one.
    if (m_sizeTag)
        tags += "<FS" + (*m_sizeTag ? std::to_string(*m_sizeTag) : "") + ">";
    return tags;
}

} // namespace

std::vector<CsStyledParagraph> ReadStyledText(std::string_view markup) {
    return StyleReader(markup).TakeParagraphs();
}

CString ComputeNextPageFormat(std::string_view markup, bool underlined) {
    return StyleReader(markup).OpenTags(underlined);
}

} // namespace kavina
