/*
 * Looks for layout faults in a shown window by geometry and by the focus chain, and saves pictures
 * of it. CheckLayout goes through the pages of a sheet and has CheckBothSizes test the smallest
 * size and, unless the size is fixed, an enlarged one. That calls LayoutFaults, which collects the
 * reachable controls once for the window and then checks each form for places and keyboard. Faults
 * are gathered as texts, so one run reports them together.
 */
#include "widgets/support/layout_check.h"

#include "support/desktop.h"
#include "widgets/dialogs/paged_dialog.h"
#include "widgets/support/windows.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSizeGrip>
#include <QStyleOptionComboBox>

#include <gmock/gmock.h>

#include <set>

namespace kavina::test {

namespace {

using Faults = std::vector<std::string>;

// A group box has its caption in the title property, which TextOf does not ask for.
std::string Describe(const QWidget& control) {
    const auto* group = qobject_cast<const QGroupBox*>(&control);
    return std::string(control.metaObject()->className()) + " \"" +
           (group ? group->title().toStdString() : TextOf(control).Left(40).ToUtf8()) + "\" at " +
           std::to_string(control.x()) + "," + std::to_string(control.y());
}

/// The window and its page: those that hold a table of controls.
std::vector<QWidget*> FormsOf(QWidget& window) {
    std::vector<QWidget*> forms{&window};
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (dynamic_cast<CsForm*>(child) && child->isVisible() && child->window() == &window)
            forms.push_back(child);
    }
    return forms;
}

std::vector<QWidget*> ControlsOf(const QWidget& form) {
    std::vector<QWidget*> controls;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->isWindow() && !qobject_cast<QSizeGrip*>(child))
            controls.push_back(child);
    }
    return controls;
}

// What the frame and arrow take is the width outside the edit field. With a combo 100 wide and a
// field of 76 that is 24, so a text of 80 needs 104 and is reported as 4 px too narrow.
int WidthForItems(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    // Lists of data may hold anything, so only what is shown must fit.
    return combo.width() - field.width() + combo.fontMetrics().horizontalAdvance(combo.currentText());
}

/// In pixels.
QSize NeededSize(const QWidget& control) {
    // A zero or negative side makes no demand: the empty QSize is -1 by -1, so CheckPlaces finds
    // no lack for it.
    const QFontMetrics metrics = control.fontMetrics();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->text().isEmpty())
            return {};
        return label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
    }
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        const QSize text =
            metrics.size(Qt::TextShowMnemonic, static_cast<const QAbstractButton&>(control).text());
        return {control.sizeHint().width() - 4, text.height()};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return metrics.size(Qt::TextShowMnemonic, button->text()) + QSize(6, 4);
    if (const auto* group = qobject_cast<const QGroupBox*>(&control))
        return metrics.size(Qt::TextShowMnemonic, group->title()) + QSize(20, 0);
    if (const auto* combo = qobject_cast<const QComboBox*>(&control))
        return {combo->isEditable() ? 0 : WidthForItems(*combo), metrics.height() + 4};
    if (qobject_cast<const QAbstractSpinBox*>(&control))
        return {control.sizeHint().width(), metrics.height() + 4};
    if (qobject_cast<const QLineEdit*>(&control))
        return {0, metrics.height() + 4};
    return {};
}

// Group boxes are siblings of what they surround, so a control inside one intersects it without
// being a fault. It must clear the title and a 1 px border: with a title 16 high, a group of 100 x
// 60 at 0,0 admits x 1 to 98 and y 16 to 58.
bool Frames(const QWidget& group, const QWidget& control) {
    const int title = group.fontMetrics().height();
    return qobject_cast<const QGroupBox*>(&group) &&
           group.geometry().adjusted(1, title, -1, -1).contains(control.geometry());
}

