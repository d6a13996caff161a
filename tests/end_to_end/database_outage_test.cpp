#include "end_to_end/support/sample_root.h"
#include "kavina/database.h"
#include "kavina/library.h"
#include "kavina/pdf_settings.h"
#include "kavina/prompts.h"
#include "kavina/report.h"
#include "kavina/run_observer.h"
#include "kavina/view_setters.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/sandbox.h"

#include <QProcess>

#include <gmock/gmock.h>

#include <functional>

namespace kavina {
namespace {

using namespace test;
using namespace testing;

/// The ledger, with the name of every posting's counter-account read from a table linked to it, so that the
/// run asks the server once for every record. The main table is read whole when the report opens.
class LedgerOnServer {
public:
    explicit LedgerOnServer(int copies) {
        root.EditFile("Tisk/Report.cfg", "COUNT_TAB=1\nMAIN=HlavniKniha",
                      "COUNT_TAB=2\ntab1=Ucty DETAILS=Protiucet;Ucet\nMAIN=HlavniKniha");
        root.Edit("ledger", R"(prom="HlavniKniha.SText")", R"(prom="Ucty.Nazev")");
        database.Run(
            "INSERT INTO \"HlavniKniha\" SELECT h.* FROM \"HlavniKniha\" h CROSS JOIN generate_series(2, " +
            std::to_string(copies) + ")");
    }

    SampleRoot root;
    PostgresServer server;
    TestDatabase database{DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql")), &server};
    const std::string file = root.Output() / "ledger.pdf";
};

enum class Outage { Stop, Kill, EndSession };
enum class Moment { BeforeTheMainTable, BeforeTheLinkedTable, Midway };

void PrintTo(Outage outage, std::ostream* stream) {
    *stream << (outage == Outage::Stop ? "Stop" : outage == Outage::Kill ? "Kill" : "EndSession");
}

void PrintTo(Moment moment, std::ostream* stream) {
    *stream << (moment == Moment::BeforeTheMainTable     ? "BeforeTheMainTable"
                : moment == Moment::BeforeTheLinkedTable ? "BeforeTheLinkedTable"
                                                         : "Midway");
}

/// A host that exports through ODBC, and loses the server: before a run reads the main table, after it and
/// before the first linked record, or in the middle of the run.
class DatabaseOutage : public Test, public LedgerOnServer, IPrompts, IRunObserver {
protected:
    DatabaseOutage() : LedgerOnServer(4) {
        connection.Open(CString::FromUtf8(database.Name()), false, true);
        RpNewReportView(&view, &document,
                        {.rootFolder = RpPathFromNative(root.Path()), .database = &connection});
        settings->FileName = file;
        settings->AlwaysAsk = false;
        settings->OverwriteMode = PdfOverwriteMode::Overwrite;
        RpSetPDFExportSettings(view, settings);
        RpSetRunObserver(view, this);
    }
    ~DatabaseOutage() override { RpReleaseReport(view); }

    void Cause(Outage outage) {
        switch (outage) {
        case Outage::Stop: return server.Stop();
        case Outage::Kill: return server.Kill();
        case Outage::EndSession:
            // The server stays up and ends the report's session, as it would one that has idled too long.
            database.Run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = '" +
                         database.ServerName() + "' AND pid <> pg_backend_pid()");
        }
    }

    bool Export() { return RpExportToFile(view, RpPathFromNative(file)); }

    void ShowMessage(const CString& text, MessageIcon) override { messages.push_back(text.ToUtf8()); }
    void OnPagesOffered(int pages) override {
        offered = pages;
        if (pages >= kMiddle && atMiddle)
            std::exchange(atMiddle, {})();
    }

