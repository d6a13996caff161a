/*
 * Runs the host program's export command as a child process on a sample root, and judges it by its
 * exit status, its standard output, its standard error and the files it leaves. ExportCommand puts
 * "old" at the output name and points TMPDIR at a private folder. Tests then edit layouts,
 * Report.cfg or data through `root` and start the program. Runs that must fail are mostly closed
 * by ExpectNothingChanged, which relies on that same "old". ExportByRecipient adds formulas that
 * split the ledger into a file per recipient, and its tests read the tab-separated listing.
 */
#include "end_to_end/support/sample_root.h"
#include "faults/sweeps.h"
#include "kavina/secured_database.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/sandbox.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <regex>
#include <set>
#include <sstream>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using Arguments = std::vector<std::string>;

// The order of the members matters, as they are built from top to bottom: `file` needs `root`, and
// `temporaryVariable` needs the path of `temporary`. They go in reverse, so the environment
// variables are given up before the folders they may point to.
class ExportCommand : public Test {
protected:
    // The body runs after all members are built, so `file` already has its name. The old contents
    // let a test tell a replaced file from one that was left alone.
    ExportCommand() { WriteBytes(file, "old"); }

    /// Exports to a file of this name instead, which holds "old" before.
    void UseOutput(const std::string& name) {
        // The former file has to go, since ExpectNothingChanged counts the files of the output
        // folder and allows one. The extension of the new name must suit the layout: the tests
        // pair .txt with a text template and .odt with a letter.
        std::filesystem::remove(file);
        file = root.Output() / name;
        WriteBytes(file, "old");
    }

    // The options follow `-o file`, so a test can add as many as it likes, also the same one
    // twice. The environment set by the fixture, and by a test's own ScopedVariable, reaches the
    // program because a child process inherits it.
    ProgramResult Export(const std::string& layout, const Arguments& options = {}) const {
        Arguments arguments{"export", layout, "-o", file};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunHost(arguments);
    }

    // Three traces are looked for: changed bytes in the old file, a second file beside it such as
    // a half-written one, and anything left in the folder that TMPDIR names. It holds only while
    // `file` contains "old", so a test whose earlier export succeeded must write "old" again
    // before it calls this.
    void ExpectNothingChanged() const {
        EXPECT_EQ(ReadBytes(file), "old");
        EXPECT_THAT(root.Output().Files(), SizeIs(1));
        EXPECT_TRUE(is_empty(temporary.Path()));
    }

    SampleRoot root;
    // The name tries several things at once: a space, letters beyond ASCII, an extension in
    // capitals, and "№", which code page 1250 lacks. The file must still get its true name on
    // disk, while a message shows that sign as "?", as the test of the symbolic link expects.
    std::string file = root.Output() / "výstup № 1.PDF";
    TempFolder temporary;
    ScopedVariable temporaryVariable{"TMPDIR", temporary.Path()};
    // Without this variable the program has to manage on its own, whatever Qt platform the
    // environment of the test run had chosen.
    ScopedVariable noPlatform{"QT_QPA_PLATFORM", std::nullopt};
};

TEST_F(ExportCommand, LoadsNeitherTheWindowsNorThePrintingNorTheCompoundFiles) {
    // With this value the dynamic loader of glibc writes the name of each library it handles to
    // standard error, so `result.errors` becomes a list of what the export loaded.
    const ScopedVariable loader{"LD_DEBUG", "files"};
    const ProgramResult result = Export(root.Layout("invoice"));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(PdfPageTexts(file), ElementsAre(HasSubstr("FV-2025-0142")));
    // This is the check on the method itself. If the loader wrote no trace, every "not loaded"
    // check below would pass without meaning anything.
    EXPECT_THAT(result.errors, HasSubstr("libkavina-report.so"));
    for (const char* unused :
         {"libkavina-report-windows", "libQt6Widgets", "libQt6PrintSupport", "libcups", "libgsf"})
        EXPECT_THAT(result.errors, Not(HasSubstr(unused)));
}

TEST_F(ExportCommand, TheNextInvoiceTakesItsPicturesFromTheCacheAndIsTheSame) {
    const ScopedVariable loader{"LD_DEBUG", "files"};
    // Gives two facts about one run: whether librsvg was loaded, which tells that a picture had to
    // be rendered, and the PDF without its changing parts. The exit code is checked with EXPECT
    // because ASSERT contains a plain `return`, which does not compile in a lambda that returns a
    // pair.
    const auto exportInvoice = [&] {
        const ProgramResult result = Export(root.Layout("invoice"));
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        // Apart from the dates and the file's identifier.
        const std::regex variable(R"(\(D:[^)]*\)|/ID\[[^\]]*\])");
        // A date such as "(D:20250109120000)" and the whole "/ID[...]" entry are cut out. All
        // other bytes stay and must agree between two runs.
        return std::pair(result.errors.find("librsvg") != std::string::npos,
                         std::regex_replace(ReadBytes(file), variable, ""));
    };
    // The two calls must stay in this order and in one test: the first finds no cached pictures
    // and fills the cache, the second lives on what the first left.
    const auto [renderedFirst, first] = exportInvoice();
    const auto [renderedNext, next] = exportInvoice();
    EXPECT_TRUE(renderedFirst);
    EXPECT_FALSE(renderedNext);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole PDFs, as EXPECT_EQ
    // would.
    EXPECT_TRUE(next == first) << "the PDFs differ in more than their dates and identifiers";
    // Guards against two files that agree because neither holds a picture.
    EXPECT_NE(first.find("/Subtype /Image"), std::string::npos);
}

