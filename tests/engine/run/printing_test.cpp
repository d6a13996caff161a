/*
 * Runs print jobs over small tables and checks which pages come out, where they are kept and how a
 * run ends. The usual path is a layout built on a Ledger or a ReportRoot, a CsPrinting guard that
 * puts the document into print units and back, FillPages, and then a look at the pages, the TEMP
 * files and the recorded prompts. FillPages calls an Observer from within the run, so the tests
 * cancel, read pages or cause failures through its pump. The page store, ClStranka, keeps few
 * pages loaded and passes others to a file or a consumer.
 */
#include "engine/data/data_binding.h"
#include "engine/files/layout_archive.h"
#include "engine/model/host_settings.h"
#include "engine/model/print_options.h"
#include "engine/model/run_state.h"
#include "engine/support/document_test.h"
#include "engine/support/ledger.h"
#include "kavina/run_observer.h"
#include "objects/run_participants.h"
#include "platform/storage/archive.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::AllOf;
using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// Records what a run reports and lets a test act in the middle of it. The run calls Pump
// repeatedly, and a false result cancels it. Tests replace pump freely, as Pump looks it up at
// each call.
class Observer : public IRunObserver {
public:
    std::function<bool()> pump = [] { return true; };
    int sideBySide = 1;
    std::vector<int> offered;
    std::vector<std::pair<bool, int>> ends;

    bool Pump() override { return pump(); }
    int GetPagesSideBySide() const override { return sideBySide; }
    void OnPagesOffered(int pages) override { offered.push_back(pages); }
    void OnRunEnded(bool completed, int pages) override { ends.emplace_back(completed, pages); }
};

std::vector<std::filesystem::path> PageFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(PrivateTempFolder()))
        if (entry.path().filename().string().starts_with("RP"))
            files.push_back(entry.path());
    return files;
}

// Gives page numbers counted from 1, while the store takes an index from 0: index 7 is listed as
// 8. Asking IsLoaded does not load a page, as GetPage would.
std::vector<int> LoadedPages(const ClStranka& pages) {
    std::vector<int> loaded;
    for (int index = 0; index < pages.GetCount(); ++index)
        if (pages.IsLoaded(index))
            loaded.push_back(index + 1);
    return loaded;
}

/// Ten pages, each with a repeated header that shows the final total.
class Printing : public testing::Test {
protected:
    // The header and one item take 100 each of the 200 there are, so ten records need ten pages.
    // The header sums 1 + 2 + ... + 10 = 55, which is known when the last record has been read and
    // is then due on pages made long before.
    Printing() {
        ledger.SetPrintableHeight(200);
        CoSekce& header = ledger.Band(GroupHeader, 100, "H", 1);
        header.Settings().printOnNextPage = true;
        ledger.AddSum(header);
        ledger.Band(Item, 100, "<:Radek.ID:>");
    }

    Ledger ledger{NumberedRows(10)};
    CRpDoc& document = ledger.Document();
    Observer observer;
};

TEST_F(Printing, ScalesThePageOnceHoweverDeeplyItNests) {
    const CsPageSetup designed = document.PageSetup();
    {
        const CsPrinting preview(document, {.preview = true});
        ASSERT_TRUE(FillPages(document));
        document.PrintOptions().blackColor = true;
        {
            // This guard starts in a document that is already in print units. Were it to scale
            // again, the width would be 25 times the designed one instead of 5.
            const CsPrinting print(document, {});
            EXPECT_EQ(document.PageSetup().strSirka, designed.strSirka * 5);
            EXPECT_FALSE(document.GetModes().preview || document.GetModes().colorOutput);
        }
        EXPECT_TRUE(document.GetModes().preview && document.GetModes().colorOutput);
        EXPECT_EQ(PageFiles().size(), 1u) << "the pages share one file";
        // currentPage counts from 1 and selects what GetActiveSections returns. On the fourth
        // page, section 0 is the repeated header and section 1 the item of record 4.
        document.Run().currentPage = 4;
        EXPECT_THAT(TextsOf((*document.GetActiveSections())[1]), ElementsAre("4"));
    }
    EXPECT_EQ(document.PageSetup(), designed);
    EXPECT_FALSE(document.GetModes().InPrintUnits());
    EXPECT_THAT(PageFiles(), IsEmpty());
}

