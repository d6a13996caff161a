#pragma once

#include "widgets/dialogs/dialog.h"

#include <QLineEdit>

namespace kavina {

class CRpDoc;

/// Asks for the name of a local variable, which must be free and may be empty: its key is then "#". A
/// negative item is a new one.
class CPrmDlg : public CsDialog {
public:
    CPrmDlg(const CRpDoc& document, int item, QWidget& parent);

    const CString& GetName() const { return m_name; }

private:
    void DoDataExchange(CDataExchange& dx) override;

    const CRpDoc& m_document;
    int m_item;
    CString m_name;
    QLineEdit m_nameEdit;
};

} // namespace kavina
