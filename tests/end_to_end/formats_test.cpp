/*
 * Exports sample reports through the host program and judges the results by reading the files
 * back, often with outside tools, and by the exit code and messages. Run assembles the command and
 * checks that nothing stays in the temporary folder; Export builds on it for runs that must
 * succeed, ExpectFailure for runs that must leave an older file alone. GoogleTest makes a new
 * fixture for each test, so edits to the sample root don't reach the next one, while calls within
 * one test share its folders.
 */
#include "end_to_end/support/sample_root.h"
#include "kavina/library.h"
#include "kavina/word.h"
#include "support/databases.h"
#include "support/office.h"
#include "support/sandbox.h"

#include <QProcess>
#include <QScopeGuard>

#include <gmock/gmock.h>

#include <csignal>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using namespace std::string_literals;
using Arguments = std::vector<std::string>;

// Ends with a newline so that a test can append further keys to the same section. It sets no user
// password, so pdftotext still opens the result.
constexpr const char* kEncryption = "[Security]\nEncrypt=1\n";

class Formats : public Test {
protected:
    // The space in the TMPDIR folder's name breaks a command that passes the path unquoted. A
    // second call in the same test finds the folder there already, which create_directory accepts.
    ProgramResult Run(const std::string& report, const std::string& file, Arguments options = {}) const {
        options.insert(options.begin(), {"export", root.Path("Tisk/" + report), "-o", root.Output() / file});
        const ScopedVariable temporaryVariable("TMPDIR", temporary / "a b");
        std::filesystem::create_directory(temporary / "a b");
        const ProgramResult result = RunHost(options);
        EXPECT_TRUE(std::filesystem::is_empty(temporary / "a b"));
        return result;
    }

    // A failed check here doesn't stop the test, since ASSERT macros need a function returning
    // void; the caller still gets the path. Warnings count as failures too, as the error output
    // must be empty.
    std::filesystem::path Export(const std::string& report, const std::string& file,
                                 Arguments options = {}) const {
        const ProgramResult result = Run(report, file, std::move(options));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.errors, "");
        return root.Output() / file;
    }

    // Needs an output folder with no file but the named one, which may be left from an earlier
    // Export and is overwritten with "old". The listing then shows that the failed run added
    // nothing beside it, and the removal at the end readies the folder for the next call.
    void ExpectFailure(const std::string& report, const std::string& file, const std::string& message,
                       Arguments options = {}) const {
        WriteBytes(root.Output() / file, "old");
        const ProgramResult result = Run(report, file, std::move(options));
        EXPECT_EQ(result.exitCode, 1) << message;
        EXPECT_THAT(result.errors, HasSubstr(message));
        EXPECT_EQ(ReadBytes(root.Output() / file), "old");
        EXPECT_THAT(root.Output().Files(), ElementsAre(file));
        std::filesystem::remove(root.Output() / file);
    }

    // The options carry the path, not the text, so a second call in a test changes the settings
    // behind options already returned.
    Arguments PdfSettings(const std::string& text) const {
        WriteBytes(root.Path("pdf.ini"), text);
        return {"--pdf-settings", root.Path("pdf.ini")};
    }

    SampleRoot root;
    TempFolder temporary;
};

using FormatsSlow = Formats;

// Drops the newline that xmllint ends its result with. On empty output the length wraps round to
// npos, and substr gives an empty string.
std::string XPath(const std::filesystem::path& page, const std::string& expression) {
    const std::string result = OutputOf({"xmllint", "--html", "--xpath", expression, page});
    return result.substr(0, result.size() - 1);
}

TEST_F(Formats, TheReceiptIsWhatItsPrinterExpects) {
    const std::string rule = std::string(40, '-') + "\r\n";
    // Literals are split after some hex escapes because an escape swallows any hex digits that
    // follow: "\x1BE" would be one escape. The s suffix keeps the zero bytes, at which a plain
    // literal would end. The sums agree: 20840,00 + 2500,80 + 312,00 + 65,52 = 23718,32, and
    // rounding by -0,32 gives 23718,00.
    EXPECT_EQ(ReadBytes(Export("receipt.txt", "r.txt", {"--id", "2"})),
              "\x1B@\x1Bt\x12\x1B"
              "E\x01      Pra\xA7\xA1rna \xE6\x9C"
              "astn\x82 zrno s.r.o.      \x1B"
              "E\0\r\n"
              "          \xA6i\xA7kova t\xFD\xA1"
              "da 218/14          \r\n"
              "            \xAC"
              "esk\x82 Bud\xD8jovice            \r\n"
              "\xE9\x9Ftenka FV-2025-0143          17.11.2025\r\n"
              "Odb\xD8ratel: Hotel \xAC"
              "ern\xEC \x9F\xA0p a.s.\r\n"s +
                  rule +
                  "Espresso sm\xD8s Ji\xA7n\xA1 \xAC"
                  "echy, zrnkov\xA0\r\n"
                  "   40,0 kg  x    521,00         23340,80\r\n"
                  "Doprava\r\n"
                  "   26,0 km  x     12,00           377,52\r\n" +
                  rule +
                  "Sazba        Z\xA0klad                  DPH\r\n"
                  " 12 %      20840,00              2500,80\r\n"
                  " 21 %        312,00                65,52\r\n" +
                  rule +
                  "Zaokrouhlen\xA1                       -0,32\r\n"
                  "\x1B"
                  "E\x01"
                  "CELKEM K\x9F                       23718,00\x1B"
                  "E\0\r\n"
                  "\x1DVB\0\r\n"s);
}

