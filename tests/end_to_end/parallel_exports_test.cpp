#include "end_to_end/support/sample_root.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/sandbox.h"

#include <QProcess>
#include <QStandardPaths>

#include <gmock/gmock.h>

#include <list>

namespace kavina {
namespace {

using namespace test;
using namespace testing;

/// Every export stores its query in the settings, so that each run writes them. These reports have no
/// query of their own, so the text is empty.
const std::string kQuerySection = R"([Software\Brelandix\Report\5.0\Query])";
const std::string kSettings = kQuerySection + "\n_SaveFullQuery=dword:1\n[Drives]\nQ:=/srv/účetnictví\n";

struct Job {
    std::string layout;
    bool server;
    std::vector<std::string> options;
};

/// Eight processes of the host program share the settings, the temporary folder, a SQLite file and a
/// PostgreSQL database, and write into one folder. Each gives the pages that it gives alone.
class ParallelExports : public Test {
protected:
    ParallelExports() {
        WriteBytes(SettingsFile(), kSettings);
        // Long enough for the runs to overlap well beyond the time it takes to start them all.
        for (const char* layout : {"ledger", "invoice", "labels", "envelope", "sales"})
            root.Edit(layout, R"(Kopie="1")", R"(Kopie="8")");
    }

    static std::string SettingsFile() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
               "/kavina-report/settings.ini";
    }

    std::vector<std::string> Arguments(const Job& job, const std::string& file) const {
        std::vector<std::string> arguments{"export", root.Layout(job.layout), "-o", file};
        if (job.server)
            arguments.insert(arguments.end(), {"--database", "odbc:" + server.Name()});
        arguments.insert(arguments.end(), job.options.begin(), job.options.end());
        return arguments;
    }

    struct Pages {
        std::string count;
        std::vector<std::string> texts;
    };

    static Pages Read(const std::string& file) {
        return {OutputOf({"qpdf", "--show-npages", file}), PdfPageTexts(file)};
    }

    SampleRoot root;
    TestDatabase server{DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql"))};
    TempFolder temporary;
    ScopedVariable temporaryVariable{"TMPDIR", temporary.Path()};
};

TEST_F(ParallelExports, GiveTheSamePagesAsOneAlone) {
    const Job jobs[] = {
        {"ledger", false, {}},
        {"ledger", true, {"--where", "HlavniKniha=Ucet <> '211000'"}},
        {"invoice", false, {"--id", "1"}},
        {"invoice", true, {"--id", "2"}},
        {"labels", false, {}},
        {"envelope", true, {}},
        {"sales", false, {}},
        {"sales", true, {"--set", "Firma=Žába"}},
    };
    std::vector<Pages> alone;
    for (int index = 0; const Job& job : jobs) {
        const std::string file = root.Output() / ("alone" + std::to_string(index++) + ".pdf");
        const ProgramResult result = RunHost(Arguments(job, file));
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        alone.push_back(Read(file));
    }
    ASSERT_THAT(alone[0].texts, SizeIs(Gt(100)));

    std::list<QProcess> hosts;
    for (int index = 0; const Job& job : jobs) {
        QStringList words;
        for (const std::string& word :
             Arguments(job, root.Output() / ("together" + std::to_string(index++) + ".pdf")))
            words.append(QString::fromStdString(word));
        hosts.emplace_back().start(QString::fromStdString(HostProgram()), words);
    }
    for (QProcess& host : hosts) {
        ASSERT_TRUE(host.waitForFinished(-1));
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    }

    for (std::size_t index = 0; index < std::size(jobs); ++index) {
        SCOPED_TRACE(jobs[index].layout);
        const Pages together = Read(root.Output() / ("together" + std::to_string(index) + ".pdf"));
        EXPECT_EQ(together.count, alone[index].count);
        EXPECT_EQ(together.texts, alone[index].texts);
    }
    EXPECT_THAT(root.Output().Files(), SizeIs(2 * std::size(jobs)));
    EXPECT_THAT(temporary.Files(), IsEmpty());

    // The runs wrote one after the other, and kept what they had not written.
    const std::string settings = ReadBytes(SettingsFile());
    EXPECT_THAT(settings, AllOf(HasSubstr("\n_SaveFullQuery=dword:1\n"),
                                HasSubstr("\n[Drives]\nQ:=/srv/účetnictví\n"), HasSubstr("\n_FullQuery=\n")));
    EXPECT_EQ(settings.find(kQuerySection), settings.rfind(kQuerySection));
    EXPECT_THAT(
        std::filesystem::path(SettingsFile()).parent_path(),
        ResultOf(
            [](const auto& folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); },
            1));
}

} // namespace
} // namespace kavina
