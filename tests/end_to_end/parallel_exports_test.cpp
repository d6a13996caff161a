/*
 * Runs several processes of the host program at once on one sample root and compares what they
 * leave with what single runs give. The first fixture starts different jobs together and relies on
 * long layouts for the overlap. The second hands its processes an environment that holds each at
 * the output folder until a set number have arrived, so the collision no longer depends on timing.
 * Page texts, page counts and folder contents are the evidence, and both fixtures point TMPDIR at
 * a folder of their own.
 */
#include "end_to_end/support/sample_root.h"
#include "faults/held_renames.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"
#include "support/sandbox.h"

#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gmock/gmock.h>

#include <list>
#include <set>
#include <sstream>

namespace kavina {
namespace {

using namespace test;
using namespace testing;

/// Every export stores its query in the settings, so that each run writes them. These reports have no
/// query of their own, so the text is empty.
const std::string kQuerySection = R"([Software\Brelandix\Report\5.0\Query])";
// The first entry sits in the section that the exports write to and the second in a section of its
// own, so a run that replaced the file instead of merging into it would lose one or both.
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

    // The path depends on the user's configuration folder and not on the sample root, so test and
    // hosts mean the same file only while they share that environment.
    static std::string SettingsFile() {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
               "/kavina-report/settings.ini";
    }

    // The job's own options come last. The second job, for example, gives export, the ledger
    // layout, -o, the file, --database, odbc: with the server's name, then --where and its filter.
    std::vector<std::string> Arguments(const Job& job, const std::string& file) const {
        std::vector<std::string> arguments{"export", root.Layout(job.layout), "-o", file};
        if (job.server)
            arguments.insert(arguments.end(), {"--database", "odbc:" + server.Name()});
        arguments.insert(arguments.end(), job.options.begin(), job.options.end());
        return arguments;
    }

    // The count keeps the raw output of qpdf, line end included, so compare it only with another
    // count read the same way.
    struct Pages {
        std::string count;
        std::vector<std::string> texts;
    };

    static Pages Read(const std::string& file) {
        return {OutputOf({"qpdf", "--show-npages", file}), PdfPageTexts(file)};
    }