void CheckPlaces(const QWidget& form, Faults& faults) {
    const std::vector<QWidget*> controls = ControlsOf(form);
    for (auto one = controls.begin(); one != controls.end(); ++one) {
        const QWidget& control = **one;
        if (!form.rect().contains(control.geometry()))
            faults.push_back(Describe(control) + " sticks out");
        const QSize lack = NeededSize(control) - control.size();
        if (lack.width() > 0)
            faults.push_back(Describe(control) + " is " + std::to_string(lack.width()) + " px too narrow");
        if (lack.height() > 0)
            faults.push_back(Describe(control) + " is " + std::to_string(lack.height()) + " px too low");
        // Starts after the control itself, so a pair is met once; the group may be either of the
        // two, hence Frames is asked both ways.
        for (const QWidget* other : std::span(one + 1, controls.end())) {
            if (control.geometry().intersects(other->geometry()) && !Frames(control, *other) &&
                !Frames(*other, control))
                faults.push_back(Describe(control) + " overlaps " + Describe(*other));
        }
    }
}

/// Follows the chain as Tab does, without moving the focus, to which the controls would react.
std::set<const QObject*> TabStops(const QWidget& window) {
    std::set<const QObject*> stops;
    for (const QWidget* next = window.nextInFocusChain(); next != &window; next = next->nextInFocusChain()) {
        // With a focus proxy it is the proxy's policy that counts, while visibility is asked of
        // the widget in the chain.
        const QWidget* taker = next->focusProxy() ? next->focusProxy() : next;
        if (!(taker->focusPolicy() & Qt::TabFocus) || !next->isVisible() || !next->isEnabled())
            continue;
        // The owners count as reached too, since a compound control may take the focus in an inner
        // child.
        for (const QWidget* owner = next; owner; owner = owner->parentWidget())
            stops.insert(owner);
        // The arrows reach the other buttons of a group.
        if (const auto* button = qobject_cast<const QAbstractButton*>(next); button && button->group())
            std::ranges::copy(button->group()->buttons(), std::inserter(stops, stops.end()));
    }
    return stops;
}

void CheckKeyboard(const QWidget& form, const std::set<const QObject*>& stops, Faults& faults) {
    for (const QWidget* control : ControlsOf(form)) {
        // Buttons count even without a focus policy, so one that the keyboard cannot reach is
        // reported rather than passed over.
        const bool takesInput =
            control->focusPolicy() != Qt::NoFocus || qobject_cast<const QAbstractButton*>(control);
        if (takesInput && control->isEnabled() && !stops.contains(control))
            faults.push_back("Tab does not reach " + Describe(*control));
    }
}

void CheckBothSizes(QWidget& dialog, const std::string& name) {
    dialog.resize(dialog.minimumSize());
    Settle();
    // Saved before the check, so a picture exists for a failed layout too.
    SaveGrab(dialog, name);
    EXPECT_THAT(LayoutFaults(dialog), testing::IsEmpty()) << name;
    // A dialog of fixed size has no larger form to test.
    if (dialog.maximumSize() == dialog.minimumSize())
        return;
    dialog.resize(dialog.minimumSize() + QSize(240, 160));
    Settle();
    SaveGrab(dialog, name + "-large");
    EXPECT_THAT(LayoutFaults(dialog), testing::IsEmpty()) << name << ", enlarged";
    dialog.resize(dialog.minimumSize());
}

} // namespace

void SaveGrab(QWidget& window, const std::string& name) {
    SaveScreenshot(window.grab().toImage(), name);
}

std::vector<std::string> LayoutFaults(QWidget& window) {
    Faults faults;
    const std::set<const QObject*> stops = TabStops(window);
    for (const QWidget* form : FormsOf(window)) {
        CheckPlaces(*form, faults);
        CheckKeyboard(*form, stops, faults);
    }
    return faults;
}

void CheckLayout(QWidget& dialog, const std::string& name) {
    Show(dialog);
    auto* sheet = dynamic_cast<CsPagedDialog*>(&dialog);
    if (!sheet || sheet->GetPageCount() < 2)
        return CheckBothSizes(dialog, name);
    const int first = sheet->GetActiveIndex();
    for (int page = 0; page < sheet->GetPageCount(); ++page) {
        // A refusal is reported but does not stop the loop, so the page still showing is then
        // tested under this number.
        EXPECT_TRUE(sheet->SetActivePage(page)) << name << ": a page refuses to be left";
        CheckBothSizes(dialog, name + "-" + std::to_string(page + 1));
    }
    sheet->SetActivePage(first);
}

} // namespace kavina::test
