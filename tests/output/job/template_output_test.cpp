/*
 * Carries templates through the whole job, from files written in a sandbox to printed bytes,
 * exported pages, letters and validation verdicts. The fixture's callbacks record what the host is
 * told, and each test opens a template before it prints, exports or validates. Paths, counts and
 * events pile up over a test, so later expectations include the earlier runs unless the test
 * clears the record; messages pile up likewise in the shared prompts.
 */
#include "engine/files/open_document.h"
#include "engine/items/item_values.h"
#include "engine/model/host_settings.h"
#include "engine/model/page_setup.h"
#include "engine/support/document_test.h"
#include "engine/support/odt.h"
#include "output/job/file_export.h"
#include "output/job/print_job.h"
#include "output/job/template_output.h"
#include "output/printer/printer_selection.h"
#include "support/print_server.h"
#include "support/program.h"
#include "support/sandbox.h"

#include <QThread>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using namespace std::string_literals;

// The text after it becomes the line repeated for each item, closed by #KONEC; used alone it is a
// template without an end, which has to fail.
const std::string kHead = "#QUERY=no\n#NAME=1\n#START\n#POLOZKA\n";

class TemplateJob : public DocumentTest {
protected:
    TemplateJob() {
        CsHostCallbacks& host = document.Host().callbacks;
        host.outputFile = [this](const CString& path) {
            files.push_back(path);
            Happened("file");
        };
        host.documentProperty = [this](const CString& name, const COleVariant& value) {
            verdict[name] = value;
            Happened(name.ToUtf8());
        };
        job.Settings().callbacks.printCount = [this](int count) {
            counts.push_back(count);
            Happened("count");
        };
        SetPromValue(document, "ReportName", "Faktura");
        ResetPrinterSelection();
    }

    void OpenText(const char* name, const std::string& text) {
        WriteBytes(root.Tisk(name), text);
        ASSERT_TRUE(OnOpenDocument(document, root.Tisk(name)));
    }

    void OpenOdt(const std::string& body) {
        WriteOdt(root.Tisk("t.odt"), body);
        // A template's data is a view, which a record id cannot pick from: it prints the first record.
        document.Host().recordId.Clear();
        ASSERT_TRUE(OnOpenDocument(document, root.Tisk("t.odt")));
    }

    bool Print() { return OutputTemplateReport(job, TemplateOutput::Print); }

    /// What the host heard, and how many messages had been told by then.
    void Happened(const std::string& what) {
        // Gives the order of callbacks against prompts: a file reported when two messages have
        // been shown reads "file after 2".
        events.push_back(what + " after " + std::to_string(prompts.messages.size()));
    }

    CsPrintJob job{root.MakeDocument(DocumentUse::HostRun, "2")};
    // Refers into job, so job has to be declared, and thereby built, first.
    CRpDoc& document = job.GetDocument();
    std::vector<CString> files;
    std::vector<int> counts;
    std::map<CString, COleVariant> verdict;
    std::vector<std::string> events;
};

TEST_F(TemplateJob, AReceiptReachesThePrinterOnceForEachCopy) {
    PrintServer server;
    OpenText("t.txt", "#ASCII=lat\n" + kHead + "#1B#00[:Polozka.Nazev:R8:]\n#KONEC");
    document.PageSetup().kopie = 2;
    EXPECT_TRUE(Print());
    // The s suffix keeps the zero byte, at which a plain C string would end. R8 fills up to eight
    // columns from the left, so the six letters of the first name get two blanks and the seven of
    // Doprava one.
    const std::string receipt = "\x1B\0  Piln\xA1k\r\n\x1B\0 Doprava\r\n"s;
    // Two copies make a single job with the bytes twice over.
    EXPECT_EQ(server.NextJob().bytes, receipt + receipt);

    OpenText("t.txt", kHead);
    EXPECT_FALSE(Print());
    EXPECT_EQ(server.CountJobs(), 1);

    server.Stop();
    OpenText("t.txt", kHead + "x\n#KONEC");
    EXPECT_FALSE(Print());
    // The host hears of every copy printed.
    EXPECT_THAT(counts, ElementsAre(2, 0, 0));
    EXPECT_THAT(files, IsEmpty());
    EXPECT_THAT(prompts.messages, ElementsAre(HasText("#KONEC"), HasText(u8"znakovou tiskárnu")));
}

