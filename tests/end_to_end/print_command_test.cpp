#include "end_to_end/support/sample_root.h"
#include "output/support/pdf_judges.h"
#include "support/print_server.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using testing::HasSubstr;

/// Writes what a user saves with lpoptions, into the home folder of the test, and gives the file.
std::filesystem::path SaveUserOptions(const std::string& text) {
    const std::filesystem::path saved = std::filesystem::path(std::getenv("HOME")) / ".cups/lpoptions";
    std::filesystem::create_directories(saved.parent_path());
    test::WriteBytes(saved, text);
    return saved;
}

TEST(PrintCommand, PrintsWhatAnExportHoldsAndFailsWhenNothingIsPrinted) {
    const test::SampleRoot root;
    test::PrintServer server;
    const std::string layout = root.Layout("invoice");

    const test::ProgramResult printed =
        test::RunProgram({test::BuildFolder() / "lib/KelRd50C", "--print", layout, "--id", "2"});
    EXPECT_EQ(printed.exitCode, 0);
    EXPECT_EQ(printed.output + printed.errors, "Vytištěno kopií: 1\n");
    const test::PrintedJob job = server.NextJob();
    EXPECT_EQ(job.printer, "Laser");
    EXPECT_EQ(test::PdfPageTexts(job.file), test::PdfPageTexts(root.Export("invoice", {"--id", "2"})));

    const auto expectFailure = [](const test::ProgramResult& result, const char* message) {
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.output, "Vytištěno kopií: 0\n");
        EXPECT_THAT(result.errors, HasSubstr(message));
    };
    // A wrong name is told which names there are.
    expectFailure(test::RunHost({"print", layout, "--printer", "Nikde"}),
                  "Tiskárny: Laser, Oboustranna, Plna, Pokladna.");
    expectFailure(test::RunHost({"print", layout, "--printer", "Plna"}), "Tiskárna Plna nepřijímá úlohy");
    // An instance is a printer only once it is saved.
    expectFailure(test::RunHost({"print", layout, "--printer", "Laser/nikde"}),
                  "Tiskárna „Laser/nikde“ není dostupná.");
    // Nobody sees the paper before it is sent on.
    expectFailure(test::RunHost({"print", layout, "--id", "999"}), "Tabulka Faktury nemá záznam s ID 999.");
    root.Edit("invoice", R"(prom="Faktury.VarSym")", R"(prom="Faktury.VarSymbol")");
    expectFailure(test::RunHost({"print", layout, "--id", "2"}),
                  "Neznámá položka Faktury.VarSymbol v objektu Pole");
    // A page and a letter are for a person to open: they are exported, not printed.
    for (const char* name : {"Tisk/overview.htm", "Tisk/letter.odt"})
        expectFailure(test::RunHost({"print", root.Path(name)}),
                      "Šablonu HTML ani OpenDocument nelze vytisknout");
    EXPECT_EQ(server.CountJobs(), 1);
    server.Stop();
    expectFailure(test::RunHost({"print", layout}), "kavina-report: Tisková služba (CUPS) neběží.\n");
    expectFailure(test::RunHost({"print", layout, "--printer", "Laser"}),
                  "kavina-report: Tiskárna „Laser“ není dostupná. Tisková služba (CUPS) neběží.\n");
}

