/*
 * Moves values between controls and variables, and sets up the layout that dialogs and pages
 * share. UpdateData hands a CDataExchange to the virtual DoDataExchange; a load is followed by
 * UpdateControls, and a failed control goes to Refuse, whose false becomes the result. BeginLayout
 * belongs before AddControls, since anchors relate to the designed size.
 */
#include "widgets/dialogs/form.h"

#include "kavina/prompts.h"
#include "platform/values/scope.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>

namespace kavina {

namespace {

void SelectText(QWidget& control) {
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        edit->selectAll();
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(&control))
        spin->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->isEditable())
        combo->lineEdit()->selectAll();
}

} // namespace

bool CsForm::UpdateData(Exchange direction) {
    // A nested call reports success, so a handler that saves during a load is not told of a
    // failure.
    if (m_exchanging)
        return true;
    // It lasts through the message, which takes the focus from a control that may answer by saving.
    const CsScopedValue exchanging(m_exchanging, true);
    CDataExchange dx(direction);
    DoDataExchange(dx);
    if (direction == Exchange::Load)
        UpdateControls();
    return !dx.GetFailedControl() || Refuse(*dx.GetFailedControl(), dx.GetMessage());
}

bool CsForm::Refuse(QWidget& control, const CString& message) {
    GetPrompts().ShowMessage(message, MessageIcon::Exclamation);
    control.setFocus(Qt::OtherFocusReason);
    SelectText(control);
    return false;
}

void CsForm::BeginLayout(QSize size) {
    m_window.resize(size);
    m_resizer.SetShowSizeGrip(false);
    m_resizer.Hook(m_window);
    m_resizer.SetMinSizeToCurrent();
}

void CsForm::AddControls(const std::vector<ControlRow>& rows) {
    const std::vector<QWidget*> controls = CreateControls(m_window, rows);
    // Relies on CreateControls returning one control per row, in the order of the rows.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        m_resizer.SetAnchor(*controls[index], rows[index].anchor);
        // Accumulates over calls: one row with another anchor is enough to make a CsDialog
        // resizable by default.
        m_anchored = m_anchored || rows[index].anchor != Anchor::TopLeft;
    }
}

} // namespace kavina
