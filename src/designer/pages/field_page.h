#pragma once

#include "designer/pages/source_page.h"
#include "resources/strings.h"

namespace kavina {

/// "Pole": the item that fields print. It also adds, edits and deletes variables and formulas.
class CFieldDlg : public CsSourcePage {
public:
    CFieldDlg(CObjPropertySheet& sheet, AggregateFormulas aggregates);

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void OnItemChosen(int item) override;
    void UpdateControls() override;

    /// `kNone` adds one of the chosen kind.
    void EditItem(int item);
    void DeleteChosenItem();

    QPushButton m_addButton;
    QPushButton m_editButton;
    QPushButton m_deleteButton;
};

/// Lets the user choose an item in a sheet with only that page. `mixedHint` stands in its preview while the
/// setting is mixed.
void ChooseItem(CObjPropertySheet& owner, const CString& title, CsMixed<int>& item,
                const CString& mixedHint = {});

/// The item's key, or the text for a mixed one.
CString DescribeItem(const CRpDoc& document, const CsMixed<int>& item, StringId mixed);

} // namespace kavina
