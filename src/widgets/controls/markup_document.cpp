/*
 * Converts between markup and the content of a Qt text document. Reading splits the markup into
 * styled paragraphs and inserts their runs at the cursor. Writing walks the selection one
 * character at a time, looks up the font in force, and emits a tag just where the style departs
 * from the one before. Both directions leave out what equals the base, so the text follows its
 * surroundings.
 */
#include "widgets/controls/markup_document.h"

#include "objects/text/markup.h"
#include "objects/text/markup_scanner.h"
#include "objects/text/styled_text.h"
#include "platform/graphics/qt_color.h"
#include "platform/values/number_text.h"

#include <QTextCursor>
#include <QTextDocument>

namespace kavina {
namespace {

// A property that is not set here falls back to the document's default font. Underline is
// optional, so it can also be switched off expressly, and 21 half points become 10.5 points.
QTextCharFormat ToCharFormat(const CsMarkupStyle& style) {
    QTextCharFormat format;
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    if (style.underline)
        format.setFontUnderline(*style.underline);
    if (style.halfPoints > 0)
        format.setFontPointSize(style.halfPoints / 2.0);
    if (style.color)
        format.setForeground(ToQColor(*style.color));
    return format;
}

class MarkupWriter {
public:
    explicit MarkupWriter(const QFont& base) : m_base(base), m_style(StyleOf(base)) {}

    void SwitchTo(const QFont& font);
    void Write(QChar letter);
    void WriteReference(const CString& reference) { m_markup += reference; }
    CString Finish();

private:
    CsMarkupStyle StyleOf(const QFont& font) const;
    void SwitchTag(bool was, bool is, char letter);

    // Declared before m_style, whose initial value comes from StyleOf, which reads this font.
    QFont m_base;
    CsMarkupStyle m_style;
    CString m_markup;
};

CsMarkupStyle MarkupWriter::StyleOf(const QFont& font) const {
    // A size of 0 stands for the base size.
    const bool ownSize = font.pointSizeF() != m_base.pointSizeF();
    return {font.bold(), font.italic(), font.underline(), ownSize ? qRound(font.pointSizeF() * 2) : 0};
}

void MarkupWriter::SwitchTag(bool was, bool is, char letter) {
    if (was != is)
        m_markup += CString(is ? "<" : "</") + letter + '>';
}

// Over a 10-point base, a bold 12-point text begins with "<B><FS24>", and a return to the base
// gives "</B><FS>". Tags are closed in a fixed order, whatever the order they were opened in, so
// they can overlap.
void MarkupWriter::SwitchTo(const QFont& font) {
    const CsMarkupStyle style = StyleOf(font);
    SwitchTag(m_style.bold, style.bold, 'B');
    SwitchTag(m_style.italic, style.italic, 'I');
    SwitchTag(*m_style.underline, *style.underline, 'U');
    if (style.halfPoints != m_style.halfPoints)
        m_markup += "<FS" + (style.halfPoints > 0 ? IntToText(style.halfPoints) : CString()) + '>';
    m_style = style;
}

void MarkupWriter::Write(QChar letter) {
    switch (letter.unicode()) {
    case QChar::ParagraphSeparator:
    case QChar::LineSeparator: m_markup += kMarkupLineBreak; break;
    case u'\t': m_markup += "<TAB>"; break;
    // Escaped so that typed characters are not read back as a tag or an entity.
    case u'<': m_markup += "&lt;"; break;
    case u'&': m_markup += "&amp;"; break;
    default: m_markup += CString::FromQString(letter);
    }
}

// A text "a & b" without any tag comes out as "<FS>a &amp; b".
CString MarkupWriter::Finish() {
    SwitchTag(m_style.bold, false, 'B');
    SwitchTag(m_style.italic, false, 'I');
    SwitchTag(*m_style.underline, m_base.underline(), 'U');
    // Only a text with some tag is drawn as markup, which its entities need.
    return m_markup.Contains('&') && !ContainsHtmlTags(m_markup) ? "<FS>" + m_markup : m_markup;
}

/// The reference that the text starts with; empty when it starts otherwise.
CString ReadReference(QStringView text) {
    if (!text.startsWith(u"<:"))
        return {};
    // A reference does not run past its paragraph. Without a separator indexOf gives -1, and left
    // then takes the whole rest.
    const CString line = CString::FromQString(text.left(text.indexOf(QChar::ParagraphSeparator)).toString());
    const auto token = CsMarkupScanner(line.View()).Next();
    return token->kind == CsMarkupToken::Kind::Placeholder ? CString(token->source) : CString();
}

} // namespace

void InsertMarkup(QTextCursor& cursor, const CString& markup) {
    // Makes the whole insertion one step for undo.
    cursor.beginEditBlock();
    bool first = true;
    // A break at the very end opens no paragraph for the reader, but here the user must see it.
    for (const CsStyledParagraph& paragraph : ReadStyledText((markup + kMarkupLineBreak).View())) {
        // The first paragraph continues the block where the cursor stands; each later one opens a
        // new block. Its first run gives the format, so a paragraph needs at least one run.
        if (!std::exchange(first, false))
            cursor.insertBlock(cursor.blockFormat(), ToCharFormat(paragraph.runs.front().style));
        for (const CsStyledRun& run : paragraph.runs)
            cursor.insertText(run.text.ToQString(), ToCharFormat(run.style));
    }
    cursor.endEditBlock();
}

CString SelectionToMarkup(const QTextCursor& selection, const QFont& base) {
    const QString text = selection.selectedText();
    MarkupWriter writer(base);
    // Moved for every character, so it has to be a copy that leaves the selection's bounds alone.
    QTextCursor probe = selection;
    for (int offset = 0; offset < text.size();) {
        // A cursor has the format of the character in front of it.
        probe.setPosition(selection.selectionStart() + offset + 1);
        // Behind a separator the cursor is already in the next block, so its format is not used
        // and the style simply carries over the break.
        if (text[offset] != QChar::ParagraphSeparator)
            writer.SwitchTo(probe.charFormat().font().resolve(selection.document()->defaultFont()));
        // Runs after the style was switched for the first character. The reference is then written
        // and skipped as a whole, so formats inside it produce no tags.
        if (const CString reference = ReadReference(QStringView(text).mid(offset)); !reference.IsEmpty()) {
            writer.WriteReference(reference);
            offset += reference.GetLength();
        } else {
            writer.Write(text[offset++]);
        }
    }
    return writer.Finish();
}

} // namespace kavina