    // The order of the members matters: the server database is filled from a script inside the
    // root, and the variable needs the path of the temporary folder, so each must come after what
    // it reads.
    SampleRoot root;
    TestDatabase server{DatabaseEngine::Server, ReadBytes(root.Path("Data/Sample.sql"))};
    TempFolder temporary;
    ScopedVariable temporaryVariable{"TMPDIR", temporary.Path()};
};

TEST_F(ParallelExports, GiveTheSamePagesAsOneAlone) {
    // Ledger, invoice and sales come twice with different options, so that pages taken over from a
    // neighbour's run would show up as a difference.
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
    // The runs alone go one after the other and give the reference. A failure ends the test here,
    // because the later comparison takes its entry from this list by the job's index.
    std::vector<Pages> alone;
    for (int index = 0; const Job& job : jobs) {
        const std::string file = root.Output() / ("alone" + std::to_string(index++) + ".pdf");
        const ProgramResult result = RunHost(Arguments(job, file));
        ASSERT_EQ(result.exitCode, 0) << result.errors;
        alone.push_back(Read(file));
    }
    // Makes sure that the raised number of copies took effect; a short ledger could finish before
    // the other processes have started.
    ASSERT_THAT(alone[0].texts, SizeIs(Gt(100)));

    // A QProcess can be neither copied nor moved. A list builds each in place and leaves it there
    // as others are added.
    std::list<QProcess> hosts;
    for (int index = 0; const Job& job : jobs) {
        QStringList words;
        for (const std::string& word :
             Arguments(job, root.Output() / ("together" + std::to_string(index++) + ".pdf")))
            words.append(QString::fromStdString(word));
        // This returns without waiting for the export to end, so the loop launches every host
        // before the first wait below.
        hosts.emplace_back().start(QString::fromStdString(HostProgram()), words);
    }
    for (QProcess& host : hosts) {
        ASSERT_TRUE(host.waitForFinished(-1));
        // An exit code means something only after a normal exit, so a crash is checked for
        // separately.
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();
    }

    for (std::size_t index = 0; index < std::size(jobs); ++index) {
        SCOPED_TRACE(jobs[index].layout);
        const Pages together = Read(root.Output() / ("together" + std::to_string(index) + ".pdf"));
        EXPECT_EQ(together.count, alone[index].count);
        EXPECT_EQ(together.texts, alone[index].texts);
    }
    // Eight files from the runs alone and eight from those together make 16; a lock or a
    // half-written file left behind would raise the number.
    EXPECT_THAT(root.Output().Files(), SizeIs(2 * std::size(jobs)));
    EXPECT_THAT(temporary.Files(), IsEmpty());

    // The runs wrote one after the other, and kept what they had not written.
    const std::string settings = ReadBytes(SettingsFile());
    EXPECT_THAT(settings, AllOf(HasSubstr("\n_SaveFullQuery=dword:1\n"),
                                HasSubstr("\n[Drives]\nQ:=/srv/účetnictví\n"), HasSubstr("\n_FullQuery=\n")));
    // The first and the last place found are the same, so no run added a second heading for the
    // section.
    EXPECT_EQ(settings.find(kQuerySection), settings.rfind(kQuerySection));
    // The settings file is the one entry allowed in its folder, which shows that no lock or
    // intermediate copy stayed there.
    EXPECT_THAT(
        std::filesystem::path(SettingsFile()).parent_path(),
        ResultOf(
            [](const auto& folder) { return std::distance(std::filesystem::directory_iterator(folder), {}); },
            1));
}

/// Eight processes of the host program write into one folder, each held as it first puts a file there until
/// all have come that far: whatever name each chose or whatever it read before, none can have seen what the
/// others wrote.
class HeldExports : public Test {
protected:
    HeldExports() {
        root.Edit("ledger", R"(PrintOnNextPage="1")", R"(PrintOnNextPage="1" PageBefore="1")");
        root.Edit("ledger", "<Vzorce>", R"(<Vzorce>
        <Vzorec Nazev="##GroupEmail" Text='&lt;:HlavniKniha.Ucet:> + "@example.com";'/>
        <Vzorec Nazev="##GroupEmailDod" Text='"sklad@example.com";'/>
        <Vzorec Nazev="##GroupRecordID" Text="ToNumber(&lt;:HlavniKniha.Protiucet:>);"/>)");
    }

    struct Run {
        int exitCode;
        std::string output;
        std::string errors;
    };

    /// Holds each host in the output folder until that many have come.
    QProcessEnvironment HeldEnvironment(const TempFolder& meeting, int processes) const {
        // The environment given to a process replaces the inherited one entirely, so it starts as
        // a copy of the current one, which carries TMPDIR too.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const auto& [name, value] :
             HeldRenamesEnvironment(root.Output().Path(), meeting.Path(), processes))
            environment.insert(QString::fromStdString(name), QString::fromStdString(value));
        return environment;
    }

    static void Start(QProcess& host, const std::vector<std::string>& command,
                      const QProcessEnvironment& environment) {
        QStringList words;
        for (const std::string& word : command)
            words.append(QString::fromStdString(word));
        host.setProcessEnvironment(environment);
        host.start(QString::fromStdString(HostProgram()), words);
    }

