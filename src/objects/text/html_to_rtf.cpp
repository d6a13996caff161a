/*
 * Turns text with HTML tags and "<FSn>" sizes into RTF that goes on from a given head. Each call
 * of Convert builds a fresh Conversion, whose constructor prepares the head and the outermost
 * font. Run then makes two passes: the first collects the colours and enters them in the head's
 * colour table, the second lets WriteRtf copy the text and call back for each tag. The colour pass
 * must come first, because BeginFont only looks indexes up. Open fonts, lists and items are
 * remembered between tags.
 */
#include "objects/text/markup_scanner.h"
#include "objects/text/rtf.h"
#include "objects/text/rtf_writer.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr char kColorTable[] = "{\\colortbl";
constexpr char kOwnColor[] = R"({\colortbl ;\red0\green0\blue128;})";
// The lone ";" at the start of the table above is entry 0, so the first real colour has index 1.
constexpr int kOwnColorIndex = 1;
constexpr int kBaseHalfPoints = 20;

// The word for "ul" leaves one brace open and "/ul" closes it; Run relies on this when it counts
// open lists. Closing tags without a row, such as "/p", give nothing.
const std::map<CString, CString> kTagWords{
    {"b", "\\b"},
    {"strong", "\\b"},
    {"/b", "\\b0"},
    {"/strong", "\\b0"},
    {"i", "\\i"},
    {"em", "\\i"},
    {"/i", "\\i0"},
    {"/em", "\\i0"},
    {"u", "\\ul"},
    {"/u", "\\ulnone"},
    {"ul", R"(\par{{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-360\li720\sa200\sl276\slmult1\lang22)"},
    {"/ul", "}"},
    {"li", R"({\pntext\tab})"},
    {"/li", "\\par"},
    {"br", "\\par"},
    {"div", "\\par"},
    {"p", "\\par"},
    {"tab", "\\tab"},
};

/// The state of one conversion.
class Conversion {
public:
    Conversion(const CString& base, double scale);

    CString Run(const CString& text);

private:
    struct Font {
        CString size; ///< The control word.
        int color = kOwnColorIndex;
    };

    void AddColors(const CString& text);
    CString TagToRtf(std::string_view source);
    CString BeginFont(const tsHtmlTag& tag);
    CString EndFont();

    double m_scale;
    CString m_head;
    std::map<CString, std::optional<int>> m_colorIndexes;
    std::vector<Font> m_fonts;
    int m_openLists = 0;
    bool m_inItem = false;
};

Conversion::Conversion(const CString& base, double scale) : m_scale(scale) {
    // WriteRtf adds the closing brace at the end, so a base is expected to leave its outer group
    // open.
    m_head = base.IsEmpty() ? CString(kRtfFonts) + kOwnColor +
                                  FormatText(R"(\viewkind4\uc1\pard\cf1\f0\fs%d )",
                                             static_cast<int>(scale * kBaseHalfPoints))
                            : base.TrimmedRight("\\par") + ' ';

    Font first{RtfFontSize(kBaseHalfPoints * scale)};
    // The first size in the head wins over the computed one, so that the last "</font>" returns to
    // what the head set: from "\fs24 " the word "\fs24" is kept.
    if (const int word = m_head.Find("\\fs"); word >= 0) {
        const std::size_t end = m_head.View().find_first_not_of("0123456789", word + 3);
        first.size = CString(m_head.View().substr(word, end - word));
    }
    m_fonts.push_back(first);
}

