#include "commands.h"
#include "console.h"
#include "kavina/printer.h"
#include "kavina/view_setters.h"
#include "report_source.h"

#include <iostream>

namespace kavina::host {
namespace {

/// An HTML page and an OpenDocument letter are made to be opened by a person, not sent to a queue: the
/// library would only hand over the page, or open the letter on the desktop.
bool GoesToNoQueue(const ReportOptions& options) {
    const CString extension = CString::FromUtf8(options.layout.extension().string());
    return extension.EqualsNoCase(".htm") || extension.EqualsNoCase(".odt");
}

/// Gives the number of copies printed.
int Print(const ReportOptions& options, const std::optional<std::string>& printer, CsConsole& console) {
    if (GoesToNoQueue(options)) {
        console.ShowMessage(
            u8"Šablonu HTML ani OpenDocument nelze vytisknout na tiskárnu. Vyplňte ji příkazem "
            u8"export.",
            MessageIcon::Stop);
        return 0;
    }
    if (printer && !RpSelectPrinter(CString::FromUtf8(*printer))) {
        console.ShowMessage(u8"Tiskárna „" + CString::FromUtf8(*printer) + u8"“ není dostupná. " +
                                RpDescribePrinters(),
                            MessageIcon::Stop);
        return 0;
    }
    CsReportSource source(options);
    console.HoldMessages();
    const std::optional<Report> report = source.Open();
    if (!report)
        source.NameFailedConditions();
    console.ReleaseMessages();
    if (!report)
        return 0;

    int printed = 0;
    RpGetPrintCount(report->view.get(), [&printed](int copies) { printed = copies; });
    RpSetRunObserver(report->view.get(), &console);
    return RpSendCommand(report->view.get(), ReportCommand::Print) ? printed : 0;
}

} // namespace

bool RunPrint(CsCommandLine& arguments) {
    const ReportOptions options = ReportOptions::Take(arguments);
    const std::optional<std::string> printer = arguments.Take("--printer");
    arguments.Finish();

    CsConsole console;
    const int copies = Print(options, printer, console);
    // Nothing is on paper yet while the printer is stopped.
    std::cout << (console.HasJobWaiting() ? "Zařazeno do fronty kopií: " : "Vytištěno kopií: ") << copies
              << '\n';
    return copies > 0;
}

} // namespace kavina::host
