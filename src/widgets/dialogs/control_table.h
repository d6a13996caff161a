#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"
#include "widgets/layout/anchor.h"

#include <QWidget>

#include <vector>

namespace kavina {

/// In dialog units: 4 across are an average letter, 8 down a line of text.
///
/// House measures. Margin 7, between groups 7, between related controls 4, from row to row 15 (check boxes
/// and radio buttons 12). Edits, combos, spins and the labels beside them are 12 high, check boxes, radio
/// buttons and labels above a control 10, a note 8 a line, buttons 50 × 14. A caption needs about 4 a letter,
/// and 12 more with a box or circle. A group's first control lies 7 right of and 14 below its corner.
struct DialogRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The controls that need no member, because nothing reads or changes them.
enum class Static {
    Label,   ///< Names the control in the next row: gives it the mnemonic, and greys and hides with it.
    Unit,    ///< "mm": greys and hides with the control in the row before.
    Note,    ///< Wraps, from the top.
    Heading, ///< Bold.
    Group,   ///< A titled frame. Its controls are ordinary rows that lie within it.
    Line,    ///< A horizontal rule; it has no caption.
};

/// One control of a dialog or a page. "&" marks the mnemonic, and Tab follows the order of the rows.
struct ControlRow {
    ControlRow(Static what, CString text, DialogRect place, Anchor edges = Anchor::TopLeft);
    ControlRow(QWidget& member, DialogRect place, Anchor edges = Anchor::TopLeft);
    /// For a member that is a button of any kind, a QLabel or a QGroupBox.
    ControlRow(QWidget& member, CString text, DialogRect place, Anchor edges = Anchor::TopLeft);

    Static kind = Static::Label;
    QWidget* control = nullptr; ///< Null for a static one.
    CString caption;
    DialogRect rect;
    Anchor anchor;
};

/// In logical pixels, by the window's font.
QRect MapDialogRect(const QWidget& window, const DialogRect& rect);
QSize MapDialogSize(const QWidget& window, CSize size);

/// The first control after `start` at which Tab would stop, once the window is shown; null without one.
QWidget* FindNextTabStop(const QWidget& start);

/// Makes the rows' controls children of the window, in their places. Gives them in the order of the rows.
std::vector<QWidget*> CreateControls(QWidget& window, const std::vector<ControlRow>& rows);

} // namespace kavina
