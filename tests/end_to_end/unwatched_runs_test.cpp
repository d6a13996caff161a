/*
 * Runs exports with the host program on a private copy of the samples and checks what is left
 * behind. Export puts "old" in the target first, and ExpectNothingChanged looks for it afterwards,
 * so it must follow an Export. The first test spoils one thing at a time and wants exit code 1
 * with the reason on standard error. The others show that an empty report is a success and that a
 * server login depends on the password variable.
 */
#include "end_to_end/support/sample_root.h"
#include "kavina/secured_database.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using Arguments = std::vector<std::string>;

/// An export that nobody watches fails, rather than send a document that shows what went wrong in it.
class UnwatchedRuns : public Test {
protected:
    /// To a file of the format that the layout's kind chooses, which holds "old" before.
    ProgramResult Export(const std::string& layout, const Arguments& options = {}) {
        // "receipt.txt" goes to "old.txt", "overview.htm" to "old.html" and "invoice.xml" to
        // "old.pdf".
        file = root.Output() / ("old" + std::string(layout.ends_with(".txt")   ? ".txt"
                                                    : layout.ends_with(".htm") ? ".html"
                                                                               : ".pdf"));
        WriteBytes(file, "old");
        Arguments arguments{"export", root.Path("Tisk/" + layout), "-o", file};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return RunHost(arguments);
    }

    // A single file in the output folder means that no partial result lies beside the target, and
    // the empty temporary folder that no working file was left there.
    void ExpectNothingChanged() const {
        EXPECT_EQ(ReadBytes(file), "old");
        EXPECT_THAT(root.Output().Files(), SizeIs(1));
        EXPECT_TRUE(is_empty(temporary.Path()));
    }

    // Made before TMPDIR is changed, so that its own folders cannot end up in `temporary`, which
    // has to be empty. On the way out the variable goes before the folder it names.
    SampleRoot root;
    std::string file;
    TempFolder temporary;
    ScopedVariable temporaryVariable{"TMPDIR", temporary.Path()};
};

// One way to spoil an export. With an empty `from` the layout stays as it is, and the fault lies
// in the options or the settings.
struct FaultCase {
    const char* name;
    std::string layout; ///< In "Tisk".
    std::string from;   ///< Replaced in the layout by `to`, unless empty.
    std::string to;
    Arguments options;
    std::vector<std::string> message; ///< Parts of what standard error says.
    std::string settings;             ///< "KelRp.ini" of the root, if any.
};

TEST_F(UnwatchedRuns, FailWithTheirProblemsAndKeepTheOldFile) {
    const FaultCase cases[] = {
        {"a record id that selects nothing", "invoice.xml", "", "", {"--id", "999"}, {"Faktury", "ID 999"}},
        {"an unknown column in a field",
         "invoice.xml",
         R"(prom="Faktury.VarSym")",
         R"(prom="Faktury.VarSymbol")",
         {"--id", "1"},
         {"Neznámá položka Faktury.VarSymbol v objektu Pole č. ", ", sekce "}},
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
         {"Vzorec Celkem nelze přeložit: Chyba na řádku 1: syntax error"}},
        {"a formula on its second line",
         "ledger.xml",
         R"(Text="&lt;:HlavniKniha.KcMD:&gt; - &lt;:HlavniKniha.KcDal:&gt;;")",
         R"(Text="1;&#10;0.25;")",
         {},
         {"Vzorec Rozdil nelze přeložit: Chyba na řádku 2: syntax error"}},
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
         {"Vzorec SDani nelze přeložit: Chyba na řádku 1"}},
        {"an unknown placeholder of an HTML template",
         "overview.htm",
         "[:Trzby.Mesic:]",
         "[:Trzby.Mesice:]",
         {},
         {"Neznámá položka Trzby.Mesice"}},
        {"a condition on a table that the layout does not read",
         "invoice.xml",
         "",
         "",
         {"--id", "2", "--where", "Faktur=ID=3"},
         {"Sestava nečte tabulku Faktur, pro kterou byla zadána podmínka (ID=3)."}},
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
        // Kept to undo the edit, so that the next case starts from the same sample.
        const std::string original = ReadBytes(layout);
        if (!given.from.empty())
            root.EditFile("Tisk/" + given.layout, given.from, given.to);
        if (!given.settings.empty())
            WriteBytes(root.Path("KelRp.ini"), given.settings);

        const ProgramResult result = Export(given.layout, given.options);
        EXPECT_EQ(result.exitCode, 1);
        for (const std::string& part : given.message)
            EXPECT_THAT(result.errors, HasSubstr(part));
        // Has to come before the target is removed, as it reads it.
        ExpectNothingChanged();
        // The target's name depends on the layout: an "old.pdf" left here would be a second file
        // beside the "old.txt" of a later case and fail its count.
        std::filesystem::remove(file);
        // Most cases have no such file; removing a missing one is not an error.
        std::filesystem::remove(root.Path("KelRp.ini"));
        WriteBytes(layout, original);
    }
}

TEST_F(UnwatchedRuns, AnEmptyReportWithoutARecordIdIsStillDone) {
    // The condition holds for no row. Unlike a record id that selects nothing, this is no fault,
    // and a page is still made.
    const ProgramResult result = Export("ledger.xml", {"--where", "HlavniKniha=1 = 0"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_EQ(result.errors, "");
    EXPECT_THAT(PdfPageLines(file), SizeIs(1));
}

TEST_F(UnwatchedRuns, AServerLoginTriesTheInstallationsPassword) {
    // The server runs as another user, who cannot enter the private temporary folder.
    std::optional<ScopedVariable> systemTemporary(std::in_place, "TMPDIR", std::nullopt);
    // Declared before the database that uses it, so that it is destroyed after it.
    const PostgresServer server;
    // The script adds a role to the sample data that may log in and read the tables. Its password
    // must be the one set for the second export.
    const TestDatabase database(DatabaseEngine::Server,
                                ReadBytes(root.Path("Data/Sample.sql")) +
                                    "CREATE ROLE ucetni LOGIN PASSWORD 'tajne';"
                                    "GRANT SELECT ON ALL TABLES IN SCHEMA public TO ucetni;",
                                &server);
    // Puts TMPDIR back to the fixture's folder before the exports; otherwise ExpectNothingChanged
    // would look at a folder that they do not use.
    systemTemporary.reset();
    const Arguments options{"--database", "odbc:" + database.NameFor("ucetni")};
    {
        // Cleared explicitly, as the environment of the test run may have it set. The block ends
        // this before the variable is set below.
        const ScopedVariable password(kFirstPasswordVariable, std::nullopt);
        EXPECT_EQ(Export("envelope.xml", options).exitCode, 1);
        ExpectNothingChanged();
    }
    const ScopedVariable password(kFirstPasswordVariable, "tajne");
    // Export writes "old" again, so this run does not depend on the failed one.
    const ProgramResult result = Export("envelope.xml", options);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(PdfPageLines(file), SizeIs(12));
}

} // namespace
} // namespace kavina
