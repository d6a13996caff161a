/*
 * Drives a dialog from construction to closing. The first showing, by DoModal or by setVisible,
 * leads through EnsurePrepared to Prepare, which runs once; by then the derived constructors are
 * done and their overrides are in reach. OK and Cancel arrive in accept and reject, which run OnOK
 * and OnCancel inside RunUserAction, and both end in done. A false from OnOK stops that path, so
 * the window stays open.
 */
#include "widgets/dialogs/dialog.h"

#include "widgets/application.h"

#include <QScreen>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

constexpr CSize kMargin{7, 7};
constexpr CSize kButtonSize{50, 14};
constexpr CSize kButtonGap{4, 0};

} // namespace

// It belongs to the parent's window, because an MDI area takes Ctrl+Tab from everything that descends from
// it.
CsDialog::CsDialog(const CString& title, QWidget* parent)
    : QDialog(parent ? parent->window() : GetDialogParent()), CsForm(static_cast<QWidget&>(*this)),
      m_ok(u"OK"_s), m_cancel(u"Storno"_s) {
    InstallCzechTranslation();
    setWindowTitle(title.ToQString());
    connect(&m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

CsDialog::CsDialog(const CString& title, CSize size, QWidget* parent) : CsDialog(title, parent) {
    BeginLayout(MapDialogSize(*this, size));
}

bool CsDialog::DoModal() {
    // Here a failure reaches the caller; within exec() it would have to pass through Qt.
    EnsurePrepared();
    return RunModal(*this) == Accepted;
}

void CsDialog::PressOk() {
    if (m_ok.isEnabled())
        accept();
}

// Because `agreed` starts as false, an OnOK that does not get as far as returning true leaves the
// dialog open.
void CsDialog::accept() {
    bool agreed = false;
    RunUserAction([&] { agreed = OnOK(); });
    if (agreed)
        QDialog::accept();
}

void CsDialog::reject() {
    // Set before OnCancel so that whatever runs from there on can see it; the next showing clears
    // it.
    m_cancelling = true;
    RunUserAction([this] { OnCancel(); });
    QDialog::reject();
}

void CsDialog::done(int result) {
    // QDialog's accept and reject both come through here, so the size is kept however the dialog
    // ends. One that was closed unprepared still has its initial size, which must not replace the
    // saved one.
    if (m_prepared && IsResizable())
        SaveWindowSize({width(), height()});
    QDialog::done(result);
}

void CsDialog::setVisible(bool visible) {
    if (visible) {
        m_cancelling = false;
        EnsurePrepared();
    }
    QDialog::setVisible(visible);
}

void CsDialog::AddOkCancel() {
    AddButtons({&m_ok, &m_cancel});
}

// Places are worked out from the dialog's present size, so BeginLayout has to come first.
void CsDialog::AddButtons(const std::vector<QPushButton*>& buttons, Anchor corner) {
    const QSize margin = MapDialogSize(*this, kMargin);
    const QSize standard = MapDialogSize(*this, kButtonSize);
    const int gap = MapDialogSize(*this, kButtonGap).width();
    const auto widthOf = [&](const QPushButton* button) {
        return std::max(standard.width(), button->sizeHint().width());
    };

    int left = margin.width();
    if (HasAny(corner, Anchor::Right)) {
        // The added gap cancels the one subtracted after the last button. With a width of 400,
        // margin 14, gap 8 and two buttons of 100, `left` is 394 - 2 * 108 = 178, and the second
        // button ends at 386, which is 400 - 14.
        left = width() - margin.width() + gap;
        for (const QPushButton* button : buttons)
            left -= widthOf(button) + gap;
    }
    for (QPushButton* button : buttons) {
        button->setParent(this);
        button->setGeometry(left, height() - margin.height() - standard.height(), widthOf(button),
                            standard.height());
        Resizer().SetAnchor(*button, corner);
        left += button->width() + gap;
    }
}

bool CsDialog::OnOK() {
    return UpdateData(Exchange::Save);
}

void CsDialog::EnsurePrepared() {
    // The flag is set before Prepare runs, so a call from within Prepare returns at once.
    if (std::exchange(m_prepared, true))
        return;
    Prepare();
    // Reached as by Tab, an edit has its text selected. A button would take Enter away from OK.
    if (QWidget* first = FindNextTabStop(*this);
        first && !focusWidget() && !qobject_cast<QPushButton*>(first))
        first->setFocus(Qt::TabFocusReason);
}

void CsDialog::Prepare() {
    if (m_ok.parentWidget())
        m_ok.setDefault(true);
    OnInitDialog();
    UpdateData(Exchange::Load);

    Resizer().SetShowSizeGrip(IsResizable());
    // Asked this late because the default answer depends on the rows added so far. A saved size is
    // cut to the screen in each direction by itself: 2000 x 900 on a free area of 1920 x 1040
    // becomes 1920 x 900.
    if (!IsResizable())
        Resizer().SetMaxSizeToCurrent();
    else if (const auto size = GetSavedWindowSize(); size && Resizer().IsWithinSizeLimits(*size))
        resize(QSize(size->cx, size->cy).boundedTo(screen()->availableSize()));
}

} // namespace kavina
