#pragma once

#include "designer/pages/object_page.h"
#include "designer/pages/reset_combo.h"
#include "widgets/controls/item_browser.h"

#include <QPlainTextEdit>

namespace kavina {

/// "Vzorec": the name and text of the formula that a working field is bound to, or of a new one. It changes
/// nothing by itself; after OK the name is free and the text compiles.
class CVzorecDlg : public CObjPropertyPage {
public:
    explicit CVzorecDlg(CObjPropertySheet& sheet);

    const CString& GetName() const { return m_name; }
    const CString& GetText() const { return m_text; }
    /// For a formula with sums: the sheet's single object takes the section where they start again.
    void StoreSumReset();

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void OnInitDialog() override;
    void OnSetActive() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnApply() override;

    void resizeEvent(QResizeEvent* event) override;

    void AddLists();
    void FitNameEdit();
    void OnInsertField();
    void OnInsertLanguageItem();
    void Insert(const CString& text);
    /// The compiler shows its errors.
    bool CompileWorkingFormula();
    /// Null unless the sheet has a single text or field, and that lies in a section.
    CoText* GetSummingObject() const;

    int m_item = CoField::kNoItem;
    CString m_name;
    CString m_text;
    bool m_hasAggregates = false;

    QLineEdit m_nameEdit;
    CsResetCombo m_resetCombo;
    QPushButton m_testButton;
    QPlainTextEdit m_textEdit;
    CsItemBrowser m_browser;
    QPushButton m_insertFieldButton;
    QListWidget m_languageList;
    QPushButton m_insertLanguageButton;
    QLabel m_typeLabel;
};

} // namespace kavina
