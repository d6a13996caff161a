/*
 * Lets the user pick or type a zoom and hands it to a callback. Choosing an item, Enter and Esc
 * all end in Finish, which calls m_chosen and then writes the zoom in force back into the field.
 * SetZoomText brings in that zoom from outside and remembers it in m_zoom; setting m_zoom to 0
 * beforehand forces the text to be rewritten.
 */
#include "preview/view/zoom_combo.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <charconv>

namespace kavina {
namespace {

constexpr int kPresets[] = {30, 60, 80, 100, 120, 140, 170, 200, 250, 350, 500};
constexpr int kTextLength = 5;

QString FormatZoom(int percent) {
    return QString::number(percent) + u'%';
}

// Reads the leading digits and ignores the rest, so "120%" gives 120. Text without a number, and
// one too large for int, leave `percent` at 0 and give nothing.
std::optional<int> ReadZoom(const QString& text) {
    const std::string bytes = text.trimmed().toStdString();
    int percent = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), percent);
    return percent != 0 ? std::optional(percent) : std::nullopt;
}

} // namespace

std::span<const int> GetPreviewZoomPresets() {
    return kPresets;
}

CsScaleToolbarButton::CsScaleToolbarButton(std::function<void(std::optional<int>)> chosen)
    : m_chosen(std::move(chosen)) {
    // Must come first, as lineEdit() is null until the combo is editable.
    setEditable(true);
    // The built-in completer would extend typed digits to a preset.
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setFocusPolicy(Qt::ClickFocus);
    setMinimumContentsLength(kTextLength);
    lineEdit()->installEventFilter(this);
    // `activated` is sent for the user's choice only, so setCurrentIndex in SetZoomText does not
    // lead back here.
    connect(this, &QComboBox::activated, this, [this](int index) { Finish(itemData(index).toInt()); });
}

void CsScaleToolbarButton::FillZoomList(std::span<const int> percents) {
    clear();
    for (int percent : percents)
        addItem(FormatZoom(percent), percent);
    setMaxVisibleItems(count());
}

void CsScaleToolbarButton::SetZoomText(int percent) {
    // Pages that keep arriving must not wipe out what is being typed.
    if (std::exchange(m_zoom, percent) == percent && hasFocus())
        return;
    // For a zoom that is no preset the index is -1, which empties the field, so the text has to be
    // set afterwards.
    setCurrentIndex(findData(percent));
    setEditText(FormatZoom(percent));
    if (hasFocus())
        lineEdit()->selectAll();
}

void CsScaleToolbarButton::Finish(std::optional<int> percent) {
    m_chosen(percent);
    // The callback may have refused or clamped the number. Passing the old m_zoom while leaving 0
    // behind makes SetZoomText see a change and replace the typed text although the field has
    // focus.
    SetZoomText(std::exchange(m_zoom, 0));
}

bool CsScaleToolbarButton::event(QEvent* event) {
    // Here Esc gives up the typing, and does not close the preview.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Esc as an ordinary key press, which
        // keyPressEvent handles, instead of triggering a shortcut.
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

void CsScaleToolbarButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        Finish(std::nullopt);
    else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Finish(ReadZoom(currentText()));
    else
        QComboBox::keyPressEvent(event);
}

void CsScaleToolbarButton::focusOutEvent(QFocusEvent* event) {
    // Opening the list also takes the focus, and must not discard the typing. Any other loss of
    // focus puts the current zoom back without calling m_chosen.
    if (event->reason() != Qt::PopupFocusReason)
        SetZoomText(std::exchange(m_zoom, 0));
    QComboBox::focusOutEvent(event);
}

// Mouse clicks go to the inner line edit, hence the filter. Selecting on release, after the press
// has placed the cursor, lets the next digit replace the whole number.
bool CsScaleToolbarButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease)
        lineEdit()->selectAll();
    return QComboBox::eventFilter(watched, event);
}

} // namespace kavina