    /// Runs them all at once, held in the output folder.
    std::vector<Run> RunHeld(const std::vector<std::vector<std::string>>& commands) const {
        // The meeting folder has to outlive every host, and the number to wait for must equal the
        // number started: with fewer, the hosts would stay held until their timeout.
        const TempFolder meeting;
        const QProcessEnvironment environment = HeldEnvironment(meeting, static_cast<int>(commands.size()));
        std::list<QProcess> hosts;
        for (const std::vector<std::string>& command : commands)
            Start(hosts.emplace_back(), command, environment);
        std::vector<Run> runs;
        for (QProcess& host : hosts) {
            EXPECT_TRUE(host.waitForFinished(-1));
            // A crash is recorded as -1, so callers need only compare the exit code with 0.
            runs.push_back({host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
                            host.readAllStandardOutput().toStdString(),
                            host.readAllStandardError().toStdString()});
            // A host that gave up waiting went on before the others had come, and its result would
            // prove nothing about the collision.
            EXPECT_THAT(runs.back().errors, Not(HasSubstr(kHeldRenamesTimeout)));
        }
        return runs;
    }

    SampleRoot root;
    TempFolder temporary;
    ScopedVariable temporaryVariable{"TMPDIR", temporary.Path()};
};

/// The accounts of the sample ledger, each a recipient.
const std::vector<std::string> kAccounts = {"211000", "221000", "311000", "321000",
                                            "501000", "518000", "601000", "602000"};

// Counts whatever lies directly in the folder, subfolders and hidden files included, and throws if
// the folder does not exist.
std::size_t CountEntries(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// A line end at the close of the text adds no empty line, and empty text gives no lines, so the
// size is the number of lines listed.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(HeldExports, EachRecipientGetsAFileOfItsOwnAndEachListingNamesTheFileItsExportWrote) {
    const std::string folder = root.Output() / "odběratelé/";
    std::vector<std::vector<std::string>> commands;
    for (const std::string& account : kAccounts)
        commands.push_back({"export", root.Layout("ledger"), "-o", folder, "--where",
                            "HlavniKniha=Ucet = '" + account + "'"});
    const std::vector<Run> runs = RunHeld(commands);

    std::set<std::string> listed;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        SCOPED_TRACE(kAccounts[index]);
        ASSERT_EQ(runs[index].exitCode, 0) << runs[index].errors;
        const std::vector<std::string> lines = Lines(runs[index].output);
        ASSERT_THAT(lines, SizeIs(1));
        const std::string file = lines[0].substr(0, lines[0].find('\t'));
        EXPECT_THAT(lines[0], HasSubstr('\t' + kAccounts[index] + "@example.com\t"));
        listed.insert(file);

        // The pages that the same export gives alone.
        const TempFolder alone;
        // The same command with only the folder changed: entries 4 and 5 are --where and its
        // filter. Writing elsewhere keeps the shared folder as the held runs left it for the count
        // at the end.
        const std::vector<std::string> command{
            commands[index][0],          commands[index][1], "-o",
            alone.Path().string() + "/", commands[index][4], commands[index][5]};
        ASSERT_EQ(RunHost(command).exitCode, 0);
        ASSERT_THAT(alone.Files(), SizeIs(1));
        const std::vector<std::string> pages = PdfPageTexts(alone / alone.Files()[0]);
        EXPECT_EQ(PdfPageTexts(file), pages);
        EXPECT_EQ(OutputOf({"qpdf", "--show-npages", file}), std::to_string(pages.size()) + "\n");
    }
    // Two runs that listed the same file would leave seven names here, and a file that nobody
    // listed would make the next count nine.
    EXPECT_THAT(listed, SizeIs(kAccounts.size()));
    EXPECT_EQ(CountEntries(folder), kAccounts.size());
}

