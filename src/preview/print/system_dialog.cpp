/*
 * Runs Qt's print dialog and turns its answer into a print request. Offer copies the application's
 * printer, the document's page setup and the given choices into a QPrinter, which the dialog
 * edits; ReadSettings and ReadChoices translate it back. Only an accepted dialog with a single
 * page range and a printer that can be queried, or an output file, gives a request.
 */
#include "preview/print/system_dialog.h"

#include "engine/document.h"
#include "engine/files/file_state.h"
#include "engine/model/page_setup.h"
#include "platform/system/native_path.h"
#include "toolkit/error_processor.h"
#include "toolkit/files/paths.h"
#include "widgets/application.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kavina {
namespace {

/// The pages are not made yet, so any number may be asked for.
constexpr int kLastPage = 65535;
// Paper sizes are in tenths of a millimetre: 2100 by 2970 is 210 by 297 mm.
constexpr double kUnitsPerMillimetre = 10;

// Read in both directions. Duplex::PrinterDefault has no row, so Offer then leaves the device's
// own mode, and a mode missing here leaves the choice at its default.
constexpr std::pair<Duplex, QPrinter::DuplexMode> kDuplexModes[] = {
    {Duplex::Simplex, QPrinter::DuplexNone},
    {Duplex::Vertical, QPrinter::DuplexLongSide},
    {Duplex::Horizontal, QPrinter::DuplexShortSide},
};

void Offer(QPrinter& device, const CRpDoc& document, const tsPrintChoices& choices) {
    // Works on a copy, so the page setup applied below does not reach the application's printer.
    // Without one it starts from A4 and no name, and the QPrinter keeps the queue it was
    // constructed with.
    CsPrinter printer =
        GetApplicationPrinter().value_or(CsPrinter{.settings = {.media = MediaOfSize(kA4Size)}});
    ApplyPageSetupToDevMode(document, choices, printer);
    const PrinterSettings& settings = printer.settings;

    if (!printer.info.name.IsEmpty())
        device.setPrinterName(printer.info.name.ToQString());
    device.setDocName(MakeValidFileName(RemoveFileExtension(document.File().GetTitle())).ToQString());
    device.setPageSize(QPageSize(QSizeF(settings.media.size.cx, settings.media.size.cy) / kUnitsPerMillimetre,
                                 QPageSize::Millimeter));
    device.setPageOrientation(settings.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    device.setColorMode(settings.color ? QPrinter::Color : QPrinter::GrayScale);
    device.setCopyCount(choices.copies);
    for (const auto& [duplex, mode] : kDuplexModes)
        if (duplex == settings.duplex)
            device.setDuplex(mode);
}

PrinterSettings ReadSettings(const QPrinter& device) {
    const QSize paper =
        (device.pageLayout().pageSize().size(QPageSize::Millimeter) * kUnitsPerMillimetre).toSize();
    return {.media = MediaOfSize({paper.width(), paper.height()}),
            .color = device.colorMode() == QPrinter::Color};
}

tsPrintChoices ReadChoices(const QPrinter& device) {
    tsPrintChoices choices{.toPage = kLastPage, .copies = device.copyCount()};
    // A first page of 0 is Qt's way of saying that no range was set.
    if (device.printRange() == QPrinter::PageRange && device.fromPage() > 0) {
        choices.range = true;
        choices.fromPage = device.fromPage();
        choices.toPage = device.toPage();
    }
    // Reverse order is expressed as a range that runs backwards: 2 to 5 becomes 5 to 2. Hence
    // `range` is set even when all the pages were asked for.
    if (device.pageOrder() == QPrinter::LastPageFirst) {
        choices.range = true;
        std::swap(choices.fromPage, choices.toPage);
    }
    for (const auto& [duplex, mode] : kDuplexModes)
        if (mode == device.duplex())
            choices.duplex = duplex;
    return choices;
}

} // namespace

std::optional<CsPrintRequest> ShowSystemPrintDialog(const CRpDoc& document, const tsPrintChoices& choices) {
    // Declared before the dialog, which keeps a pointer to it, and so destroyed after it.
    QPrinter device;
    Offer(device, document, choices);
    QPrintDialog dialog(&device, GetDialogParent());
    dialog.setOptions(QPrintDialog::PrintToFile | QPrintDialog::PrintPageRange |
                      QPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, kLastPage);
    if (RunModal(dialog) != QDialog::Accepted)
        return std::nullopt;
    // A request holds one first and one last page, so an entry such as 1-3,7 cannot be expressed.
    if (device.pageRanges().toRangeList().size() > 1) {
        GetErrorProcessor()->MessageByText(u8"Vytisknout lze jen jeden souvislý rozsah stran.");
        return std::nullopt;
    }

    CsPrintRequest request{.printer = {.settings = ReadSettings(device)}, .choices = ReadChoices(device)};
    // Labels go out in one copy, whatever number the dialog returned.
    if (document.PageSetup().typSestavy == ReportKind::Labels)
        request.choices.copies = 1;
    // Printing to a file returns before SetApplicationPrinter, so the application keeps the
    // printer it had.
    if (!device.outputFileName().isEmpty()) {
        request.printer.info.name = LoadResString(StringId::PrintToFileTitle);
        request.file = PathFromQString(device.outputFileName());
        return request;
    }
    // The queue may not answer any more; then the application's printer stays unchanged as well.
    const std::optional<PrinterInfo> info = QueryPrinter(CString::FromQString(device.printerName()));
    if (!info) {
        GetErrorProcessor()->MessageById(StringId::PrinterOff);
        return std::nullopt;
    }
    request.printer.info = *info;
    SetApplicationPrinter(request.printer);
    return request;
}

} // namespace kavina
