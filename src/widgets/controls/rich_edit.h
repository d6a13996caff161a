#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <QTextEdit>

class QPlainTextEdit;

namespace kavina {

/// Edits a formatted text, which it is given and gives back as markup: bold, italic, underline, sizes, line
/// breaks and tabs. Formatting is pasted only from another such edit.
///
/// Tab goes to the next control, and Ctrl+Tab types a tab.
class CsRichEdit : public QTextEdit {
public:
    /// The clipboard format of formatted text, which holds RTF.
    static constexpr const char* kPrivateFormat = "application/x-KelRtf";

    CsRichEdit();

    /// In a text without tags, line feeds and tabs count as they stand. The document is then unmodified.
    void SetMarkup(const CString& markup);
    /// What has the base format has no tags, so it follows the object's font.
    CString GetMarkup() const;

    /// Empties the edit, and makes plain 10-point Arial its base format.
    void ResetCharFormat();
    /// How the text looks where no tag says otherwise. The font's weight and slant do not count.
    void SetBaseFormat(QFont base, COLORREF color, Qt::Alignment alignment);

private:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

    bool RunShortcut(const QKeyEvent& event);
    void AddFormatCommands(QMenu& menu);

    /// These are of the selection.
    QFont GetShownFont() const;
    void ToggleBold();
    void ToggleItalic();
    void ToggleUnderline();
    void Enlarge();
    void Reduce();
};

/// From now on, a character that code page 1250 lacks turns into "?" as it is typed or pasted.
void KeepToCodePage(QPlainTextEdit& edit);

} // namespace kavina
