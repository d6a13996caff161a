/*
 * Declares the page that edits a component's file and page source, using mixed members for
 * settings that may differ between objects.
 */
#pragma once

#include "designer/pages/object_page.h"
#include "objects/component/component.h"

namespace kavina {

/// "Komponenta": the other layout, and which of its pages is placed.
class CKompDlg : public CObjPropertyPage {
public:
    explicit CKompDlg(CObjPropertySheet& sheet);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    void Browse();

    CsMixed<CString> m_path;
    // Starts at 1, the lowest number that saving accepts, and unlike its neighbours cannot be
    // mixed.
    int m_page = 1;
    CsMixed<ComponentPageSource> m_source;
    CsMixed<int> m_item;

    QLineEdit m_pathEdit, m_pageEdit;
    CsRadioGroup m_sourceRadios{2};
    QLabel m_itemLabel;
    QPushButton m_browseButton, m_itemButton;
};

} // namespace kavina