TEST_F(Printing, OffersWholeRowsOfPagesAndKeepsFewInMemory) {
    const CsPrinting printing(document, {.preview = true});
    ClStranka& pages = document.Pages();
    // With two pages side by side the offers grow in twos. The last offer made during the run is
    // 6, and the full count of 10 comes with OnRunEnded.
    observer.sideBySide = 2;
    observer.pump = [&] {
        for (int index = 0; index < document.Run().pagesShown; ++index)
            pages.GetPage(index);
        EXPECT_LE(std::ssize(LoadedPages(pages)), ClStranka::kOpenPages + ClStranka::kReadBackPages);
        return true;
    };
    ASSERT_TRUE(FillPages(document, &observer));
    EXPECT_THAT(observer.offered, ElementsAre(2, 4, 6));
    EXPECT_THAT(observer.ends, ElementsAre(std::pair(true, 10)));

    // The total has reached the pages that the preview was holding, in memory and in their files. The last
    // pages stay in memory and push out the preview's.
    EXPECT_THAT(LoadedPages(pages), ElementsAre(8, 9, 10));
    EXPECT_THAT(TextsOf(pages.GetPage(4)[0]), ElementsAre("H", "55"));
    for (int index = 0; index < 10; ++index)
        EXPECT_THAT(TextsOf(pages.GetPage(index)[0]), ElementsAre("H", "55"));
    // Reading page 8 again does not protect it: the read of index 0 that follows pushes it out,
    // while pages 9 and 10, read before it, stay.
    pages.GetPage(7);
    pages.GetPage(0);
    EXPECT_THAT(LoadedPages(pages), ElementsAre(1, 9, 10));
    EXPECT_THROW(pages.GetPage(10), std::out_of_range);
}

TEST_F(Printing, LeavesTheLayoutAsItWasHoweverTheRunEnds) {
    ledger.layout.AddText(document.Layout().Sections()[1], {0, 0, 200, -40}, "a\nb\nc\nd\ne")
        .TextSettings()
        .grows = true;
    const std::string saved = StoreLayout(document, LayoutCarrier::UndoState);
    // The number tells how often pump agrees before it cancels. 0 stops the run at its first call,
    // 17 is still too few to finish, and 1000 is more than it needs. The layouts are compared
    // after the guard has gone, since the document is in print units until then.
    for (const int pumps : {0, 1, 2, 3, 4, 5, 17, 1000}) {
        {
            const CsPrinting printing(document, {});
            // The counter lives in the stored function and lasts from call to call. With pumps at
            // 2 the answers are true, true, false.
            observer.pump = [left = pumps]() mutable { return left-- > 0; };
            EXPECT_EQ(FillPages(document, &observer).done, pumps == 1000);
            EXPECT_EQ(document.Pages().IsComplete(), pumps == 1000);
        }
        EXPECT_EQ(StoreLayout(document, LayoutCarrier::UndoState), saved) << pumps;
    }
    EXPECT_THAT(ledger.prompts.messages, IsEmpty());
}

TEST_F(Printing, EndedFromWithinTheRunCancelsIt) {
    BeginPrinting(document, {.preview = true});
    // There is no guard here, because pump itself ends the printing. It still answers true, so the
    // run has to notice that its pages were taken away, and FillPages must come back with a false
    // result.
    observer.pump = [&] {
        if (document.Pages().GetCount() == 5)
            EndPrinting(document);
        return true;
    };
    EXPECT_FALSE(FillPages(document, &observer));
    EXPECT_FALSE(document.GetModes().InPrintUnits());
    EXPECT_THAT(PageFiles(), IsEmpty());
}

