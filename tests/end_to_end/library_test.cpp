/*
 * Drives the library through its public calls: a database is opened, a view and document are
 * created on it, the ledger layout is opened and exported. The outcome is read from the shared
 * export settings, the files in the output folder and the messages caught by the fixture. Tests
 * change the layout file before opening it, and the settings before the export that should obey
 * them. The last test needs no report and compares the symbols the shared library exports with the
 * text of the public headers.
 */
#include "end_to_end/support/library_symbols.h"
#include "end_to_end/support/sample_root.h"
#include "faults/failing_writes.h"
#include "kavina/company.h"
#include "kavina/database.h"
#include "kavina/document_setters.h"
#include "kavina/library.h"
#include "kavina/pdf_settings.h"
#include "kavina/prompts.h"
#include "kavina/report.h"
#include "kavina/run_observer.h"
#include "kavina/view_setters.h"
#include "output/support/pdf_judges.h"

#include <gmock/gmock.h>

#include <sstream>

namespace kavina {
namespace {

using namespace test;
using namespace testing;

/// A host that has only the public headers, and exports three accounts of the ledger.
class Library : public Test, IPrompts {
protected:
    // The database is opened before the view is given its address. The settings are handed over as
    // a shared pointer, so a test alters the next export by assigning to their fields, without
    // setting them again.
    Library() {
        database.Open(RpPathFromNative(root.Path("Data/Sample.sqlite")));
        RpNewReportView(&view, &document,
                        {.rootFolder = RpPathFromNative(root.Path()), .database = &database});
        RpSQLWhere(document, "HlavniKniha", "Ucet IN ('211000', '518000', '602000')", 0);
        settings->FileName = file;
        settings->AlwaysAsk = false;
        settings->OverwriteMode = PdfOverwriteMode::Overwrite;
        RpSetPDFExportSettings(view, settings);
    }
    // The body runs before the members are destroyed, so the view goes while the database, the
    // settings and the prompts still exist.
    ~Library() override { RpReleaseReport(view); }

    bool Open() { return RpOpenReport(document, RpPathFromNative(root.Layout("ledger"))); }
    bool Export() { return RpSendCommand(view, ReportCommand::ExportPdf); }

    /// Each account becomes a recipient, whose records are told apart by the other account.
    void AddRecipients() {
        root.Edit("ledger", R"(PrintOnNextPage="1")", R"(PrintOnNextPage="1" PageBefore="1")");
        root.Edit("ledger", "<Vzorce>", R"(<Vzorce>
            <Vzorec Nazev="##GroupEmail" Text='&lt;:HlavniKniha.Ucet:> + "@example.com";'/>
            <Vzorec Nazev="##GroupEmailDod" Text='"sklad@example.com";'/>
            <Vzorec Nazev="##GroupRecordID" Text="ToNumber(&lt;:HlavniKniha.Protiucet:>);"/>)");
    }

    // Needs a report.pdf from before, since the folder must hold exactly that file afterwards: the
    // failed export may neither remove it nor leave a partial file beside it.
    void ExpectFailure(PdfExportStatus status) {
        EXPECT_FALSE(Export());
        EXPECT_FALSE(settings->ExportOk);
        EXPECT_EQ(settings->ExportStatus, status);
        EXPECT_THAT(root.Output().Files(), ElementsAre("report.pdf"));
    }

    void ShowMessage(const CString& text, MessageIcon) override { messages.push_back(text); }