// A head without a colour table gets no colours.
void Conversion::AddColors(const CString& text) {
    const int table = m_head.Find(kColorTable);
    const int end = table < 0 ? -1 : m_head.Find('}', table);
    if (end < 0)
        return;
    // Each entry ends in ";", so their count is the next free index. The own table has two, the
    // empty one and the blue one, and the first new colour gets 2.
    int next = static_cast<int>(std::count(m_head.begin() + table, m_head.begin() + end, ';'));
    CString entries;
    CsMarkupScanner scanner(text.View());
    while (const auto token = scanner.Next()) {
        tsHtmlTag tag = token->kind == CsMarkupToken::Kind::Tag ? ParseHtmlTag(token->source) : tsHtmlTag();
        const CString& value = tag.attributes["color"];
        if (tag.name != "font" || value.IsEmpty() || m_colorIndexes.contains(value))
            continue;
        // A "#" value that cannot be read is not noted at all, so BeginFont leaves the colour
        // alone. An unknown name is noted and leads to a bare "\cf".
        if (const auto color = HtmlColor(value)) {
            m_colorIndexes.emplace(value, next++);
            entries += FormatText(R"(\red%d\green%d\blue%d;)", GetRValue(*color), GetGValue(*color),
                                  GetBValue(*color));
        } else if (!value.StartsWith("#")) {
            m_colorIndexes.emplace(value, std::nullopt); // An unknown name has no index.
        }
    }
    // Inserted once, after the loop, because `end` would no longer point at the table's closing
    // brace after an earlier insertion.
    m_head.Insert(end, entries);
}

CString Conversion::Run(const CString& text) {
    AddColors(text);
    const auto convertTag = [this](std::string_view source) {
        const CString rtf = TagToRtf(source);
        // The space ends the control word, so that following text is not read as part of it.
        // WriteRtf removes it where it is not needed.
        return rtf.IsEmpty() ? rtf : rtf + ' ';
    };
    const CString rtf = WriteRtf(m_head, text, convertTag, HtmlEntityToText);
    // Read only after WriteRtf, whose callbacks change the count. "<ul><li>a" leaves one list open
    // and gets one more brace.
    return rtf + CString('}', m_openLists);
}

CString Conversion::TagToRtf(std::string_view source) {
    // Must come before ParseHtmlTag, which rejects "<FS20>" because of its digits. Such a size is
    // not put on the font stack, so a later "</font>" does not return to it.
    if (MarkupFontSize(source))
        return MarkupTagToRtf(source, m_scale);
    const tsHtmlTag tag = ParseHtmlTag(source);
    if (tag.name == "font")
        return BeginFont(tag);
    if (tag.name == "/font")
        return EndFont();

    const auto row = kTagWords.find(tag.name);
    // The end of a list that never began would close the whole document.
    if (row == kTagWords.end() || (tag.name == "/ul" && m_openLists == 0))
        return {};
    m_openLists += tag.name == "ul" ? 1 : tag.name == "/ul" ? -1 : 0;
    // Taken before m_inItem changes. In "<li>a<li>b" the second tag finds an item still open and
    // ends its paragraph first.
    const bool endsOpenItem = tag.name == "li" && m_inItem;
    if (tag.name == "li" || tag.name == "/li" || tag.name == "ul")
        m_inItem = tag.name == "li";
    return endsOpenItem ? "\\par" + row->second : row->second;
}

CString Conversion::BeginFont(const tsHtmlTag& tag) {
    // Starts as a copy of the enclosing font, so an attribute that is not given is inherited. It
    // is pushed even if nothing changed, to keep each "</font>" paired with its own tag.
    Font font = m_fonts.back();
    CString rtf;
    if (const auto size = tag.attributes.find("size"); size != tag.attributes.end())
        rtf = font.size = RtfFontSize(HtmlFontSize(size->second) * m_scale);
    if (const auto value = tag.attributes.find("color"); value != tag.attributes.end()) {
        if (const auto index = m_colorIndexes.find(value->second); index != m_colorIndexes.end()) {
            // A name without an index gives "\cf" alone, the default colour.
            rtf += "\\cf" + (index->second ? FormatText("%d", *index->second) : CString());
            font.color = index->second.value_or(font.color);
        }
    }
    m_fonts.push_back(font);
    return rtf;
}

CString Conversion::EndFont() {
    // The outermost font is never popped, so a surplus "</font>" does nothing and back() is always
    // valid.
    if (m_fonts.size() == 1)
        return {};
    m_fonts.pop_back();
    return FormatText("\\cf%d", m_fonts.back().color) + m_fonts.back().size;
}

} // namespace

CString CsHtmlToRtf::Convert(const CString& text, const CString& base) const {
    return Conversion(base, m_scale).Run(text);
}

} // namespace kavina
