#pragma once

#include "widgets/dialogs/dialog.h"

#include <QComboBox>
#include <QLabel>

namespace kavina {

/// "Nastavení tisku": the queue that the reports of this process print on. On OK it becomes the application's
/// printer, and a queue that has gone meanwhile keeps the dialog open.
class CdPrinterSetup : public CsDialog {
public:
    /// Opens with the first of them.
    explicit CdPrinterSetup(const std::vector<CString>& printers);

private:
    bool OnOK() override;
    void ShowPlace();

    QComboBox m_printerCombo;
    QLabel m_placeLabel;
};

/// While no printer is selected and CUPS has no default, asks for one of its queues. True when there is a
/// printer now, or none to choose from; false when the user has cancelled.
bool ChoosePrinterUnlessSelected();

} // namespace kavina
