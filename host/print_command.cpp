#include "commands.h"
#include "console.h"
#include "kavina/printer.h"
#include "kavina/view_setters.h"
#include "report_source.h"

#include <iostream>

namespace kavina::host {
namespace {

/// Gives the number of copies printed.
int Print(const ReportOptions& options, const std::optional<std::string>& printer, CsConsole& console) {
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
        options.NameFailedConditions(console);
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