/// While it lives, a process can open no more files.
class NoMoreFiles {
public:
    // RLIMIT_NOFILE is one more than the highest descriptor number allowed. dup returns the lowest
    // free number: with 0 to 8 in use it gives 9, and a limit of 9 leaves no number for a new
    // file. Files already open go on working. The hard limit stays as it was, so the destructor
    // can raise the soft one again.
    NoMoreFiles() {
        getrlimit(RLIMIT_NOFILE, &m_previous);
        const int lowestFree = dup(0);
        close(lowestFree);
        rlimit limit = m_previous;
        limit.rlim_cur = static_cast<rlim_t>(lowestFree);
        setrlimit(RLIMIT_NOFILE, &limit);
    }
    ~NoMoreFiles() { setrlimit(RLIMIT_NOFILE, &m_previous); }
    // A copy would restore the old limit at its own end, while the first object still has to hold
    // it down.
    NoMoreFiles(const NoMoreFiles&) = delete;
    NoMoreFiles& operator=(const NoMoreFiles&) = delete;

private:
    rlimit m_previous{};
};

// A page file that cannot be made says why, as one that cannot be written does.
TEST_F(Printing, SaysWhyNoPageFileCouldBeMade) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "The sanitizers open a pipe of their own to check a call, which then fails that check.";
#endif
    auto host = ledger.root.OpenForRun(document);
    BeginPrinting(*host, {});
    std::optional<NoMoreFiles> noMoreFiles;
    observer.pump = [&] {
        if (!noMoreFiles)
            noMoreFiles.emplace();
        return true;
    };
    const CsRunResult filled = FillPages(*host, &observer);
    // Lifted before the checks, since PageFiles needs a descriptor of its own to list the folder.
    noMoreFiles.reset();
    EXPECT_THAT(filled.failure, ElementsAre(Field(&CsRunProblem::kind, RunProblemKind::PageFilesNotMade)));
    TellRunFailure(filled.failure);
    EXPECT_THAT(ledger.prompts.messages,
                ElementsAre(CString(u8"Nelze vytvořit TEMP soubory!\nJe otevřeno příliš mnoho souborů.")));
    EXPECT_THAT(PageFiles(), IsEmpty());
}

TEST_F(Printing, FailsOnceWhenAPageCannotBeWritten) {
    auto host = ledger.root.OpenForRun(document);
    BeginPrinting(*host, {});
    std::optional<FileSizeLimit> fullDisk;
    // The limit sets in at six pages, in the middle of the run. The test of fullDisk keeps a
    // second pump at six pages from setting it again.
    observer.pump = [&] {
        if (host->Pages().GetCount() == 6 && !fullDisk)
            fullDisk.emplace(10);
        return true;
    };
    const CsRunResult filled = FillPages(*host, &observer);
    fullDisk.reset();
    EXPECT_FALSE(filled);
    EXPECT_THAT(filled.failure, ElementsAre(Field(&CsRunProblem::kind, RunProblemKind::PageFileFailed)));
    TellRunFailure(filled.failure);
    EXPECT_THAT(ledger.prompts.messages, ElementsAre(HasText(u8"Nelze otevřít TEMP soubor!")));
    // The file outlives the failed run and goes with the host, which is destroyed next.
    EXPECT_EQ(PageFiles().size(), 1u);
    host.reset();
    EXPECT_THAT(PageFiles(), IsEmpty());
}

TEST(PageStore, ArchivesNoPageThatNeverLeavesMemory) {
    Ledger ledger{NumberedRows(3)};
    ledger.SetPrintableHeight(100);
    ledger.Band(Item, 100, "<:Radek.ID:>");
    // One record fills a page, so there are three pages. The store holds three at the end of
    // longer runs too, so none has to leave memory here.
    const CsPrinting printing(ledger.Document(), {});
    ASSERT_TRUE(FillPages(ledger.Document()));
    const ClStranka& pages = ledger.Document().Pages();
    EXPECT_THAT(LoadedPages(pages), ElementsAre(1, 2, 3));
    EXPECT_THAT(PageFiles(), IsEmpty());
    for (int index = 0; index < 3; ++index)
        EXPECT_THAT(TextsOf(ledger.Page(index)[0]), ElementsAre(std::to_string(index + 1)));
}