TEST_F(TemplateJob, TheHostGetsAPageWithItsFilesOrAnEmptyPath) {
    WriteBytes(root.Tisk("Images/a.css"), "css");
    // Entries are followed from File00 up to the first gap: with no File01, File02 is not reached
    // and its absent file causes no message.
    WriteBytes(root.Tisk("HTML.cfg"), "[t]\nFile00=Images\\a.css\nFile02=unlisted.css\n");
    OpenText("t.htm", kHead + "[:Polozka.ID:L.0:]\n#KONEC");
    ASSERT_TRUE(Print());
    ASSERT_THAT(files, ElementsAre(HasText("_temp.htm")));
    const std::filesystem::path page = files[0].Bytes();
    EXPECT_EQ(ReadBytes(page), "4\r\n5\r\n");
    EXPECT_EQ(ReadBytes(page.parent_path() / "a.css") + ReadBytes(root.Tisk("Export/a.css")), "csscss");
    EXPECT_THAT(prompts.messages, IsEmpty());

    {
        // The page takes six bytes and breaks the limit of four, while the three of a.css would
        // fit.
        const FileSizeLimit fullDisk(4);
        EXPECT_FALSE(Print());
    }
    EXPECT_EQ(files.back(), "");
    EXPECT_THAT(counts, ElementsAre(1, 0));
    EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"pro zápis")));
}

TEST_F(TemplateJob, ALetterIsSavedUnderTheExportPathEvenInTheBackground) {
    UseBackgroundErrorProcessor();
    OpenOdt("[:Faktura.Cislo:]");
    CsHostSettings& host = document.Host();
    host.word.doNotShow = true;
    // Three ends of the same save: a suffix in capitals is accepted, while a folder that does not
    // exist and a format other than ODT each give an empty path.
    for (const char* name : {"out.ODT", "none/out.odt", "out.rtf"}) {
        host.exportPath = root.Folder() / name;
        Print();
    }
    EXPECT_THAT(files, ElementsAre(root.Folder() / "out.ODT", "", ""));
    EXPECT_THAT(counts, ElementsAre(1, 0, 0));
    EXPECT_EQ(OutputOf({"unzip", "-p", files[0].Bytes(), "content.xml"}), "<text>FV-001</text>");
}

TEST_F(TemplateJob, ALetterIsShownByTheDesktop) {
    OpenOdt("[:Faktura.Cislo:]");
    const TempFolder programs;
    const std::string shown = programs / "shown";
    {
        // With PATH reduced to an empty folder no application can be found; the script written
        // there later becomes the only one.
        const ScopedVariable path("PATH", programs.Path());
        EXPECT_FALSE(Print());
        EXPECT_THAT(prompts.messages, ElementsAre(HasText(u8"Neexistuje žádná aplikace")));

        // Links the path it is given to a known name, so the test can read the letter without
        // knowing where it was written. ln needs its full path because PATH has no system folders.
        WriteBytes(programs / "xdg-open", "#!/bin/sh\nexec /bin/ln -s \"$1\" " + shown);
        std::filesystem::permissions(programs / "xdg-open", std::filesystem::perms::owner_all);
        ASSERT_TRUE(Print());
    }
    // The script may still be running when Print returns, so the link can come late; 3000 waits of
    // 10 ms allow about 30 seconds.
    for (int attempt = 0; attempt < 3000 && !std::filesystem::is_symlink(shown); ++attempt)
        QThread::msleep(10);
    EXPECT_EQ(OutputOf({"unzip", "-p", shown, "content.xml"}), "<text>FV-001</text>");
}

TEST_F(TemplateJob, TellsEachProblemOfARunOnceInTheOrderFound) {
    // Holds the job's recorded problems against the messages shown: names must be among those
    // recorded, and each recorded name has to turn up once, behind the one before.
    const auto expectToldOnceInOrder = [&](const char* how, const std::vector<CString>& names) {
        std::vector<CString> found;
        for (const CsRunProblem& problem : job.GetOutcome().problems)
            found.push_back(problem.name);
        EXPECT_THAT(found, IsSupersetOf(names)) << how;
        std::string told;
        // Taking the messages out leaves none for the next call, which would otherwise count names
        // of an earlier run.
        for (const CString& message : std::exchange(prompts.messages, {}))
            told += message.ToUtf8() + '\n';
        std::size_t last = 0;
        for (const CString& name : found) {
            const std::size_t at = told.find(name.ToUtf8(), last);
            EXPECT_NE(at, std::string::npos) << how << ": " << name << " not told in order";
            EXPECT_EQ(told.find(name.ToUtf8(), at + 1), std::string::npos) << how << ": " << name << " twice";
            // After a miss the search goes on from the last hit, since a search from npos would
            // fail every later name too.
            last = at == std::string::npos ? last : at;
        }
    };
    const std::string unknown = "#vzorec nazev=\"Spatny\" vyraz=\"<:Faktura.Chybi:>;\"\n" + kHead +
                                "[:Faktura.Neni:] [:Faktura.Zadna:]\n#KONEC";
    for (const char* name : {"t.txt", "t.htm"}) {
        OpenText(name, unknown);
        EXPECT_FALSE(ExportToFile(job, CString(root.Folder() / name))) << name;
        expectToldOnceInOrder(name, {"Faktura.Neni", "Faktura.Zadna", "Faktura.Chybi"});
    }
    EXPECT_FALSE(Print());
    expectToldOnceInOrder("printed page", {"Faktura.Neni", "Faktura.Zadna", "Faktura.Chybi"});

    // The files of a page that cannot be read, in the order listed, after what the fill found.
    WriteBytes(root.Tisk("HTML.cfg"), "[t]\nFile00=first.css\nFile01=second.css\n");
    OpenText("t.htm", kHead + "[:Polozka.ID:L.0:]\n#KONEC");
    const CString first = root.Tisk("first.css"), second = root.Tisk("second.css");
    EXPECT_FALSE(ExportToFile(job, CString(root.Folder() / "t.htm")));
    expectToldOnceInOrder("exported page", {first, second});
    // Showing the page succeeds without its style sheets, where the export just made fails; both
    // tell of the same two files.
    EXPECT_TRUE(Print());
    expectToldOnceInOrder("shown page", {first, second});
    EXPECT_FALSE(std::filesystem::exists(root.Folder() / "t.txt"));
    EXPECT_FALSE(std::filesystem::exists(root.Folder() / "t.htm"));
}

