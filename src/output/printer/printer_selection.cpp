/*
 * Keeps the application's choice of printer and the settings last used with each one, and sends
 * text reports to it. The state is one static Selection, without a lock, and it lasts until it is
 * reset or the program ends. Selecting a printer asks the server for it and pairs the answer with
 * the remembered settings; page setup and print choices are then applied to a CsPrinter that the
 * caller holds. Failures of a text report are turned into text for the run's result.
 */
#include "output/printer/printer_selection.h"

#include "engine/document.h"
#include "engine/model/page_setup.h"
#include "engine/model/print_options.h"
#include "kavina/printer.h"
#include "kavina/run_observer.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

namespace kavina {
namespace {

struct Selection {
    std::optional<CsPrinter> current;
    // Keyed by the name in PrinterInfo, which includes an instance, so "office" and "office/draft"
    // are remembered apart.
    std::map<CString, PrinterSettings> remembered;
};

Selection& GetSelection() {
    static Selection selection;
    return selection;
}

// A printer not yet remembered starts with its queue's default paper and otherwise with the
// defaults of PrinterSettings: portrait, one copy, colour.
PrinterSettings GetPrinterDevMode(const PrinterInfo& printer) {
    const auto& remembered = GetSelection().remembered;
    const auto found = remembered.find(printer.name);
    return found != remembered.end() ? found->second : PrinterSettings{.media = printer.defaultMedia};
}

// Upright sizes in tenths of a millimetre. Formats without a row, A4 among them, get A4 from
// GetUprightPaper.
constexpr std::pair<PaperFormat, CSize> kPaperSizes[] = {
    {PaperFormat::A3, {2970, 4200}},         {PaperFormat::A5, {1480, 2100}},
    {PaperFormat::EnvelopeC5, {1620, 2290}}, {PaperFormat::EnvelopeC6, {1140, 1620}},
    {PaperFormat::EnvelopeDL, {1100, 2200}}, {PaperFormat::EnvelopeB5, {1760, 2500}},
    {PaperFormat::EnvelopeB6, {1250, 1760}},
};

CSize GetUprightPaper(const CsPageSetup& page) {
    // A custom size is stored as the page lies, so it is turned upright unless the page is
    // portrait: 3000 by 2000 gives 2000 by 3000. The orientation goes to the printer separately.
    if (page.strFormat == PaperFormat::Custom)
        return page.strOrient == Orientation::Portrait ? page.paperSize
                                                       : CSize{page.paperSize.cy, page.paperSize.cx};
    const auto* row = std::ranges::find(kPaperSizes, page.strFormat, &std::pair<PaperFormat, CSize>::first);
    return row != std::end(kPaperSizes) ? row->second : kA4Size;
}

// Starts with a line break, because it is appended to a heading. The status is printed in decimal:
// an unknown queue, 0x0406 in IPP, gives "- open: 1030" after the line with the printer's name.
CString DescribeFailure(const CString& printer, const CsPrintException& error) {
    using Step = CsPrintException::Step;
    const Step step = error.GetStep();
    const char* name = step == Step::Start ? "start" : step == Step::Write ? "write" : "end";
    const CString where =
        step == Step::Open ? FormatText("\n- printer: %s\n- open", printer) : CString("\n- ") + name;
    return FormatText("%s: %d\n%s", where, error.GetStatus(), error.GetErrorMessage());
}

} // namespace

std::optional<CsPrinter> GetApplicationPrinter() {
    if (GetSelection().current)
        return GetSelection().current;
    const std::optional<PrinterInfo> info = QueryDefaultPrinter();
    // The default is not stored as the current printer, so a later call sees it if it has changed,
    // at the cost of asking the server again.
    return info ? std::optional(CsPrinter{*info, GetPrinterDevMode(*info)}) : std::nullopt;
}

void SetApplicationPrinter(const CsPrinter& printer) {
    Selection& selection = GetSelection();
    selection.current = printer;
    // A reference to the entry in the map. Resetting its duplex leaves the current selection as it
    // was given, but a two-sided choice does not return when the printer is selected again.
    PrinterSettings& remembered = selection.remembered[printer.info.name] = printer.settings;
    remembered.duplex = Duplex::PrinterDefault;
}

void ResetPrinterSelection() {
    GetSelection() = {};
}

bool RpSelectPrinter(const CString& name) {
    const std::optional<PrinterInfo> info = QueryPrinter(name);
    // An unknown name leaves the present selection untouched.
    if (info)
        SetApplicationPrinter({*info, GetPrinterDevMode(*info)});
    return info.has_value();
}

std::vector<CString> RpGetPrinterNames() {
    return ListPrinters();
}

CString RpDescribePrinters() {
    if (!IsPrintServerRunning())
        return u8"Tisková služba (CUPS) neběží.";
    CString known;
    for (const CString& name : ListPrinters())
        known += (known.IsEmpty() ? "" : ", ") + name;
    return known.IsEmpty() ? CString(u8"Není k dispozici žádná tiskárna.") : u8"Tiskárny: " + known + '.';
}

// Without a server the reason for a missing default is not sought, as RpDescribePrinters already
// says that the service is not running.
CString DescribeMissingPrinter() {
    return IsPrintServerRunning() ? DescribeNoDefaultPrinter() + " " + RpDescribePrinters()
                                  : RpDescribePrinters();
}

// Gives 1 or 0 for a printer that was found, and -1 for one that was not.
int RpIsDuplexPrintSupported(const CString& name) {
    const std::optional<PrinterInfo> info = QueryPrinter(name);
    return info ? static_cast<int>(info->duplex) : -1;
}

void ApplyPageSetupToDevMode(const CRpDoc& document, const tsPrintChoices& choices, CsPrinter& printer) {
    const CsPageSetup& page = document.PageSetup();
    const CsPrintOptions& options = document.PrintOptions();
    PrinterSettings& settings = printer.settings;

    settings.landscape = page.strOrient != Orientation::Portrait;
    // The print server makes the copies for any printer.
    settings.copies = choices.copies <= printer.info.maxCopies ? std::max(choices.copies, 1) : 1;
    // Otherwise the paper already in the printer's settings stays, and the report's own format is
    // not used.
    if (options.setPaper)
        settings.media = MediaOfSize(GetUprightPaper(page));
    // A choice that the printer cannot carry out is dropped without a message, and the earlier
    // setting remains.
    if (choices.duplex != Duplex::PrinterDefault && printer.info.duplex)
        settings.duplex = choices.duplex;
}

void TellIfJobWaits(IRunObserver* observer, const CString& printer, const std::optional<CString>& reason) {
    // No value means that the job is not waiting. An empty text does mean a stopped printer, one
    // that gave no reason, and is reported without the colon.
    if (!reason)
        return;
    if (observer)
        observer->OnJobWaits(printer, *reason);
    GetErrorProcessor()->MessageByText(
        FormatText(u8"Tiskárna %s je zastavena%s. Úloha čeká ve frontě a vytiskne se, až bude tiskárna znovu "
                   u8"spuštěna.",
                   printer, reason->IsEmpty() ? CString() : ": " + *reason),
        MessageIcon::Exclamation);
}

CsRunResult PrintRawText(std::string_view bytes, int copies, IRunObserver* observer) {
    const std::optional<CsPrinter> printer = GetApplicationPrinter();
    CString failure = LoadResString(StringId::CharacterPrinterFailed);
    if (!printer) {
        failure += "\n" + DescribeMissingPrinter();
    } else {
        try {
            // The job is submitted first, while the arguments are evaluated. One that waits on a
            // stopped printer still counts as done, since the server has all of it.
            TellIfJobWaits(observer, printer->info.name,
                           SubmitRawJob(printer->info.name, LoadResString(StringId::CharacterPrinterJob),
                                        bytes, std::max(copies, 1)));
            return {.done = true};
        } catch (const CsPrintException& error) {
            failure += DescribeFailure(printer->info.name, error);
        }
    }
    return {.failure = {{.kind = RunProblemKind::ExportFailed, .detail = failure}}};
}

} // namespace kavina