TEST(PageStore, HandsOnEachPageThatHasLeftTheNewestWithoutArchivingIt) {
    Ledger ledger{NumberedRows(10)};
    ledger.SetPrintableHeight(200);
    ledger.Band(Item, 100, "<:Radek.ID:>");
    CRpDoc& document = ledger.Document();
    ClStranka& pages = document.Pages();
    std::vector<std::pair<int, int>> handedOn; // The index, and the pages that there were.
    pages.SetConsumer([&](int index, ClSekce& page) {
        EXPECT_THAT(TextsOf(page[0]), ElementsAre(std::to_string(index * 2 + 1)));
        handedOn.emplace_back(index, pages.GetCount());
    });
    const CsPrinting printing(document, {});
    ASSERT_TRUE(FillPages(document));
    // Index 0 goes when a fourth page exists and index 1 when a fifth does, so the three newest
    // stay behind. The end of the run hands on the rest in order, with the count still at 5.
    EXPECT_THAT(handedOn, ElementsAre(std::pair(0, 4), std::pair(1, 5), std::pair(2, 5), std::pair(3, 5),
                                      std::pair(4, 5)));
    EXPECT_THAT(PageFiles(), IsEmpty());
    EXPECT_EQ(pages.GetHandedOnCount(), 5);
    EXPECT_THROW(pages.GetPage(4), std::logic_error);

    // The consumer stays for the next run.
    handedOn.clear();
    ASSERT_TRUE(FillPages(document));
    EXPECT_THAT(handedOn, SizeIs(5));
}

