#pragma once

#include "widgets/controls/item_browser.h"
#include "widgets/dialogs/dialog.h"

#include <QLabel>

namespace kavina {

class CRpView;

/// "Vyhledat": tells where a column, a variable or a formula is used, and adds the objects that use it to the
/// view's selection. It stays open until something is found.
class CdFind : public CsDialog {
public:
    explicit CdFind(CRpView& view);

private:
    void UpdateControls() override;
    bool OnOK() override;

    CRpView& m_view;
    CsItemBrowser m_browser;
    QLabel m_kindLabel;
};

} // namespace kavina
