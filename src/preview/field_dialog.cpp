/*
 * Shows the items of a report in a tree and a list, and copies the chosen one to the clipboard as
 * a placeholder. CadWord::Open creates each dialog, notes it in a shared list and shows it; from
 * then on it lives by itself until the user closes it or CloseAll removes it. The list holds
 * guarded pointers, which turn null when a dialog deletes itself.
 */
#include "preview/field_dialog.h"

#include "platform/system/native_path.h"
#include "platform/system/settings.h"
#include "resources/strings.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace kavina {
namespace {

using namespace Qt::StringLiterals;

constexpr const char* kWidthSetting = "DialogWidth";
constexpr const char* kHeightSetting = "DialogHeight";
constexpr int kHalf = 50;

std::vector<QPointer<CdWord>>& OpenWordDialogs() {
    static std::vector<QPointer<CdWord>> dialogs;
    return dialogs;
}

} // namespace

CdWord::CdWord(const CaProm& items, const CString& templatePath) : CsDialog("Pole", {292, 128}) {
    // It outlives the window that ordered the report.
    setParent(nullptr, Qt::Window);
    setWindowTitle(PathForDisplay(templatePath));

    AddControls({
        {m_kindLabel, "Typ", {7, 7, 278, 10}, Anchor::Wide},
        {m_browser.Tree(), {7, 19, 137, 81}},
        {m_browser.List(), {148, 19, 137, 81}},
        {m_onTopCheck, LoadResString(StringId::StayOnTop), {7, 109, 60, 10}, Anchor::BottomLeft},
        {m_copyButton, LoadResString(StringId::Copy), {235, 107, 50, 14}, Anchor::BottomRight},
    });
    CsSharedContainer* panel = Resizer().CreateSharedContainer("Panel", {m_browser.Tree(), m_browser.List()},
                                                               PanelOrientation::SideBySide);
    panel->SetSharePercents({kHalf, kHalf});
    panel->SetSharedSpacing(MapDialogSize(*this, {4, 0}).width());
    Resizer().SetAnchor("Panel", Anchor::All);

    m_browser.Fill(items, CsItemBrowser::Formulas::Hidden);
    m_copyButton.setDefault(true);
    connect(&m_browser, &CsItemBrowser::ChoiceChanged, this, &CdWord::UpdateControls);
    connect(&m_browser, &CsItemBrowser::DoubleClicked, this, &CdWord::CopyPlaceholder);
    connect(&m_copyButton, &QPushButton::clicked, this, &CdWord::CopyPlaceholder);
    connect(&m_onTopCheck, &QCheckBox::toggled, this, &CdWord::SetAlwaysOnTop);
}

void CdWord::UpdateControls() {
    m_kindLabel.setText(m_browser.GetKindCaption().ToQString());
    // CopyPlaceholder uses the list's current item without a test, so the button is off while
    // nothing is chosen.
    m_copyButton.setEnabled(m_browser.GetItem() != CsItemBrowser::kNone);
}

void CdWord::CopyPlaceholder() {
    // An item shown as "Name" becomes "[:Name:]".
    QGuiApplication::clipboard()->setText(u"[:%1:]"_s.arg(m_browser.List().currentItem()->text()));
}

// The native window handle exists only once the dialog has been shown, so this must not be called
// earlier.
void CdWord::SetAlwaysOnTop(bool onTop) {
    // The widget's own flag would hide the window and lose its place.
    windowHandle()->setFlag(Qt::WindowStaysOnTopHint, onTop);
}

std::optional<CSize> CdWord::GetSavedWindowSize() const {
    // A size is returned in every case, 0 by 0 when none has been saved.
    return CSize{ReadRegistryDword(kSettingsKey, kWidthSetting, 0),
                 ReadRegistryDword(kSettingsKey, kHeightSetting, 0)};
}

void CdWord::SaveWindowSize(CSize size) {
    WriteRegistryDword(kSettingsKey, kWidthSetting, size.cx);
    WriteRegistryDword(kSettingsKey, kHeightSetting, size.cy);
}

CdWord& CadWord::Open(const CaProm& items, const CString& templatePath) {
    auto* dialog = new CdWord(items, templatePath);
    // The dialog is deleted when it closes, so the returned reference is good only until then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Entries of dialogs closed since the last call are dropped here, which keeps the list from
    // growing.
    std::erase(OpenWordDialogs(), nullptr);
    OpenWordDialogs().emplace_back(dialog);
    dialog->show();
    return *dialog;
}

void CadWord::CloseAll() {
    // The list is emptied before the first dialog is closed, so nothing that closing sets off can
    // disturb the loop. Null entries are passed over, and the unique_ptr deletes each remaining
    // dialog at the end of its turn.
    for (const QPointer<CdWord>& open : std::exchange(OpenWordDialogs(), {})) {
        // At once, since the host may never return to its event loop.
        if (const std::unique_ptr<CdWord> dialog{open.data()})
            dialog->reject();
    }
}

} // namespace kavina
