#pragma once

#include "designer/pages/object_page.h"
#include "widgets/controls/item_browser.h"

namespace kavina {

enum class AggregateFormulas { Refused, Allowed };

/// What the field page and the sum page share: choosing the item that fields print.
class CsSourcePage : public CObjPropertyPage {
protected:
    CsSourcePage(CObjPropertySheet& sheet, const CString& caption, AggregateFormulas aggregates);

    /// Adds the tree and the list side by side in that place, the data type below them, and the preview.
    void AddBrowser(const DialogRect& place);
    void AddTypeAndPreview();
    CsItemBrowser& Browser() { return m_browser; }
    /// After the items have changed.
    void Refill(int item);

    void TransferItem(CsTransfer transfer, CoField& field);
    /// The user has chosen an item.
    virtual void OnItemChosen(int item) = 0;

    void OnInitDialog() override;
    void UpdateControls() override;
    bool OnApply() override;

private:
    void OnChoiceChanged();

    AggregateFormulas m_aggregates;
    CsMixed<int> m_item;
    bool m_askWhenEmpty = false;

    CsItemBrowser m_browser;
    QLabel m_kindLabel;
    QLabel m_typeLabel;
};

/// Shows the items in a browser, with the branches open that the user last left open.
void FillBrowser(CsItemBrowser& browser, CRpView& view, int item);
inline const CString kNoFieldChosen = u8"Není vybrané žádné pole !";
/// What "Datový typ:" says of a field whose item is being chosen.
CString DescribeType(const CoField& field, bool chosen);

} // namespace kavina
