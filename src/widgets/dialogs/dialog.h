#pragma once

#include "widgets/dialogs/form.h"

#include <QDialog>
#include <QPushButton>

namespace kavina {

/// A dialog made from a table of controls; CsForm has an example. It can be resized when some control is
/// anchored to the right or bottom edge. Keep it on the stack, or see to it that its parent outlives it.
class CsDialog : public QDialog, public CsForm {
public:
    /// `size` is in dialog units. Without a parent it belongs to GetDialogParent().
    CsDialog(const CString& title, CSize size, QWidget* parent = nullptr);

    /// Whether it ended with OK.
    bool DoModal();

    /// Does exactly what a click on OK does, so nothing while that button is disabled.
    void PressOk();
    QPushButton& OkButton() { return m_ok; }
    QPushButton& CancelButton() { return m_cancel; }

    /// From Cancel or Esc on, so that a control which is losing the focus need not complain.
    bool IsCancelling() const { return m_cancelling; }

    void accept() override;
    void reject() override;
    void done(int result) override;
    void setVisible(bool visible) override;

protected:
    /// Dialog units that the buttons take at the bottom, with the margins above and below them.
    static constexpr int kButtonRowHeight = 28;

    /// For a dialog that works out its size later, and then calls BeginLayout.
    CsDialog(const CString& title, QWidget* parent);

    /// Puts "OK" and "Storno" in the bottom right corner; call it after the last AddControls. To have them
    /// elsewhere, or only one, put OkButton() and CancelButton() in the table.
    void AddOkCancel();
    /// Any buttons in that corner, or from the left margin, in this order. They have their captions already.
    void AddButtons(const std::vector<QPushButton*>& buttons, Anchor corner = Anchor::BottomRight);

    /// False keeps the dialog open. The default saves the controls.
    virtual bool OnOK();
    virtual void OnCancel() {}

    /// For a dialog that can be resized, in pixels. A size outside its limits is ignored.
    virtual std::optional<CSize> GetSavedWindowSize() const { return {}; }
    virtual void SaveWindowSize(CSize) {}
    virtual bool IsResizable() const { return HasAnchoredControls(); }

    /// All that happens before the first showing. Only a base class of other dialogs overrides it.
    virtual void Prepare();

private:
    void EnsurePrepared();

    QPushButton m_ok;
    QPushButton m_cancel;
    bool m_prepared = false;
    bool m_cancelling = false;
};

} // namespace kavina
