/*
 * Lets the user pick a printer and shows its port, or that it is off. The name is looked up afresh
 * at each change, and OK keeps the dialog open if selecting it fails.
 */
#include "preview/print/printer_dialog.h"

#include "kavina/printer.h"
#include "output/printer/printer_selection.h"
#include "preview/print/elided_text.h"
#include "resources/strings.h"

namespace kavina {

CdPrinterSetup::CdPrinterSetup(const std::vector<CString>& printers)
    : CsDialog(u8"Nastavení tisku", {220, 66}) {
    AddControls({
        {Static::Label, u8"&Tiskárna:", {7, 9, 36, 10}},
        {m_printerCombo, {45, 7, 168, 14}},
        {Static::Label, u8"Kde:", {7, 26, 36, 10}},
        {m_placeLabel, {45, 26, 168, 10}},
    });
    AddOkCancel();
    FillComboTexts(m_printerCombo, printers);
    m_printerCombo.setCurrentIndex(0);
    // Connected after the list is filled, so filling it does not trigger lookups; the first place
    // is therefore shown by hand.
    connect(&m_printerCombo, &QComboBox::currentIndexChanged, this, [this] { ShowPlace(); });
    ShowPlace();
}

void CdPrinterSetup::ShowPlace() {
    const std::optional<PrinterInfo> printer =
        QueryPrinter(CString::FromQString(m_printerCombo.currentText()));
    SetElidedText(m_placeLabel, printer ? printer->port : LoadResString(StringId::PrinterOff));
}

bool CdPrinterSetup::OnOK() {
    if (!RpSelectPrinter(CString::FromQString(m_printerCombo.currentText()))) {
        // The printer may have gone since it was picked, so its place is refreshed too.
        ShowPlace();
        return Refuse(m_printerCombo, LoadResString(StringId::PrinterOff));
    }
    return true;
}

bool ChoosePrinterUnlessSelected() {
    if (GetApplicationPrinter())
        return true;
    const std::vector<CString> printers = ListPrinters();
    // An empty list gives true without a dialog, so true does not prove that a printer is
    // selected.
    return printers.empty() || CdPrinterSetup(printers).DoModal();
}

} // namespace kavina
