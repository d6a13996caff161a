#pragma once

#include "widgets/dialogs/paged_dialog.h"

class QTabWidget;

namespace kavina {

/// Pages under tabs, with "OK" and "Storno". It is wide enough for all its tabs.
class CsPropertySheet : public CsPagedDialog {
public:
    explicit CsPropertySheet(const CString& title, QWidget* parent = nullptr);
    ~CsPropertySheet() override;

    /// These are for before it is shown. By default it has a fixed size.
    void SetResizable(bool resizable) { m_resizable = resizable; }
    /// A button of the caller's, with its caption, in the bottom left corner.
    void AddExtraButton(QPushButton& button) { m_extraButtons.push_back(&button); }

protected:
    bool IsResizable() const override { return m_resizable; }

private:
    void CreateFrame(QSize pageSize) override;
    void ShowPage(int index) override;
    void OnTabChanged(int index);

    QTabWidget* m_tabs;
    std::vector<QPushButton*> m_extraButtons;
    bool m_resizable = false;
};

} // namespace kavina