TEST_F(Printing, HandsOnAPageWithAHeaderTotalOnlyOnceTheTotalIsWritten) {
    std::vector<int> handedOn;
    // The total of 55 exists after the last record, so no page can be handed on complete before
    // then. Pages that must leave memory in the meantime go to a file, unlike in a layout without
    // header totals.
    document.Pages().SetConsumer([&](int index, ClSekce& page) {
        EXPECT_THAT(TextsOf(page[0]), ElementsAre("H", "55"));
        handedOn.push_back(index);
    });
    const CsPrinting printing(document, {});
    ASSERT_TRUE(FillPages(document));
    EXPECT_THAT(handedOn, ElementsAre(0, 1, 2, 3, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(PageFiles().size(), 1u) << "the pages held in the meantime were archived";
}

TEST_F(Printing, ReportsAPageThatCannotBeReadBack) {
    ledger.Run();
    // Whoever reads the page concludes the work, and tells.
    const auto failureOfReading = [&] {
        try {
            ledger.Page(0);
        } catch (const CsRunFailure& failure) {
            return failure.GetProblems();
        }
        return std::vector<CsRunProblem>{};
    };
    const auto isPageFile = ElementsAre(AllOf(Field(&CsRunProblem::kind, RunProblemKind::PageFileFailed),
                                              Field(&CsRunProblem::name, Not(CString()))));
    // Ten pages were made and the first has left memory, so index 0 has to come from the file. Cut
    // to 30 bytes, the file cannot give the page back. Once it is removed, the same kind of
    // problem must come, again with a name.
    for (const auto& file : PageFiles())
        std::filesystem::resize_file(file, 30);
    EXPECT_THAT(failureOfReading(), isPageFile);
    for (const auto& file : PageFiles())
        std::filesystem::remove(file);
    const std::vector<CsRunProblem> missing = failureOfReading();
    EXPECT_THAT(missing, isPageFile);
    // The pages go before the failure is told, so the problems have to carry what the message
    // needs.
    document.Pages().RemoveAll();
    EXPECT_THAT(ledger.prompts.messages, IsEmpty());
    TellRunFailure(missing);
    EXPECT_THAT(ledger.prompts.messages, ElementsAre(HasText(u8"TEMP soubor")));
}

TEST_F(Printing, ForAHostClosesTheDataAndOpensItAgain) {
    const std::string expected = [&] {
        const CsPrinting printing(document, {});
        return FillPages(document) ? Outline(document) : "failed";
    }();
    const auto host = ledger.root.OpenForRun(document);
    int told = 0;
    host->Host().callbacks.printInfo = [&](_tagPrnInfo& info) { told += std::ssize(info.records); };
    const CsPrinting printing(*host, {});
    for (int run = 1; run <= 2; ++run) {
        ASSERT_TRUE(FillPages(*host));
        EXPECT_EQ(Outline(*host), expected);
        // The data are closed after each run, so the second pass succeeds only because FillPages
        // opens them again.
        EXPECT_FALSE(host->Data().GetRecordDataSet()->IsOpen());
        EXPECT_EQ(told, run);
    }
}

TEST(FillPages, RefusesALayoutWithoutSections) {
    Ledger ledger(NumberedRows(1));
    const CsPrinting printing(ledger.Document(), {});
    const CsRunResult filled = FillPages(ledger.Document());
    EXPECT_THAT(filled.failure, ElementsAre(AllOf(Field(&CsRunProblem::kind, RunProblemKind::RunStopped),
                                                  Field(&CsRunProblem::detail, HasText(u8"žádnou sekci")))));
    EXPECT_THAT(ledger.prompts.messages, IsEmpty());
}

TEST(FillPages, LetsLinkedTablesFollowTheRecordsAndTellsOnlyTheDesignerOfEmptyOnes) {
    // Item 0 refers to an invoice 7 that has no row. It still prints, in a group with an empty
    // number, which the outline shows as "0 /" ahead of the group of FV-001.
    ReportRoot root(kInvoiceSql + std::string("INSERT INTO Polozka VALUES (0, 7, '', '', 0);"),
                    "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=2\nMAIN=Polozka\n"
                    "tab0=Polozka\ntab1=Faktura DETAILS=RefAg;ID\n");
    RecordedPrompts prompts;
    LayoutBuilder layout(root);
    layout.AddText(layout.AddGroupHeader(1, "Faktura.Cislo", 50), {0, 0, 400, -40}, "<:Faktura.Cislo:>");
    layout.AddText(layout.AddSection(Item, 50), {0, 0, 400, -40}, "<:Polozka.ID:>");
    layout.AddText(layout.AddSection(GroupFooter, 50, 1), {0, 0, 400, -40}, "/<:Faktura.Cislo:>");

    const auto run = [](CRpDoc& document) {
        const CsPrinting printing(document, {});
        return FillPages(document) ? Outline(document) : "failed";
    };
    EXPECT_EQ(run(*root.OpenForRun(layout.Document())), "0 / FV-001 1 2 3 /FV-001 FV-002 4 5 /FV-002");
    EXPECT_THAT(prompts.messages, IsEmpty());
    // A host that names a record gets it, or nothing.
    EXPECT_ANY_THROW(root.OpenForRun(layout.Document(), "99"));
    EXPECT_THAT(prompts.messages, ElementsAre(CString(u8"Tabulka Polozka nemá záznam s ID 99.")));
    prompts.messages.clear();
    // The designer opens record 0 by itself, and the missing invoice that passed silently in a run
    // now brings a prompt.
    EXPECT_EQ(run(*root.Open(root.Tisk("layout.rkv"), DocumentUse::Designer, "0")), "0 /");
    EXPECT_THAT(prompts.messages, ElementsAre(CString(u8"Prázdná tabulka.\nFaktura")));
}

/// A group goes by its text as it is: a case-blind comparison would merge groups that the data tell apart.
TEST(FillPages, TellsApartGroupsWhoseValuesDifferOnlyInCase) {
    ReportRoot root("CREATE TABLE Radek (ID INTEGER, Kod VARCHAR(10));"
                    "INSERT INTO Radek VALUES (1, 'ab'), (2, 'AB'), (3, 'AB'), (4, 'ab');",
                    "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=1\nMAIN=Radek\ntab0=Radek\n");
    LayoutBuilder layout(root);
    layout.AddText(layout.AddGroupHeader(1, "Radek.Kod", 50), {0, 0, 400, -40}, "<:Radek.Kod:>");
    layout.AddText(layout.AddSection(Item, 50), {0, 0, 400, -40}, "<:Radek.ID:>");
    layout.AddText(layout.AddSection(GroupFooter, 50, 1), {0, 0, 400, -40}, "/<:Radek.Kod:>");
    const auto document = root.OpenForRun(layout.Document());
    const CsPrinting printing(*document, {});
    ASSERT_TRUE(FillPages(*document));
    // Four records give three groups. A group ends where the value changes, so the last ab starts
    // a new one.
    EXPECT_EQ(Outline(*document), "ab 1 /ab AB 2 3 /AB ab 4 /ab");
}

/// The formulas of each record may make kMostRecordTextLength of texts together, however the run comes to
/// it: the next record, the one after a group's last that the run reads to see that the group ends, a label.
/// Each text here makes 160 MiB on the way to its length of 48 MiB: two on one record pass the bound.
TEST(FillPages, BoundsTheTextsThatTheFormulasOfEachRecordMakeTogether) {
    const struct {
        const char* name;
        ReportKind kind;
        int texts;
        const char* outline;
    } cases[] = {
        {"each record a group of its own", ReportKind::Standard, 1, "H 48 H 48"},
        {"labels", ReportKind::Labels, 1, "48 | 48"},
        {"two texts of one record", ReportKind::Standard, 2, "H 48 H 48"},
    };
    for (const auto& c : cases) {
        // hex writes two characters for each byte, so 4194304 bytes make a note of 8 MiB. Joining
        // six notes passes through 16, 24, 32, 40 and 48 MiB, 160 together, and the length divided
        // by 1048576 prints as 48.
        Ledger ledger(NumberedRows(2, 1, 1, "hex(zeroblob(4194304))"), c.kind);
        std::string notes = "<:Radek.Pozn:>";
        for (int more = 0; more < 5; ++more)
            notes += " + <:Radek.Pozn:>";
        ledger.layout.AddFormula("F", ("Len(" + notes + ") / 1048576;").c_str());
        if (c.kind == ReportKind::Standard)
            ledger.Band(GroupHeader, 50, "H", 1);
        CoSekce& record = ledger.Band(c.kind == ReportKind::Labels ? Label : Item, 50, "<:@F:>");
        if (c.texts > 1)
            ledger.layout.AddText(record, {400, 0, 800, -40}, "<:@F:>");
        EXPECT_EQ(ledger.Run(), c.outline) << c.name;
        // Both records pass the bound, yet the problem is listed once for the formula, and the run
        // still makes its pages.
        if (c.texts > 1)
            EXPECT_THAT(ledger.Document().Run().problems,
                        ElementsAre(AllOf(Field(&CsRunProblem::kind, RunProblemKind::FormulaTextsTooLong),
                                          Field(&CsRunProblem::formula, CString("F")))))
                << c.name;
        else
            EXPECT_THAT(ledger.Document().Run().problems, IsEmpty()) << c.name;
    }
}

/// Empties the files in which this process keeps large query results, which are deleted while open.
void TruncateResultFiles() {
    // Linux shows each open descriptor as a link in this folder and adds (deleted) to the target
    // of a file whose name is gone. Resizing through the link reaches the open file itself. A link
    // that cannot be read gives an empty target instead of an exception and is passed over.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.find("rows") != std::string::npos && target.ends_with(" (deleted)"))
            std::filesystem::resize_file(entry.path(), 0);
    }
}

TEST(FillPages, FailsOnAValueThatCannotBeRead) {
    ReportRoot root("CREATE TABLE Velka (ID INTEGER, Text VARCHAR(80));"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                    "INSERT INTO Velka SELECT i, printf('%080d', i) FROM n;",
                    "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=1\nMAIN=Velka\ntab0=Velka\n");
    RecordedPrompts prompts;
    LayoutBuilder layout(root);
    layout.AddText(layout.AddSection(Item, 50), {0, 0, 400, -40}, "<:Velka.Text:>");
    const auto document = root.OpenForRun(layout.Document());
    // Which writes them away.
    document->Data().GetRecordDataSet()->ReadAll();
    TruncateResultFiles();

    const CsPrinting printing(*document, {});
    const CsRunResult filled = FillPages(*document);
    EXPECT_FALSE(filled);
    TellRunFailure(filled.failure);
    ASSERT_THAT(prompts.messages, SizeIs(1));
    EXPECT_THAT(prompts.messages[0].ToUtf8(), HasSubstr("dočasného souboru"));
}

TEST(FillPages, ShowsAHostsFirstPagesBeforeTheLastRecordIsReadAndMakesThemAgainWhenItChangesAType) {
    // A column without a type takes a date's type from the first values, and a text's from the last.
    ReportRoot root("CREATE TABLE Radek (ID INTEGER, V);"
                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                    "INSERT INTO Radek SELECT i, CASE WHEN i < 300 THEN '2026-01-05' ELSE 'x' END FROM n;",
                    "[REPORTS]\nCOUNT_REP=1\n[Rep1]\nCOUNT_TAB=1\nMAIN=Radek;ID\ntab0=Radek\n");
    RecordedPrompts prompts;
    LayoutBuilder layout(root);
    layout.AddText(layout.AddSection(Item, 50), {0, 0, 400, -40}, "<:Radek.V:>");
    const auto host = root.OpenForRun(layout.Document());
    std::vector<int> counts;
    host->Host().callbacks.printInfo = [&](_tagPrnInfo& info) { counts.push_back(info.records.at(0).count); };
    // An export reads all records first.
    const std::string expected = [&] {
        const CsPrinting printing(*host, {});
        return FillPages(*host) ? Outline(*host) : "failed";
    }();
    // The export knew of the last value, x, before it made a page, so V is a text throughout and
    // keeps its stored form. As a date it would print as 05.01.2026.
    ASSERT_THAT(expected, HasSubstr("2026-01-05"));

    const CsPrinting preview(*host, {.preview = true});
    Observer observer;
    std::vector<std::string> firstPage;
    observer.pump = [&] {
        const ClStranka& pages = host->Pages();
        if (firstPage.empty() && pages.GetCount() > ClStranka::kOpenPages)
            firstPage = TextsOf(host->Pages().GetPage(0)[0]);
        return true;
    };
    observer.offered.clear();
    ASSERT_TRUE(FillPages(*host, &observer));
    // The last record turned V into a text, so the pages made with dates were dropped and made
    // again, and the outline equals that of the export. The observer learns of it by an offer of 0
    // after an earlier offer above 0.
    EXPECT_EQ(Outline(*host), expected);
    ASSERT_FALSE(firstPage.empty());
    EXPECT_THAT(firstPage, ElementsAre("05.01.2026")) << "made before the last record was read";
    ASSERT_THAT(observer.offered, testing::Contains(0));
    EXPECT_GT(observer.offered.front(), 0);

    // A run that stops early does not read the rest to count it.
    observer.pump = [&] { return host->Pages().GetCount() < 3; };
    EXPECT_FALSE(FillPages(*host, &observer));
    // One call comes for each of the three runs, the restarted one included. The run stopped at
    // three pages reports -1 for a count it never learned.
    EXPECT_THAT(counts, ElementsAre(300, 300, -1));
    EXPECT_THAT(prompts.messages, IsEmpty());
}

/// Takes both turns. Its copies are plain shapes.
class Participant : public CoObj, public IObjectContainer, public IPointCollector {
public:
    using CoObj::CoObj;

    CString dataSection;
    int item = 0;
    ClObj content;
    // Starts with a value that no record has, which would remain in the list if the run did not
    // call ClearSeries before collecting.
    std::vector<int> points{-1};

    // An odd item chooses the content for printing. For an even one GetChosenObjects gives a null
    // pointer until a later Evaluate chooses again.
    void Evaluate() override { m_chosen = ReadItem() % 2 == 1; }
    const ClObj* GetChosenObjects() const override { return m_chosen ? &content : nullptr; }
    void ClearSeries() override { points.clear(); }
    const CString& GetDataSectionCaption() const override { return dataSection; }
    void CollectPoint(CoSekce&) override { points.push_back(ReadItem()); }

private:
    int ReadItem() const { return GetDocument().GetPromValue(item, nullptr).ToLong().value(); }

    bool m_chosen = false;
};

TEST(FillPages, GivesComponentsAndChartsTheirTurn) {
    Ledger ledger(NumberedRows(3));
    ledger.SetPrintableHeight(200);
    CoSekce& item = ledger.Band(Item, 100, "<:Radek.ID:>");
    auto& participant = ledger.layout.Add(item, std::make_unique<Participant>(CRect(), ledger.Document()));
    participant.dataSection = item.Settings().caption;
    participant.item = ledger.layout.Item("Radek.ID");
    CoText& inner = ledger.layout.AddText(item, {0, 0, 200, -40}, "a\nb\nc\nd\ne\nf");
    inner.TextSettings().grows = true;
    participant.content.Add(item.TakeObject(inner));
    ledger.layout.AddText(item, {0, 0, 200, -40}, "z");

    // Records 1 and 3 are odd and print the content: its first five lines fill the page and f goes
    // on to the next. Record 2 prints without it. Points are collected for all three, whether the
    // content was chosen or not.
    EXPECT_EQ(ledger.Run(), "1=a\nb\nc\nd\ne=z | f 2=z | 3=a\nb\nc\nd\ne=z | f");
    EXPECT_THAT(participant.points, ElementsAre(1, 2, 3));
}

TEST(LongRunSlow, KeepsItsTotalsAndFewPagesInMemory) {
    constexpr int kRows = 100'000;
    Ledger ledger(NumberedRows(kRows, kRows, 40, "'Faktura vydaná'"));
    ledger.AddSum(ledger.Band(ReportHeader, 100, "RH"), "Radek.ID", enSumType::Count);
    ledger.Band(PageHeader, 100, "<:#Strana:>");
    ledger.AddSum(ledger.Band(GroupHeader, 45, "<:Radek.B:>", 2));
    CoSekce& item = ledger.Band(Item, 45, "<:Radek.ID:>");
    ledger.AddSum(item, "Radek.Kc", enSumType::Direct);
    ledger.AddSum(item, "Radek.B", enSumType::Direct);
    ledger.AddNote(item);
    ledger.AddSum(ledger.Band(PageFooter, 100, "PF"), "Radek.ID", enSumType::Count);

    const CsPrinting printing(ledger.Document(), {});
    ASSERT_TRUE(FillPages(ledger.Document()));
    const ClStranka& pages = ledger.Document().Pages();
    EXPECT_THAT(TextsOf(ledger.Page(0)[0]), ElementsAre("RH", "100000"));
    int rows = 0;
    // Each page footer counts the records of its own page, so the counts over all pages must add
    // up to 100000. A record lost or counted twice at a page break would change the sum.
    for (int index = 0; index < pages.GetCount(); ++index) {
        for (const auto& section : ledger.Page(index))
            rows += section->GetKind() == PageFooter ? std::stoi(TextsOf(*section)[1]) : 0;
        // Reading from the first page to the last must not gather pages: those read back give way
        // to later ones.
        ASSERT_LE(std::ssize(LoadedPages(pages)), ClStranka::kReadBackPages);
    }
    EXPECT_EQ(rows, kRows);
}

} // namespace
} // namespace kavina::test
