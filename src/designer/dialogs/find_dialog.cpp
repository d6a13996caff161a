/*
 * Lets the user choose an item of the document and tells where it is used. A new choice in the
 * browser refreshes the caption above it; OK searches the document, shows the result and selects
 * the objects found in the view.
 */
#include "designer/dialogs/find_dialog.h"

#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/editing.h"
#include "kavina/prompts.h"

namespace kavina {

CdFind::CdFind(CRpView& view) : CsDialog("Vyhledat", {320, 200}, view.GetWidget()), m_view(view) {
    AddControls({
        {m_kindLabel, "Typ", {7, 7, 170, 10}},
        {m_browser.Tree(), {7, 18, 170, 154}, Anchor::All},
        {m_browser.List(), {181, 18, 132, 154}, Anchor::RightTall},
    });
    OkButton().setText(QStringLiteral("&Vyhledat"));
    AddOkCancel();
    m_browser.Fill(view.GetDocument().GetItems(), CsItemBrowser::Formulas::Offered,
                   CsItemBrowser::KeyOrder::AsListed);
    // Connected after `Fill`, so filling the browser does not reach `UpdateControls` by this
    // signal.
    connect(&m_browser, &CsItemBrowser::ChoiceChanged, this, &CdFind::UpdateControls);
}

void CdFind::UpdateControls() {
    m_kindLabel.setText(m_browser.GetKindCaption().ToQString());
}

bool CdFind::OnOK() {
    const int item = m_browser.GetItem();
    // Without a chosen item OK does nothing, not even show a message.
    if (item == CsItemBrowser::kNone)
        return false;
    const CsItemUsage usage = FindItemUsage(m_view.GetDocument(), item);
    GetPrompts().ShowMessage(usage.IsUsed() ? usage.report : "Nenalezeno", MessageIcon::Information);
    for (CoObj* object : usage.objects)
        m_view.Select(object, true);
    return usage.IsUsed();
}

} // namespace kavina
