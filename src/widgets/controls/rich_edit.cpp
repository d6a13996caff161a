/*
 * An editor for markup with keyboard shortcuts, a context menu and its own clipboard format.
 * Markup is loaded into the document and read back from it relative to the default font, so tags
 * express departures from the base format alone. Toggles and size steps start from the font shown
 * at the cursor. After every change of the text, characters that CString cannot hold are replaced
 * by a question mark.
 */
#include "widgets/controls/rich_edit.h"

#include "objects/text/markup.h"
#include "objects/text/rtf.h"
#include "platform/graphics/qt_color.h"
#include "widgets/controls/markup_document.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

#include <algorithm>

namespace kavina {

using namespace Qt::StringLiterals;

namespace {

// Must stay in ascending order, as Enlarge and Reduce search it by bisection.
constexpr std::array kPointSizes{7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36};
constexpr int kDefaultPoints = 10;

// A character is foreign when it does not survive the trip through CString and back. One call
// replaces the last such character and relies on textChanged to run again for the others. It ends
// because the question mark survives the trip, so each round leaves one fewer.
void ReplaceForeignCharacters(QTextDocument& document) {
    const QString text = document.toRawText();
    for (int end = static_cast<int>(text.size()); end > 0; --end) {
        const QChar letter = text[end - 1];
        if (letter == QChar::ParagraphSeparator || CString::FromQString(letter).ToQString() == letter)
            continue;
        QTextCursor cursor(&document);
        cursor.setPosition(end);
        // A character outside the basic plane takes two code units. Seen from its end the low half
        // comes first, and both are selected so that the pair becomes a single question mark.
        cursor.setPosition(end - (letter.isLowSurrogate() && end > 1 ? 2 : 1), QTextCursor::KeepAnchor);
        // Joins the replacement to the edit that brought the character in, so one undo takes back
        // both.
        cursor.joinPreviousEditBlock();
        cursor.insertText(u"?"_s);
        // This announces a change, which brings us here again for the characters in front.
        return cursor.endEditBlock();
    }
}

} // namespace

CsRichEdit::CsRichEdit() {
    // Tab leaves the field, so a tab character is entered with Ctrl+Tab in RunShortcut.
    setTabChangesFocus(true);
    ResetCharFormat();
    connect(this, &QTextEdit::textChanged, this, [this] { ReplaceForeignCharacters(*document()); });
}

void CsRichEdit::ResetCharFormat() {
    SetMarkup({});
    SetBaseFormat(QFont(u"Arial"_s, kDefaultPoints), kBlack, Qt::AlignLeft);
}

void CsRichEdit::SetBaseFormat(QFont base, COLORREF color, Qt::Alignment alignment) {
    base.setBold(false);
    base.setItalic(false);
    // Cuts the size to whole points, 10.5 to 10. A font sized in pixels reports -1 and ends up at
    // 1.
    base.setPointSize(std::max(static_cast<int>(base.pointSizeF()), 1));
    setFont(base);
    // GetShownFont and GetMarkup measure against the document's font, so it has to change together
    // with the widget's.
    document()->setDefaultFont(base);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, ToQColor(color));
    setPalette(colors);
}

void CsRichEdit::SetMarkup(const CString& markup) {
    clear();
    // Otherwise the text would take over the format last used at the cursor.
    setCurrentCharFormat({});
    QTextCursor caret(document());
    // Text without a tag is not parsed, just freed of its entities. MarkupWriter::Finish counts on
    // the same test.
    if (ContainsHtmlTags(markup))
        InsertMarkup(caret, markup);
    else
        caret.insertText(UnescapeMarkup(markup).ToQString(), {});
    moveCursor(QTextCursor::Start);
    // Loading is no edit of the user: there is nothing to undo and the document counts as
    // unchanged.
    document()->clearUndoRedoStacks();
    document()->setModified(false);
}

CString CsRichEdit::GetMarkup() const {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    return SelectionToMarkup(all, document()->defaultFont());
}

QFont CsRichEdit::GetShownFont() const {
    // The character format holds just what was set on the text; the default font supplies the
    // rest.
    return currentCharFormat().font().resolve(document()->defaultFont());
}

void CsRichEdit::ToggleBold() {
    setFontWeight(GetShownFont().bold() ? QFont::Normal : QFont::Bold);
}

void CsRichEdit::ToggleItalic() {
    setFontItalic(!GetShownFont().italic());
}

void CsRichEdit::ToggleUnderline() {
    setFontUnderline(!GetShownFont().underline());
}

void CsRichEdit::Enlarge() {
    // The first size above the current one: 10 gives 11, 13 gives 14, and 36 stays.
    const auto next = std::ranges::upper_bound(kPointSizes, GetShownFont().pointSize());
    setFontPointSize(next == kPointSizes.end() ? kPointSizes.back() : *next);
}

void CsRichEdit::Reduce() {
    // The last size below the current one: 13 gives 12, and 7 stays.
    const auto next = std::ranges::lower_bound(kPointSizes, GetShownFont().pointSize());
    setFontPointSize(next == kPointSizes.begin() ? kPointSizes.front() : *std::prev(next));
}

