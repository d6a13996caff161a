/*
 * Moves values between controls and variables, with one function serving both directions, so that
 * a dialog can run the same list of calls to load and to save. The CDataExchange handed through
 * the calls picks the direction and carries the result. When a Save fails, the first bad control
 * and its message are kept there and IsSaving turns false: later calls leave their values alone,
 * but values saved earlier stay changed. With SaveValid a failure is not recorded, so the calls
 * after it still save.
 */
#include "widgets/dialogs/data_exchange.h"

#include "platform/system/native_path.h"
#include "platform/values/number_text.h"
#include "toolkit/text/format.h"
#include "widgets/controls/radio_group.h"
#include "widgets/controls/spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

/// Shows at once what the text will be when it is stored.
class CodePageValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override {
        // The caret is counted on the converted text before it, in case the conversion changes the
        // length. This must come first, since the next line replaces the text.
        position = CString::FromQString(text.left(position)).GetLength();
        text = CString::FromQString(text).ToQString();
        // Input is converted, not refused, so the validator never blocks a key.
        return Acceptable;
    }
};

void KeepToCodePage(QLineEdit& edit) {
    // Loading may happen many times; a validator that is already there, also one from an earlier
    // load, is kept.
    if (!edit.validator())
        edit.setValidator(new CodePageValidator(&edit));
}

/// An equal text is left alone, so that loading does not move the caret of someone who is typing.
void ShowText(QLineEdit& edit, const QString& text) {
    if (edit.text() == text)
        return;
    edit.setText(text);
    // setText leaves the caret at the end, which would show the tail of a long text. Without focus
    // the beginning is shown instead.
    if (!edit.hasFocus())
        edit.setCursorPosition(0);
}

CString TextOf(const QLineEdit& edit) {
    return CString::FromQString(edit.text());
}

CString RealToText(double value) {
    return ShortestToText(value, kUserLocale.decimalPoint);
}

} // namespace

void CDataExchange::Fail(QWidget& control, const CString& message) {
    // When loading or in SaveValid nothing is recorded, so IsSaving stays as it was.
    if (m_direction != Exchange::Save || m_failedControl)
        return;
    m_failedControl = &control;
    m_message = message;
}

void DDX_Text(CDataExchange& dx, QLineEdit& edit, CString& text) {
    if (dx.IsLoading()) {
        KeepToCodePage(edit);
        ShowText(edit, text.ToQString());
    } else if (dx.IsSaving()) {
        text = TextOf(edit);
    }
}

// The text passes unjudged, also when it is empty, no number or outside the spin's range.
void DDX_Text(CDataExchange& dx, CsSpinEdit& spin, CString& text) {
    if (dx.IsLoading())
        ShowText(spin.Edit(), text.ToQString());
    else if (dx.IsSaving())
        text = spin.GetText();
}

void DDX_Text(CDataExchange& dx, QPlainTextEdit& edit, CString& text) {
    // The plain text would turn no-break spaces into ordinary ones.
    QString shown = edit.document()->toRawText();
    // The raw text marks paragraphs and soft line breaks with characters of their own. Both become
    // line feeds, as do the value's "\r\n" below, so that the two can be compared.
    shown.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    const QString value = text.ToQString().replace(u"\r\n"_s, u"\n"_s);
    // Equal texts end the exchange in both directions. Loading then keeps the caret and the undo
    // history, and saving keeps the value's own line breaks: an untouched "a\nb" is not rewritten
    // as "a\r\nb".
    if (shown == value)
        return;
    if (dx.IsLoading())
        edit.setPlainText(value);
    else if (dx.IsSaving())
        text = CString::FromQString(shown.replace(u'\n', u"\r\n"_s));
}

void DDX_Path(CDataExchange& dx, QLineEdit& edit, CString& path) {
    // This is also what saving compares with: a path whose shown form was not edited keeps its
    // stored form. An edited text with a backslash is stored as typed, any other goes through
    // PathFromQString.
    const QString value = PathForDisplay(path);
    if (dx.IsLoading())
        ShowText(edit, value);
    else if (dx.IsSaving() && edit.text() != value)
        path = edit.text().contains(u'\\') ? TextOf(edit) : PathFromQString(edit.text());
}

NumberControl::NumberControl(QLineEdit& edit) : widget(edit), line(edit) {}

// A failure is to point at the whole spin, while the text is read from the line edit inside it.
NumberControl::NumberControl(CsSpinEdit& spin) : widget(spin), line(spin.Edit()) {}

void DDX_Int(CDataExchange& dx, NumberControl control, int& value, int min, int max) {
    if (dx.IsLoading())
        ShowText(control.line, QString::number(value));
    if (!dx.IsSaving())
        return;
    // Each failing branch leaves the value as it was. With limits 1 and 99, 0 is reported and 99
    // is saved.
    const std::optional<int> typed = ParseInt(TextOf(control.line));
    if (!typed)
        dx.Fail(control.widget, LoadResString(StringId::EnterInteger));
    else if (*typed < min || *typed > max)
        dx.Fail(control.widget, FormatResMessage(StringId::EnterIntegerInRange, min, max));
    else
        value = *typed;
}

