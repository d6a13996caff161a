/*
 * Lays out the centred lines of a progress dialog above its Cancel button. The constructor fills
 * in title, printer and port once; the page line stays empty until SetPageText is called.
 */
#include "preview/print/printing_dialog.h"

#include "preview/print/elided_text.h"

#include <QGuiApplication>

namespace kavina {

CMPrintingDialog::CMPrintingDialog(const CString& title, const CString& printer, const CString& port)
    : CsDialog(CString::FromQString(QGuiApplication::applicationDisplayName()), {180, 101}) {
    AddControls({
        {m_doingLabel, u8"Tiskne se", {7, 9, 166, 10}},
        {m_titleLabel, {7, 19, 166, 10}},
        {m_whereLabel, u8"na tiskárnu", {7, 29, 166, 10}},
        {m_printerLabel, {7, 39, 166, 10}},
        {m_portLabel, {7, 49, 166, 10}},
        {m_pageLabel, {7, 64, 166, 10}},
        {CancelButton(), {65, 80, 50, 14}},
    });
    for (QLabel* label :
         {&m_doingLabel, &m_titleLabel, &m_whereLabel, &m_printerLabel, &m_portLabel, &m_pageLabel})
        label->setAlignment(Qt::AlignCenter);
    // A changed copy of the dialog's font, so only the title and the printer turn bold.
    QFont bold = font();
    bold.setBold(true);
    m_titleLabel.setFont(bold);
    m_printerLabel.setFont(bold);

    SetElidedText(m_titleLabel, title);
    SetElidedText(m_printerLabel, printer);
    SetElidedText(m_portLabel, port);
    // Blocks the other windows without running an event loop here, as exec() would, so the caller
    // can go on after showing it.
    setModal(true);
}

void CMPrintingDialog::SetPageText(const CString& text) {
    m_pageLabel.setText(text.ToQString());
}

} // namespace kavina
