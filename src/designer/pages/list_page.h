#pragma once

#include "designer/pages/grid.h"
#include "designer/pages/object_page.h"
#include "objects/field/value_list.h"

namespace kavina {

/// "Seznam": what a column of codes prints for each code. The switches go to every selected field; the rows
/// are those of the first. They start with "NULL" and "!NULL", and end in a blank one for a new code.
class CMnozDlg : public CObjPropertyPage {
public:
    explicit CMnozDlg(CObjPropertySheet& sheet);

private:
    struct Switches {
        CsMixed<bool> enabled, fromHost, useListTexts;
        CsMixed<HostListPart> hostPart;
    };

    void Transfer(CsTransfer transfer, CoObj& object) override;
    void WriteSample(CoText& sample) override;
    void OnItemRenamed(const CString& key, const CString& newKey) override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnKillActive() override;

    void TransferSwitches(CsTransfer transfer, CsListSettings& settings);
    bool IsReferenceColumn() const;
    void AddRow(const CString& code, const CiSezn& item);
    void OnRowsEdited();
    /// A row whose code is no number gets its message and the focus.
    bool CheckRow(int row);
    void EditListText();
    void StoreRows(CoField& field) const;

    Switches m_switches;
    const CoField* m_field = nullptr;
    CaText m_texts;
    std::vector<int> m_textOfRow; ///< Indexes into `m_texts`.
    bool m_rowsEdited = false;

    QCheckBox m_enabledBox, m_fromHostBox, m_useTextsBox;
    CsRadioGroup m_partRadios{3};
    QLabel m_partLabel;
    QPushButton m_editButton;
    CHGrid m_grid;
};

} // namespace kavina
