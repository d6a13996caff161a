#pragma once

#include "widgets/controls/item_browser.h"
#include "widgets/dialogs/dialog.h"

#include <QCheckBox>
#include <QLabel>

namespace kavina {

/// The modeless dialog "Pole". It stands beside the word processor in which a user edits a template, and puts
/// the placeholder of the chosen item on the clipboard. It keeps nothing of the document.
class CdWord : public CsDialog {
public:
    CdWord(const CaProm& items, const CString& templatePath);

private:
    void CopyPlaceholder();
    void SetAlwaysOnTop(bool onTop);

    void UpdateControls() override;
    std::optional<CSize> GetSavedWindowSize() const override;
    void SaveWindowSize(CSize size) override;

    QLabel m_kindLabel;
    CsItemBrowser m_browser;
    QCheckBox m_onTopCheck;
    QPushButton m_copyButton;
};

/// The open field dialogs. Each lives until its user closes it, or `CloseAll` does.
class CadWord {
public:
    static CdWord& Open(const CaProm& items, const CString& templatePath);
    static void CloseAll();
};

} // namespace kavina