TEST_F(TemplateJob, TellsWhatFailedAndGivesTheVerdictBeforeTheHostHearsOfTheFile) {
    // As a template's other messages, its problems warn; they are told, together, as the fill ends.
    OpenText("t.htm", kHead + "[:Faktura.Neni:] [:Faktura.Zadna:]\n#KONEC");
    EXPECT_FALSE(Print());
    EXPECT_THAT(events, ElementsAre("file after 1", "count after 1"));
    EXPECT_THAT(prompts.messages, ElementsAre(AllOf(HasText("Faktura.Neni"), HasText("Faktura.Zadna"))));
    EXPECT_THAT(prompts.icons, ElementsAre(MessageIcon::Exclamation));

    // In the background the verdict, which holds them, comes first too.
    UseBackgroundErrorProcessor();
    OpenText("t.htm", kHead + "[:Faktura.Neni:]\n#KONEC");
    events.clear();
    EXPECT_FALSE(Print());
    // The 1 is the message of the first, interactive run: the background run adds none.
    EXPECT_THAT(events, ElementsAre("IsValid after 1", "ErrorMsg after 1", "file after 1", "count after 1"));
    EXPECT_THAT(verdict["ErrorMsg"].GetText(), HasText("Faktura.Neni"));
    EXPECT_THAT(files, ElementsAre("", ""));
}

TEST_F(TemplateJob, ValidationGivesTheHostItsVerdict) {
    const auto expectVerdict = [&](void (*validate)(CRpDoc&), const std::vector<CString>& faults) {
        // Without this a verdict of the previous validation could pass for the new one.
        verdict.clear();
        validate(document);
        EXPECT_EQ(verdict["IsValid"], faults.empty());
        EXPECT_EQ(verdict["ErrorMsg"].GetText().IsEmpty(), faults.empty());
        for (const CString& fault : faults)
            EXPECT_THAT(verdict["ErrorMsg"].GetText(), HasText(fault));
    };
    OpenText("t.txt", kHead + "[:Polozka.Kc:][:#Own:]\n#KONEC");
    expectVerdict(ValidateTextTemplate, {});
    OpenText("t.txt",
             kHead + "#if[:#Own:][:Polozka.Cena:]\n#KONEC\n#vzorec nazev=\"A\" vyraz=\"<:Faktura.X:>;\"");
    // A formula is checked even when it follows #KONEC, and so is a field on a line with #if.
    expectVerdict(ValidateTextTemplate, {u8"Neznámé pole Polozka.Cena", "Faktura.X"});
    OpenText("t.txt", kHead);
    expectVerdict(ValidateTextTemplate, {"#KONEC"});

    OpenOdt("[:Faktura.Cislo:] [:#Own:]");
    expectVerdict(ValidateWordTemplate, {});
    expectVerdict(ValidateTextTemplate, {u8"textová šablona"});
    OpenOdt("[:Faktura.Cena:T:]");
    expectVerdict(ValidateWordTemplate, {u8"Neznámé pole Faktura.Cena"});

    EXPECT_TRUE(GetErrorProcessor()->IsInteractive());
    EXPECT_THAT(prompts.messages, IsEmpty());
    EXPECT_THAT(files, IsEmpty());
}

} // namespace
} // namespace kavina