TEST_F(Formats, TheHtmlSampleGroupsItsRecordsAndEscapesValues) {
    const auto page = Export("overview.htm", "o.html", {"--set", "Firma=<b>Šálek & syn"});
    EXPECT_EQ(XPath(page, "concat(count(//tr[@class='group']), ' ', count(//tr[td]), ' ', //a/@href)"),
              "4 12 #top");
    EXPECT_EQ(XPath(page, "concat(//tr[6], ' ', //tr[7]/td, ' ', //tr[@class='best']/td[4])"),
              "2. čtvrtletí duben 691,28");
    // Unescaped, the <b> would become an element and vanish from the paragraph's string value.
    EXPECT_EQ(XPath(page, "string(//p)"), "<b>Šálek & syn, České Budějovice");
    EXPECT_THAT(root.Output().Files(), ElementsAre("Logo.svg", "o.html"));
}

TEST_F(Formats, ALayoutBecomesATableOfHtml) {
    // The upper-case, shortened extension must choose HTML too. Comparing with the database's
    // count catches records lost or repeated.
    EXPECT_EQ(XPath(Export("ledger.xml", "l.HTM"), "count(//tr[contains(., 'Nákup')])"),
              root.Query("SELECT COUNT(*) FROM HlavniKniha WHERE SText LIKE 'Nákup%'")[0]);
}

TEST_F(FormatsSlow, ALayoutBecomesASpreadsheet) {
    ConvertWithOffice(Export("ledger.xml", "l.xls"), "csv:Text - txt - csv (StarCalc):59,34,76");
    const std::string table = ReadBytes(root.Output() / "l.csv");
    // The first and last places differ only when the number occurs at least twice. A missing
    // number fails as well, since both searches then give npos.
    for (const std::string& document : root.Query("SELECT DISTINCT Doklad FROM HlavniKniha"))
        ASSERT_NE(table.find(document), table.rfind(document)) << document << " is posted twice";
}

TEST_F(Formats, FailuresKeepTheOldFile) {
    ExpectFailure("ledger.xml", "a.docx", ".pdf, .xls, .html");
    ExpectFailure("ledger.xml", "a", ".pdf, .xls, .html");
    ExpectFailure("receipt.txt", "a.pdf", ".txt");
    ExpectFailure("overview.htm", "a.txt", ".html");
    ExpectFailure("letter.odt", "a.xls", ".odt, .docx, .pdf");
    ExpectFailure("letter.odt", "a.odt", "Chyba inicializace", {"--set", "ReportName=none"});

    WriteBytes(root.Path("Tisk/open.txt"), "#QUERY=no\n#NAME=0\n#START\n#POLOZKA\n");
    ExpectFailure("open.txt", "a.txt", "#KONEC");
    // A zip archive keeps its directory at the end, so the cut takes it away.
    WriteBytes(root.Path("Tisk/cut.odt"), ReadBytes(root.Path("Tisk/letter.odt")).substr(0, 5000));
    ExpectFailure("cut.odt", "a.odt", "poškozen");

    // Stays in force to the end of the test, so it follows the writing of the 5000-byte template;
    // the "old" that ExpectFailure writes fits within 600 bytes.
    const FileSizeLimit fullDisk(600);
    ExpectFailure("receipt.txt", "a.txt", "pro zápis");
    ExpectFailure("letter.odt", "a.odt", "letter.odt");
}

