/*
 * Turns rows of dialog units into placed child widgets of a window and ties labels to their
 * neighbours. Units are measured from the window's font at the time of the call, so the font has
 * to be set before. CreateControls works in two passes: the first makes or adopts, captions and
 * places each control, and the second links the labels, since a label may name the control of the
 * next row, which must exist by then.
 */
#include "widgets/dialogs/control_table.h"

#include "widgets/dialogs/group_frame.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

/// Pixels to a dialog unit.
QSizeF UnitOf(const QWidget& window) {
    // The frames of edits and buttons need this much beside the text.
    constexpr int kLeading = 2;
    constexpr int kLowestLine = 16;
    const QString letters = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    const QFontMetricsF metrics(window.font());
    const double line = std::max(qRound(metrics.height()) + kLeading, kLowestLine);
    // A unit is a quarter of the average letter across and an eighth of a line down. A font 15
    // high gives a line of 17, so 2.125 pixels a unit; one 12 high would give 14, is raised to 16,
    // and gives 2.
    return {metrics.horizontalAdvance(letters) / static_cast<double>(letters.size()) / 4, line / 8};
}

/// Greys and hides a label together with its control.
class LabelFollower : public QObject {
public:
    // The follower is the label's child and goes with it, and Qt then drops the filter from the
    // control. The state is copied here once, because the filter sees only later changes.
    LabelFollower(QWidget& label, QWidget& control) : QObject(&label), m_label(label) {
        control.installEventFilter(this);
        // This attribute says that the control itself was disabled. isEnabled would also count a
        // disabled parent, which greys the label anyway.
        label.setEnabled(!control.testAttribute(Qt::WA_ForceDisabled));
        // A child that was never shown counts as hidden too, so only an explicit hide may hide the
        // label.
        if (control.isHidden() && control.testAttribute(Qt::WA_WState_ExplicitShowHide))
            label.hide();
    }

private:
    bool eventFilter(QObject* control, QEvent* event) override {
        // The two events "to parent" come when the control itself is hidden or shown, not when the
        // whole window is, so closing the window does not mark the label as hidden.
        if (event->type() == QEvent::EnabledChange)
            m_label.setEnabled(!static_cast<QWidget*>(control)->testAttribute(Qt::WA_ForceDisabled));
        else if (event->type() == QEvent::HideToParent)
            m_label.hide();
        else if (event->type() == QEvent::ShowToParent)
            m_label.show();
        // The control still has to handle the event itself.
        return false;
    }

    QWidget& m_label;
};

class Rule : public QWidget {
public:
    using QWidget::QWidget;

private:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(0, height() / 2, width(), 1, palette().color(QPalette::Mid));
    }
};

QWidget* CreateStatic(QWidget& window, Static kind) {
    if (kind == Static::Group)
        return new CsGroupFrame(&window);
    if (kind == Static::Line)
        return new Rule(&window);

    auto* label = new QLabel(&window);
    if (kind == Static::Note) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    } else if (kind == Static::Heading) {
        // Only the weight is set in this font, so family and size still come from the window.
        QFont bold;
        bold.setBold(true);
        label->setFont(bold);
    }
    return label;
}

void SetCaption(QWidget& control, const QString& caption) {
    if (auto* label = qobject_cast<QLabel*>(&control)) {
        // Labels show names from layouts and data, which must never be taken for markup.
        label->setTextFormat(Qt::PlainText);
        // An empty caption keeps the text that a member label already has.
        if (!caption.isEmpty())
            label->setText(caption);
    } else if (caption.isEmpty()) {
        return;
    } else if (auto* button = qobject_cast<QAbstractButton*>(&control)) {
        button->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(&control)) {
        group->setTitle(caption);
    } else {
        // Edits, combos and the like have no place for a caption, so it becomes their name for
        // screen readers.
        control.setAccessibleName(caption);
    }
}