    static constexpr int kMiddle = 20;
    std::vector<std::string> messages;
    CsScopedPrompts installed{*this};
    CsDaoDatabase connection{DatabaseEngine::Server};
    std::shared_ptr<tsPdfExportSettings> settings = std::make_shared<tsPdfExportSettings>();
    CsPrintJob* view = nullptr;
    CRpDoc* document = nullptr;
    std::function<void()> atMiddle;
    int offered = 0;
};

class Outages : public DatabaseOutage, public WithParamInterface<std::tuple<Outage, Moment>> {};

TEST_P(Outages, FailTheExportAndKeepTheOldFile) {
    const auto [outage, moment] = GetParam();
    WriteBytes(file, "old");
    // Opening reads the main table, and a run after the first reads it again.
    ASSERT_TRUE(RpOpenReport(document, RpPathFromNative(root.Layout("ledger"))));
    if (moment != Moment::BeforeTheLinkedTable) {
        ASSERT_TRUE(Export()) << PrintToString(messages);
        const std::vector<std::string> whole = PdfPageLines(file);
        ASSERT_GT(whole.size(), 2u * kMiddle);
        ASSERT_THAT(whole[0], HasSubstr("Tržby za vlastní výrobky"));
        offered = 0;
    }
    const std::string old = ReadBytes(file);

    if (moment == Moment::Midway)
        atMiddle = [this, outage] { Cause(outage); };
    else
        Cause(outage);
    EXPECT_FALSE(Export());
    EXPECT_EQ(offered, moment == Moment::Midway ? kMiddle : 0);
    EXPECT_FALSE(settings->ExportOk);
    EXPECT_THAT(messages, Contains(HasSubstr("Nepodařilo se inicializovat tiskovou sestavu")));
    EXPECT_TRUE(ReadBytes(file) == old);
    EXPECT_THAT(root.Output().Files(), ElementsAre("ledger.pdf"));
}

INSTANTIATE_TEST_SUITE_P(Database, Outages,
                         Combine(Values(Outage::Stop, Outage::Kill, Outage::EndSession),
                                 Values(Moment::BeforeTheMainTable, Moment::BeforeTheLinkedTable,
                                        Moment::Midway)),
                         [](const auto& test) {
                             return PrintToString(std::get<0>(test.param)) +
                                    PrintToString(std::get<1>(test.param));
                         });

/// The host program, which a server fails before it starts or while it runs.
class HostOutage : public Test, public LedgerOnServer {
protected:
    HostOutage() : LedgerOnServer(40) { WriteBytes(file, "old"); }

    std::vector<std::string> Arguments() const {
        return {"export", root.Layout("ledger"), "-o", file, "--database", "odbc:" + database.Name()};
    }

    void ExpectNothingChanged() const {
        EXPECT_TRUE(ReadBytes(file) == "old");
        EXPECT_THAT(root.Output().Files(), ElementsAre("ledger.pdf"));
        EXPECT_THAT(temporary.Files(), IsEmpty());
    }

    /// What the export has written so far: the sibling beside the old file.
    std::uintmax_t WrittenBytes() const {
        std::uintmax_t bytes = 0;
        std::error_code failure;
        for (auto entry = std::filesystem::directory_iterator(root.Output().Path(), failure);
             !failure && entry != std::filesystem::directory_iterator(); entry.increment(failure)) {
            const std::uintmax_t size = entry->is_regular_file(failure) ? entry->file_size(failure) : 0;
            bytes += failure || entry->path() == file ? 0 : size;
        }
        return bytes;
    }

    TempFolder temporary;
    ScopedVariable temporaryVariable{"TMPDIR", temporary.Path()};
};

TEST_F(HostOutage, FailsWhenTheServerIsGoneBeforeTheRun) {
    server.Stop();
    const ProgramResult result = RunHost(Arguments());
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, AllOf(StartsWith("kavina-report: "), HasSubstr("127.0.0.1")));
    ExpectNothingChanged();
}

TEST_F(HostOutage, FailsWhenTheServerIsKilledWhileItRuns) {
    QProcess host;
    QStringList words;
    for (const std::string& word : Arguments())
        words.append(QString::fromStdString(word));
    host.start(QString::fromStdString(HostProgram()), words);
    ASSERT_TRUE(host.waitForStarted());
    // The pages go into the file as they are made, a block of many at a time: the run is well under way,
    // and far from its end, when the first block is there.
    while (WrittenBytes() == 0)
        ASSERT_FALSE(host.waitForFinished(20)) << host.readAllStandardError().toStdString();

    server.Kill();
    ASSERT_TRUE(host.waitForFinished(-1));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_THAT(
        host.readAllStandardError().toStdString(),
        AllOf(StartsWith("kavina-report: "), HasSubstr("Nepodařilo se inicializovat tiskovou sestavu")));
    ExpectNothingChanged();
}

} // namespace
} // namespace kavina