TEST_F(HeldExports, IdenticalExportsListEveryFileTheyWroteAndNoneTwice) {
    const std::string folder = root.Output() / "odběratelé/";
    const std::vector<std::vector<std::string>> commands(4, {"export", root.Layout("ledger"), "-o", folder,
                                                             "--where",
                                                             "HlavniKniha=Ucet IN ('211000', '518000')"});
    // Keeps repeated names, which a set would swallow; the comparison with a set below depends on
    // it.
    std::multiset<std::string> listed;
    for (const Run& run : RunHeld(commands)) {
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        for (const std::string& line : Lines(run.output)) {
            const std::string file = line.substr(0, line.find('\t'));
            listed.insert(file);
            // Skips the file name and the tab and takes the six digits that begin the address,
            // such as 211000. Each page of the file must show that account, so no other
            // recipient's pages replaced it.
            const std::string account = line.substr(file.size() + 1, 6);
            EXPECT_THAT(PdfPageTexts(file), Each(HasSubstr(account))) << line;
        }
    }
    EXPECT_THAT(listed, SizeIs(8));
    EXPECT_EQ(std::set(listed.begin(), listed.end()).size(), listed.size());
    EXPECT_EQ(CountEntries(folder), 8U);
}

TEST_F(HeldExports, EveryAppendLands) {
    const std::string file = root.Output() / "archiv.pdf";
    WriteBytes(root.Path("append.ini"), "[Document]\nOverwriteMode=1\n");
    const std::vector<std::string> command{"export",         root.Layout("invoice"), "-o", file, "--id", "1",
                                           "--pdf-settings", root.Path("append.ini")};
    ASSERT_EQ(RunHost(command).exitCode, 0);
    const std::vector<std::string> one = PdfPageTexts(file);
    ASSERT_THAT(one, SizeIs(1));

    for (const Run& run : RunHeld(std::vector(8, command)))
        EXPECT_EQ(run.exitCode, 0) << run.errors;
    // One page from the first run and one from each of the eight held runs. Had two runs extended
    // the same earlier state, the later would have dropped the other's page and the count would be
    // below nine.
    EXPECT_EQ(OutputOf({"qpdf", "--show-npages", file}), "9\n");
    ExpectSoundPdf(file);
    EXPECT_THAT(PdfPageTexts(file), AllOf(SizeIs(9), Each(Eq(one[0]))));
    EXPECT_THAT(root.Output().Files(), ElementsAre("archiv.pdf"));
    EXPECT_THAT(temporary.Files(), IsEmpty());
}

TEST_F(HeldExports, AnAppendStoppedWhileItHoldsTheFileLeavesNothingBesideIt) {
    const std::string file = root.Output() / "archiv.pdf";
    WriteBytes(root.Path("append.ini"), "[Document]\nOverwriteMode=1\n");
    const std::vector<std::string> command{"export",         root.Layout("invoice"), "-o", file, "--id", "1",
                                           "--pdf-settings", root.Path("append.ini")};
    ASSERT_EQ(RunHost(command).exitCode, 0);
    const std::string old = ReadBytes(file);

    // Held as it puts the merged file in place, waiting for a second process that never comes, with the
    // file locked and the merged file beside it: then it is stopped, and does not answer in time.
    const TempFolder meeting;
    QProcess host;
    Start(host, command, HeldEnvironment(meeting, 2));
    const auto held = [&] {
        // Three files are the archive, its lock and the merged file. A host that has already ended
        // stops the wait early, and the check after the loop then fails.
        return root.Output().Files().size() == 3 || host.state() == QProcess::NotRunning;
    };
    // Waits at most 3000 times 20 ms, about a minute.
    for (int attempt = 0; attempt < 3000 && !held(); ++attempt)
        QThread::msleep(20);
    ASSERT_THAT(root.Output().Files(), SizeIs(3));
    host.terminate();
    ASSERT_TRUE(host.waitForFinished(-1));
    // 143 is 128 plus 15, the number of SIGTERM, which terminate sends on Unix. It comes with an
    // exit of the host's own, not with death by the signal.
    EXPECT_EQ(host.exitCode(), 143) << host.readAllStandardError().toStdString();
    EXPECT_THAT(root.Output().Files(), ElementsAre("archiv.pdf"));
    EXPECT_EQ(ReadBytes(file), old);
}

} // namespace
} // namespace kavina