namespace {

/// Kept from the window, in which it would move to the font size of the selected objects.
bool IsSwallowed(const QKeyEvent& event) {
    return event.key() == Qt::Key_P && event.modifiers().testFlags(Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

bool CsRichEdit::event(QEvent* event) {
    // Qt asks with ShortcutOverride before it runs a window shortcut. Accepting it turns the key
    // into an ordinary key press, which RunShortcut then consumes without doing anything.
    if (event->type() == QEvent::ShortcutOverride && IsSwallowed(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void CsRichEdit::keyPressEvent(QKeyEvent* event) {
    if (!RunShortcut(*event))
        QTextEdit::keyPressEvent(event);
}

// True means that the key is used up; on false keyPressEvent hands it to QTextEdit.
bool CsRichEdit::RunShortcut(const QKeyEvent& event) {
    if (!(event.modifiers() & Qt::ControlModifier))
        return false;
    const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
    switch (event.key()) {
    case Qt::Key_B: ToggleBold(); break;
    case Qt::Key_I: ToggleItalic(); break;
    case Qt::Key_U: ToggleUnderline(); break;
    case Qt::Key_Plus: Enlarge(); break;
    case Qt::Key_Minus: Reduce(); break;
    case Qt::Key_Tab: insertPlainText(u"\t"_s); break;
    // Ctrl+P without Shift is not swallowed and goes on to the base class.
    case Qt::Key_P: return IsSwallowed(event);
    // With Shift the selection goes to the clipboard, without it the selection is just removed.
    case Qt::Key_Delete: shift ? cut() : textCursor().removeSelectedText(); break;
    case Qt::Key_Insert: shift ? paste() : copy(); break;
    default: return false;
    }
    return true;
}

void CsRichEdit::contextMenuEvent(QContextMenuEvent* event) {
    const bool selected = textCursor().hasSelection();
    QMenu menu(this);
    menu.addAction(u"Zpět"_s, this, &QTextEdit::undo)->setEnabled(document()->isUndoAvailable());
    menu.addSeparator();
    menu.addAction(u"Vyjmout"_s, this, &QTextEdit::cut)->setEnabled(selected);
    menu.addAction(u"Kopírovat"_s, this, &QTextEdit::copy)->setEnabled(selected);
    menu.addAction(u"Vložit"_s, this, &QTextEdit::paste)->setEnabled(canPaste());
    menu.addAction(u"Odstranit"_s, this, [this] { textCursor().removeSelectedText(); })->setEnabled(selected);
    menu.addSeparator();
    menu.addAction(u"Vybrat vše"_s, this, &QTextEdit::selectAll);
    menu.addSeparator();
    AddFormatCommands(menu);
    menu.exec(event->globalPos());
}

// The keys after the tab in a caption are merely displayed; RunShortcut is what handles them.
void CsRichEdit::AddFormatCommands(QMenu& menu) {
    const auto check = [](QAction* action, bool on) {
        action->setCheckable(true);
        action->setChecked(on);
    };
    const QFont shown = GetShownFont();
    check(menu.addAction(u"Tučné\tCtrl+B"_s, this, &CsRichEdit::ToggleBold), shown.bold());
    check(menu.addAction(u"Kurzíva\tCtrl+I"_s, this, &CsRichEdit::ToggleItalic), shown.italic());
    check(menu.addAction(u"Podtržení\tCtrl+U"_s, this, &CsRichEdit::ToggleUnderline), shown.underline());
    QMenu& sizes = *menu.addMenu(u"Velikost písma"_s);
    sizes.addAction(u"Zvětšit\tCtrl+ +"_s, this, &CsRichEdit::Enlarge);
    sizes.addAction(u"Zmenšit\tCtrl+ -"_s, this, &CsRichEdit::Reduce);
    sizes.addSeparator();
    // No size is ticked when the shown one is not in the table.
    for (const int points : kPointSizes)
        check(sizes.addAction(QString::number(points), this, [this, points] { setFontPointSize(points); }),
              points == shown.pointSize());
}

QMimeData* CsRichEdit::createMimeDataFromSelection() const {
    // Against this base every size gets its tag, since the target may have another base format.
    const QFont tiny(u"Arial"_s, 1);
    const CString rtf = MarkupToRtf(SelectionToMarkup(textCursor(), tiny));
    auto copied = std::make_unique<QMimeData>();
    // Qt separates paragraphs in a selection with U+2029, which other programs may not take for a
    // line break.
    copied->setText(textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n'));
    // The same RTF goes out under both names, but insertFromMimeData reads back just the private
    // one.
    for (const char* format : {"text/rtf", kPrivateFormat})
        copied->setData(QString::fromLatin1(format), QByteArray::fromStdString(rtf.Bytes()));
    // The caller takes ownership.
    return copied.release();
}

bool CsRichEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasText() || source->hasFormat(QString::fromLatin1(kPrivateFormat));
}

void CsRichEdit::insertFromMimeData(const QMimeData* source) {
    const QByteArray rtf = source->data(QString::fromLatin1(kPrivateFormat));
    // Content from elsewhere, RTF included, comes in as plain text and takes the format at the
    // cursor.
    if (rtf.isEmpty())
        return insertPlainText(source->text());
    QTextCursor caret = textCursor();
    InsertMarkup(caret, RtfToMarkup(rtf.toStdString()));
    // textCursor() returns a copy, so the visible caret moves behind the inserted text only when
    // the copy is set back.
    setTextCursor(caret);
}

void KeepToCodePage(QPlainTextEdit& edit) {
    // The edit is also the context of the connection, so the lambda cannot run after the edit it
    // refers to is gone.
    QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit,
                     [&edit] { ReplaceForeignCharacters(*edit.document()); });
}

} // namespace kavina