    // The order of the members matters: file is built from root, and messages must exist before
    // installed makes this object the receiver of messages.
    SampleRoot root;
    const std::string file = root.Output() / "report.pdf";
    std::vector<CString> messages;
    CsScopedPrompts installed{*this};
    CsDaoDatabase database;
    std::shared_ptr<tsPdfExportSettings> settings = std::make_shared<tsPdfExportSettings>();
    CsPrintJob* view = nullptr;
    CRpDoc* document = nullptr;
};

TEST_F(Library, ExportsAGroupedReportAgainAndAgain) {
    RpSetPostPdfFile(view, [](const CString&) { ADD_FAILURE() << "Only the preview calls this."; });
    ASSERT_TRUE(Open());
    EXPECT_TRUE(RpSetProm(document, "Firma", u8"Příliš žluťoučký kůň úpěl ďábelské ódy"));
    EXPECT_TRUE(RpSetProm(document, "ReportName", u8"Účty"));
    // A name the document does not know is refused by the return value, without a message, as the
    // end of the test confirms.
    EXPECT_FALSE(RpSetProm(document, "Nesmysl", 1));

    ASSERT_TRUE(Export());
    EXPECT_TRUE(settings->ExportOk);
    ExpectSoundPdf(file);
    EXPECT_THAT(OutputOf({"pdfinfo", file}), ContainsRegex("Title: +Účty\n"));
    const std::string fonts = OutputOf({"pdffonts", file});
    // The three columns of pdffonts say whether a font is embedded, a subset and mapped to
    // Unicode. The next check wants no "no" in them for any font.
    EXPECT_THAT(fonts, ContainsRegex("LiberationSans-Bold .* yes yes yes"));
    EXPECT_THAT(fonts, Not(HasSubstr(" no ")));
    const std::vector<std::string> pages = PdfPageLines(file);
    EXPECT_THAT(pages, AllOf(SizeIs(Gt(2)), Each(HasSubstr("Příliš žluťoučký kůň úpěl ďábelské ódy"))));

    // Taken before the second export overwrites the same file. Anything the first run left behind
    // in the view or document would show as a difference in the lines or the picture.
    const QImage picture = RenderPdfPage(file, 2, 50);
    ASSERT_TRUE(Export());
    EXPECT_EQ(PdfPageLines(file), pages);
    EXPECT_TRUE(RenderPdfPage(file, 2, 50) == picture);
    EXPECT_THAT(messages, IsEmpty());
}

class Recipients : public Library, public WithParamInterface<PdfOverwriteMode> {};

// Covers the files, the addresses and the records of each group, with the overwrite mode as the
// parameter. The files go beside the report.pdf of the settings, which must stay as it was in
// every mode.
TEST_P(Recipients, EachGetAFileOfTheirOwn) {
    AddRecipients();
    WriteBytes(file, "old");
    settings->OverwriteMode = GetParam();
    // An entry from an earlier export; the size of 3 checked below shows that the list is started
    // afresh.
    settings->Groups.Add({.file = "stale.pdf"});
    ASSERT_TRUE(Open());
    ASSERT_TRUE(RpSendCommand(view, ReportCommand::ExportPdfByGroup)) << PrintToString(messages);

    EXPECT_EQ(ReadBytes(file), "old");
    // The old report.pdf and one file for each of the three accounts.
    EXPECT_THAT(root.Output().Files(), SizeIs(4));
    EXPECT_EQ(settings->OverwriteMode, GetParam());
    // The ids are the other accounts of the group's records, each once, in the order the export is
    // to report them.
    const std::pair<std::string, CsList<std::int32_t>> expected[] = {
        {"211000", {601000, 501000}}, {"518000", {321000}}, {"602000", {311000}}};
    ASSERT_THAT(settings->Groups, SizeIs(3));
    for (int index = 0; const auto& [account, ids] : expected) {
        const tsPDFGroupInfo& group = settings->Groups[index++];
        EXPECT_EQ(group.email, CString(account + "@example.com"));
        EXPECT_EQ(group.deliveryEmail, "sklad@example.com");
        EXPECT_EQ(group.recordIds.Items(), ids.Items());

        std::vector<std::string> documents;
        std::istringstream words(OutputOf({"pdftotext", "-layout", RpPathToNative(group.file), "-"}));
        // In the text of a page the document number follows the date, so the word after one ending
        // in ".2025" is taken. The list must equal the account's own rows in the same order, so a
        // row of another recipient or a missing one fails. The 1 in the query sorts equal dates by
        // its first column, Doklad.
        for (std::string previous, word; words >> word; previous = word)
            if (previous.ends_with(".2025"))
                documents.push_back(word);
        EXPECT_EQ(documents, root.Query("SELECT Doklad FROM HlavniKniha WHERE Ucet = '" + account +
                                        "' ORDER BY Datum, 1"));
    }
}

INSTANTIATE_TEST_SUITE_P(OverwriteMode, Recipients,
                         Values(PdfOverwriteMode::Overwrite, PdfOverwriteMode::Append, PdfOverwriteMode::Ask,
                                PdfOverwriteMode::NeverOverwrite));

// A recipient whose file could not be written must not be told that it was sent.
TEST_F(Library, AnExportByRecipientFailsWhenAnyOfItsFilesFails) {
    AddRecipients();
    ASSERT_TRUE(Open());
    // Run number n makes the n-th change in the folder fail, so every change gets its turn. The
    // first run that has fewer changes than n meets no fault; it must succeed, and it ends the
    // loop.
    for (int number = 1;; ++number) {
        // Each run starts from an empty folder, so that its changes are the same but for the fault.
        for (const auto& entry : std::filesystem::directory_iterator(root.Output().Path()))
            std::filesystem::remove_all(entry.path());
        std::optional<std::string> failed;
        bool done = false;
        {
            // The faults last only for this block, so emptying the folder for the next run is not
            // hit by them. Whether one struck has to be asked before the object goes.
            const FailingWrites faults({root.Output().Path()}, number);
            done = RpSendCommand(view, ReportCommand::ExportPdfByGroup);
            failed = faults.Failed();
        }
        if (!failed) {
            EXPECT_TRUE(done) << PrintToString(messages);
            // The fault-free run being at least the fourth means that three or more changes were
            // made to fail before it.
            EXPECT_GT(number, 3) << "each of the three files is written";
            break;
        }
        EXPECT_FALSE(done) << *failed;
        EXPECT_FALSE(settings->ExportOk) << *failed;
    }
}

TEST_F(Library, ABatchExportOverwritesNothing) {
    WriteBytes(file, "old");
    // Under the Overwrite mode set by the fixture the old file would be replaced; after this call
    // the new one goes beside it as report(2).pdf.
    settings->SetupBatch();
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Export()) << PrintToString(messages);
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_THAT(root.Output().Files(), UnorderedElementsAre("report.pdf", "report(2).pdf"));
    ExpectSoundPdf(root.Output() / "report(2).pdf");
}

TEST_F(Library, AnExportToAFileLeavesTheHostsSettingsAsTheyWere) {
    // These values would stand in the way of a plain export: asking ends in a cancelled export
    // here, and the mode forbids replacing other.pdf. The call has to get past both for its own
    // run and leave them set.
    settings->AlwaysAsk = settings->OpenSettings = true;
    settings->OverwriteMode = PdfOverwriteMode::NeverOverwrite;
    const std::string other = root.Output() / "other.pdf";
    WriteBytes(other, "old");
    ASSERT_TRUE(Open());
    ASSERT_TRUE(RpExportToFile(view, RpPathFromNative(other))) << PrintToString(messages);
    ExpectSoundPdf(other);
    EXPECT_TRUE(settings->ExportOk);
    EXPECT_EQ(RpPathToNative(settings->FileName), file);
    EXPECT_TRUE(settings->AlwaysAsk && settings->OpenSettings);
    EXPECT_EQ(settings->OverwriteMode, PdfOverwriteMode::NeverOverwrite);
}

TEST_F(Library, TellsWhyAnExportFailedAndKeepsTheOldFile) {
    ASSERT_TRUE(Open());
    ASSERT_TRUE(Export());
    const std::string old = ReadBytes(file);

    // The folder "no" does not exist, so the file cannot be created.
    settings->FileName = root.Output() / "no/folder.pdf";
    ExpectFailure(PdfExportStatus::CannotCreate);

    settings->FileName = file;
    // The fixture overrides nothing but ShowMessage, so no file is chosen and the export counts as
    // cancelled.
    settings->AlwaysAsk = true;
    ExpectFailure(PdfExportStatus::Cancelled);
    settings->AlwaysAsk = false;

    // The disk fills up once the pages are made.
    struct : IRunObserver {
        // Held in an optional so that the limit starts when the run ends, not when the observer is
        // made, and lasts until the reset below.
        std::optional<FileSizeLimit> limit;
        void OnRunEnded(bool, int) override { limit.emplace(4000); }
    } fullDisk;
    RpSetRunObserver(view, &fullDisk);
    ExpectFailure(PdfExportStatus::WriteFailed);
    fullDisk.limit.reset();
    EXPECT_FALSE(settings->ExportError.IsEmpty());

    // Without this the observer would put its limit of 4000 in force during the next run too,
    // where 100 is to apply from the start.
    RpSetRunObserver(view, nullptr);
    {
        const FileSizeLimit noRoomForPages(100);
        ExpectFailure(PdfExportStatus::WriteFailed);
    }
    // The old file has outlived four failed exports byte for byte, and the same view can still
    // export once the causes are gone.
    EXPECT_TRUE(ReadBytes(file) == old);
    EXPECT_TRUE(Export());
}

TEST_F(Library, LetsTheObserverCancelTheFillOrTheExport) {
    struct : IRunObserver {
        CString cancelAt;
        CString status;
        void OnStatusText(const CString& text) override { status = text; }
        // Returning false cancels. While cancelAt is unset, the first call already does so, which
        // stops the fill; with "Export strany 3 /" the run goes on until the export reaches its
        // third page.
        bool Pump() override { return !status.StartsWith(cancelAt); }
    } observer;
    RpSetRunObserver(view, &observer);
    WriteBytes(file, "old");
    ASSERT_TRUE(Open());

    ExpectFailure(PdfExportStatus::Cancelled);
    observer.cancelAt = "Export strany 3 /";
    ExpectFailure(PdfExportStatus::Cancelled);
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_THAT(messages, IsEmpty());
}

TEST_F(Library, OpensNoLayoutThatIsNotThere) {
    // Both kinds of layout file are tried. Opening must not create the missing file, and gives one
    // message, which is why the list is cleared for each name.
    for (const char* name : {"invoize.xml", "invoize.rkv"}) {
        messages.clear();
        const std::string missing = root.Path("Tisk/") + name;
        EXPECT_FALSE(RpOpenReport(document, RpPathFromNative(missing)));
        EXPECT_FALSE(std::filesystem::exists(missing));
        ASSERT_THAT(messages, SizeIs(1));
        EXPECT_THAT(messages.front().ToUtf8(), AllOf(HasSubstr(name), HasSubstr("nebyl nalezen")));
    }
}

TEST_F(Library, LoadsNoCompanyWhosePictureCannotBeRead) {
    WriteBytes(root.Path("Data/Stamp.png"), "not a picture");
    // With the drawing gone, the unreadable Stamp.png is the stamp that Load has to take.
    std::filesystem::remove(root.Path("Data/Stamp.svg"));
    CsCompany company;
    EXPECT_FALSE(company.Load(RpPathFromNative(root.Path("Data"))));
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_THAT(messages.front().ToUtf8(), AllOf(HasSubstr("Stamp.png"), HasSubstr("nelze přečíst")));
    COleVariant value;
    // A failed Load leaves no half-filled company: even the name, which has nothing to do with the
    // picture, is not available.
    EXPECT_FALSE(company.FillVariable(20, value)) << "Firma";
}

TEST(SharedLibrary, OffersAHostOnlyWhatThePublicHeadersDeclare) {
    std::string headers;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceFolder() / "include"))
        if (entry.is_regular_file())
            headers += ReadBytes(entry);

    const std::vector<std::string> symbols = HostSymbols(BuildFolder() / "lib/libkavina-report.so");
    // The loop below would pass on an empty list, so one known function has to be there.
    ASSERT_THAT(symbols, Contains(HasSubstr("RpExportToFile")));
    for (const std::string& symbol : symbols) {
        // The optional part admits prefixes such as "vtable for " and the return type that a
        // template function shows.
        ASSERT_THAT(symbol, ContainsRegex("^([a-z ]+ for |void )?kavina::"));
        const std::size_t start = symbol.find("::") + 2;
        // Takes what follows the first "::" up to the next delimiter: kavina::CsCompany::Load(...)
        // gives CsCompany, so a member is looked up by its class. If no delimiter follows, substr
        // stops at the end of the symbol.
        const std::string name = symbol.substr(start, symbol.find_first_of(":(<[@", start) - start);
        EXPECT_TRUE(headers.find(name) != std::string::npos) << symbol;
    }
}

} // namespace
} // namespace kavina