QWidget* CreateControl(QWidget& window, const ControlRow& row) {
    QWidget* control = row.control ? row.control : CreateStatic(window, row.kind);
    if (control->parentWidget() != &window)
        control->setParent(&window);
    SetCaption(*control, row.caption.ToQString());
    control->setGeometry(MapDialogRect(window, row.rect));
    if (auto* edit = qobject_cast<QPlainTextEdit*>(control))
        edit->setTabChangesFocus(true);
    if (qobject_cast<QGroupBox*>(control)) {
        // Its controls, and any splitter bar between them, lie above it.
        control->lower();
        // A frame made here has nothing to click and lets the mouse through; a member group keeps
        // its mouse input.
        control->setAttribute(Qt::WA_TransparentForMouseEvents, !row.control);
    }
    return control;
}

/// A label without a mnemonic names nothing that has a caption of its own.
bool Names(const QLabel& label, const QWidget& control) {
    if (qobject_cast<const QLabel*>(&control) || qobject_cast<const QGroupBox*>(&control))
        return false;
    // An edit or combo may be named by any label. Before a button, which shows its own text, the
    // label needs a "&".
    return !qobject_cast<const QAbstractButton*>(&control) || !QKeySequence::mnemonic(label.text()).isEmpty();
}

} // namespace

ControlRow::ControlRow(Static what, CString text, DialogRect place, Anchor edges)
    : kind(what), caption(std::move(text)), rect(place), anchor(edges) {}

ControlRow::ControlRow(QWidget& member, DialogRect place, Anchor edges)
    : ControlRow(member, {}, place, edges) {}

ControlRow::ControlRow(QWidget& member, CString text, DialogRect place, Anchor edges)
    : control(&member), caption(std::move(text)), rect(place), anchor(edges) {}

QRect MapDialogRect(const QWidget& window, const DialogRect& rect) {
    // Edges are mapped, not lengths, so that what is aligned in the table is aligned on the screen.
    const QSize from = MapDialogSize(window, {rect.x, rect.y});
    const QSize to = MapDialogSize(window, {rect.x + rect.width, rect.y + rect.height});
    // At 1.5 pixels a unit, x 5 with width 5 runs from 8 to 15, and x 0 with width 10 ends at 15
    // too. Rounding the width by itself would give 8 + 8 = 16.
    return {QPoint(from.width(), from.height()), to - from};
}

QSize MapDialogSize(const QWidget& window, CSize size) {
    const QSizeF unit = UnitOf(window);
    return QSizeF(size.cx * unit.width(), size.cy * unit.height()).toSize();
}

QWidget* FindNextTabStop(const QWidget& start) {
    // The focus chain is a ring, so coming back to the start means that there is no other stop.
    for (QWidget* next = start.nextInFocusChain(); next != &start; next = next->nextInFocusChain()) {
        // isVisibleTo answers as if the window were shown; isVisible would be false for every
        // control before that.
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(start.window()))
            return next;
    }
    return nullptr;
}

std::vector<QWidget*> CreateControls(QWidget& window, const std::vector<ControlRow>& rows) {
    std::vector<QWidget*> controls;
    controls.reserve(rows.size());
    for (const ControlRow& row : rows)
        controls.push_back(CreateControl(window, row));

    for (std::size_t index = 0; index < rows.size(); ++index) {
        const ControlRow& row = rows[index];
        auto* label = qobject_cast<QLabel*>(controls[index]);
        if (!label)
            continue;
        // A member's row keeps the default kind Label, so the kind alone would make each member
        // label a name. Its row must ask for it with a "&" in the caption.
        const bool mayName = row.control ? row.caption.Contains('&') : row.kind == Static::Label;
        // With a spin in row 0 and "mm" in row 1, the label follows control 0. A unit in the first
        // row has nothing to follow.
        if (row.kind == Static::Unit && index > 0) {
            new LabelFollower(*label, *controls[index - 1]);
        } else if (mayName && index + 1 < rows.size() && Names(*label, *controls[index + 1])) {
            label->setBuddy(controls[index + 1]);
            // A member label gets the buddy only; greying and hiding it is left to the code that
            // holds the member.
            if (!row.control)
                new LabelFollower(*label, *controls[index + 1]);
        }
    }
    return controls;
}

} // namespace kavina
