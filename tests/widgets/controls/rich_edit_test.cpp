/*
 * Checks a rich text control that takes and returns its content as markup. Most tests set markup,
 * send keys or a context menu event, and compare the markup that comes back, so one string shows
 * both the text and its formatting. Others follow keys that the control must keep from its
 * surroundings or pass on, and content that arrives through the clipboard. Menus are answered by a
 * Dialogs script, which has to exist before the event that opens the menu is sent.
 */
#include "widgets/controls/rich_edit.h"
#include "widgets/dialogs/dialog.h"
#include "widgets/support/windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace kavina::test {
namespace {

using namespace Qt::StringLiterals;

class RichEditTest : public WindowTest {
protected:
    RichEditTest() { Show(edit); }
    // The clipboard belongs to the whole application, so what a test copied would otherwise still
    // be there for the next one.
    ~RichEditTest() override { QApplication::clipboard()->clear(); }

    CsRichEdit edit;
};

TEST_F(RichEditTest, GivesBackWhatItWasGiven) {
    // Each pair is the markup given and the normal form expected back. A size equal to the base is
    // written without its number: FS25, then FS20, comes back as FS25, then a bare FS.
    const std::pair<CString, CString> cases[] = {
        {"", ""},
        {"line1\r\nline2\tx", "line1<BR>line2<TAB>x"},
        {"<B>x</B>\ny", "<B>x</B>y"},
        {"<BR>a<BR><BR>", "<BR>a<BR><BR>"},
        {u8"<I>ž<U>&lt;</I>&amp;</U><FS25>a<FS20>b", u8"<I>ž<U>&lt;</I>&amp;</U><FS25>a<FS>b"},
        {"<b><:#A&B:></b> 1 &lt; 2", "<B><:#A&B:></B> 1 &lt; 2"},
        {"x < y", "<FS>x &lt; y"},
    };
    for (const auto& [given, back] : cases) {
        edit.SetMarkup(given);
        // Setting markup from code does not count as an edit.
        EXPECT_FALSE(edit.document()->isModified());
        EXPECT_EQ(edit.GetMarkup(), back) << given;
    }
}

TEST_F(RichEditTest, FormattingNeverSplitsAReference) {
    edit.SetMarkup("a<:#Cena:>b");
    // Three steps to the right take in the letter a and reach for the reference; the bold then
    // covers the whole reference and leaves b alone.
    Press(edit, "Shift+Right,Shift+Right,Shift+Right,Ctrl+B");
    EXPECT_EQ(edit.GetMarkup(), "<B>a<:#Cena:></B>b");
}

TEST_F(RichEditTest, TakesATabInADialogOfAnMdiChild) {
    QWidget window;
    QMdiArea area(&window);
    // The dialog sits inside an MDI child because QMdiArea uses Ctrl+Tab to switch windows, and
    // here the edit has to get the key first.
    CsDialog dialog("Text", {100, 50}, area.addSubWindow(new QWidget)->widget());
    // Declared after the dialog that becomes its parent, so it is destroyed first and the parent
    // does not try to delete an object on the stack.
    CsRichEdit inner;
    inner.setParent(&dialog);
    Show(dialog);
    inner.setFocus();
    Press(dialog, "Ctrl+Tab");
    EXPECT_EQ(inner.GetMarkup(), "<TAB>");
}

TEST_F(RichEditTest, SwallowsCtrlShiftPAndPassesCtrlPOn) {
    struct Window : QWidget {
        int keys = 0;
        // Counts the P keys that the edit left unhandled, since Qt offers those to the parent
        // widget.
        void keyPressEvent(QKeyEvent* event) override { keys += event->key() == Qt::Key_P; }
    } window;
    QAction fontSize(u"Velikost písma"_s);
    fontSize.setShortcut(QKeySequence(u"Ctrl+Shift+P"_s));
    window.addAction(&fontSize);
    int moves = 0;
    QObject::connect(&fontSize, &QAction::triggered, [&] { ++moves; });
    CsRichEdit inner;
    inner.setParent(&window);
    Show(window);
    inner.setFocus();
    Press(window, "Ctrl+Shift+P");
    // Neither the parent nor the action with the same shortcut may notice the key.
    EXPECT_EQ(std::pair(window.keys, moves), std::pair(0, 0));
    Press(window, "Ctrl+P");
    EXPECT_EQ(window.keys, 1);
    EXPECT_EQ(inner.GetMarkup(), "");
}

TEST_F(RichEditTest, SizesStepThroughTheList) {
    // The ends of the list hold: 72 does not grow and 14 does not shrink. Text without a size tag
    // starts from the base, 20, and so steps to 22.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"<FS26>a", "Ctrl++", "<FS28>a"}, {"<FS26>a", "Ctrl+-", "<FS24>a"}, {"<FS72>a", "Ctrl++", "<FS72>a"},
        {"<FS14>a", "Ctrl+-", "<FS14>a"}, {"a", "Ctrl++", "<FS22>a"},
    };
    for (const auto& [given, keys, back] : cases) {
        edit.SetMarkup(given);
        edit.selectAll();
        Press(edit, keys);
        EXPECT_EQ(edit.GetMarkup(), back) << given;
    }
}

