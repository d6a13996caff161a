/*
 * Switches between pages and carries OK and Cancel to them. Until Prepare has run, SetActivePage
 * just notes an index; later it asks the active page through OnKillActive and then calls Activate,
 * which initialises a page at its first showing, brings it to the front through ShowPage and calls
 * OnSetActive. The sheet holds the pages by QPointer, so one that is destroyed early turns into
 * null.
 */
#include "widgets/dialogs/paged_dialog.h"

namespace kavina {

CsPropertyPage::CsPropertyPage(const CString& caption, CSize size)
    : CsForm(static_cast<QWidget&>(*this)), m_caption(caption) {
    BeginLayout(MapDialogSize(*this, size));
}

CsPagedDialog* CsPropertyPage::GetSheet() const {
    return dynamic_cast<CsPagedDialog*>(m_sheet.data());
}

void CsPropertyPage::OnSetActive() {
    UpdateData(Exchange::Load);
}

bool CsPropertyPage::OnKillActive() {
    return UpdateData(Exchange::Save);
}

CsPagedDialog::~CsPagedDialog() {
    // Without this Qt would delete the pages as children of the sheet, though their owner is
    // somebody else.
    for (CsPropertyPage* page : m_pages) {
        if (page)
            page->setParent(nullptr);
    }
}

void CsPagedDialog::AddPage(CsPropertyPage& page) {
    page.m_sheet = this;
    m_pages.emplace_back(&page);
}

int CsPagedDialog::GetPageIndex(const CsPropertyPage& page) const {
    const auto found = std::ranges::find(m_pages, &page, &QPointer<CsPropertyPage>::data);
    return found == m_pages.end() ? -1 : static_cast<int>(found - m_pages.begin());
}

CsPropertyPage* CsPagedDialog::GetActivePage() const {
    return m_pages.empty() ? nullptr : m_pages[m_active].data();
}

bool CsPagedDialog::SetActivePage(int index) {
    // Also catches the -1 that GetPageIndex gives for a page of another dialog.
    if (index < 0 || index >= GetPageCount())
        return false;
    if (!m_started) {
        m_active = index;
    } else if (index != m_active) {
        if (!GetActivePage()->OnKillActive())
            return false;
        Activate(index);
    }
    return true;
}

void CsPagedDialog::Activate(int index) {
    m_active = index;
    CsPropertyPage& page = GetPage(index);
    if (!std::exchange(page.m_wasShown, true)) {
        page.OnInitDialog();
        // So that an OnSetActive which reads the controls finds them filled.
        page.UpdateData(Exchange::Load);
    }
    ShowPage(index);
    page.OnSetActive();
}

void CsPagedDialog::Prepare() {
    QSize pageSize(0, 0);
    // Takes the largest width and the largest height separately: pages of 300 x 100 and 200 x 150
    // give 300 x 150.
    for (const CsPropertyPage* page : m_pages)
        pageSize = pageSize.expandedTo(page->minimumSize());
    // Must precede CsDialog::Prepare, which makes OK the default if it has been placed, and fixes
    // or restores the size that the frame has set.
    CreateFrame(pageSize);
    CsDialog::Prepare();

    // Set after OnInitDialog has run, so a SetActivePage from there still just picks the first
    // page.
    m_started = true;
    if (m_pages.empty())
        return;
    Activate(m_active);
    if (!focusWidget())
        FocusActivePage();
}

void CsPagedDialog::FocusActivePage() {
    const QWidget& page = *GetActivePage();
    // The next tab stop may lie beyond a page that has none of its own; the focus should not jump
    // to the dialog's buttons.
    if (QWidget* first = FindNextTabStop(page); page.isAncestorOf(first))
        first->setFocus(Qt::TabFocusReason);
}

bool CsPagedDialog::OnOK() {
    // The active page is the one not yet asked, as SetActivePage asked the others when they were
    // left. Then the shown pages are applied in order, up to the first refusal.
    if (!m_pages.empty() && !GetActivePage()->OnKillActive())
        return false;
    for (int index = 0; index < GetPageCount(); ++index) {
        CsPropertyPage& page = GetPage(index);
        if (!page.WasShown() || page.OnApply())
            continue;
        if (index != m_active) {
            // Showing a page moves the focus, which the refusal has put on the control at fault.
            const QPointer<QWidget> culprit = page.focusWidget();
            Activate(index);
            if (culprit)
                culprit->setFocus();
        }
        return false;
    }
    return CsDialog::OnOK();
}

void CsPagedDialog::OnCancel() {
    for (CsPropertyPage* page : m_pages) {
        if (page && page->WasShown())
            page->OnCancel();
    }
}

} // namespace kavina