TEST_F(ExportCommand, ReplacesExactlyTheNamedFileByTheChosenRecords) {
    // Two conditions on one table are joined with "and", each in its own parentheses, and both
    // spellings of the option count. Record 1 passes "ID = 1 OR Obec = 'Třeboň'" but fails "ID >
    // 1". Without the parentheses AND would bind first, and "ID = 1 OR (Obec = 'Třeboň' AND ID >
    // 1)" would let record 1 in again.
    const ProgramResult result =
        Export(root.Layout("labels"), {"--where", "Odberatele=ID = 1 OR Obec = 'Třeboň'",
                                       "--where=Odberatele=ID > 1", "--set", "Firma=Žába"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(root.Output().Files(), SizeIs(1));
    EXPECT_TRUE(is_empty(temporary.Path()));
    // ElementsAre with one matcher also demands that there is exactly one page.
    EXPECT_THAT(PdfPageLines(file), ElementsAre(AllOf(HasSubstr("Hotel Černý čáp"), HasSubstr("Žába"),
                                                      Not(HasSubstr("Kavárna")))));
}

// Each account of the ledger becomes a recipient, whose records are told apart by the other account.
class ExportByRecipient : public ExportCommand {
protected:
    // Both edits go into the ledger layout of this test's root, so the tests of the base class see
    // nothing of them.
    ExportByRecipient() {
        root.Edit("ledger", R"(PrintOnNextPage="1")", R"(PrintOnNextPage="1" PageBefore="1")");
        // The replacement repeats the opening tag and puts three formulas behind it. They fill the
        // fields of a listed line after the file name: the address, the second address and the
        // record numbers. RefusesARecipientWhoseAddressIsNotTheOneInTheLayout searches for the
        // text of ##GroupEmailDod as it is written here, so a change to it must be made in both
        // places.
        root.Edit("ledger", "<Vzorce>", R"(<Vzorce>
        <Vzorec Nazev="##GroupEmail" Text='&lt;:HlavniKniha.Ucet:> + "@example.com";'/>
        <Vzorec Nazev="##GroupEmailDod" Text='"sklad@example.com";'/>
        <Vzorec Nazev="##GroupRecordID" Text="ToNumber(&lt;:HlavniKniha.Protiucet:>);"/>)");
    }

    /// The host's command that exports the ledger of three recipients into `folder`.
    Arguments ExportOfThreeInto(const std::filesystem::path& folder) const {
        // The program itself comes first, so this is a whole command line for RunProgram or
        // FaultedProgram, while RunHost takes the arguments alone. The slash at the end marks the
        // target as a folder even where it does not exist yet, which one of the callers relies on.
        return {HostProgram(),
                "export",
                root.Layout("ledger"),
                "-o",
                folder.string() + "/",
                "--where",
                "HlavniKniha=Ucet IN ('211000', '518000', '602000')"};
    }
};

TEST_F(ExportByRecipient, WritesAFileForEachRecipientIntoAFolderAndSaysWhich) {
    // This folder exists and is given without a slash at the end; the second run below names one
    // that does not exist, with a slash.
    const std::string folder = root.Output() / "odběratelé";
    std::filesystem::create_directory(folder);
    // The plain name is taken before the export starts. The three new files must therefore begin
    // at "ledger(2).pdf", and the old one must keep its bytes.
    WriteBytes(folder + "/ledger.pdf", "old");
    const ProgramResult result = RunHost({"export", root.Layout("ledger"), "-o", folder, "--where",
                                          "HlavniKniha=Ucet IN ('211000', '518000', '602000')"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    // A line holds the path, the address, the second address and the record numbers, parted by
    // tabs. Account 211000 has two other accounts, so its last field is "601000,501000", joined by
    // a comma and in the order of the pages rather than sorted.
    EXPECT_EQ(result.output, folder +
                                 "/ledger(2).pdf\t211000@example.com\tsklad@example.com\t601000,501000\n" +
                                 folder + "/ledger(3).pdf\t518000@example.com\tsklad@example.com\t321000\n" +
                                 folder + "/ledger(4).pdf\t602000@example.com\tsklad@example.com\t311000\n");
    EXPECT_EQ(ReadBytes(folder + "/ledger.pdf"), "old");
    // Every page of the second recipient's file must name 518000 and neither of the others, so no
    // page may slip into a neighbour's file.
    EXPECT_THAT(PdfPageLines(folder + "/ledger(3).pdf"),
                Each(AllOf(HasSubstr("518000"), Not(HasSubstr("211000")), Not(HasSubstr("602000")))));

    // A layout without recipients says so, and leaves no folder behind.
    const ProgramResult refused = RunHost({"export", root.Layout("invoice"), "-o", root.Output() / "nové/"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.errors, HasSubstr("##GroupEmail"));
    // The refusal has to come before the folder is made, or a failed command would leave an empty
    // one.
    EXPECT_FALSE(std::filesystem::exists(root.Output() / "nové"));
}

// Each file that is in place has been listed when a signal stops the export, also when the program must end
// before the export answers the signal: every change to the folder is followed by SIGTERM and a wait that
// never ends. Only a file whose rename into place does not return cannot be listed.
TEST_F(ExportByRecipient, AStoppedExportHasListedEveryFileThatIsInPlace) {
    const std::filesystem::path folder = root.Output() / "odběratelé";
    std::filesystem::create_directory(folder);
    const Arguments arguments = ExportOfThreeInto(folder);
    // Each faulted run puts its result here through the reference given to FaultedProgram, and the
    // lambda reads it afterwards. It must therefore be declared outside and outlive the sweep.
    ProgramResult last;
    SweepKills({folder}, FaultedProgram({folder}, arguments, FaultAction::Stall, last), [&] {
        // Starts as everything in the folder and loses each path that was listed. What remains is
        // in place without being told, and a temporary file left there would count as well.
        std::set<std::string> unlisted;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            unlisted.insert(entry.path().string());
        std::istringstream lines(last.output);
        int listed = 0;
        for (std::string line; std::getline(lines, line); ++listed) {
            const std::string listedFile = line.substr(0, line.find('\t'));
            // `erase` returns 0 for a path that is not in the set, so this catches a file that was
            // listed but does not exist, and also one that was listed twice.
            EXPECT_EQ(unlisted.erase(listedFile), 1U) << listedFile << " is listed but not there";
            // A listed file must be whole, not just present: a reader of the listing may send it
            // at once.
            ExpectSoundPdf(listedFile);
        }
        // The mark is on standard error only if a change was stalled in this run. Without it the
        // export ran to its end, so it must report success and all three files.
        const std::size_t stalled = last.errors.find(kStalledChangeMark);
        if (stalled == std::string::npos) {
            EXPECT_EQ(last.exitCode, 0) << last.errors;
            EXPECT_EQ(listed, 3);
        } else {
            // 128 + 15 gives 143, the status that the help text promises for SIGTERM.
            EXPECT_EQ(last.exitCode, 128 + SIGTERM) << last.errors;
            // The name of the stalled change follows directly after the mark, and "rename" has the
            // six characters compared here. A rename may have put its file in place before it
            // stalled, so one unlisted file is allowed then, and none after any other change.
            const bool renaming = last.errors.compare(stalled + kStalledChangeMark.size(), 6, "rename") == 0;
            EXPECT_LE(unlisted.size(), renaming ? 1U : 0U) << last.errors;
        }
    });
}

// A file that fails, on a full disk or in a failed write, has not taken a name: the failure names the folder,
// and no file that is there, old or listed.
TEST_F(ExportByRecipient, AFailedFileIsToldByItsFolderAndNotByAnotherFilesName) {
    const std::filesystem::path folder = root.Output() / "odběratelé";
    std::filesystem::create_directory(folder);
    WriteBytes(folder / "ledger.pdf", "old");
    const Arguments arguments = ExportOfThreeInto(folder);
    ProgramResult last;
    SweepKills({folder}, FaultedProgram({folder}, arguments, FaultAction::Fail, last), [&] {
        // A run in which no change was made to fail has nothing to say about failures, so it is
        // passed over.
        if (last.errors.find(kFailedChangeMark) == std::string::npos)
            return;
        EXPECT_EQ(last.exitCode, 1);
        EXPECT_THAT(last.errors, HasSubstr("kavina-report: Nový soubor ve složce " + folder.string() +
                                           " se nepodařilo zapsat: "));
        std::istringstream lines(last.output);
        // The names already listed belong to files that succeeded. Finding one in the message
        // would make a reader take a good file for the failed one.
        for (std::string line; std::getline(lines, line);)
            EXPECT_THAT(last.errors, Not(HasSubstr(line.substr(0, line.find('\t')))));
        // The old file is not in the listing, so the loop above does not cover it. The names of
        // the new files, such as "ledger(2).pdf", do not contain this text.
        EXPECT_THAT(last.errors, Not(HasSubstr("ledger.pdf")));
        EXPECT_EQ(ReadBytes(folder / "ledger.pdf"), "old");
    });
}

// An address from the database that holds a tab, a line break or another character that would forge or
// change a field of the listing is refused, whatever code page it cannot be written in.
TEST_F(ExportByRecipient, RefusesARecipientWhoseAddressTheListingCannotHold) {
    const std::pair<const char*, const char*> planted[] = {
        {"211000", "char(10) || '/etc/passwd' || char(9) || 'x'"},
        {"221000", "char(8232)"}, // line separator
        {"311000", "char(8233)"}, // paragraph separator
        {"321000", "char(133)"},  // next line
        {"501000", "char(128)"},  // a C1 control that the code page lacks
        {"601000", "char(129)"},  // one that it has
    };
    // Each statement picks its rows by the untouched account, so the updates do not get in each
    // other's way. The changed accounts still begin with their old digits and keep their order
    // among the recipients.
    for (const auto& [account, characters] : planted)
        MakeSqliteFile(root.Path("Data/Sample.sqlite"), std::string("UPDATE HlavniKniha SET Ucet = '") +
                                                            account + "' || " + characters +
                                                            " WHERE Ucet = '" + account + "'");
    const std::string folder = root.Output() / "odběratelé/";
    // There is no condition here, so all eight accounts become recipients: six refused and two
    // written.
    const ProgramResult result = RunHost({"export", root.Layout("ledger"), "-o", folder});
    EXPECT_EQ(result.exitCode, 1);
    // A refused recipient still uses up its number. 518000 is the sixth account and 602000 the
    // eighth, hence "(6)" and "(8)", and the listing goes on after a refusal.
    EXPECT_EQ(result.output, folder + "ledger(6).pdf\t518000@example.com\tsklad@example.com\t321000\n" +
                                 folder + "ledger(8).pdf\t602000@example.com\tsklad@example.com\t311000\n");
    for (const char* refused : {"ledger.pdf", "ledger(2).pdf", "ledger(3).pdf", "ledger(4).pdf",
                                "ledger(5).pdf", "ledger(7).pdf"}) {
        EXPECT_THAT(result.errors, HasSubstr(std::string(refused) + ": odběratel má v údaji „"));
        EXPECT_FALSE(std::filesystem::exists(folder + refused));
    }
    // Each refusal is one line, which shows the characters by their codes.
    EXPECT_EQ(std::ranges::count(result.errors, '\n'), 6) << result.errors;
    EXPECT_THAT(result.errors,
                AllOf(HasSubstr("„211000\\u000A/etc/passwd\\u0009x@example.com“"),
                      HasSubstr("„221000\\u000A@example.com“"), HasSubstr("„601000\\u0081@example.com“")));
}

// An address whose characters the code page cannot hold would be listed as another address: a byte order
// mark vanishes, and a zero-width space, a bidi mark, a letter of another script or a byte that is no UTF-8
// become "?". A format character that the code page holds, the soft hyphen, breaks the listing's rule.
TEST_F(ExportByRecipient, RefusesARecipientWhoseAddressIsNotTheOneInTheData) {
    // Each row holds the account, an SQL expression for its new value, and what the message must
    // say. For 221000 the address would come out as "221000?@example.com", and the message names
    // U+200B as the character that was lost. The mark U+FEFF leaves no "?" behind, so that address
    // looks quite ordinary.
    const std::tuple<const char*, const char*, const char*> planted[] = {
        {"211000", "char(65279) || Ucet", "„211000@example.com“ místo znaku \\uFEFF z dat"},
        {"221000", "Ucet || char(8203)", "„221000?@example.com“ místo znaku \\u200B z dat"},
        {"311000", "Ucet || char(8238)", "„311000?@example.com“ místo znaku \\u202E z dat"},
        {"321000", "Ucet || cast(x'ff' AS TEXT)", "„321000?@example.com“ místo bajtu \\xFF z dat"},
        {"501000", "Ucet || char(1076)", "„501000?@example.com“ místo znaku \\u0434 z dat"},
        {"518000", "Ucet || char(173)", "„518000\\u00AD@example.com“ řídicí, formátovací nebo neplatný znak"},
        {"601000", "Ucet || char(128512)", "„601000?@example.com“ místo znaku \\U0001F600 z dat"},
    };
    for (const auto& [account, value, shown] : planted)
        MakeSqliteFile(root.Path("Data/Sample.sqlite"), std::string("UPDATE HlavniKniha SET Ucet = ") +
                                                            value + " WHERE Ucet = '" + account + "'");
    const std::string folder = root.Output() / "odběratelé/";
    const ProgramResult result = RunHost({"export", root.Layout("ledger"), "-o", folder});
    EXPECT_EQ(result.exitCode, 1);
    // Only 602000 was left alone. It is the eighth recipient, so it is written under the number 8
    // although nothing before it was.
    EXPECT_EQ(result.output, folder + "ledger(8).pdf\t602000@example.com\tsklad@example.com\t311000\n");
    for (const auto& [account, value, shown] : planted)
        EXPECT_THAT(result.errors, HasSubstr(shown)) << account;
    EXPECT_EQ(std::ranges::count(result.errors, '\n'), 7) << result.errors;
    // The empty braces stand for a default directory_iterator, which is the end, so this counts
    // the entries of the folder. No refused file may be there, not even under another name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A server hands over its texts in UTF-16, where the same holds.
TEST_F(ExportByRecipient, RefusesAnAddressFromAServerThatIsNotTheOneInTheData) {
    // The server runs as another user, who cannot enter the private temporary folder.
    std::optional<ScopedVariable> systemTemporary(std::in_place, "TMPDIR", std::nullopt);
    // It must start while the override above is in force, and it has to outlive the database
    // below, which is given a pointer to it.
    const PostgresServer server;
    const TestDatabase postgres(DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")), &server);
    // The override ends here, before the program runs, so that the export puts its temporary files
    // into the fixture's private folder again.
    systemTemporary.reset();
    // The strange character takes the place of the last digit, so the values stay six characters
    // long. U+1F600 needs two units in UTF-16, D83D and DE00, yet the message must give it as one
    // character and the address must show one "?".
    postgres.Run(R"(UPDATE "HlavniKniha" SET "Ucet" = '22100' || chr(8203) WHERE "Ucet" = '221000';
                    UPDATE "HlavniKniha" SET "Ucet" = '31100' || chr(128512) WHERE "Ucet" = '311000';)");
    const std::string folder = root.Output() / "odběratelé/";
    const ProgramResult result =
        RunHost({"export", root.Layout("ledger"), "-o", folder, "--database", "odbc:" + postgres.Name()});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, AllOf(HasSubstr("„22100?@example.com“ místo znaku \\u200B z dat"),
                                     HasSubstr("„31100?@example.com“ místo znaku \\U0001F600 z dat")));
    // Eight recipients less the two refused leave six listed lines.
    EXPECT_EQ(std::ranges::count(result.output, '\n'), 6) << result.output;
}

// The layout's own text loses such a character as it is read, so an address that a formula makes from a text
// constant, also of another formula, is refused as one from the data is; a "?" that the layout holds is
// listed.
TEST_F(ExportByRecipient, RefusesARecipientWhoseAddressIsNotTheOneInTheLayout) {
    // The formula now chooses by account: 211000 gets its text through the new formula Sklad,
    // which holds U+200B, 518000 gets a real "?", and the rest get U+1F600. The searched text ends
    // before its "/>", so the replacement closes the first formula itself and leaves the second to
    // be closed by what follows. The arrow inside the comment of Sklad reaches no address and must
    // not be reported.
    root.Edit(
        "ledger", R"(Text='"sklad@example.com";')",
        "Text='if &lt;:HlavniKniha.Ucet:> == \"211000\" then &lt;:@Sklad:> else (if &lt;:HlavniKniha.Ucet:> == "
        "\"518000\" then \"sklad?@example.com\" else \"sklad\U0001F600@example.com\");'/>\n"
        "<Vzorec Nazev=\"Sklad\" Text='\"sklad\" + \"\u200B@example.com\"; /* \u2192 */'");
    const std::filesystem::path folder = root.Output() / "odběratelé";
    // The command line already begins with the host program, so RunProgram takes it as it is. The
    // folder does not exist yet and is made by the export.
    const ProgramResult result = RunProgram(ExportOfThreeInto(folder));
    EXPECT_EQ(result.exitCode, 1);
    // This address looks just like the refused ones once they are converted. It is listed because
    // its "?" stands in the layout and replaced nothing.
    EXPECT_EQ(result.output,
              folder.string() + "/ledger(2).pdf\t518000@example.com\tsklad?@example.com\t321000\n");
    EXPECT_THAT(
        result.errors,
        AllOf(HasSubstr("ledger.pdf: odběratel má v údaji „sklad?@example.com“ místo znaku \\u200B z dat či "
                        "sestavy jiný nebo žádný"),
              HasSubstr("ledger(3).pdf: odběratel má v údaji „sklad?@example.com“ místo znaku \\U0001F600")));
    EXPECT_EQ(std::ranges::count(result.errors, '\n'), 2) << result.errors;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

// A tab in the layout's name would make the listed file an extra field, an address to send it to.
TEST_F(ExportByRecipient, RefusesALayoutWhoseNameTheListingCannotHold) {
    const std::pair<const char*, const char*> names[] = {
        {"x\tutok@example.com", "x\\u0009utok@example"},
        {"x\nutok@example.com", "x\\u000Autok@example"},
        {"x\xE2\x80\xA8y", "x\\u2028y"},
        {"x\xC2\x85y", "x\\u0085y"},
        {"x\xE2\x80\x8By", "x\\u200By"},
        {"\xE2\x80\xAEx", "\\u202Ex"},
        {"\xEF\xBB\xBFx", "\\uFEFFx"},
        {"x\xC2\xADy", "x\\u00ADy"},
    };
    for (const auto& [name, shown] : names) {
        const std::string layout = root.Path(std::string("Tisk/") + name + ".xml");
        // The copy is taken from the ledger that the constructor edited, so it has the recipients
        // without which the export would fail for another reason.
        std::filesystem::copy_file(root.Layout("ledger"), layout);
        const std::string folder = root.Output() / "odběratelé/";
        const ProgramResult result = RunHost({"export", layout, "-o", folder});
        EXPECT_EQ(result.exitCode, 1) << name;
        // The name is common to all files of the export, so it is refused as a whole: nothing is
        // listed, and the folder is not even made.
        EXPECT_EQ(result.output, "") << name;
        EXPECT_THAT(result.errors, HasSubstr("/odběratelé/" + std::string(shown) +
                                             ".pdf obsahuje řídicí, formátovací nebo neplatný znak, který "
                                             "výpis souborů nepojme\n"))
            << name;
        // One line also for the name with a line break in it, since the message shows the
        // character by its code.
        EXPECT_EQ(std::ranges::count(result.errors, '\n'), 1) << name;
        EXPECT_FALSE(std::filesystem::exists(folder)) << name;
    }
}

TEST_F(ExportCommand, NamesTheOptionThatFailed) {
    // The options of a case and the beginning of the message it must produce. An option is split
    // at its first "=", so "Faktury=ID = = 2" gives the table Faktury and the condition "ID = =
    // 2", which the database then rejects.
    const std::pair<Arguments, std::string> cases[] = {
        {{"--where", "FakturyPol=Kc > 0", "--where", "Faktury=Neni > 3"},
         "--where Faktury=Neni > 3 selhala\n"},
        {{"--where", "Faktury=ID = = 2"}, "--where Faktury=ID = = 2 selhala\n"},
        {{"--set", "Nic=1"}, "--set Nic=1: sestava nemá proměnnou Nic"},
        // What the code page cannot hold would set, or select, something else.
        {{"--set", "ReportName=a\u200Bb"},
         "--set ReportName: obsahuje znak \\u200B, který kódová stránka 1250 nepojme"},
        {{"--where", "Faktury=Cislo = 'a\uFEFF'"}, "--where Faktury: obsahuje znak \\uFEFF"},
        {{"--where", "Faktury=Cislo = '\U0001F600'"}, "--where Faktury: obsahuje znak \\U0001F600"},
        {{"--pdf-settings", root.Path("nic.ini")},
         "--pdf-settings " + root.Path("nic.ini") + ": nastavení PDF nelze přečíst"},
    };
    for (const auto& [options, message] : cases) {
        // A valid record is chosen each time, so the option under test is the sole reason to fail.
        Arguments arguments{"--id", "2"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        const ProgramResult result = Export(root.Layout("invoice"), arguments);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("kavina-report: " + message)) << message;
        ExpectNothingChanged();
    }
    // Only the condition that the failed statement holds, and as a condition, not as a broken link; what
    // failed comes first, then the database's words, then what the library could not do.
    const std::string errors = Export(root.Layout("invoice"), {"--id", "2", "--where", "FakturyPol=Kc > 0",
                                                               "--where", "Faktury=Neni > 3"})
                                   .errors;
    // "vazbu" belongs to the message about a badly defined link between tables. A wrong condition
    // must not be taken for that.
    EXPECT_THAT(errors, AllOf(Not(HasSubstr("--where FakturyPol")), Not(HasSubstr("vazbu"))));
    // MatchesRegex has to match the whole text, so these four lines, in this order, are all that
    // may be on standard error.
    EXPECT_THAT(errors, MatchesRegex("kavina-report: --where Faktury=Neni > 3 selhala\n"
                                     "kavina-report: Tabulku Faktury nelze vybrat se zadanou podmínkou: "
                                     "\\(Neni > 3\\)\n"
                                     "kavina-report: no such column: Neni \\(#3061\\)\n"
                                     "kavina-report: Nepodařilo se inicializovat tiskovou sestavu.\n"));
}

/// Where the statement with all of a table's conditions fails, each is tried alone, so that only those at
/// fault are named; and those of a table that the failure came before are tried too. A statement that fails
/// without them is not theirs.
TEST_F(ExportCommand, NamesOnlyTheConditionsThatFail) {
    // The server runs as another user, who cannot enter the private temporary folder.
    std::optional<ScopedVariable> systemTemporary(std::in_place, "TMPDIR", std::nullopt);
    const PostgresServer server;
    const TestDatabase postgres(DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")), &server);
    systemTemporary.reset();
    // The column stands in quotes because PostgreSQL folds a bare name to lower case and would
    // look for "id". SQLite accepts the quotes as well, so one condition serves both databases.
    const std::string good = "Faktury=\"ID\" = 2";
    const std::string goodItem = "FakturyPol=\"Kc\" > 0";
    // `failed` lists the conditions that must be named, in their order, and `messages` the lines
    // about tables that follow. Where `from` is empty, Report.cfg is left as it is.
    const struct {
        const char* name;
        Arguments conditions;
        Arguments failed;
        std::vector<std::string> messages;
        std::string_view from, to; ///< In Report.cfg.
    } cases[] = {
        {"the wrong one second",
         {good, "Faktury=Neni > 3"},
         {"Faktury=Neni > 3"},
         {"Tabulku Faktury nelze vybrat se zadanou podmínkou: (Neni > 3)\n"}},
        {"the wrong one first",
         {"Faktury=Neni > 3", good},
         {"Faktury=Neni > 3"},
         {"Tabulku Faktury nelze vybrat se zadanou podmínkou: (Neni > 3)\n"}},
        {"both wrong",
         {"Faktury=Neni > 3", "Faktury=Ani = 1"},
         {"Faktury=Neni > 3", "Faktury=Ani = 1"},
         {"Tabulku Faktury nelze vybrat se zadanou podmínkou: (Neni > 3) and (Ani = 1)\n"}},
        {"wrong on two tables",
         {"FakturyPol=Nic = 1", goodItem, "Faktury=Neni > 3"},
         {"FakturyPol=Nic = 1", "Faktury=Neni > 3"},
         {"Tabulku FakturyPol nelze vybrat se zadanou podmínkou: (Nic = 1)\n",
          "Tabulku Faktury nelze vybrat se zadanou podmínkou: (Neni > 3)\n"}},
        {"wrong on the linked table alone",
         {good, goodItem, "FakturyPol=Nic = 1"},
         {"FakturyPol=Nic = 1"},
         {"Tabulku FakturyPol nelze vybrat se zadanou podmínkou: (Nic = 1)\n"}},
        {"a broken link",
         {goodItem},
         {},
         {"Tabulka FakturyPol má chybně nadefinovanou vazbu na hlavní tabulku: "},
         "DETAILS=FakturyPol;RefFaktura;",
         "DETAILS=FakturyPol;RefFakturi;"},
    };
    // The dot does not match a line break, so each match stays on its line and captures one
    // condition as it was typed.
    const std::regex named("kavina-report: --where (.*) selhala\n");
    const std::regex failedTable("nelze vybrat se zadanou podmínkou");
    // Both databases must blame the same conditions, although they word their errors differently;
    // the checks below look at the program's own lines.
    for (const bool onServer : {false, true}) {
        for (const auto& given : cases) {
            SCOPED_TRACE(std::string(given.name) + (onServer ? " on the server" : ""));
            if (!given.from.empty())
                root.EditFile("Tisk/Report.cfg", given.from, given.to);
            Arguments options{"--id", "2"};
            if (onServer)
                options.insert(options.end(), {"--database", "odbc:" + postgres.Name()});
            for (const std::string& condition : given.conditions)
                options.insert(options.end(), {"--where", condition});
            const ProgramResult result = Export(root.Layout("invoice"), options);
            EXPECT_EQ(result.exitCode, 1);
            Arguments failed;
            for (auto match = std::sregex_iterator(result.errors.begin(), result.errors.end(), named);
                 match != std::sregex_iterator(); ++match)
                failed.push_back((*match)[1]);
            // Comparing the lists also checks the order and that no condition is named twice.
            EXPECT_EQ(failed, given.failed) << result.errors;
            // Those that did not fail are not mentioned at all.
            for (const std::string& condition : given.conditions) {
                // For a condition that works, the text after its first "=" is searched for, such
                // as "ID" = 2. It must be absent from the repeated statement too, not just from
                // the lines that name options.
                if (std::ranges::find(given.failed, condition) == given.failed.end()) {
                    EXPECT_THAT(result.errors, Not(HasSubstr(condition.substr(condition.find('=') + 1))));
                }
            }
            std::string messages;
            for (const std::string& message : given.messages)
                messages += "kavina-report: " + message;
            // The messages are joined before the search, so they must stand next to each other and
            // in this order.
            EXPECT_THAT(result.errors, HasSubstr(messages));
            const auto countFailedTables = [&](const std::string& text) {
                return std::ranges::distance(std::sregex_iterator(text.begin(), text.end(), failedTable),
                                             std::sregex_iterator());
            };
            // Equal counts mean that no further table is blamed. For the broken link both are 0,
            // since that message is worded differently.
            EXPECT_EQ(countFailedTables(result.errors), countFailedTables(messages));
            ExpectNothingChanged();
            if (!given.from.empty())
                root.EditFile("Tisk/Report.cfg", given.to, given.from);
        }
    }
}

TEST_F(ExportCommand, NamesATableOfReportCfgThatTheDatabaseLacks) {
    const std::pair<std::string_view, std::string_view> typos[] = {
        {"MAIN=Faktury\n", "MAIN=Fakturi\n"},
        {"tab1=FakturyPol\n", "tab1=FakturiPol\n"},
    };
    for (const auto& [right, wrong] : typos) {
        SCOPED_TRACE(wrong);
        root.EditFile("Tisk/Report.cfg", right, wrong);
        const ProgramResult result = Export(root.Layout("invoice"), {"--id", "2"});
        EXPECT_EQ(result.exitCode, 1);
        // Both keys, "MAIN=" and "tab1=", have five characters, and the entry ends with a line
        // break. "MAIN=Fakturi\n" has 13, so 7 characters from the sixth on give "Fakturi". A new
        // entry with a longer key would need another way.
        const std::string table(wrong.substr(5, wrong.size() - 6));
        // The text that must not appear tells the reader to press a button, which somebody at a
        // command line does not have.
        EXPECT_THAT(result.errors, AllOf(HasSubstr("kavina-report: Tabulka " + table + " v databázi není."),
                                         Not(HasSubstr("Stiskněte tlačítko"))));
        ExpectNothingChanged();
        // The entry is put back, because the next case must fail on its own typing error alone.
        root.EditFile("Tisk/Report.cfg", wrong, right);
    }
}

// A pipe would block the reader and a device feed it without end: only a plain file is opened.
TEST_F(ExportCommand, RefusesALayoutThatIsNoPlainFile) {
    // Opening a pipe for reading waits until somebody writes to it. Nobody does here, so a program
    // that opened it would hang instead of failing.
    ASSERT_EQ(mkfifo(root.Path("Tisk/pipe.xml").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(root.Path("Tisk/pipe.txt").c_str(), 0600), 0);
    // The names have the extensions of layouts but lead to a device, so judging by the name or by
    // the link itself is not enough: what the link leads to has to be looked at.
    std::filesystem::create_symlink("/dev/zero", root.Path("Tisk/zero.rkv"));
    std::filesystem::create_symlink("/dev/zero", root.Path("Tisk/zero.zkv"));
    std::filesystem::create_directory(root.Path("Tisk/folder.xml"));
    for (const char* name : {"pipe.xml", "pipe.txt", "zero.rkv", "zero.zkv", "folder.xml"}) {
        SCOPED_TRACE(name);
        // The text template needs an output of its own kind, or the run could fail over the
        // extension before the layout is looked at.
        UseOutput(std::string(name) == "pipe.txt" ? "out.txt" : "out.pdf");
        const ProgramResult result = Export(root.Path("Tisk/") + name);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("Neočekávaný formát souboru"));
        ExpectNothingChanged();
    }
}

TEST_F(ExportCommand, TakesRelativePathsAndAnotherRoot) {
    // The layout now lies outside the root that holds its data, so the program cannot find the
    // data from the layout's place and needs --root.
    copy(root.Layout("envelope"), root.Output().Path());
    // RunProgram is used because it can set the working folder, against which "./envelope.xml" and
    // "one.pdf" are resolved.
    const ProgramResult result = RunProgram(
        {HostProgram(), "export", "./envelope.xml", "-o", "one.pdf", "--root", root.Path(), "--id", "3"},
        {.folder = root.Output().Path()});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(PdfPageLines(root.Output() / "one.pdf"), ElementsAre(HasSubstr("Cukrářství Věneček")));
}

TEST_F(ExportCommand, ObeysThePdfSettingsButAsksNothing) {
    // The first three settings concern asking, opening the result and an existing file. An export
    // has nobody to ask, so it must still end, replace the old file and make no other. The
    // watermark, read from the section spelled "Wattermark", proves that the file was read at all.
    WriteBytes(root.Path("pdf.ini"), "[Document]\nAlwaysAsk=1\nOpenSettings=1\nOverwriteMode=3\n"
                                     "[Wattermark]\nText=KOPIE\nRotation=0\n");
    ASSERT_EQ(Export(root.Layout("envelope"), {"--pdf-settings", root.Path("pdf.ini")}).exitCode, 0);
    EXPECT_THAT(root.Output().Files(), SizeIs(1));
    EXPECT_THAT(PdfPageLines(file), AllOf(SizeIs(12), Each(HasSubstr("KOPIE"))));
}

TEST_F(ExportCommand, ReadsSettingsInUtf8AsInCodePage1250) {
    // Read once before the loop, since each round writes this file anew. It has to be in UTF-8,
    // because every encoder below starts from that.
    const std::string company = ReadBytes(root.Path("Data/Company.ini"));
    const std::string settings = "[Document]\nTitle=P\u0159ehled tr\u017Eeb\n";
    const auto toCodePage = [](const std::string& utf8) { return CString::FromUtf8(utf8).Bytes(); };
    // Three forms of the same text: plain UTF-8, UTF-8 behind a byte order mark, and code page
    // 1250. The element type is std::function because each lambda has a type of its own.
    for (const auto& encode : std::initializer_list<std::function<std::string(const std::string&)>>{
             [](const std::string& utf8) { return utf8; },
             [](const std::string& utf8) { return "\xEF\xBB\xBF" + utf8; }, toCodePage}) {
        WriteBytes(root.Path("pdf.ini"), encode(settings));
        WriteBytes(root.Path("Data/Company.ini"), encode(company));
        SCOPED_TRACE(ReadBytes(root.Path("pdf.ini")));
        ASSERT_EQ(
            Export(root.Layout("envelope"), {"--id", "1", "--pdf-settings", root.Path("pdf.ini")}).exitCode,
            0);
        // The title comes from the PDF settings, the company on the page from Company.ini.
        // Together they show that both files are decoded, and that no byte order mark spoils the
        // first section.
        EXPECT_THAT(OutputOf({"pdfinfo", file}), ContainsRegex("Title: +Přehled tržeb\n"));
        EXPECT_THAT(PdfPageLines(file), ElementsAre(AllOf(HasSubstr("Pražírna Šťastné zrno s.r.o."),
                                                          HasSubstr("Žižkova třída 218/14"))));
    }
}

TEST_F(ExportCommand, AppendedPagesKeepThePdfAClaimOnlyWhenTheyMakeItToo) {
    // "old" is no PDF, so nothing could be appended to it. The first export makes the file and the
    // later ones add to it.
    std::filesystem::remove(file);
    WriteBytes(root.Path("archive.ini"), "[Document]\nOverwriteMode=1\nPdfA1b=1\nPdfAVersion=1\n");
    WriteBytes(root.Path("plain.ini"), "[Document]\nOverwriteMode=1\n");
    const auto append = [&](const char* settings) {
        return Export(root.Layout("envelope"), {"--id", "1", "--pdf-settings", root.Path(settings)}).exitCode;
    };
    ASSERT_EQ(append("archive.ini"), 0);
    ASSERT_EQ(append("archive.ini"), 0);
    // The property pdfaid:part is the claim in the metadata that the document is PDF/A. It may
    // stay as long as the pages added were made under the same settings.
    EXPECT_THAT(PdfObjectsText(file), HasSubstr("pdfaid:part"));
    // The plain page does not keep to PDF/A, so the whole document must drop the claim while it
    // keeps the pages: three exports of one page each make three.
    ASSERT_EQ(append("plain.ini"), 0);
    ExpectSoundPdf(file);
    EXPECT_THAT(PdfPageLines(file), SizeIs(3));
    EXPECT_THAT(PdfObjectsText(file), Not(HasSubstr("pdfaid:part")));
}

TEST_F(ExportCommand, AnAppendToAFileThatItsPasswordsDoNotOpenSaysSoAndKeepsIt) {
    const std::string plain = root.Path("plain.pdf");
    ASSERT_EQ(RunHost({"export", root.Layout("envelope"), "-o", plain, "--id", "2"}).exitCode, 0);
    std::filesystem::remove(file);
    // The file is a sound PDF, locked with a password that the export's settings do not hold. The
    // refusal is thus about the password and not about damage.
    ASSERT_EQ(RunProgram({"qpdf", "--encrypt", "jine", "jine", "256", "--", plain, file}).exitCode, 0);
    const std::string before = ReadBytes(file);
    WriteBytes(root.Path("append.ini"), "[Document]\nOverwriteMode=1\n");

    const ProgramResult result =
        Export(root.Layout("envelope"), {"--id", "1", "--pdf-settings", root.Path("append.ini")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("je chráněn heslem, které nastavení exportu neotevře"));
    // ExpectNothingChanged does not fit here, as the file is no longer "old"; its own bytes from
    // before are compared instead.
    EXPECT_EQ(ReadBytes(file), before);
}

// A link planted where the pages go would have the export read another customer's invoice into this one.
TEST_F(ExportCommand, AnAppendRefusesALinkAtItsNameAndReadsNothingBehindIt) {
    const std::string other = root.Path("faktura 2.pdf");
    ASSERT_EQ(RunHost({"export", root.Layout("invoice"), "-o", other, "--id", "2"}).exitCode, 0);
    const std::string otherBytes = ReadBytes(other);
    std::filesystem::remove(file);
    // The link stands exactly where the output goes and leads to a sound PDF. An append that
    // followed it would succeed and mix two invoices, so nothing but the check for a link can stop
    // it.
    std::filesystem::create_symlink(other, file);
    WriteBytes(root.Path("append.ini"), "[Document]\nOverwriteMode=1\n");

    const ProgramResult result =
        Export(root.Layout("invoice"), {"--id", "1", "--pdf-settings", root.Path("append.ini")});
    EXPECT_EQ(result.exitCode, 1);
    // The message goes through code page 1250, which lacks "№", hence the "?" in the name.
    EXPECT_THAT(result.errors, HasSubstr("/výstup ? 1.PDF je symbolický odkaz"));
    // The link has to stay a link: it may neither be replaced by a new file nor used to write to
    // the invoice it leads to.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadBytes(other), otherBytes);
    EXPECT_THAT(root.Output().Files(), SizeIs(1));
    EXPECT_THAT(temporary.Files(), IsEmpty());
}

/// A PDF of one page whose page tree has these kids, whose contents are `stream`, and whose catalogue refers
/// to the first of `more`, objects after those four. Its table of objects is true.
std::string OnePagePdf(const std::string& kids, const std::string& stream,
                       const std::vector<std::string>& more = {}) {
    // Objects 1 to 4 are the catalogue, the page tree, the page and its contents; those of `more`
    // follow from 5 on. The catalogue refers to object 5 only if there is one, so that a reader
    // which follows references comes upon it.
    std::vector<std::string> objects{
        "<< /Type /Catalog /Pages 2 0 R /Extra [" + std::string(more.empty() ? "" : "5 0 R") + "] >>",
        "<< /Type /Pages /Kids [" + kids + "] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R >>", stream};
    objects.insert(objects.end(), more.begin(), more.end());
    std::string pdf = "%PDF-1.4\n";
    std::string table;
    for (std::size_t index = 0; index < objects.size(); ++index) {
        // An entry of the table has exactly 20 bytes: ten digits, a space, five digits, a space,
        // "n", a space and a line break. The offset must be taken before the object is added. The
        // first is 9, the length of "%PDF-1.4\n", which gives "0000000009 00000 n".
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
        table += entry;
        pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    // The offset of the word "xref", which the end of the file must state for a reader to find the
    // table.
    const std::size_t start = pdf.size();
    // Both counts are one more than the objects, because the table begins with the free entry for
    // object 0.
    return pdf + "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n" + table +
           "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(start) + "\n%%EOF\n";
}

// An append to a damaged file names the damage, as the PDF library finds it, and keeps the file.
TEST_F(ExportCommand, AnAppendToADamagedFileSaysWhatIsDamaged) {
    const std::string content = "BT /F1 12 Tf 72 712 Td (Hello) Tj ET";
    const std::string stream =
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream";
    // The contents have 36 bytes but the length says 5. A reader that trusts it stops after "BT
    // /F" and finds "1 12 Tf" where "endstream" should be.
    const std::string shortStream = "<< /Length 5 >>\nstream\n" + content + "\nendstream";
    // Four kinds of damage: a page tree that lists itself among its kids, a wrong stream length,
    // 600 arrays nested in each other, and a catalogue without /Pages. The reasons are partly the
    // words of qpdf, so another release of it may call for new texts here.
    const std::pair<std::string, std::string> cases[] = {
        {OnePagePdf("3 0 R 2 0 R", stream),
         "soubor je poškozený: Loop detected in /Pages structure (getAllPages) (object 3 0)."},
        {OnePagePdf("3 0 R", shortStream), "soubor je poškozený: expected endstream (object 4 0)."},
        {OnePagePdf("3 0 R", stream, {std::string(600, '[') + std::string(600, ']')}),
         "soubor je poškozený: ignoring excessively deeply nested data structure (object 5 0)."},
        // A catalogue without its tree of pages, blanked so that the table of objects stays true.
        {std::regex_replace(OnePagePdf("3 0 R", stream), std::regex("/Pages 2 0 R"), "            "),
         "soubor je poškozený: jeho strom stran (/Pages) nové strany nepřijal."},
    };
    WriteBytes(root.Path("append.ini"), "[Document]\nOverwriteMode=1\n");
    for (const auto& [damaged, reason] : cases) {
        WriteBytes(file, damaged);
        const ProgramResult result =
            Export(root.Layout("envelope"), {"--id", "1", "--pdf-settings", root.Path("append.ini")});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("se nepodařilo připojit nové strany: " + reason));
        EXPECT_EQ(ReadBytes(file), damaged);
    }
    // The file is sound but for the damage: the pages of a sound one are added.
    WriteBytes(file, OnePagePdf("3 0 R", stream));
    ASSERT_EQ(
        Export(root.Layout("envelope"), {"--id", "1", "--pdf-settings", root.Path("append.ini")}).exitCode,
        0);
    // One page that was there and one for record 1.
    EXPECT_EQ(OutputOf({"qpdf", "--show-npages", file}), "2\n");
}

// An append that cannot hold its file says why, as a replacing export does.
TEST_F(ExportCommand, AnAppendThatCannotHoldItsFileSaysWhy) {
    // All characters of this name exist in the code page, so the messages can be compared whole.
    // In the default name "№" would appear as "?".
    UseOutput("archiv.pdf");
    WriteBytes(root.Path("append.ini"), "[Document]\nOverwriteMode=1\n");
    const std::string missing = root.Output() / "chybí/faktura.pdf";
    // A folder is put where the append would make its lock file, "archiv.pdf.lock". The other
    // target fails on the same step, because its folder does not exist.
    std::filesystem::create_directory(file + ".lock");
    const std::pair<std::string, std::string> cases[] = {
        {missing, "Soubor nebo složka neexistuje."},
        {file, "Cesta označuje složku, nikoli soubor."},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target);
        const ProgramResult result = RunHost({"export", root.Layout("invoice"), "-o", target, "--id", "1",
                                              "--pdf-settings", root.Path("append.ini")});
        EXPECT_EQ(result.exitCode, 1);
        // The full text is compared: first the file that could not be added to, then the lock file
        // with the system's reason, and nothing else.
        EXPECT_EQ(result.errors, "kavina-report: K souboru " + target +
                                     " se nepodařilo připojit nové strany.\n" + target + ".lock: " + reason +
                                     "\n");
    }
    EXPECT_EQ(ReadBytes(file), "old");
    // A missing folder in the output path is reported, not created.
    EXPECT_FALSE(std::filesystem::exists(root.Output() / "chybí"));
}

TEST_F(ExportCommand, FailsWithAMessageAndChangesNothing) {
    const std::string ledger = root.Layout("ledger");
    const std::string whole = ReadBytes(ledger);
    // Half of a valid layout begins like XML and then breaks off, so the fault shows only after
    // reading has begun.
    WriteBytes(root.Layout("half"), whole.substr(0, whole.size() / 2));
    const struct {
        std::string layout;
        Arguments options;
        const char* message;
    } cases[] = {
        {root.Layout("missing"), {}, "missing.xml"},
        {root.Layout("half"), {}, "half.xml"},
        {ledger, {"--database", root.Path("missing.sqlite")}, "missing.sqlite"},
        {ledger, {"--where", "HlavniKniha=Nesmysl = 1"}, "Nesmysl"},
        {ledger, {"--set", "Nesmysl=1"}, "Nesmysl"},
        {ledger, {"--pdf-settings", root.Path("missing.ini")}, "missing.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProgramResult result = Export(c.layout, c.options);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, AllOf(StartsWith("kavina-report: "), HasSubstr(c.message)));
        ExpectNothingChanged();
    }
    EXPECT_FALSE(std::filesystem::exists(root.Layout("missing")));
    // SQLite creates a missing database file when it opens one in its usual mode. A mistyped name
    // must not leave an empty database behind.
    EXPECT_FALSE(std::filesystem::exists(root.Path("missing.sqlite")));
}

TEST_F(ExportCommand, RefusesPagesThatCannotHoldWhatTheyPrint) {
    // The first two cases move a frame far down without changing its height: from -81 and -66 to
    // -3015 and -3000 it is still 15 high, but its section would have to reach below the end of
    // any page. The third changes StitX and StitY instead. `section` is the caption the message
    // must name.
    const struct {
        const char* layout;
        const char* from;
        const char* to;
        const char* section;
    } cases[] = {
        {"invoice", R"(t="-81" b="-66")", R"(t="-3015" b="-3000")", "Položka a"},
        {"ledger", R"(t="-255" b="-240")", R"(t="-2855" b="-2840")", "Hlavička skupiny 1"},
        {"labels", R"(StitX="3" StitY="7")", R"(StitX="1" StitY="8")", "Štítek"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // Each case edits another layout, so nothing has to be put back between them.
        root.Edit(c.layout, c.from, c.to);
        const ProgramResult result = Export(root.Layout(c.layout));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("Sekce '" + std::string(c.section) + "' se nevejde na stránku"));
        ExpectNothingChanged();
    }
}

/// A compound file of these streams, made as another program would make it.
std::string MakeCompoundFile(const std::string& path,
                             const std::vector<std::pair<std::string, std::string>>& streams) {
    // The tool gsf names each stream after the file it is read from, so the contents are first
    // written as files named like the streams. The folder goes when the function returns, by which
    // time OutputOf has collected the tool's output.
    const TempFolder folder;
    Arguments arguments{"gsf", "createole", path};
    for (const auto& [name, bytes] : streams) {
        WriteBytes(folder / name, bytes);
        arguments.push_back(folder / name);
    }
    OutputOf(arguments);
    return path;
}

TEST_F(ExportCommand, TellsANewerLayoutFromAFileThatIsNone) {
    // Built from a list of characters, so the zero byte is part of the string; a string made from
    // a plain literal would end before it.
    const std::string newerVersion = {'\x0A', '\0'};
    std::string noise;
    // A simple generator with a fixed start, so the 3000 bytes are the same in every run and a
    // failure can be repeated. Overflow of an unsigned number wraps by definition. Bits 16 to 23
    // are used because the lowest bits of such a generator repeat quickly.
    for (unsigned seed = 7; noise.size() < 3000; seed = seed * 1103515245 + 12345)
        noise += static_cast<char>(seed >> 16);
    // A layout counts as newer only when it has the stream Contents that begins with the version
    // bytes, together with the summary stream. "other.rkv" has Contents with noise in it, and
    // "sheet.rkv" has the summary but no Contents, so both are simply unexpected files.
    const struct {
        std::string layout;
        bool newer;
    } cases[] = {
        {root.Path("Tisk/photo.rkv"), false},
        {root.Path("Tisk/noise.rkv"), false},
        {MakeCompoundFile(root.Path("Tisk/other.rkv"), {{"Contents", noise}}), false},
        {MakeCompoundFile(root.Path("Tisk/sheet.rkv"), {{"Workbook", noise}, {"\5SummaryInformation", ""}}),
         false},
        {MakeCompoundFile(root.Path("Tisk/newer.rkv"),
                          {{"Contents", newerVersion + noise}, {"\5SummaryInformation", ""}}),
         true},
    };
    WriteBytes(cases[0].layout, "\xFF\xD8\xFF\xE0\0\x10JFIF\0" + noise);
    WriteBytes(cases[1].layout, noise);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const ProgramResult result = Export(c.layout);
        EXPECT_EQ(result.exitCode, 1);
        if (c.newer) {
            EXPECT_THAT(result.errors, HasSubstr("v novější verzi programu"));
        } else {
            // Advice to get a newer program would mislead the owner of a photo or a spreadsheet,
            // so the word for "newer" must not appear.
            EXPECT_THAT(result.errors,
                        AllOf(HasSubstr(std::filesystem::path(c.layout).filename().string()),
                              HasSubstr("Neočekávaný formát souboru"), Not(HasSubstr("novější"))));
        }
        ExpectNothingChanged();
    }
}

TEST_F(ExportCommand, FailsOnAComponentThatCannotBeLoadedNamingItsFileAndWhy) {
    const std::string envelope = ReadBytes(root.Layout("envelope"));
    // If `from` is not in the text, `find` gives npos and `replace` throws, so a changed sample
    // stops the test instead of leaving it to check nothing.
    const auto replaced = [](std::string text, std::string_view from, std::string_view to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // The change of TypSestavy turns the envelope into a form, the kind that may be placed as a
    // component. The unchanged invoice is refused for not being one.
    const std::string form = replaced(envelope, R"(TypSestavy="2")", R"(TypSestavy="1")");
    WriteBytes(root.Layout("form"), form);
    WriteBytes(root.Layout("half"), form.substr(0, form.size() / 2));
    WriteBytes(root.Path("Tisk/noise.rkv"), std::string(3000, '\x5A'));
    MakeCompoundFile(root.Path("Tisk/newer.rkv"),
                     {{"Contents", std::string{'\x0A', '\0'} + "x"}, {"\5SummaryInformation", ""}});
    // The reasons include a component that places itself, "envelope.xml", and "/dev/zero", which
    // would feed a reader without end.
    const struct {
        const char* path;
        const char* reason;
    } cases[] = {
        {"chybi.xml", "soubor nebyl nalezen"},        {"half.xml", "half.xml"},
        {"noise.rkv", "Neočekávaný formát souboru"},  {"/etc/passwd", "Neočekávaný formát souboru"},
        {"newer.rkv", "v novější verzi programu"},    {"invoice.xml", "sestava není formulář"},
        {"envelope.xml", "sestava vkládá sama sebe"}, {"/dev/zero", "Neočekávaný formát souboru"},
        {"/dev", "Neočekávaný formát souboru"},
    };
    // Every call starts again from the untouched text of the envelope, so the components of
    // earlier cases do not pile up.
    const auto placing = [&](const std::string& path) {
        WriteBytes(root.Layout("envelope"),
                   replaced(envelope, "<oLogo>",
                            R"(<oKomp Path=")" + path +
                                R"("><oObj ID="50"><pos r="100" b="-50"/></oObj></oKomp><oLogo>)"));
        return Export(root.Layout("envelope"), {"--id", "1"});
    };
    // A sound form has to work first, or all the failures below could come from the way the
    // component is placed. This run replaces the output, so "old" is written again for
    // ExpectNothingChanged.
    ASSERT_EQ(placing("form.xml").exitCode, 0);
    WriteBytes(file, "old");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ProgramResult result = placing(c.path);
        EXPECT_EQ(result.exitCode, 1);
        const std::string name = std::filesystem::path(c.path).filename().string();
        EXPECT_THAT(result.errors, AllOf(HasSubstr("Komponentu "), HasSubstr(name + " nelze načíst: "),
                                         HasSubstr(c.reason)));
        ExpectNothingChanged();
    }
}

TEST_F(ExportCommand, SaysOnceThatItCannotWrite) {
    const ProgramResult result = RunHost({"export", root.Layout("labels"), "-o", root.Path("no/folder.pdf")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("no/folder.pdf"));
    // The last place where the prefix occurs is the beginning, so there is one message and no
    // second line for the same failure.
    EXPECT_EQ(result.errors.rfind("kavina-report: "), 0u) << result.errors;
}

TEST_F(ExportCommand, TellsWrongUsageApart) {
    const std::string layout = root.Layout("labels");
    // The parser names the first thing that is wrong. "-o" followed by "--id" has no value, as an
    // option is not taken for a file name, and an unknown option is reported whether or not a
    // value follows it.
    const std::pair<Arguments, const char*> cases[] = {
        {{}, "chybí příkaz"},
        {{"frobnicate"}, "neznámý příkaz frobnicate"},
        {{"export", "-o", file}, "chybí LAYOUT"},
        {{"export", layout}, "chybí -o FILE"},
        {{"export", layout, "-o"}, "-o potřebuje hodnotu"},
        {{"export", layout, "-o", "--id", "1"}, "-o potřebuje hodnotu"},
        {{"export", layout, layout, "-o", file}, "nadbytečný argument"},
        {{"export", layout, "-o", file, "--id", "7x"}, "--id se zadává jako celé číslo"},
        {{"export", layout, "-o", file, "--id", "1", "--id", "2"}, "--id je zadána víckrát"},
        {{"export", layout, "-o", file, "--set", "Firma"}, "--set se zadává jako NAME=VALUE"},
        {{"export", layout, "-o", file, "--colour", "red"}, "neznámá volba --colour"},
        {{"export", layout, "-o", file, "--bogus"}, "neznámá volba --bogus"},
        {{"export", layout, "--bogus", "--id", "1", "-o", file}, "neznámá volba --bogus"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramResult result = RunHost(arguments);
        // Status 2 means wrong usage, while an export that was tried and failed gives 1, so a
        // script can tell a bad call from a bad document.
        EXPECT_EQ(result.exitCode, 2) << PrintToString(arguments);
        EXPECT_THAT(result.errors, AllOf(HasSubstr(message), HasSubstr("--help")))
            << PrintToString(arguments);
    }
    ExpectNothingChanged();
    // The help text promises the statuses that the tests of interrupted exports check, so the two
    // must change together.
    EXPECT_THAT(OutputOf({HostProgram(), "--help"}),
                AllOf(HasSubstr("password"),
                      HasSubstr("0    The work is done, also when Ctrl-C or SIGTERM came too late"),
                      HasSubstr("130  Ctrl-C stopped the work, and 143 SIGTERM: the file is as it was"),
                      HasSubstr("Whatever the status, an export into a FOLDER has written out each file")));
    EXPECT_THAT(OutputOf({HostProgram(), "--version"}), HasSubstr("13900.11 (9.1.2025)"));
}

TEST_F(ExportCommand, CleansUpWhenInterrupted) {
    // Long enough never to finish first.
    root.Edit("ledger", R"(Kopie="1")", R"(Kopie="30000")");
    // QProcess lets the test act while the program runs; Export would return only after its end.
    QProcess host;
    host.start(QString::fromStdString(HostProgram()),
               {QStringLiteral("export"), QString::fromStdString(root.Layout("ledger")), QStringLiteral("-o"),
                QString::fromStdString(file)});
    ASSERT_TRUE(host.waitForStarted());
    // A second file beside "old" shows that the export has begun to write, so the signal meets it
    // with something to clean up. The wait of 20 ms also notices a program that ended too soon,
    // which would otherwise leave this loop running for ever.
    while (root.Output().Files().size() < 2)
        ASSERT_FALSE(host.waitForFinished(20)) << host.readAllStandardError().toStdString();

    kill(static_cast<pid_t>(host.processId()), SIGINT);
    ASSERT_TRUE(host.waitForFinished());
    // A normal exit means that the program handled the signal and chose status 130 itself; one
    // killed by the signal would count as crashed.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 130);
    EXPECT_EQ(host.readAllStandardError().toStdString(), "kavina-report: přerušeno\n");
    ExpectNothingChanged();
}

// A killed run cannot remove its private folder; the next run does, and touches no other.
TEST_F(ExportCommand, RemovesThePrivateFoldersOfKilledRunsOnly) {
    // The child gives a process number that belonged to a real process and is now free. It leaves
    // with _exit, which skips the exit handlers and buffers copied from the test program.
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    // Until it is waited for, an ended child still holds its number and would look alive to a
    // check for the process.
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = "kavina-report-" + std::to_string(gone) + "-1f";
    // A link with the very name of a leftover folder. Removing through it would empty a folder
    // that is somebody else's, so neither the link nor what it leads to may be touched.
    const std::string link = "kavina-report-" + std::to_string(gone) + "-4c";
    const std::string kept[] = {
        "kavina-report-" + std::to_string(getpid()) + "-2e", // a process that runs
        "kavina-report-3d",                                  // no process named
        "kavina-report-" + std::to_string(gone) + "-x",      // not a name that a run gives
        "other-" + std::to_string(gone) + "-5b",
    };
    for (const std::string& name : kept)
        WriteBytes(temporary.Path() / name / "page.tmp", "left");
    WriteBytes(temporary.Path() / dead / "page.tmp", "left");
    const TempFolder target;
    WriteBytes(target / "page.tmp", "linked");
    std::filesystem::create_directory_symlink(target.Path(), temporary / link);

    // A filled template is put together there.
    UseOutput("dopis.odt");
    ASSERT_EQ(Export(root.Path("Tisk/letter.odt")).exitCode, 0);
    // One run is enough: it clears the folder of the dead process before it ends, and its own
    // export still succeeds.
    EXPECT_FALSE(std::filesystem::exists(temporary / dead));
    for (const std::string& name : kept)
        EXPECT_TRUE(std::filesystem::exists(temporary.Path() / name / "page.tmp")) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(temporary / link));
    EXPECT_EQ(ReadBytes(target / "page.tmp"), "linked");
}

// Ctrl-C stops a query too, which reports no failure of its own.
TEST_F(ExportCommand, StopsAQueryWhenInterrupted) {
    // The recursion counts 1, 2, 3 and so on without a limit, so MAX never gets a last row and the
    // query cannot end on its own.
    const std::string slow =
        "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT MAX(x) FROM c) > 0";
    QProcess host;
    host.start(QString::fromStdString(HostProgram()),
               {QStringLiteral("export"), QString::fromStdString(root.Layout("ledger")), QStringLiteral("-o"),
                QString::fromStdString(file), QStringLiteral("--where"),
                QString::fromStdString("HlavniKniha=" + slow)});
    ASSERT_TRUE(host.waitForStarted());
    // The query never ends: any output before the signal would be a failure.
    EXPECT_FALSE(host.waitForFinished(1000));
    // After a second the program is waiting inside the database. Status 130 then shows that the
    // signal reached the query itself, and the message must not add the database's complaint about
    // being interrupted.
    kill(static_cast<pid_t>(host.processId()), SIGINT);
    ASSERT_TRUE(host.waitForFinished());
    EXPECT_EQ(host.exitCode(), 130);
    EXPECT_EQ(host.readAllStandardError().toStdString(), "kavina-report: přerušeno\n");
    ExpectNothingChanged();
}

// Counts occurrences that do not overlap, as the search goes on behind each one found: "aa" occurs
// twice in "aaaa". `part` must not be empty, since the search would then find the same place again
// without end.
std::size_t CountOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// The cases fill this in the order of its members, and a case that leaves out `settings` gets an
// empty string, which means no KelRp.ini is written.
struct FaultCase {
    const char* name;
    std::string layout; ///< In "Tisk".
    std::string from;   ///< Replaced in the layout by `to`, unless empty.
    std::string to;
    Arguments options;
    std::vector<std::string> message; ///< Parts of what standard error says.
    std::string settings;             ///< "KelRp.ini" of the root, if any.
};

/// An export that nobody watches fails, rather than send a document that shows what went wrong in it.
TEST_F(ExportCommand, FailsOnWhatThePreviewWouldShowAsWrongAndKeepsTheOldFile) {
    // Some cases list a part that is contained in another, such as "syntax error". As each part
    // must occur exactly once, this catches an error that is repeated elsewhere without its place.
    const FaultCase cases[] = {
        {"a record id that selects nothing", "invoice.xml", "", "", {"--id", "999"}, {"Faktury", "ID 999"}},
        {"an unknown column in a field",
         "invoice.xml",
         R"(prom="Faktury.VarSym")",
         R"(prom="Faktury.VarSymbol")",
         {"--id", "1"},
         {"Neznámá položka Faktury.VarSymbol v objektu Pole č. ", ", sekce "}},
        {"an unknown formula as a section's condition",
         "invoice.xml",
         R"(<oSekce strPopis="Položka b" nKod="3">)",
         R"(<oSekce strPopis="Položka b" nKod="3" bPodminka="1" sPodminka="@Nic">)",
         {"--id", "1"},
         {"Neznámá položka @Nic v podmínce sekce Položka b"}},
        {"an unknown variable in a field",
         "invoice.xml",
         R"(prom="Faktury.VarSym")",
         R"(prom="#Nikdo")",
         {"--id", "1"},
         {"Neznámá položka #Nikdo v objektu Pole"}},
        {"a formula with a point for a comma",
         "invoice.xml",
         R"(Text="&lt;:FakturyPol.Kc:&gt; + &lt;:FakturyPol.KcDPH:&gt;;")",
         R"(Text="&lt;:FakturyPol.Kc:&gt; / 7.5;")",
         {"--id", "1"},
         {"Vzorec Celkem (používá ho Pole č. ", ", sekce Položka a; Pole č. ",
          ") nelze přeložit: Chyba na řádku 0: syntax error", "syntax error"}},
        {"an unknown column in a formula",
         "invoice.xml",
         R"(Text="&lt;:FakturyPol.Kc:&gt; + &lt;:FakturyPol.KcDPH:&gt;;")",
         R"(Text="&lt;:FakturyPol.Kc:&gt; + &lt;:FakturyPol.KcDPX:&gt;;")",
         {"--id", "1"},
         {"Neznámá položka FakturyPol.KcDPX ve vzorci Celkem (používá ho Pole č. ",
          ", sekce Položka a; Pole č. "}},
        {"a formula on its second line",
         "ledger.xml",
         R"(Text="&lt;:HlavniKniha.KcMD:&gt; - &lt;:HlavniKniha.KcDal:&gt;;")",
         R"(Text="1;&#10;0.25;")",
         {},
         {"Vzorec Rozdil (používá ho Pole č. ",
          ", sekce Pata skupiny 1) nelze přeložit: Chyba na řádku 1: syntax error"}},
        // The code page has no such character: it would print as "?", and a "?" that the layout holds prints.
        {"a text of the layout that the code page cannot hold",
         "invoice.xml",
         R"(strData="DODAVATEL")",
         R"(strData="DODAVATEL &#x2192;")",
         {"--id", "1"},
         {"Text objektu Text č. ", ", sekce ", " má znak \\u2192, který kódová stránka 1250 nepojme"}},
        {"a text constant of a formula that the code page cannot hold",
         "invoice.xml",
         R"(Text="&lt;:FakturyPol.Kc:&gt; + &lt;:FakturyPol.KcDPH:&gt;;")",
         R"(Text="&lt;:FakturyPol.Kc:&gt; + &lt;:FakturyPol.KcDPH:&gt; + &quot;?&quot; + &quot;&#x1F600;&quot;;")",
         {"--id", "1"},
         {"Vzorec Celkem (používá ho Pole č. ", ", sekce Položka a; Pole č. ", ") má znak \\U0001F600"}},
        {"an unknown placeholder of a text template",
         "receipt.txt",
         "[:Faktury.Cislo:L22:]",
         "[:Faktury.Cisla:L22:]",
         {"--id", "2"},
         {"Neznámá položka Faktury.Cisla"}},
        {"a text template's formula that does not compile",
         "receipt.txt",
         "<:FakturyPol.Kc:> + <:FakturyPol.KcDPH:>;",
         "<:FakturyPol.Kc:> / 7.5;",
         {"--id", "2"},
         {"Vzorec SDani nelze přeložit: Chyba na řádku 0", "syntax error"}},
        {"an unknown placeholder of an HTML template",
         "overview.htm",
         "[:Trzby.Mesic:]",
         "[:Trzby.Mesice:]",
         {},
         {"Neznámá položka Trzby.Mesice"}},
        {"an unknown column in a payment code's symbol",
         "invoice.xml",
         R"(sData="&lt;:Faktury.VarSym:&gt;")",
         R"(sData="&lt;:Faktury.VarSymbol:&gt;")",
         {"--id", "1"},
         {"Neznámá položka Faktury.VarSymbol v objektu QR kód s vloženými poli č. 86, sekce Pata sestavy"}},
        {"an unknown formula in a payment code's message",
         "invoice.xml",
         R"(sData="Faktura &lt;:Faktury.Cislo:&gt;")",
         R"(sData="Faktura &lt;:@Cislo:&gt;")",
         {"--id", "1"},
         {"Neznámá položka @Cislo v objektu QR kód s vloženými poli č. 86, sekce Pata sestavy"}},
        {"a payment code without an account",
         "invoice.xml",
         R"(sKey="ACC" sData="&lt;:Faktury.IBAN:&gt;")",
         R"(sKey="ACC" sData="")",
         {"--id", "1"},
         {"QR kód v sekci Pata sestavy nelze vytvořit: QR Platba nebyla vytvořena! Není vyplněné povinné "
          "pole: IBAN"}},
        {"a condition on a table that the layout does not read",
         "invoice.xml",
         "",
         "",
         {"--id", "2", "--where", "Faktur=ID=3"},
         {"Sestava nečte tabulku Faktur, pro kterou byla zadána podmínka ID=3."}},
        {"a condition that would close its parentheses",
         "invoice.xml",
         "",
         "",
         {"--id", "2", "--where", "Faktury=1=1) OR (1=1"},
         {"Podmínka '1=1) OR (1=1'", "--where Faktury=1=1) OR (1=1 selhala"}},
        {"a condition whose parentheses do not match, named where it fails",
         "invoice.xml",
         "",
         "",
         {"--id", "2", "--where", "Faktury=(ID = 2"},
         {"--where Faktury=(ID = 2 selhala\nkavina-report: Tabulku Faktury nelze vybrat se zadanou podmínkou: "
          "((ID = 2)\n"}},
        // A value that the host meant to put in went missing: all records would be printed.
        {"an empty condition",
         "invoice.xml",
         "",
         "",
         {"--where", "Faktury="},
         {"--where Faktury= selhala", "Podmínka '' pro tabulku Faktury je prázdná"}},
        {"a condition of blanks and comments",
         "invoice.xml",
         "",
         "",
         {"--id", "2", "--where", "Faktury= /* */ -- 2"},
         {"--where Faktury= /* */ -- 2 selhala", "Podmínka ' /* */ -- 2' pro tabulku Faktury je prázdná"}},
        {"a layout that reads a query without naming it",
         "ledger.xml",
         R"(recID="1")",
         R"(Query="1")",
         {},
         {"Sestava neurčuje, z čeho se plní: chybí jí recID"}},
        {"a record that the condition excludes",
         "invoice.xml",
         "",
         "",
         {"--id", "2", "--where", "Faktury=1=0"},
         {"Tabulka Faktury nemá záznam s ID 2, který by splňoval podmínku 1=0."}},
        {"a switch that wants a person to choose the query",
         "ledger.xml",
         "",
         "",
         {},
         {"ChangeQuery=1", "Dotaz nebyl zvolen"},
         "[KelRp]\nChangeQuery=1\n"},
    };
    for (const FaultCase& given : cases) {
        SCOPED_TRACE(given.name);
        const std::string layout = root.Path("Tisk/" + given.layout);
        // All cases share one root and many edit the same layout, so the original is kept here and
        // written back at the end of the round. The checks in between are EXPECTs, which do not
        // leave the loop before that.
        const std::string original = ReadBytes(layout);
        if (!given.from.empty())
            root.EditFile("Tisk/" + given.layout, given.from, given.to);
        if (!given.settings.empty())
            WriteBytes(root.Path("KelRp.ini"), given.settings);

        // The kind of output follows the kind of template: text to .txt, HTML to .html, and the
        // XML layouts to .pdf.
        UseOutput(given.layout.ends_with(".txt")   ? "old.txt"
                  : given.layout.ends_with(".htm") ? "old.html"
                                                   : "old.pdf");
        const ProgramResult result = Export(layout, given.options);
        EXPECT_EQ(result.exitCode, 1);
        // Each once: a fault is not told bare first and then again with where it is.
        for (const std::string& part : given.message)
            EXPECT_EQ(CountOf(result.errors, part), 1) << part << " in\n" << result.errors;
        ExpectNothingChanged();
        // Without this the setting of one case would also hold for the next. `remove` does nothing
        // when the file is not there.
        std::filesystem::remove(root.Path("KelRp.ini"));
        WriteBytes(layout, original);
    }
}

// A character that the code page lacks fails a run only where it would print: a section's caption, and that
// of the frames which end in the section, only name it.
TEST_F(ExportCommand, ALostCharacterThatNothingPrintsFailsNothing) {
    // The caption is stored twice, in the section and in the frames that refer to it, so both are
    // changed alike. The searched text includes the two blanks at the end of the caption in the
    // sample.
    root.Edit("ledger", R"(strPopis="Pata skupiny 1  ")", R"(strPopis="Pata skupiny 1 &#x2192;")");
    root.Edit("ledger", R"(vSekciPopis="Pata skupiny 1  ")", R"(vSekciPopis="Pata skupiny 1 &#x2192;")");
    const ProgramResult result = Export(root.Layout("ledger"));
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(PdfPageLines(file), Contains(HasSubstr("Obrat účtu 211000")));
}

TEST_F(ExportCommand, FailsOnAnOpenDocumentPlaceholderThatNamesNothing) {
    const std::filesystem::path work = root.Path("work");
    const std::string layout = root.Path("Tisk/letter.odt");
    // An OpenDocument file is a zip archive, so its text is taken out, changed and put back in
    // place of the old entry.
    OutputOf({"unzip", "-q", layout, "content.xml", "-d", work});
    std::string content = ReadBytes(work / "content.xml");
    const std::string placeholder = "[:letter.Ucet:]";
    content.replace(content.find(placeholder), placeholder.size(), "[:letter.Konto:]");
    WriteBytes(work / "content.xml", content);
    // Run inside the work folder, so that the entry is stored as plain "content.xml"; with a path
    // in its name it would be added beside the old one.
    ASSERT_EQ(RunProgram({"zip", "-q", layout, "content.xml"}, {.folder = work}).exitCode, 0);

    UseOutput("old.odt");
    const ProgramResult result = Export(layout, {"--where", "letter=ID = 1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("Neznámá položka letter.Konto"));
    ExpectNothingChanged();
}

/// A script can tell it from a report of records, and a report that has them hears nothing.
TEST_F(ExportCommand, DoesAnEmptyReportWithoutARecordAndSaysSo) {
    const std::string notice = "kavina-report: upozornění: sestava neobsahuje žádný záznam, vznikla prázdná "
                               "sestava\n";
    // The pairs "1 = 0" and "1 = 1" differ only in whether records are found, so the notice can
    // depend on nothing else. The second element of `options` is used in the trace, so every case
    // needs one.
    const struct {
        std::string layout;
        Arguments options;
        std::string errors;
    } cases[] = {
        {"ledger.xml", {"--where", "HlavniKniha=1 = 0"}, notice},
        {"labels.xml", {"--where", "Odberatele=1 = 0"}, notice},
        {"ledger.xml", {"--where", "HlavniKniha=1 = 1"}, ""},
        {"receipt.txt", {"--where", "Faktury=1 = 0"}, notice},
        {"overview.htm", {"--where", "Trzby=1 = 0"}, notice},
        {"overview.htm", {"--where", "Trzby=1 = 1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout + ' ' + c.options[1]);
        const bool layout = c.layout.ends_with(".xml");
        UseOutput(layout ? "empty.pdf" : c.layout.ends_with(".txt") ? "empty.txt" : "empty.html");
        const ProgramResult result = Export(root.Path("Tisk/" + c.layout), c.options);
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        // The whole of standard error is compared, so a report with records must be entirely
        // silent.
        EXPECT_EQ(result.errors, c.errors);
        if (layout && !c.errors.empty()) {
            // The empty report is still a valid PDF, with a single page.
            EXPECT_THAT(PdfPageLines(file), SizeIs(1));
        }
    }
}

/// Every placeholder of a letter reads its record: a letter to nobody is not written.
TEST_F(ExportCommand, WritesNoLetterWhenNoRecordIsSelected) {
    UseOutput("old.odt");
    const ProgramResult result = Export(root.Path("Tisk/letter.odt"), {"--where", "letter=1 = 0"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("Prázdná tabulka !"));
    ExpectNothingChanged();
}

/// A record id that the main table is not filtered by would print every record, or the first, as the one
/// named; with items, those of the record named under the first record's head.
TEST_F(ExportCommand, RefusesARecordIdThatSelectsNothing) {
    // Makes a layout that reads a query by name instead of the record set numbered 4. An id has no
    // meaning for its rows.
    WriteBytes(root.Layout("view"),
               std::regex_replace(ReadBytes(root.Layout("sales")), std::regex(R"( recID="4")"),
                                  R"( Query="1" recID="Trzby")"));
    const struct {
        std::string layout;
        const char* output;
        std::string mainEntry; ///< Replaces "MAIN=Faktury" in Report.cfg, and is named, unless empty.
    } cases[] = {
        {root.Path("Tisk/letter.odt"), "l.odt", ""},
        {root.Layout("view"), "v.pdf", ""},
        {root.Layout("invoice"), "i.pdf", "MAIN=Faktury;NoID"},
        {root.Layout("invoice"), "i.pdf", "MAIN=Faktury;Cislo"},
        {root.Layout("ledger"), "l.pdf", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout + ' ' + c.mainEntry);
        if (!c.mainEntry.empty())
            root.EditFile("Tisk/Report.cfg", "MAIN=Faktury\n", c.mainEntry + '\n');
        UseOutput(c.output);
        // Both an id that exists among the invoices and one that does not must be refused, so
        // success cannot hinge on which number was asked for.
        for (const char* id : {"2", "999"}) {
            const ProgramResult result = Export(c.layout, {"--id", id});
            EXPECT_EQ(result.exitCode, 1);
            // The message points to --where, which can select records in these layouts too.
            EXPECT_THAT(result.errors, AllOf(StartsWith("kavina-report: "),
                                             HasSubstr(std::string("ID ") + id), HasSubstr("--where")));
            ExpectNothingChanged();
        }
        if (!c.mainEntry.empty()) {
            EXPECT_THAT(Export(c.layout, {"--id", "2"}).errors,
                        HasSubstr("Report.cfg [Rep0] " + c.mainEntry));
            // The next case searches for the plain entry again, so it is put back within the
            // round.
            root.EditFile("Tisk/Report.cfg", c.mainEntry + '\n', "MAIN=Faktury\n");
        }
    }
    EXPECT_THAT(Export(root.Layout("ledger"), {"--id", "2"}).errors,
                HasSubstr("Report.cfg [Rep1] MAIN=HlavniKniha;Ucet,Datum,Doklad: "));
}

/// The customer of invoice 1, linked by a column of each type that holds whole numbers, and by one that
/// holds a fraction, which must not link to anything.
TEST_F(ExportCommand, LinksByAWholeNumberOfAnyTypeAndFailsOnAFraction) {
    // The invoice is linked to its customer through the new column Odkaz instead of RefOdberatel,
    // so its type and value decide whether the customer is found.
    root.EditFile("Tisk/Report.cfg", "tab2=Odberatele;RefOdberatel", "tab2=Odberatele;Odkaz");
    // The server runs as another user, who cannot enter the private temporary folder.
    std::optional<ScopedVariable> systemTemporary(std::in_place, "TMPDIR", std::nullopt);
    const PostgresServer server;
    const TestDatabase postgres(DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")), &server);
    systemTemporary.reset();
    const std::string add = "ALTER TABLE \"Faktury\" ADD COLUMN \"Odkaz\" ";
    // The column is added once here because every case begins by dropping it, which would fail in
    // the first round if it were not there.
    root.Query(add + "INTEGER;");
    postgres.Run(add + "integer;");
    // The whole-number cases copy the reference into another type. Those with a fraction add 0.5
    // or 0.25, so a reference of 4 would become 4.5; cut or rounded, it would print some customer
    // on the invoice as if it were the right one.
    const struct {
        bool onServer;
        const char* type;
        const char* value;
        bool links;
    } cases[] = {
        {false, "SMALLINT", "RefOdberatel", true},
        {false, "TINYINT", "RefOdberatel", true},
        {false, "DOUBLE", "RefOdberatel", true},
        {false, "CURRENCY REAL", "RefOdberatel", true},
        {false, "DECIMAL(10,0)", "RefOdberatel", true},
        {false, "DOUBLE", "RefOdberatel + 0.5", false},
        {false, "CURRENCY REAL", "RefOdberatel + 0.25", false},
        {true, "smallint", "\"RefOdberatel\"", true},
        {true, "numeric(10,0)", "\"RefOdberatel\"", true},
        {true, "double precision", "\"RefOdberatel\"", true},
        {true, "numeric(10,2)", "\"RefOdberatel\" + 0.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + std::string(" ") + c.value);
        // Dropping, adding and filling go in this order in one text, so each case starts from a
        // column that holds nothing of the case before.
        const std::string retype = "ALTER TABLE \"Faktury\" DROP COLUMN \"Odkaz\";" + add + c.type +
                                   "; UPDATE \"Faktury\" SET \"Odkaz\" = " + c.value + ";";
        Arguments options{"--id", "1"};
        if (c.onServer) {
            postgres.Run(retype);
            options.insert(options.end(), {"--database", "odbc:" + postgres.Name()});
        } else {
            root.Query(retype);
        }
        // A case that links leaves a finished PDF here, and the later ones that must fail compare
        // with "old".
        WriteBytes(file, "old");
        const ProgramResult result = Export(root.Layout("invoice"), options);
        if (c.links) {
            ASSERT_EQ(result.exitCode, 0) << result.errors;
            EXPECT_THAT(PdfPageLines(file), Contains(HasSubstr("Kavárna U Žluté růže")));
        } else {
            EXPECT_EQ(result.exitCode, 1);
            // The message has to name both the column and its table, as the number alone would not
            // show which link is at fault.
            EXPECT_THAT(result.errors, AllOf(HasSubstr("Odkaz"), HasSubstr("Faktury")));
            ExpectNothingChanged();
        }
    }
}

TEST_F(ExportCommand, SaysHowTheServerSpellsAColumnThatItFolded) {
    std::optional<ScopedVariable> systemTemporary(std::in_place, "TMPDIR", std::nullopt);
    // As in the other tests with a server, it starts while TMPDIR is lifted, and the private
    // folder is in force again before the export.
    const PostgresServer server;
    const TestDatabase postgres(DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")), &server);
    systemTemporary.reset();
    // As plain DDL makes it: a name without quotes is folded to lower case.
    postgres.Run("ALTER TABLE \"Faktury\" RENAME COLUMN \"VarSym\" TO VarSym;");
    const ProgramResult result =
        Export(root.Layout("invoice"), {"--id", "1", "--database", "odbc:" + postgres.Name()});
    EXPECT_EQ(result.exitCode, 1);
    // The layout asks for VarSym and the server has varsym. The message gives both spellings,
    // since to a reader the column seems to be there.
    EXPECT_THAT(result.errors, AllOf(HasSubstr("Neznámá položka Faktury.VarSym v objektu Pole č. "),
                                     HasSubstr(" (v datech se jmenuje Faktury.varsym)")));
    ExpectNothingChanged();
}

TEST_F(ExportCommand, TriesTheInstallationsPasswordForAServerLogin) {
    // The server runs as another user, who cannot enter the private temporary folder.
    std::optional<ScopedVariable> systemTemporary(std::in_place, "TMPDIR", std::nullopt);
    const PostgresServer server;
    // The role may log in and read but not write. That the export succeeds with it shows that an
    // export needs no right to change the tables.
    const TestDatabase database(DatabaseEngine::Server,
                                ReadBytes(root.Path("Data/Sample.sql")) +
                                    "CREATE ROLE ucetni LOGIN PASSWORD 'tajne';"
                                    "GRANT SELECT ON ALL TABLES IN SCHEMA public TO ucetni;",
                                &server);
    systemTemporary.reset();
    const Arguments options{"--database", "odbc:" + database.NameFor("ucetni")};
    {
        // First the same login without the variable, which must fail. It proves that the server
        // really demands a password, so that the success below is due to the variable. The block
        // ends this setting before the next one begins.
        const ScopedVariable password(kFirstPasswordVariable, std::nullopt);
        EXPECT_EQ(Export(root.Layout("envelope"), options).exitCode, 1);
        ExpectNothingChanged();
    }
    const ScopedVariable password(kFirstPasswordVariable, "tajne");
    const ProgramResult result = Export(root.Layout("envelope"), options);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(PdfPageLines(file), SizeIs(12));
}

} // namespace
} // namespace kavina