TEST_F(RichEditTest, TagsCountFromTheBaseFormat) {
    QFont base(u"Arial"_s, 14);
    // With underlining in the base format, plain text is already underlined. Taking it from the
    // letter a therefore writes a closing U before it and an opening U before b, where the base
    // returns.
    base.setUnderline(true);
    edit.SetBaseFormat(base, kBlack, Qt::AlignLeft);
    edit.SetMarkup("ab");
    Press(edit, "Shift+Right");
    const Dialogs menu{[](QWidget& popup) { ChooseMenuItem(popup, u8"Podtržení"); }};
    QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
    QApplication::sendEvent(edit.viewport(), &click);
    EXPECT_EQ(edit.GetMarkup(), "</U>a<U>b");
}

TEST_F(RichEditTest, ItsMenuHoldsTheEditingAndFormattingCommands) {
    QStringList items;
    const Dialogs menu{[&](QWidget& popup) {
        for (QAction* action : dynamic_cast<QMenu&>(popup).actions())
            if (!action->isSeparator())
                items.push_back(action->text());
        // Closes the menu without choosing anything.
        QTest::keyClick(&popup, Qt::Key_Escape);
    }};
    QContextMenuEvent click(QContextMenuEvent::Mouse, {5, 5}, {5, 5});
    QApplication::sendEvent(edit.viewport(), &click);
    EXPECT_EQ(items, (QStringList{u"Zpět"_s, u"Vyjmout"_s, u"Kopírovat"_s, u"Vložit"_s, u"Odstranit"_s,
                                  u"Vybrat vše"_s, u"Tučné\tCtrl+B"_s, u"Kurzíva\tCtrl+I"_s,
                                  u"Podtržení\tCtrl+U"_s, u"Velikost písma"_s}));
}

TEST_F(RichEditTest, OnlyItsOwnFormattingIsPasted) {
    edit.SetMarkup(u8"a<B>č</B><FS30><:#x:>");
    Press(edit, "Ctrl+A,Ctrl+X,Ctrl+V,Ctrl+V");
    // The second copy starts with a bare FS, because the first one ends in size 30 and its
    // successor returns to the base size.
    EXPECT_EQ(edit.GetMarkup(), u8"a<B>č</B><FS30><:#x:><FS>a<B>č</B><FS30><:#x:>");

    // Offers the same words as plain text, HTML and RTF. The bold of the richer forms must not
    // arrive, and the two Greek letters turn into question marks.
    auto foreign = std::make_unique<QMimeData>();
    foreign->setText(u"cizí Ωψ"_s);
    foreign->setHtml(u"<b>cizí Ωψ</b>"_s);
    foreign->setData(u"text/rtf"_s, R"({\rtf1\pard\b cizi})");
    // The clipboard takes ownership of the data, hence the release.
    QApplication::clipboard()->setMimeData(foreign.release());
    edit.ResetCharFormat();
    edit.paste();
    EXPECT_EQ(edit.toPlainText(), u"cizí ??"_s);
    EXPECT_EQ(edit.GetMarkup(), u8"cizí ??");
}

} // namespace
} // namespace kavina::test