TEST_F(Formats, ADataKeyOrATemplatesFileNameNamesAQueryAndNothingMore) {
    // Spliced into SQL as it stands, this would select the same rows as the plain name and the
    // export would succeed, so failure shows that it was taken as one name.
    const std::string stolen = "letter WHERE 1 = 0 UNION SELECT * FROM letter";
    std::filesystem::copy_file(root.Path("Tisk/letter.odt"), root.Path("Tisk/" + stolen + ".odt"));
    const std::string stolenKey = "Odberatele WHERE 1 = 0 UNION SELECT * FROM Odberatele";
    root.Edit("envelope", R"(recID="3")", R"(Query="1" recID=")" + stolenKey + '"');
    const PostgresServer server;
    const TestDatabase database(DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")), &server);
    for (const Arguments& options : {Arguments{}, Arguments{"--database", "odbc:" + database.Name()}}) {
        SCOPED_TRACE(options.empty() ? "file" : "server");
        // Shows that the database works with these options, so the failures below come from the
        // names.
        Export("letter.odt", "a.odt", options);
        ExpectFailure(stolen + ".odt", "a.odt", "Chyba inicializace", options);
        Arguments named = options;
        named.insert(named.end(), {"--set", "ReportName=" + stolen});
        ExpectFailure("letter.odt", "a.odt", "Chyba inicializace", named);
        Arguments one = options;
        one.insert(one.end(), {"--id", "1"});
        ExpectFailure("envelope.xml", "a.pdf", stolenKey, one);
    }
}

TEST_F(Formats, AMissingOrFailingOfficeIsNamed) {
    const TempFolder programs;
    const ScopedVariable path("PATH", programs.Path());
    ExpectFailure("letter.odt", "a.pdf", "vyžaduje program LibreOffice");

    // An office that fails, one that reports success but writes nothing, and one that leaves a
    // file that is no document. The script calls mkdir by its full path because PATH holds just
    // the folder of the fake program.
    for (const char* script : {"exit 1", "exit 0", R"(/bin/mkdir "$6"; echo cut >"$6/letter.$4")"}) {
        WriteBytes(programs / "soffice", "#!/bin/sh\n"s + script);
        std::filesystem::permissions(programs / "soffice", std::filesystem::perms::owner_all);
        ExpectFailure("letter.odt", "a.docx", "LibreOffice nepřevedl");
        ExpectFailure("letter.odt", "a.pdf", "LibreOffice nepřevedl");
    }
}

TEST_F(FormatsSlow, FailedEncryptionLeavesNoClearPdf) {
    // The old output must stay, and Run's check of the temporary folder shows that no unencrypted
    // PDF is left there either.
    ExpectFailure("letter.odt", "a.pdf", "zašifrovat", PdfSettings(kEncryption + "UserPassword=damaged\n"s));
}

// The note's value looks like a placeholder and markup, and must appear literally: inserted values
// are neither filled again nor read as XML.
auto HoldsTheLetter() {
    return AllOf(HasSubstr("Pražírna Šťastné zrno"), HasSubstr("Šárka Němečková"), HasSubstr("FV-2025-0143"),
                 HasSubstr("[:#Firma:] <&>"), HasSubstr("Žižkova třída"), Not(HasSubstr("[:letter")));
}

TEST_F(FormatsSlow, TheLetterReadsTheSameInEveryFormatWhileAnotherOfficeRuns) {
    QProcess office;
    // A process group of its own lets the kill below, with a negative id, reach the processes that
    // soffice starts as well.
    office.setChildProcessModifier([] { setpgid(0, 0); });
    office.start(QStringLiteral("soffice"), {QStringLiteral("--headless")});
    ASSERT_TRUE(office.waitForStarted());
    // Runs also when an assertion leaves the test early. It stands after the check of the start
    // because processId() is 0 without a process, and kill(0) would signal the test's own group.
    const auto stop = qScopeGuard([&] {
        kill(-office.processId(), SIGKILL);
        office.waitForFinished();
    });

    Arguments options = PdfSettings(kEncryption);
    options.insert(options.end(), {"--where", "letter=ID = 2", "--set", "Poznamka=[:#Firma:] <&>"});
    for (const char* file : {"můj dopis.odt", "jiný dopis.docx"}) {
        std::filesystem::path letter = Export("letter.odt", file, options);
        ConvertWithOffice(letter, "pdf");
        // replace_extension changes the path in place, so it must follow the conversion, which
        // needs the original name.
        EXPECT_THAT(OutputOf({"pdftotext", letter.replace_extension("pdf"), "-"}), HoldsTheLetter()) << file;
    }
    const std::string pdf = Export("letter.odt", "tajný dopis.pdf", options);
    EXPECT_THAT(OutputOf({"pdftotext", pdf, "-"}), HoldsTheLetter());
    EXPECT_EQ(RunProgram({"qpdf", "--is-encrypted", pdf}).exitCode, 0);
}

TEST_F(FormatsSlow, AHostConvertsAnyDocumentToPdf) {
    const std::string pdf = root.Output() / "letter.pdf";
    EXPECT_FALSE(RpExportWordToPdf(RpPathFromNative(root.Path("none.odt")), pdf));
    ASSERT_TRUE(RpExportWordToPdf(RpPathFromNative(root.Path("Tisk/letter.odt")), pdf));
    // The placeholder survives because this call converts the document without filling it.
    EXPECT_THAT(OutputOf({"pdftotext", pdf, "-"}), HasSubstr("Upomínka k faktuře [:letter.Cislo:]"));
}

} // namespace
} // namespace kavina
