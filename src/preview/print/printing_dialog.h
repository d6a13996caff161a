#pragma once

#include "widgets/dialogs/dialog.h"

#include <QLabel>

namespace kavina {

/// "Tiskne se": what is being printed, and the button that stops it. Show it and go on working; it keeps the
/// other windows from taking commands.
class CMPrintingDialog : public CsDialog {
public:
    CMPrintingDialog(const CString& title, const CString& printer, const CString& port);

    void SetPageText(const CString& text);

private:
    QLabel m_doingLabel;
    QLabel m_titleLabel;
    QLabel m_whereLabel;
    QLabel m_printerLabel;
    QLabel m_portLabel;
    QLabel m_pageLabel;
};

} // namespace kavina
