#pragma once

#include "widgets/dialogs/dialog.h"

namespace kavina {

class CsPagedDialog;

/// One page of a property sheet or a wizard. Its controls exist from its construction; OnInitDialog runs
/// when it is first shown, and a page that was never shown is neither loaded nor applied.
class CsPropertyPage : public QWidget, public CsForm {
public:
    /// `size` is in dialog units. The sheet stretches the page to the size of its largest.
    CsPropertyPage(const CString& caption, CSize size);

    const CString& GetCaption() const { return m_caption; }
    /// Null until it is added to one.
    CsPagedDialog* GetSheet() const;
    bool WasShown() const { return m_wasShown; }

protected:
    friend class CsPagedDialog;

    /// Each time it comes to the front. The default loads the controls.
    virtual void OnSetActive();
    /// Before another page comes to the front, and before OK. False stays; the default saves the controls.
    virtual bool OnKillActive();
    /// On OK, for each page that was shown. False keeps the sheet open, on this page.
    virtual bool OnApply() { return true; }
    /// On Cancel, for each page that was shown.
    virtual void OnCancel() {}

private:
    CString m_caption;
    QPointer<QDialog> m_sheet;
    bool m_wasShown = false;
};

/// A dialog that shows one of its pages at a time. It does not own them: they may be destroyed before it or
/// after it. Add them before it is shown.
class CsPagedDialog : public CsDialog {
public:
    ~CsPagedDialog() override;

    void AddPage(CsPropertyPage& page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CsPropertyPage& GetPage(int index) const { return *m_pages.at(index); }
    /// -1 for a page of another dialog.
    int GetPageIndex(const CsPropertyPage& page) const;

    int GetActiveIndex() const { return m_active; }
    /// Null without pages.
    CsPropertyPage* GetActivePage() const;
    /// Before the dialog is shown this sets the first page. False when the active page refuses to be left.
    bool SetActivePage(int index);
    bool SetActivePage(const CsPropertyPage& page) { return SetActivePage(GetPageIndex(page)); }

protected:
    CsPagedDialog(const CString& title, QWidget* parent) : CsDialog(title, parent) {}

    /// Makes the dialog's own controls, round pages of this size in pixels.
    virtual void CreateFrame(QSize pageSize) = 0;
    virtual void ShowPage(int index) = 0;

    /// Leaves the active page without asking it.
    void Activate(int index);
    void FocusActivePage();

    void Prepare() override;
    /// Validates the active page and applies all that were shown.
    bool OnOK() override;
    void OnCancel() override;

private:
    std::vector<QPointer<CsPropertyPage>> m_pages;
    int m_active = 0;
    bool m_started = false;
};

} // namespace kavina