void DDX_Double(CDataExchange& dx, NumberControl control, double& value, double min, double max) {
    if (dx.IsLoading())
        ShowText(control.line, RealToText(value).ToQString());
    if (!dx.IsSaving())
        return;
    const std::optional<double> typed = ParseTypedNumber(TextOf(control.line));
    // The limits in the message are written like the number in the edit, with the user's decimal
    // mark.
    if (!typed)
        dx.Fail(control.widget, LoadResString(StringId::EnterNumber));
    else if (*typed < min || *typed > max)
        dx.Fail(control.widget,
                FormatResMessage(StringId::EnterNumberInRange, RealToText(min), RealToText(max)));
    else
        value = *typed;
}

void DDX_PositiveInt(CDataExchange& dx, NumberControl control, int& value) {
    if (dx.IsLoading()) {
        ShowText(control.line, value > 0 ? QString::number(value) : QString());
    } else if (dx.IsSaving()) {
        // This never fails: a result of 0 is saved as -2, which the next load shows as an empty
        // edit.
        const int typed = LeadingInt(TextOf(control.line));
        value = typed > 0 ? typed : kMixedValue;
    }
}

void DDX_Check(CDataExchange& dx, QAbstractButton& button, bool& checked) {
    if (dx.IsLoading())
        button.setChecked(checked);
    else if (dx.IsSaving())
        checked = button.isChecked();
}

void DDX_Check3State(CDataExchange& dx, QCheckBox& box, int& state) {
    // isChecked is also true for a partly checked box, so the third state is asked for first.
    // Otherwise the bool becomes 0 or 1.
    if (dx.IsSaving())
        state = box.checkState() == Qt::PartiallyChecked ? kMixedCheck : box.isChecked();
    else if (dx.IsLoading() && state == kMixedCheck)
        box.setCheckState(Qt::PartiallyChecked);
    else if (dx.IsLoading() && state != kUnsetValue)
        box.setCheckState(state != 0 ? Qt::Checked : Qt::Unchecked);
}

void DDX_Radio(CDataExchange& dx, CsRadioGroup& group, int& index) {
    if (dx.IsLoading())
        group.SetIndex(index);
    else if (dx.IsSaving() && group.GetIndex() >= 0)
        index = group.GetIndex();
}

// A kMixedValue of -2 is no row, so the combo shows no choice, and the guard on saving keeps the
// -2 until the user picks something.
void DDX_CBIndex(CDataExchange& dx, QComboBox& combo, int& index) {
    if (dx.IsLoading())
        combo.setCurrentIndex(index);
    else if (dx.IsSaving() && combo.currentIndex() >= 0)
        index = combo.currentIndex();
}

void DDX_CBItemData(CDataExchange& dx, QComboBox& combo, int& data) {
    if (dx.IsLoading())
        SelectComboItemByData(combo, data);
    else if (dx.IsSaving() && combo.currentIndex() >= 0)
        data = combo.currentData().toInt();
}

void DDX_CBString(CDataExchange& dx, QComboBox& combo, CString& text) {
    if (dx.IsLoading() && combo.lineEdit())
        KeepToCodePage(*combo.lineEdit());
    // In an editable combo the text counts even when it is empty or not listed; otherwise an item
    // must be chosen.
    if (dx.IsSaving() && (combo.isEditable() || combo.currentIndex() >= 0))
        text = CString::FromQString(combo.currentText());
    const QString value = text.ToQString();
    // While the user is in an editable combo that already shows the text, loading it again would
    // disturb the caret.
    if (!dx.IsLoading() || (combo.currentText() == value && combo.lineEdit() && combo.hasFocus()))
        return;
    // A text that is not listed gives -1. Setting the index also rewrites the line of an editable
    // combo, so the text has to be put in afterwards.
    combo.setCurrentIndex(combo.findText(value));
    if (combo.isEditable())
        ShowText(*combo.lineEdit(), value);
}

void FillCombo(QComboBox& combo, const std::vector<ComboItem>& items) {
    // Clearing and filling change the current item, which listeners should not take for a choice
    // of the user.
    const QSignalBlocker quiet(combo);
    combo.clear();
    for (const ComboItem& item : items)
        combo.addItem(item.text.ToQString(), item.data);
    // Adding to an empty combo can make the first item current, so the choice is cleared last.
    combo.setCurrentIndex(-1);
}

void FillComboTexts(QComboBox& combo, const std::vector<CString>& texts) {
    std::vector<ComboItem> items;
    items.reserve(texts.size());
    // The size before each addition serves as the item's data, so the texts are numbered 0, 1, 2
    // and data equals row.
    for (const CString& text : texts)
        items.emplace_back(text, items.size());
    FillCombo(combo, items);
}

void SelectComboItemByData(QComboBox& combo, int data) {
    // findData gives -1 for data that is not listed, which clears the choice.
    combo.setCurrentIndex(combo.findData(data));
}

} // namespace kavina