TEST(PrintCommand, WithoutADefaultNamesTheQueues) {
    const test::SampleRoot root;
    test::PrintServer server(test::PrintServer::Default::None);
    const test::ProgramResult result = test::RunHost({"print", root.Layout("invoice"), "--id", "2"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errors, "kavina-report: Není nastavena výchozí tiskárna. Tiskárny: Laser, Oboustranna, "
                             "Plna, Pokladna.\n");
    EXPECT_EQ(server.CountJobs(), 0);
}

/// A default that the user chose but that is no printer is not taken for none: nothing is printed on the
/// server's default, and the user hears where the name comes from.
TEST(PrintCommand, NamesTheDefaultThatIsNoPrinter) {
    const test::SampleRoot root;
    test::PrintServer server;
    const std::filesystem::path saved = SaveUserOptions("Default Zadna\n");
    const struct {
        const char* variable;
        const char* value;
        const char* message;
    } cases[] = {
        {"LPDEST", "Zadna", "Výchozí tiskárna Zadna z proměnné LPDEST neexistuje."},
        {"PRINTER", "Laser/nikde", "Výchozí tiskárna Laser/nikde z proměnné PRINTER neexistuje."},
        {"HOME", std::getenv("HOME"), "Výchozí tiskárna uložená příkazem lpoptions neexistuje."},
    };
    for (const auto& row : cases) {
        const test::ScopedVariable variable(row.variable, row.value);
        const test::ProgramResult result = test::RunHost({"print", root.Layout("invoice"), "--id", "2"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.errors, "kavina-report: " + std::string(row.message) +
                                     " Tiskárny: Laser, Oboustranna, Plna, Pokladna.\n");
    }
    std::filesystem::remove(saved);
    EXPECT_EQ(server.CountJobs(), 0);
}

/// What the user saved for a queue, or for an instance of it, goes with the job where the report sets nothing
/// else, as with `lp`. Collation is among the printer's settings.
TEST(PrintCommand, SendsTheOptionsSavedForTheQueueOrItsInstance) {
    const test::SampleRoot root;
    test::PrintServer server;
    const std::filesystem::path saved =
        SaveUserOptions("Dest Laser sides=two-sided-long-edge copies=5 number-up=2\n"
                        "Dest Laser/archiv collate=false number-up=4\n");
    const test::ProgramResult result = test::RunHost({"print", root.Layout("invoice"), "--id", "2"});
    const test::ProgramResult instance =
        test::RunHost({"print", root.Layout("invoice"), "--id", "2", "--printer", "Laser/archiv"});
    // An instance may be the user's default too.
    test::WriteBytes(saved, "Default Laser/archiv number-up=6\n");
    const test::ProgramResult byDefault = test::RunHost({"print", root.Layout("invoice"), "--id", "2"});
    std::filesystem::remove(saved);
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(instance.output + instance.errors, "Vytištěno kopií: 1\n");
    const test::PrintedJob job = server.NextJob();
    EXPECT_EQ(job.copies, 1);
    EXPECT_THAT(job.options,
                testing::IsSupersetOf(
                    {testing::Pair("sides", "two-sided-long-edge"), testing::Pair("number-up", "2"),
                     testing::Pair("multiple-document-handling", "separate-documents-collated-copies")}));
    const test::PrintedJob archived = server.NextJob();
    EXPECT_EQ(archived.printer, "Laser");
    EXPECT_THAT(archived.options,
                testing::IsSupersetOf(
                    {testing::Pair("number-up", "4"),
                     testing::Pair("multiple-document-handling", "separate-documents-uncollated-copies")}));
    EXPECT_EQ(byDefault.exitCode, 0) << byDefault.errors;
    EXPECT_THAT(server.NextJob().options, testing::Contains(testing::Pair("number-up", "6")));
}

/// An operator's reason reaches the user, and nothing reaches the queue.
TEST(PrintCommand, SaysThatAndWhyAQueueRefusesJobs) {
    const test::SampleRoot root;
    test::PrintServer server;
    server.RejectJobs("Laser", "došel toner");
    const test::ProgramResult result = test::RunHost({"print", root.Layout("invoice"), "--id", "2"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.output, "Vytištěno kopií: 0\n");
    EXPECT_THAT(result.errors, HasSubstr("Tiskárna Laser nepřijímá úlohy: došel toner."));
    EXPECT_EQ(server.CountJobs(), 0);
}

/// Each page reaches the printer once, and the printer makes the copies of the layout, collated, on the two
/// sides that the queue prints by default: copy 2 starts on a sheet of its own.
TEST(PrintCommand, TheCopiesAndTheSidesAreThePrinters) {
    const test::SampleRoot root;
    test::PrintServer server;
    const std::vector<std::string> once = test::PdfPageTexts(root.Export("ledger"));
    root.Edit("ledger", R"(Kopie="1")", R"(Kopie="3")");
    const test::ProgramResult result =
        test::RunHost({"print", root.Layout("ledger"), "--printer", "Oboustranna"});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.output + result.errors, "Vytištěno kopií: 3\n");
    const test::PrintedJob job = server.NextJob();
    EXPECT_EQ(job.printer, "Oboustranna");
    EXPECT_EQ(job.copies, 3);
    EXPECT_THAT(job.options, testing::IsSupersetOf({testing::Pair("sides", "two-sided-long-edge"),
                                                    testing::Pair("multiple-document-handling",
                                                                  "separate-documents-collated-copies")}));
    EXPECT_EQ(test::PdfPageTexts(job.file), once);
}

/// The job is not lost, but until the printer is started again nothing is on paper, and the user hears so,
/// also on standard output.
TEST(PrintCommand, SaysThatAJobWaitsOnAStoppedPrinter) {
    const test::SampleRoot root;
    test::PrintServer server;
    server.StopQueue("Laser", "paper jam");
    // A layout, and a receipt, whose bytes go to the printer as they are.
    for (const std::string& layout : {root.Layout("invoice"), root.Path("Tisk/receipt.txt")}) {
        SCOPED_TRACE(layout);
        const test::ProgramResult result = test::RunHost({"print", layout, "--id", "2"});
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, "Zařazeno do fronty kopií: 1\n");
        EXPECT_EQ(result.errors,
                  "kavina-report: Tiskárna Laser je zastavena: paper jam. Úloha čeká ve frontě "
                  "a vytiskne se, až bude tiskárna znovu spuštěna.\n");
    }
    server.StartQueue("Laser");
    EXPECT_EQ(server.NextJob().printer, "Laser");
    EXPECT_THAT(server.NextJob().bytes, HasSubstr("FV-2025-0143"));
}

} // namespace
} // namespace kavina
