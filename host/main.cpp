/*
 * Turns the command line into one call of a subcommand, and its outcome into an exit status.
 * `main` hands the words after the program's name to `Run`, which answers the help and version
 * requests itself and otherwise looks the first word up in the table and passes on the rest. A
 * subcommand fails by returning false or by throwing, and the exceptions become messages on
 * standard error in `main`. When a signal has interrupted work that did not succeed, it decides
 * both the message and the status.
 */
#include "commands.h"
#include "console.h"
#include "kavina/library.h"
#include "kavina/version.h"

#include <algorithm>
#include <iostream>
#include <new>

namespace kavina::host {
namespace {

// Unscoped, so that the values convert to the `int` that `main` returns. The statuses after a
// signal are not listed here: they come from `InterruptedStatus`.
enum ExitStatus { kSuccess = 0, kFailure = 1, kWrongUsage = 2 };

// A row ties a word of the command line to its help and its function, so the dispatch and the help
// read the same table. The views point at string literals, which live as long as the program.
struct Subcommand {
    std::string_view name;
    std::string_view usage;
    std::string_view help;
    // Gets the words after the subcommand's name. True becomes status 0 and false 1; a
    // `CsUsageError` thrown from it becomes 2.
    bool (*run)(CsCommandLine& arguments);
};

// The help lists the rows in this order, and a new row is enough to make a subcommand known to
// both `Run` and `PrintHelp`. The raw strings are printed as they stand, so their continuation
// lines carry six spaces of their own, to line up with the six that `PrintHelp` writes before the
// first line.
constexpr Subcommand kSubcommands[] = {
    {"export", "LAYOUT -o FILE|FOLDER/ [--pdf-settings FILE] [DATA OPTION]...",
     R"(Fills a layout or a template and writes FILE, whose extension chooses the format:
        a layout           .pdf .xls .html
        a .txt template    .txt
        a .htm template    .html
        an .odt template   .odt, and with LibreOffice .docx .pdf
      An existing file is replaced, unless the PDF settings (an ini file) say to append.
      Exports that append to one file at once wait for each other, and every one lands;
      an append refuses a symbolic link at FILE.
      A FOLDER, one that exists or a name that ends in "/", gets a PDF for each recipient
      of a layout with the formulas ##GroupEmail, ##GroupEmailDod and ##GroupRecordID,
      whose outermost group starts a new page: LAYOUT.pdf, LAYOUT(2).pdf and so on, each
      the first name that is free as it is written, so that it replaces no file, even of
      another export into the folder at the same time. Each is written out with its e-mail,
      its delivery e-mail and its record ids, between tabs. A recipient whose e-mail holds
      a tab, a line break, a line or paragraph separator, another control character or a
      format character (bidi marks, zero-width characters, U+FEFF, the soft hyphen), or
      lacks a character of the data or the layout that code page 1250 cannot hold, is
      refused: its file is removed and the export fails. A LAYOUT whose name holds one is
      refused before anything is written.
      Needs no display and asks nothing.)",
     RunExport},
    {"preview", "LAYOUT [DATA OPTION]...",
     R"(Shows the report in a window while it is being filled, to be printed or exported from
      there. LAYOUT may be a print backup (.zkv), which needs no data.)",
     RunPreview},
    {"print", "LAYOUT [--printer NAME] [DATA OPTION]...",
     R"(Prints the whole report on that CUPS queue, or on the default one, and writes how many
      copies it printed. NAME may be QUEUE/INSTANCE for an instance saved with lpoptions. A
      wrong NAME, or no default queue, is told the queues that there are, or that the print
      service does not run. The options saved for the queue or instance with lpoptions go
      with the job, where the report sets no other. The printer makes the copies, collated
      unless collate=false is saved. On a stopped queue the job waits: standard output says
      how many copies were queued, and standard error why. A .txt template goes to the
      queue as it is; a .htm or .odt one is refused: export it. Needs no display and asks
      nothing.)",
     RunPrint},
    {"design", "[LAYOUT] [--root DIR] [--database FILE] [--id N]",
     R"(Opens the designer. A LAYOUT in a "Tisk" folder takes the root above it. What else is
      not given is that of the preview that last started it, or of its settings; only then do
      the defaults below apply.)",
     RunDesign},
};

// Starts with a line break, which leaves a blank line after the usage, and ends with one, so
// `PrintHelp` adds none. The statuses 130 and 143 follow the shell's convention of 128 plus the
// signal's number: 2 for SIGINT, 15 for SIGTERM.
constexpr std::string_view kCommonHelp = R"(
Data options:
  --root DIR               The report root. Default: the folder above the layout's "Tisk".
  --database FILE          A SQLite or Access file. Default: Data/Sample.sqlite in the root.
  --database odbc:CONNECT  An ODBC data source or connection string. Keep a server's password
                           in the data source: other users can read a command line.
  --id N                   The record of the main table whose ID is N, and its items. Without it,
                           no record is picked: a layout on one table or on a view prints all its
                           rows, and one with DETAILS the items of the main table's first record.
                           A main table that is not picked by ID (a view, an OpenDocument
                           template, or "MAIN=TABLE;NoID" or "MAIN=TABLE;SORT" in Tisk/Report.cfg)
                           refuses it: pick its rows with --where.
  --set NAME=VALUE         Sets a variable of the layout. May be repeated.
  --where TABLE=CONDITION  Only the table's rows that meet the SQL condition. May be repeated.
                           A condition that is empty, or only blanks and comments, is refused.
                           When no record is left, the report is made without one, as it is
                           for an empty table, standard error says so, and the status is 0.
                           Both are refused, naming the character, when code page 1250 cannot
                           hold them as they stand.

