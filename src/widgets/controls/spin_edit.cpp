/*
 * Keeps its number only as the text of the line edit: stepping and the greying of the arrows parse
 * that text anew, so no second value has to be kept in step with it. The range matters to the
 * arrows and to the preferred width, not to what is typed or set. Typing reports Edited through
 * the line edit's textEdited, while a step has to report it itself.
 */
#include "widgets/controls/spin_edit.h"

#include "platform/values/locale.h"
#include "platform/values/number_text.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>

namespace kavina {

std::optional<double> ParseTypedNumber(const CString& text) {
    return ParseDouble(text, text.Contains('.') ? '.' : kUserLocale.decimalPoint);
}

CsSpinEdit::CsSpinEdit(int min, int max) {
    SetRange(min, max);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CsSpinEdit::Edited);
    // The arrows grey out by the text.
    connect(lineEdit(), &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
}

void CsSpinEdit::SetRange(int min, int max) {
    m_min = min;
    // std::clamp in stepBy needs ordered bounds, so a max below min is raised to min.
    m_max = std::max(min, max);
    update();
}

CString CsSpinEdit::GetText() const {
    return CString::FromQString(lineEdit()->text());
}

void CsSpinEdit::SetText(const CString& text) {
    lineEdit()->setText(text.ToQString());
}

std::optional<double> CsSpinEdit::GetValue() const {
    return ParseTypedNumber(GetText());
}

void CsSpinEdit::stepBy(int steps) {
    // Fewer digits than a double has, so that 0,1 + 1 shows no binary dust.
    constexpr int kDigits = 12;
    const std::optional<double> value = GetValue();
    // Text that is no number counts as 0 whatever the steps, and is then clamped: in a range of 5
    // to 20 it becomes 5. There 19,5 + 1 gives 20.
    const double stepped = std::clamp<double>(value ? *value + steps : 0, m_min, m_max);
    SetText(GeneralToText(stepped, kDigits, kUserLocale.decimalPoint));
    lineEdit()->selectAll();
    // Setting the text from code does not trigger textEdited, so the step is reported here.
    Q_EMIT Edited();
}

QSize CsSpinEdit::sizeHint() const {
    constexpr int kCaretRoom = 4;
    const auto widthOf = [this](int number) {
        return fontMetrics().horizontalAdvance(QString::number(number));
    };
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    // Both ends are measured, since a min of -100 is wider than a max of 5.
    const QSize text(std::max(widthOf(m_min), widthOf(m_max)) + kCaretRoom, lineEdit()->sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QAbstractSpinBox::StepEnabled CsSpinEdit::stepEnabled() const {
    const std::optional<double> value = GetValue();
    StepEnabled steps;
    steps.setFlag(StepUpEnabled, !isReadOnly() && (!value || *value < m_max));
    steps.setFlag(StepDownEnabled, !isReadOnly() && (!value || *value > m_min));
    return steps;
}

} // namespace kavina
