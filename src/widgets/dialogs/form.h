#pragma once

#include "widgets/dialogs/control_table.h"
#include "widgets/dialogs/data_exchange.h"
#include "widgets/layout/resizer.h"

namespace kavina {

/// What dialogs and pages share: controls made from a table, their layout, and the exchange of their values.
///
/// Controls are plain Qt widgets, held by value as members and made without a parent:
///
///     class CdLabel : public CsDialog {
///         QLineEdit m_nameEdit;
///         CsSpinEdit m_countSpin{1, 100};
///         …
///     CdLabel::CdLabel() : CsDialog(u8"Štítek", {200, 62}) {
///         AddControls({
///             {Static::Label, u8"&Název:", {7, 7, 40, 12}},
///             {m_nameEdit, {50, 7, 143, 12}, Anchor::Wide},
///             {Static::Label, u8"&Počet:", {7, 22, 40, 12}},
///             {m_countSpin, {50, 22, 40, 12}},
///         });
///         AddOkCancel();
///     }
///     void CdLabel::DoDataExchange(CDataExchange& dx) {
///         DDX_Text(dx, m_nameEdit, m_name);
///         DDX_Int(dx, m_countSpin, m_count, 1, 999);
///     }
class CsForm {
public:
    /// False when saving met bad input: the user has been told, and the control has the focus.
    /// During an exchange it does nothing, so a control's change signal may call it freely.
    bool UpdateData(Exchange direction);
    bool IsExchanging() const { return m_exchanging; }

    /// Shows the message and then puts the focus on the control. Always false, for `return Refuse(…)`.
    bool Refuse(QWidget& control, const CString& message);

    CsWndResizer& Resizer() { return m_resizer; }

protected:
    explicit CsForm(QWidget& window) : m_window(window) {}
    virtual ~CsForm() = default;

    /// Gives the window its designed size, in pixels, which is also its smallest.
    void BeginLayout(QSize size);
    /// Call it in the constructor, as often as you like.
    void AddControls(const std::vector<ControlRow>& rows);
    /// Whether some row follows the right or the bottom edge.
    bool HasAnchoredControls() const { return m_anchored; }

    /// Runs once, just before the window first shows and its values are loaded: the place to fill lists
    /// that depend on what the caller set after construction.
    virtual void OnInitDialog() {}
    virtual void DoDataExchange(CDataExchange&) {}
    /// Runs after every load, and whenever you call it: the place to enable and hide controls.
    virtual void UpdateControls() {}

private:
    QWidget& m_window;
    CsWndResizer m_resizer;
    bool m_exchanging = false;
    bool m_anchored = false;
};

} // namespace kavina