The company's values come from Data/Company.ini in the root, and its pictures from Data/Logo
and Data/Stamp (.svg, .png, .jpg, .emf or .wmf; a logo's .emf or .wmf goes before the others).
A picture there that cannot be read fails the command.

Exit status:
  0    The work is done, also when Ctrl-C or SIGTERM came too late to stop it: the new file is
       in place, and an append has added its pages.
  130  Ctrl-C stopped the work, and 143 SIGTERM: the file is as it was, and an append has added
       nothing. The program ends within a second.
  1    Any other failure, which also leaves the old file.
  2    Wrong usage.
Whatever the status, an export into a FOLDER has written out each file as soon as it was in
place, and a file that it has not written out is not to be sent.
)";

// Goes to standard output, because the help was asked for. Wrong usage gets only a pointer to it,
// on standard error.
void PrintHelp() {
    std::cout << "Usage:\n";
    for (const Subcommand& command : kSubcommands)
        std::cout << "  kavina-report " << command.name << ' ' << command.usage << "\n      " << command.help
                  << '\n';
    std::cout << "  kavina-report --help | --version\n" << kCommonHelp;
}

void PrintVersion() {
    // The engine is asked for its version at run time, while the program's own three numbers are
    // macros, fixed when this was compiled.
    CString engine;
    RpGetVersion(engine);
    std::cout << "kavina-report " << KAVINA_REPORT_VERSION_MAJOR << '.' << KAVINA_REPORT_VERSION_MINOR << '.'
              << KAVINA_REPORT_VERSION_PATCH << ", engine " << engine << '\n';
}

// The order of the tests matters: no words at all, then `--help`, then `--version`, and only then
// the table.
bool Run(const std::vector<std::string>& arguments) {
    // Must come first: `front()` and `subspan(1)` below need at least one word.
    if (arguments.empty())
        throw CsUsageError("chybí příkaz");
    // Searched for in all the words, before a subcommand sees them: `print LAYOUT --help` shows
    // the help and prints nothing.
    if (std::ranges::count(arguments, "--help")) {
        PrintHelp();
        return true;
    }
    // Counts only as the first word. Further along the line it is left to the subcommand.
    if (arguments.front() == "--version") {
        PrintVersion();
        return true;
    }
    // Compares whole names, with case, so neither `Export` nor `exp` finds a row. Without a match
    // this is the end of the array, which must not be dereferenced.
    const auto* command = std::ranges::find(kSubcommands, arguments.front(), &Subcommand::name);
    if (command == std::end(kSubcommands))
        throw CsUsageError("neznámý příkaz " + arguments.front());
    // The span borrows the strings of `arguments` and leaves out the subcommand's name: `export a
    // -o b.pdf` passes on `a -o b.pdf`. A lone subcommand gives an empty span, not an error here.
    CsCommandLine rest{std::span(arguments).subspan(1)};
    return command->run(rest);
}

} // namespace
} // namespace kavina::host

int main(int argc, char** argv) {
    using namespace kavina::host;
    // Starts as a failure, because the handlers that do not return leave it as it is.
    int status = kFailure;
    try {
        // The range skips the program's name: with `kavina-report print a`, `argc` is 3 and the
        // vector holds `print` and `a`.
        status = Run({argv + 1, argv + argc}) ? kSuccess : kFailure;
    } catch (const CsUsageError& error) {
        std::cerr << "kavina-report: " << error.what() << "\nNápověda: kavina-report --help\n";
        // Returns at once, past the test for a signal, so wrong usage is 2 even if one has
        // arrived. The order of the handlers counts too: `std::bad_alloc` is a `std::exception`,
        // and would never reach its own message below the general handler.
        return kWrongUsage;
    } catch (const std::bad_alloc&) {
        // The library says the same of work that it could not finish; what it had not replaced, it kept.
        if (!InterruptingSignal())
            std::cerr << "kavina-report: Na dokončení práce není dost paměti.\n";
    } catch (const std::exception& error) {
        // After a signal the exception is taken for its consequence and not shown;
        // `SayInterrupted` gives the reason instead.
        if (!InterruptingSignal())
            std::cerr << "kavina-report: " << error.what() << '\n';
    }
    // Work that was done before a signal stopped it is done: its file is in place, and a host that retried
    // would append its pages twice. What the stopped work left undone, the shell is told why.
    if (const int signal = InterruptingSignal(); signal != 0 && status != kSuccess) {
        // Also reached when `Run` returned false without throwing. Ctrl-C in the middle of an
        // export ends here, with 130 by the help text; the same Ctrl-C after `Run` has returned
        // true leaves the status 0.
        SayInterrupted();
        return InterruptedStatus(signal);
    }
    return status;
}
