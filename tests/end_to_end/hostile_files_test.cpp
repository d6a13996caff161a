// Templates arrive by e-mail and data values are typed by customers: neither may steer a write to another
// file, read a file outside the report's folder, or send commands to a receipt printer.

#include "end_to_end/support/sample_root.h"
#include "support/listener.h"
#include "support/metafiles.h"
#include "support/sandbox.h"

#include <QProcess>

#include <gmock/gmock.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <sstream>
#include <thread>

namespace kavina {
namespace {

using namespace test;
using namespace testing;
using namespace std::string_literals;
using Arguments = std::vector<std::string>;
namespace fs = std::filesystem;

/// Makes an empty file, for a size of its own.
std::string WriteAndGive(const std::string& path) {
    WriteBytes(path, "");
    return path;
}

/// The program on PATH that converts documents, as a shell script.
class FakeOffice {
public:
    explicit FakeOffice(const std::string& script)
        : m_path("PATH", m_programs.Path().string() + ":/usr/bin:/bin") {
        WriteBytes(m_programs / "soffice", "#!/bin/sh\n" + script);
        fs::permissions(m_programs / "soffice", fs::perms::owner_all);
    }

private:
    TempFolder m_programs;
    ScopedVariable m_path;
};

/// Starts the program, waits until `started` holds, stops it as a service manager would, and gives what it
/// ended with, or nothing when it is still running 10 s later.
std::optional<ProgramResult> StopWhen(const Arguments& arguments, const std::function<bool()>& started) {
    QProcess host;
    QStringList words;
    for (const std::string& argument : arguments)
        words.append(QString::fromStdString(argument));
    host.start(QString::fromStdString(HostProgram()), words);
    if (!host.waitForStarted())
        return std::nullopt;
    while (!started())
        if (host.waitForFinished(20))
            return std::nullopt;
    kill(static_cast<pid_t>(host.processId()), SIGTERM);
    if (!host.waitForFinished(10'000)) {
        host.kill();
        host.waitForFinished();
        return std::nullopt;
    }
    return ProgramResult{host.exitStatus() == QProcess::NormalExit ? host.exitCode() : -1,
                         host.readAllStandardOutput().toStdString(),
                         host.readAllStandardError().toStdString()};
}

class HostileFiles : public Test {
protected:
    ProgramResult Export(const std::string& report, const std::string& file, Arguments options = {}) const {
        options.insert(options.begin(), {"export", root.Path("Tisk/" + report), "-o", root.Output() / file});
        return RunHost(options);
    }

    /// The sample receipt, with a line of its own in place of the one that names the code table.
    void WriteReceipt(const std::string& name, const std::string& recodingLine) const {
        std::string receipt = ReadBytes(root.Path("Tisk/receipt.txt"));
        receipt.replace(receipt.find("#ASCII=lat"), std::string_view("#ASCII=lat").size(), recodingLine);
        WriteBytes(root.Path("Tisk/" + name), receipt);
    }

    /// The sample letter, changed by a shell script that runs in its unpacked folder.
    void ChangeLetter(const std::string& change) const {
        const TempFolder unpacked;
        const std::string letter = root.Path("Tisk/letter.odt");
        OutputOf({"unzip", "-q", letter, "-d", unpacked.Path()});
        OutputOf({"sh", "-ec", change}, {.folder = unpacked.Path()});
        fs::remove(letter);
        OutputOf({"sh", "-ec",
                  "zip -q -X -0 '" + letter + "' mimetype && zip -q -X -r '" + letter + "' . -x mimetype"},
                 {.folder = unpacked.Path()});
    }

    SampleRoot root;
    TempFolder elsewhere;
};

TEST_F(HostileFiles, AnExportReplacesALinkPlantedInTheOutputFolderAndNotWhatItNames) {
    const std::pair<std::string, std::string> planted[] = {
        {"Logo.svg", "logo"}, {"o.html", "page"}, {"f.pdf", "pdf"}};
    for (const auto& [link, victim] : planted) {
        WriteBytes(elsewhere / victim, "precious");
        fs::create_symlink(elsewhere / victim, root.Output() / link);
    }
    ASSERT_EQ(Export("overview.htm", "o.html").exitCode, 0);
    ASSERT_EQ(Export("invoice.xml", "f.pdf", {"--id", "1"}).exitCode, 0);

    for (const auto& [link, victim] : planted) {
        EXPECT_EQ(ReadBytes(elsewhere / victim), "precious") << link;
        EXPECT_FALSE(fs::is_symlink(root.Output() / link)) << link;
    }
    EXPECT_EQ(ReadBytes(root.Output() / "Logo.svg"), ReadBytes(root.Path("Data/Logo.svg")));
    EXPECT_THAT(ReadBytes(root.Output() / "o.html"), HasSubstr("<table"));
    EXPECT_THAT(ReadBytes(root.Output() / "f.pdf"), StartsWith("%PDF-"));
}

// A folder of the path is followed as given, as cp follows it: the user named it, link or not.
TEST_F(HostileFiles, AnExportFollowsALinkAmongTheFoldersOfItsPath) {
    fs::create_directory_symlink(elsewhere.Path(), root.Output() / "odkaz");
    WriteBytes(elsewhere / "f.pdf", "old");
    ASSERT_EQ(Export("invoice.xml", "odkaz/f.pdf", {"--id", "1"}).exitCode, 0);
    EXPECT_THAT(ReadBytes(elsewhere / "f.pdf"), StartsWith("%PDF-"));
    EXPECT_TRUE(fs::is_symlink(root.Output() / "odkaz"));
}

TEST_F(HostileFiles, ACodeTableIsReadOnlyFromTheTemplateFolder) {
    const std::string table(256, 'x');
    WriteBytes(elsewhere / "t.asc", table);
    WriteBytes(root.Path("Tisk/t.asc"), table);
    WriteBytes(root.Output() / "r.txt", "old");
    WriteBytes(root.Path("Tisk/short.asc"), std::string(100, 'x'));
    fs::resize_file(WriteAndGive(root.Path("Tisk/huge.asc")), std::uintmax_t{1} << 32);
    fs::create_symlink(elsewhere / "t.asc", root.Path("Tisk/out.asc"));
    fs::create_symlink("/dev/zero", root.Path("Tisk/zero.asc"));
    ASSERT_EQ(mkfifo(root.Path("Tisk/fifo.asc").c_str(), 0600), 0);
    const std::string outside = elsewhere / "t";
    // A table that is outside, missing, short or not a plain file fails the export rather than printing
    // unrecoded.
    const std::pair<std::string, std::string> refused[] = {
        {outside, "Nelze otevřít soubor"},
        {"../Tisk/t", "Nelze otevřít soubor"},
        {"../../t", "Nelze otevřít soubor"},
        {"nic", "Nelze otevřít soubor"},
        {"short", "není dlouhý 256 bytů"},
        {"huge", "není dlouhý 256 bytů"},
        {"out", "mimo složku"},
        {"zero", "neoznačuje běžný soubor"},
        {"fifo", "neoznačuje běžný soubor"},
    };
    for (const auto& [name, message] : refused) {
        WriteReceipt("hostile.txt", "#ASCII=" + name);
        const ProgramResult result = Export("hostile.txt", "r.txt", {"--id", "2"});
        EXPECT_EQ(result.exitCode, 1) << name;
        EXPECT_THAT(result.errors, HasSubstr(message)) << name;
        EXPECT_EQ(ReadBytes(root.Output() / "r.txt"), "old");
        EXPECT_THAT(root.Output().Files(), ElementsAre("r.txt"));
    }
    WriteReceipt("plain.txt", "#ASCII=t");
    ASSERT_EQ(Export("plain.txt", "r.txt", {"--id", "2"}).exitCode, 0);
    EXPECT_THAT(ReadBytes(root.Output() / "r.txt"), StartsWith("\x1Bx\x1Bx\x12\x1Bx\x01xxxx"));
}

// A page that names a picture which could not be copied beside it is not written. Only plain files of the
// report root are copied: the list may come from anyone, and what it names lands in a folder others read.
TEST_F(HostileFiles, AnHtmlExportFailsWhenAListedFileCannotBeCopied) {
    WriteBytes(elsewhere / "secret", "secret");
    fs::create_symlink(elsewhere / "secret", root.Path("Tisk/out.css"));
    fs::create_symlink("/dev/zero", root.Path("Tisk/zero.css"));
    ASSERT_EQ(mkfifo(root.Path("Tisk/fifo.css").c_str(), 0600), 0);
    fs::resize_file(WriteAndGive(root.Path("Data/huge.png")), (std::uintmax_t{64} << 20) + 1);
    const std::pair<std::string, std::string> refused[] = {
        {"../Data/Nic.svg", "neexistuje"},
        {"../Data", "označuje složku"},
        {"/proc/self/environ", "mimo složku"},
        {"/etc/passwd", "mimo složku"},
        {"../../../../../../../../etc/passwd", "mimo složku"},
        {elsewhere / "secret", "mimo složku"},
        {"out.css", "mimo složku"},
        {"zero.css", "neoznačuje běžný soubor"},
        {"/dev/zero", "neoznačuje běžný soubor"},
        {"fifo.css", "neoznačuje běžný soubor"},
        {"../Data/huge.png", "příliš velký"},
    };
    for (const auto& [listed, cause] : refused) {
        SCOPED_TRACE(listed);
        WriteBytes(root.Path("Tisk/HTML.cfg"),
                   "[overview]\nFile00=../Data/Logo.svg\nFile01=" + listed + "\n");
        WriteBytes(root.Output() / "o.html", "old");
        const ProgramResult result = Export("overview.htm", "o.html");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("Nepodařilo se otevřít soubor"));
        EXPECT_THAT(result.errors, HasSubstr(fs::path(listed).filename().string()));
        EXPECT_THAT(result.errors, HasSubstr(cause));
        EXPECT_EQ(ReadBytes(root.Output() / "o.html"), "old");
        EXPECT_THAT(root.Output().Files(), ElementsAre("o.html"));
    }
    EXPECT_EQ(ReadBytes(elsewhere / "secret"), "secret");

    // So does a list whose files are each within the limit but together take more than all may hold.
    fs::resize_file(WriteAndGive(root.Path("Data/large.png")), std::uintmax_t{60} << 20);
    std::string list = "[overview]\n";
    for (int entry = 0; entry < 5; ++entry)
        list += "File0" + std::to_string(entry) + "=../Data/large.png\n";
    WriteBytes(root.Path("Tisk/HTML.cfg"), list);
    WriteBytes(root.Output() / "o.html", "old");
    const ProgramResult together = Export("overview.htm", "o.html");
    EXPECT_EQ(together.exitCode, 1);
    EXPECT_THAT(together.errors, HasSubstr("large.png'. Soubor je příliš velký."));
    EXPECT_EQ(ReadBytes(root.Output() / "o.html"), "old");
    EXPECT_THAT(root.Output().Files(), ElementsAre("o.html"));

    // So does a list beyond the size of ini files, and one that is not a plain file.
    WriteBytes(root.Path("Tisk/HTML.cfg"),
               "[overview]\nFile00=../Data/Logo.svg\n" + std::string(4 << 20, ';'));
    WriteBytes(root.Output() / "o.html", "old");
    const ProgramResult large = Export("overview.htm", "o.html");
    EXPECT_EQ(large.exitCode, 1);
    EXPECT_THAT(large.errors, HasSubstr("HTML.cfg'. Soubor je příliš velký."));
    EXPECT_EQ(ReadBytes(root.Output() / "o.html"), "old");
    fs::remove(root.Path("Tisk/HTML.cfg"));
    ASSERT_EQ(mkfifo(root.Path("Tisk/HTML.cfg").c_str(), 0600), 0);
    WriteBytes(root.Output() / "o.html", "old");
    const ProgramResult result = Export("overview.htm", "o.html");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("HTML.cfg'. Cesta neoznačuje běžný soubor."));
    EXPECT_EQ(ReadBytes(root.Output() / "o.html"), "old");
}

TEST_F(HostileFiles, AProgramThatAnExportStartsIsToldNoDatabasePassword) {
    const FakeOffice office("/usr/bin/env >'" + elsewhere / "env" + "'\nexit 1\n");
    const ScopedVariable first("KAVINA_DB_PASSWORD", "tajne-heslo");
    const ScopedVariable second("KAVINA_DB_PASSWORD2", "druhe-heslo");
    EXPECT_EQ(Export("letter.odt", "a.pdf").exitCode, 1);
    const std::string environment = ReadBytes(elsewhere / "env");
    EXPECT_THAT(environment, HasSubstr("PATH="));
    EXPECT_THAT(environment, Not(HasSubstr("heslo")));
}

// A stopped export ends within a second: neither a program that it waits for nor a server that never
// answers keeps it, and the old output stays.
TEST_F(HostileFiles, AStoppedExportEndsAtOnceWhateverItWaitsFor) {
    const FakeOffice office("echo $$ >'" + elsewhere / "office" + "'\nexec sleep 600\n");
    WriteBytes(root.Output() / "a.pdf", "old");
    const std::optional<ProgramResult> converting =
        StopWhen({"export", root.Path("Tisk/letter.odt"), "-o", root.Output() / "a.pdf"},
                 [&] { return fs::exists(elsewhere / "office"); });
    ASSERT_TRUE(converting);
    EXPECT_EQ(converting->exitCode, 128 + SIGTERM);
    EXPECT_EQ(converting->errors, "kavina-report: přerušeno\n");
    EXPECT_EQ(ReadBytes(root.Output() / "a.pdf"), "old");
    EXPECT_THAT(root.Output().Files(), ElementsAre("a.pdf"));
    // The program was stopped with the export; kill(0) sees a process that is gone or ending.
    const pid_t office_process = std::stoi(ReadBytes(elsewhere / "office"));
    for (int attempt = 0; attempt < 500 && kill(office_process, 0) == 0; ++attempt)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_NE(kill(office_process, 0), 0);

    const Listener silent;
    const ScopedVariable server("CUPS_SERVER", "127.0.0.1:" + std::to_string(silent.Port()));
    const std::optional<ProgramResult> printing =
        StopWhen({"print", root.Layout("invoice"), "--id", "2"}, [&] { return silent.WasCalled(); });
    ASSERT_TRUE(printing);
    EXPECT_EQ(printing->exitCode, 128 + SIGTERM);
    EXPECT_EQ(printing->errors, "kavina-report: přerušeno\n");
}

// The picture cache serves and removes nothing but its own entries: a link, a pipe or a damaged entry is a
// miss that the next export replaces.
TEST_F(HostileFiles, ThePictureCacheFollowsNoLinkAndReplacesADamagedEntry) {
    const TempFolder cache;
    const ScopedVariable folder("XDG_CACHE_HOME", cache.Path().string());
    const fs::path pictures = cache.Path() / "kavina-report/pictures";
    const auto exportInvoice = [&] {
        const ProgramResult result = Export("invoice.xml", "f.pdf", {"--id", "1"});
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_THAT(ReadBytes(root.Output() / "f.pdf"), HasSubstr("/Subtype /Image"));
    };
    const auto entries = [&](bool renderings) {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(pictures))
            if ((entry.path().filename().string().find('-') != std::string::npos) == renderings)
                found.push_back(entry.path());
        return found;
    };
    exportInvoice();
    ASSERT_THAT(entries(false), Not(IsEmpty()));
    ASSERT_THAT(entries(true), Not(IsEmpty()));

    for (const fs::path& size : entries(false))
        WriteBytes(size, "kavina rendering 1\n1e7 1e7\n");
    for (const fs::path& rendering : entries(true)) {
        fs::remove(rendering);
        fs::create_symlink("/dev/zero", rendering);
    }
    exportInvoice();
    for (const fs::path& size : entries(false))
        EXPECT_THAT(ReadBytes(size), Not(HasSubstr("1e7"))) << size;
    for (const fs::path& rendering : entries(true))
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(rendering))) << rendering;

    for (const fs::path& size : entries(false)) {
        fs::remove(size);
        ASSERT_EQ(mkfifo(size.c_str(), 0600), 0);
    }
    exportInvoice();

    // Files of others, beside the entries or where a link for the folder leads, stay.
    for (int file = 0; file < 70; ++file) {
        WriteBytes(pictures / ("keep-" + std::to_string(file)), "mine");
        WriteBytes(elsewhere / ("keep-" + std::to_string(file)), "mine");
    }
    exportInvoice();
    for (int file = 0; file < 70; ++file)
        EXPECT_TRUE(fs::exists(pictures / ("keep-" + std::to_string(file))));
    fs::remove_all(pictures);
    fs::create_directory_symlink(elsewhere.Path(), pictures);
    exportInvoice();
    EXPECT_EQ(elsewhere.Files().size(), 70);
    for (int file = 0; file < 70; ++file)
        EXPECT_TRUE(fs::exists(elsewhere / ("keep-" + std::to_string(file))));
}

// An OpenDocument template that would unpack to far more than it holds is refused before it takes the memory.
TEST_F(HostileFiles, ATemplateThatUnpacksBeyondItsBoundsIsRefusedNamingThePart) {
    const std::string letter = ReadBytes(root.Path("Tisk/letter.odt"));
    const std::pair<std::string, std::string> refused[] = {
        // 65 MiB of text in a comment, which does not pack well.
        {"sed -i 's|</office:document-content>|<!--|' content.xml && "
         "head -c 51000000 /dev/urandom | base64 -w 0 >>content.xml && "
         "echo '--></office:document-content>' >>content.xml",
         "Část content.xml dokumentu OpenDocument je větší než 64 MiB."},
        // 100 MiB of zeros, which pack a thousandfold, in a part that is not filled.
        {"head -c 104857600 /dev/zero >Thumbnails/zeros.bin", "Vadná část: Thumbnails/zeros.bin."},
        // Five parts of 60 MiB of zeros, each within the bound of a part, which seeing that they are whole
        // would unpack in all.
        {"head -c 62914560 /dev/zero >Thumbnails/z1.bin && "
         "for copy in 2 3 4 5; do ln Thumbnails/z1.bin Thumbnails/z$copy.bin; done",
         "Šablona je po rozbalení větší než 256 MiB; mez přesahuje část Thumbnails/z"},
        // More parts than the filled document could hold, refused before the data is opened.
        {"mkdir Many && cd Many && seq 65536 | xargs touch",
         "částí a vyplněný dokument jich pojme nejvýše 65535."},
    };
    for (const auto& [change, message] : refused) {
        WriteBytes(root.Path("Tisk/letter.odt"), letter);
        ChangeLetter(change);
        WriteBytes(root.Output() / "a.odt", "old");
        const ProgramResult result = Export("letter.odt", "a.odt");
        EXPECT_EQ(result.exitCode, 1) << message;
        EXPECT_THAT(result.errors, HasSubstr(message));
        EXPECT_TRUE(ReadBytes(root.Output() / "a.odt") == "old") << "the old output is gone";
        EXPECT_THAT(root.Output().Files(), ElementsAre("a.odt"));
    }
}

// A value under a hundred thousand placeholders of a template of a few kilobytes would make a part of
// 300 MB: it is refused as it grows, naming the part.
TEST_F(HostileFiles, APartThatWouldGrowPastItsBoundWhenFilledIsRefusedNamingIt) {
    ChangeLetter(R"(perl -pi -e 's/\[:#Poznamka:\]/"[:#Poznamka:]" x 100000/e' content.xml)");
    WriteBytes(root.Output() / "a.odt", "old");
    const ProgramResult result =
        Export("letter.odt", "a.odt", {"--set", "Poznamka=" + std::string(3000, 'a')});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors,
                HasSubstr("Část content.xml dokumentu OpenDocument by po vyplnění byla větší než 256 MiB."));
    EXPECT_EQ(ReadBytes(root.Output() / "a.odt"), "old");
    EXPECT_THAT(root.Output().Files(), ElementsAre("a.odt"));
}

// A part that is not filled goes into the document as the template holds it, packed, and is not packed anew.
TEST_F(HostileFiles, APartThatIsNotFilledIsCopiedAsItIsStored) {
    ChangeLetter("head -c 1000000 /dev/zero >Thumbnails/zeros.bin");
    ASSERT_EQ(Export("letter.odt", "a.odt").exitCode, 0);
    const auto stored = [](const std::string& package) {
        const std::string listing = OutputOf({"unzip", "-v", package, "Thumbnails/zeros.bin"});
        const std::size_t line = listing.find("Defl:");
        return line == std::string::npos ? listing : listing.substr(line, listing.find('\n', line) - line);
    };
    EXPECT_THAT(stored(root.Path("Tisk/letter.odt")), StartsWith("Defl:"));
    EXPECT_EQ(stored(root.Output() / "a.odt"), stored(root.Path("Tisk/letter.odt")));
}

// A filled document is the template's parts copied on, so a template whose entries a reader of the output
// might take for paths out of its folder, links or a second part of a name is refused, naming the entry.
TEST_F(HostileFiles, ATemplateWithAnEntryThatNoPackageHoldsIsRefusedNamingIt) {
    const std::string letter = root.Path("Tisk/letter.odt");
    const std::string original = ReadBytes(letter);
    const std::string hostile[] = {"../../evil.txt", "/etc/evil",   "C:/evil",       "a/../../evil",
                                   "a//b",           "a\\..\\evil", "./content.xml", "link",
                                   "content.xml",    "CONTENT.xml"};
    for (const std::string& name : hostile) {
        SCOPED_TRACE(name);
        WriteBytes(letter, original);
        OutputOf({"python3", "-c",
                  "import sys, zipfile\n"
                  "name = sys.argv[2]\n"
                  "with zipfile.ZipFile(sys.argv[1], 'a') as archive:\n"
                  "    entry = zipfile.ZipInfo(name)\n"
                  "    if name == 'link':\n"
                  "        entry.create_system, entry.external_attr = 3, 0o120777 << 16\n"
                  "    archive.writestr(entry, '../../../etc/passwd')\n",
                  letter, name});
        WriteBytes(root.Output() / "a.odt", "old");
        const ProgramResult result = Export("letter.odt", "a.odt");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("Šablona obsahuje nepřípustnou část " + name + "."));
        EXPECT_EQ(ReadBytes(root.Output() / "a.odt"), "old");
        EXPECT_THAT(root.Output().Files(), ElementsAre("a.odt"));
    }
    WriteBytes(letter, original);
    ASSERT_EQ(Export("letter.odt", "a.odt").exitCode, 0);
    EXPECT_THAT(OutputOf({"unzip", "-Z1", root.Output() / "a.odt"}), HasSubstr("content.xml"));
}

// Each line of a template takes many times its bytes in memory, so a template beyond 4 MiB is refused, naming
// it, rather than take gigabytes.
TEST_F(HostileFiles, ATemplateBeyondItsLimitIsRefused) {
    const std::tuple<std::string, std::string, std::string, Arguments> cases[] = {
        {"receipt.txt", "large.txt", "r.txt", {"--id", "1"}}, {"overview.htm", "large.htm", "p.html", {}}};
    for (const auto& [sample, name, output, options] : cases) {
        SCOPED_TRACE(name);
        const std::string text = ReadBytes(root.Path("Tisk/" + sample));
        std::string lines;
        for (std::size_t size = text.size(); size <= std::size_t{4} << 20; size += 2)
            lines += "x\n";
        WriteBytes(root.Path("Tisk/" + name), text + lines);
        WriteBytes(root.Output() / output, "old");
        const ProgramResult result = Export(name, output, options);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr(name + "'. Soubor je příliš velký."));
        EXPECT_EQ(ReadBytes(root.Output() / output), "old");
    }
}

// LibreOffice reads what a template's picture, object or linked section names as it converts it, so a
// reference out of the package is refused, naming it, wherever it stands; a hyperlink and a part's own
// pictures and objects stay.
TEST_F(HostileFiles, ATemplateThatNamesAFileOutsideItselfIsRefused) {
    const std::string letter = root.Path("Tisk/letter.odt");
    const std::string original = ReadBytes(letter);
    // Puts the markup before the first placeholder of the part, or into a part of its own.
    const auto change = [&](const std::string& part, const std::string& markup) {
        WriteBytes(letter, original);
        OutputOf(
            {"python3", "-c",
             "import sys, zipfile\n"
             "path, part, markup = sys.argv[1:]\n"
             "with zipfile.ZipFile(path) as archive:\n"
             "    entries = [(i, archive.read(i)) for i in archive.infolist()]\n"
             "with zipfile.ZipFile(path, 'w') as archive:\n"
             "    for info, data in entries:\n"
             "        if info.filename == part:\n"
             "            at = data.index(b'<text:p')\n"
             "            data = data[:at] + markup.encode() + data[at:]\n"
             "        archive.writestr(info, data)\n"
             "    if part not in archive.namelist():\n"
             "        archive.writestr(part, '<office:document-content xmlns:office=\"urn:oasis:names:tc:'\n"
             "            'opendocument:xmlns:office:1.0\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">'\n"
             "            + markup + '</office:document-content>')\n",
             letter, part, markup});
    };
    const auto image = [](const std::string& reference) {
        return "<draw:frame><draw:image xlink:href=\"" + reference +
               "\" xlink:type=\"simple\"/></draw:frame>";
    };
    const std::pair<std::string, std::string> refused[] = {
        {"content.xml", image("file:///etc/passwd")},
        {"content.xml", image("/etc/passwd")},
        {"content.xml", image("../Data/Logo.svg")},
        {"content.xml", image("Pictures/%2E%2E/%2E%2E/secret.png")},
        {"content.xml", image("http://127.0.0.1:9/x.png")},
        {"content.xml", image("C:\\x.png")},
        {"content.xml", "<text:section text:name=\"S\"><text:section-source xlink:href=\"file:///etc/"
                        "passwd\" text:filter-name=\"Text\"/></text:section>"},
        {"styles.xml", "<draw:fill-image draw:name=\"F\" xlink:href=\"/etc/passwd\"/>"},
        {"Object 1/content.xml", image("/etc/passwd")},
    };
    for (const auto& [part, markup] : refused) {
        SCOPED_TRACE(markup);
        change(part, markup);
        WriteBytes(root.Output() / "a.odt", "old");
        const ProgramResult result = Export("letter.odt", "a.odt");
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr("Šablona odkazuje v části " + part + " na soubor mimo sebe: "));
        EXPECT_EQ(ReadBytes(root.Output() / "a.odt"), "old");
    }
    change("content.xml", image("Pictures/logo.png") + image("./Object 1") +
                              "<text:a xlink:href=\"https://example.com/../x\">web</text:a>");
    EXPECT_EQ(Export("letter.odt", "a.odt").exitCode, 0);
}

// The company's files lie in a folder that others may write to as well: a pipe or a device there fails the
// export at once, naming it, rather than hanging it or filling the memory.
TEST_F(HostileFiles, ACompanyFileThatIsNoPlainFileFailsTheExport) {
    const std::pair<std::string, std::function<void(const std::string&)>> planted[] = {
        {"Data/Logo.emf", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"Data/Stamp.svg",
         [](const std::string& path) {
             fs::remove(path);
             ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
         }},
        {"Data/Company.ini",
         [](const std::string& path) {
             fs::remove(path);
             fs::create_symlink("/dev/zero", path);
         }},
    };
    for (const auto& [name, plant] : planted) {
        SCOPED_TRACE(name);
        const SampleRoot fresh;
        plant(fresh.Path(name));
        WriteBytes(fresh.Output() / "f.pdf", "old");
        const ProgramResult result =
            RunHost({"export", fresh.Layout("invoice"), "-o", fresh.Output() / "f.pdf", "--id", "1"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_THAT(result.errors, HasSubstr(fs::path(name).filename().string()));
        EXPECT_TRUE(ReadBytes(fresh.Output() / "f.pdf") == "old") << "the old output is gone";
        EXPECT_THAT(fresh.Output().Files(), ElementsAre("f.pdf"));
    }
}

TEST_F(HostileFiles, AValueSendsNoCommandToTheReceiptPrinter) {
    ASSERT_EQ(Export("receipt.txt", "r.txt",
                     {"--id", "2", "--set",
                      "Firma=A\x1B@B\x1D"
                      "V\x7F"})
                  .exitCode,
              0);
    const std::string receipt = ReadBytes(root.Output() / "r.txt");
    EXPECT_THAT(receipt, StartsWith("\x1B@\x1Bt\x12\x1B"
                                    "E\x01                  A@BV                  \x1B"
                                    "E"));
    EXPECT_THAT(receipt, EndsWith("\x1DVB\0\r\n"s));
}

TEST_F(HostileFiles, ALongTemplateLineGoesOnInTheNextOne) {
    const std::string line(1500, 'x');
    WriteBytes(root.Path("Tisk/long.txt"), "#QUERY=no\n#NAME=0\n#START\n" + line + "\n#POLOZKA\n#KONEC\n");
    ASSERT_EQ(Export("long.txt", "l.txt", {"--id", "2"}).exitCode, 0);
    const std::string written = ReadBytes(root.Output() / "l.txt");
    EXPECT_EQ(written.find("\r\n"), 1023);
    EXPECT_EQ(written.rfind("\r\n"), line.size() + 2);
    EXPECT_EQ(written.size(), line.size() + 4);
}

// An item's text that a customer pasted in wraps in work that grows with its length, not with its square.
TEST_F(HostileFiles, AReceiptWrapsAVeryLongItemText) {
    constexpr int kHalfLength = 16 << 20;
    root.Query("UPDATE FakturyPol SET SText = 'a' || char(10) || replace(hex(zeroblob(" +
               std::to_string(kHalfLength) + ")), '0000', 'ab c') || char(13, 10) || 'end' WHERE ID = 9");
    ASSERT_EQ(Export("receipt.txt", "r.txt", {"--id", "2"}).exitCode, 0);

    std::string longLine;
    for (int at = 0; at < 2 * kHalfLength; at += 4)
        longLine += "ab c";
    std::string wrapped = "\r\na";
    for (std::size_t at = 0; at < longLine.size(); at += 40)
        wrapped += "\r\n" + longLine.substr(at, 40);
    wrapped += "\r\nend\r\n";
    EXPECT_THAT(ReadBytes(root.Output() / "r.txt"), HasSubstr(wrapped));
}

// A logo is parsed and rendered in the isolated reader: one too long to read, or beyond the reader's memory,
// fails the export naming the limit, and the process neither aborts nor takes gigabytes.
TEST_F(HostileFiles, ALogoBeyondTheReadersLimitsFailsTheExport) {
    const auto oneText = [](std::size_t length) {
        std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"><text y="40">)";
        for (std::size_t at = 0; at < length; at += 6)
            text += "Ab cd ";
        return text + "</text></svg>";
    };
    // One that runs out of memory in the SVG library may end as though it were damaged.
    const std::pair<std::size_t, std::string> cases[] = {
        {std::size_t{40} << 20, "nelze přečíst: jeho text je delší než 32 MiB."},
        {std::size_t{20} << 20, "nelze přečíst"}};
    for (const auto& [length, limit] : cases) {
        WriteBytes(root.Path("Data/Logo.svg"), oneText(length));
        WriteBytes(root.Output() / "f.pdf", "old");
        const ProgramResult result = Export("invoice.xml", "f.pdf", {"--id", "1"});
        EXPECT_EQ(result.exitCode, 1) << length;
        EXPECT_THAT(result.errors, AllOf(HasSubstr("Data/Logo.svg " + limit), Not(HasSubstr("\x81"))))
            << length;
        EXPECT_EQ(ReadBytes(root.Output() / "f.pdf"), "old") << length;
    }
}

TEST_F(HostileFiles, ALogoWhoseLibraryLacksAFunctionFailsTheExportNamingBoth) {
    WriteBytes(
        root.Path("Data/Logo.svg"),
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50"><!-- no library --></svg>)");
    WriteBytes(root.Output() / "f.pdf", "old");
    const ScopedVariable libraries("LD_LIBRARY_PATH", KAVINA_INCOMPLETE_LIBRARIES);
    const ProgramResult result = Export("invoice.xml", "f.pdf", {"--id", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("Data/Logo.svg nelze přečíst: knihovnu librsvg-2.so.2 nelze načíst: "
                                         "chybí v ní funkce rsvg_handle_new_from_data."));
    EXPECT_EQ(ReadBytes(root.Output() / "f.pdf"), "old");
}

std::size_t PicturesIn(const std::string& pdf) {
    std::istringstream list(OutputOf({"pdfimages", "-list", pdf}));
    std::size_t pictures = 0;
    // A picture's transparency has a line of its own, of the type "smask".
    for (std::string line; std::getline(list, line);) {
        std::string page, number, type;
        std::istringstream(line) >> page >> number >> type;
        pictures += type == "image";
    }
    return pictures;
}

// Every picture's work, in the reader and after it, has the reader's limits: four pictures of 4.5 MB that
// would take minutes and gigabytes pass them, and the export fails naming each and the limit, rather than
// leave them out of a report that looks whole; a small one prints.
TEST_F(HostileFiles, MetafilesPastTheReadersLimitsFailTheExportNamingThem) {
    const auto picture = [](const std::string& name, int left) {
        return R"(<oObraz strPath=")" + name + R"("><oObj ID=")" + std::to_string(90 + left) +
               R"("><pos l=")" + std::to_string(200 + left * 150) + R"(" r=")" +
               std::to_string(340 + left * 150) + R"(" t="-20" b="-160"/></oObj></oObraz>)";
    };
    const std::string logo = R"(<oLogo><oObj ID="2"><pos r="180" b="-180"/></oObj></oLogo>)";
    WriteBytes(root.Path("Tisk/small.wmf"), WmfOfLines(2000, 1));
    std::string pictures = picture("small.wmf", 0);
    for (int large = 1; large <= 4; ++large) {
        const std::string name = "large" + std::to_string(large) + ".wmf";
        WriteBytes(root.Path("Tisk/" + name), WmfOfLines(450'000, large));
        pictures += picture(name, large);
    }
    WriteBytes(root.Path("Tisk/small.xml"), ReadBytes(root.Layout("invoice")));
    const std::size_t without = PicturesIn(root.Export("small", {"--id", "1"}));
    root.Edit("small", logo, logo + picture("small.wmf", 0));
    EXPECT_EQ(PicturesIn(root.Export("small", {"--id", "1"})), without + 1);

    root.Edit("invoice", logo, logo + pictures);
    WriteBytes(root.Output() / "f.pdf", "old");
    const ProgramResult result = Export("invoice.xml", "f.pdf", {"--id", "1"});
    EXPECT_EQ(result.exitCode, 1);
    for (int large = 1; large <= 4; ++large)
        EXPECT_THAT(result.errors, HasSubstr("/Tisk/large" + std::to_string(large) +
                                             ".wmf nelze vykreslit: jeho SVG by bylo delší než 32 MiB."));
    EXPECT_THAT(result.errors, Not(HasSubstr("small.wmf")));
    EXPECT_EQ(ReadBytes(root.Output() / "f.pdf"), "old");
}

// A metafile logo that plays past a limit fails the export naming the limit, as a picture does, rather than
// print as a blank frame in a report told done; so does a picture that declares more pixels than are drawn.
TEST_F(HostileFiles, AMetafileLogoOrAPicturePastALimitFailsTheExportNamingTheLimit) {
    const std::string logo = R"(<oLogo><oObj ID="2"><pos r="180" b="-180"/></oObj></oLogo>)";
    WriteBytes(root.Path("Tisk/huge.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" )"
                                           R"(height="100000"><rect width="10" height="10"/></svg>)");
    root.Edit("invoice", logo,
              logo + R"(<oObraz strPath="huge.svg"><oObj ID="90"><pos l="200" r="340" t="-20" b="-160"/>)"
                     R"(</oObj></oObraz>)");
    WriteBytes(root.Path("Data/Logo.wmf"), WmfOfLines(450'000, 1));
    WriteBytes(root.Output() / "f.pdf", "old");
    const ProgramResult result = Export("invoice.xml", "f.pdf", {"--id", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("Logo nelze vykreslit: jeho SVG by bylo delší než 32 MiB."));
    EXPECT_THAT(result.errors,
                HasSubstr("/Tisk/huge.svg nelze vykreslit: má víc než 70 milionů obrazových bodů."));
    EXPECT_EQ(ReadBytes(root.Output() / "f.pdf"), "old");
    EXPECT_THAT(root.Output().Files(), ElementsAre("f.pdf"));
}

// A picture that was read but that the SVG renderer fails on at the size it is drawn fails the export naming
// it, rather than go missing from a report told done; a damaged one beside it is left out without a word.
// The renderer makes a font stretched a thousandfold at the reader's trial size, not at the printed one.
TEST_F(HostileFiles, APictureThatWasReadButIsNotRenderedFailsTheExportNamingIt) {
    const std::string logo = R"(<oLogo><oObj ID="2"><pos r="180" b="-180"/></oObj></oLogo>)";
    WriteBytes(root.Path("Tisk/stretched.svg"),
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="1500" height="300" viewBox="0 0 1500 300">)"
               R"(<text x="50" y="100" font-family="Arial" font-size="150">MM</text>)"
               R"svg(<text x="50" y="250" font-family="Arial" font-size="150" transform="scale(3000,1)">)svg"
               R"(MM</text></svg>)");
    WriteBytes(root.Path("Tisk/damaged.svg"), R"(<svg xmlns="http://www.w3.org/2000/svg" width="10")");
    root.Edit("invoice", logo,
              logo +
                  R"(<oObraz strPath="stretched.svg"><oObj ID="90"><pos l="200" r="1000" t="-20" b="-180"/>)"
                  R"(</oObj></oObraz><oObraz strPath="damaged.svg"><oObj ID="91"><pos l="1000" r="1100" )"
                  R"(t="-20" b="-120"/></oObj></oObraz>)");
    WriteBytes(root.Output() / "f.pdf", "old");
    const ProgramResult result = Export("invoice.xml", "f.pdf", {"--id", "1"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.errors, HasSubstr("/Tisk/stretched.svg nelze vykreslit: knihovna SVG ho přečetla, ale "
                                         "nevykreslila."));
    EXPECT_THAT(result.errors, Not(HasSubstr("damaged.svg")));
    EXPECT_EQ(ReadBytes(root.Output() / "f.pdf"), "old");
}

/// Keeps the processor that this process runs on busy with programs that loop, pinning this process and
/// what it starts to that processor too, as long as it lives.
class BusyProcessor {
public:
    explicit BusyProcessor(int loops) {
        sched_getaffinity(0, sizeof m_saved, &m_saved);
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        sched_setaffinity(0, sizeof one, &one);
        for (int loop = 0; loop < loops; ++loop) {
            const pid_t busy = fork();
            if (busy == 0) {
                for (volatile bool forever = true; forever;) {
                }
                _exit(0);
            }
            m_loops.push_back(busy);
        }
    }
    BusyProcessor(const BusyProcessor&) = delete;
    BusyProcessor& operator=(const BusyProcessor&) = delete;
    ~BusyProcessor() {
        for (const pid_t busy : m_loops) {
            kill(busy, SIGKILL);
            waitpid(busy, nullptr, 0);
        }
        sched_setaffinity(0, sizeof m_saved, &m_saved);
    }

private:
    cpu_set_t m_saved{};
    std::vector<pid_t> m_loops;
};

// The reader of pictures counts the processor time that it was given, which a busy processor gives slowly:
// a picture drawn first while other programs keep its processor busy prints as on an idle one, or the export
// fails naming it; it never goes missing from a page that is reported done.
TEST_F(HostileFiles, APictureOnABusyProcessorPrintsAsOnAnIdleOneOrFailsTheExport) {
    const fs::path metafile = SourceFolder() / "../shared/data/metafiles/nested_wmf.emf";
    if (!fs::exists(metafile))
        GTEST_SKIP() << "no metafiles of other programs beside the project";
    WriteBytes(root.Path("Tisk/plot.emf"), ReadBytes(metafile));
    const std::string logo = R"(<oLogo><oObj ID="2"><pos r="180" b="-180"/></oObj></oLogo>)";
    root.Edit("invoice", logo,
              logo + R"(<oObraz strPath="plot.emf"><oObj ID="90"><pos l="100" r="2000" t="-20" b="-1400"/>)"
                     R"(</oObj></oObraz>)");
    // Each drawn first: with a rendering cache of its own.
    const auto exportTo = [&](const std::string& name) {
        const TempFolder cache;
        const ScopedVariable folder("XDG_CACHE_HOME", cache.Path().string());
        return Export("invoice.xml", name, {"--id", "1"});
    };
    const auto page = [&](const std::string& name) {
        const fs::path png = root.Output() / name;
        OutputOf({"pdftoppm", "-r", "40", "-png", "-singlefile", root.Output() / name, png});
        return ReadBytes(png.string() + ".png");
    };
    const ProgramResult idle = exportTo("idle.pdf");
    ASSERT_EQ(idle.exitCode, 0) << idle.errors;

    ProgramResult busy;
    {
        const BusyProcessor processor(4);
        busy = exportTo("busy.pdf");
    }
    if (busy.exitCode == 0)
        EXPECT_TRUE(page("busy.pdf") == page("idle.pdf")) << "the page is drawn otherwise";
    else
        EXPECT_THAT(busy.errors, HasSubstr("/Tisk/plot.emf nelze vykreslit: ")) << busy.errors;
}

// A formula's text stops at its limit, and the export fails naming the formula rather than taking all memory.
TEST_F(HostileFiles, AFormulaThatMultipliesTextFailsTheExport) {
    std::string nested = "&quot;xxxxxxxxxx&quot;";
    for (int depth = 0; depth < 9; ++depth)
        nested = "Replace(" + nested + ", &quot;x&quot;, &quot;xxxxxxxxxx&quot;)";
    root.Edit("invoice", R"(Nazev="Celkem" Text=")", R"(Nazev="Celkem" Text=")" + nested + ";");
    // Formulas that each join the next twice.
    std::string doubling = "#VZOREC nazev=\"T0\" vyraz=\"<:Faktury.Cislo:>;\"\n";
    for (int link = 1; link <= 40; ++link) {
        const std::string next = "<:@T" + std::to_string(link - 1) + ":>";
        doubling +=
            "#VZOREC nazev=\"T" + std::to_string(link) + "\" vyraz=\"" + next + " + " + next + ";\"\n";
    }
    WriteReceipt("doubling.txt",
                 "#ASCII=lat\n" + doubling + "#VZOREC nazev=\"Delka\" vyraz=\"Len(<:@T40:>);\"");
    std::string receipt = ReadBytes(root.Path("Tisk/doubling.txt"));
    receipt.insert(receipt.find("#KONEC"), "[:@Delka:]\n");
    WriteBytes(root.Path("Tisk/doubling.txt"), receipt);

    const std::tuple<std::string, std::string, std::string> cases[] = {{"invoice.xml", "f.pdf", "Celkem"},
                                                                       {"doubling.txt", "r.txt", "T"}};
    for (const auto& [report, file, formula] : cases) {
        WriteBytes(root.Output() / file, "old");
        const ProgramResult result = Export(report, file, {"--id", "2"});
        EXPECT_EQ(result.exitCode, 1) << report;
        EXPECT_THAT(result.errors, HasSubstr("Vzorec " + formula)) << report;
        EXPECT_THAT(result.errors, HasSubstr("dává text delší než 67108864 znaků")) << report;
        EXPECT_EQ(ReadBytes(root.Output() / file), "old") << report;
    }
}

/// An HTML template of the months whose formula Mn is the month's name 2^n times, each doubling the one
/// before, and whose item line is `line`.
void WriteMonthChain(const SampleRoot& root, const std::string& name, int links, const std::string& line) {
    std::string overview = ReadBytes(root.Path("Tisk/overview.htm"));
    std::string chain = "<#vzorec nazev=\"M0\" vyraz=\"<:Trzby.Mesic:>;\">\n";
    for (int link = 1; link <= links; ++link) {
        const std::string previous = "<:@M" + std::to_string(link - 1) + ":>";
        chain += "<#vzorec nazev=\"M" + std::to_string(link) + "\" vyraz=\"" + previous + " + " + previous +
                 ";\">\n";
    }
    chain += "<#vzorec nazev=\"Delka\" vyraz=\"Len(<:@M" + std::to_string(links) + ":>);\">\n";
    overview.replace(overview.find("<#polozka>\n"), 11, chain + "<#polozka>\n" + line + "\n");
    WriteBytes(root.Path("Tisk/" + name), overview);
}

// Forty formulas, each within the bound of one text, would together take all memory. What the formulas of one
// record make is bounded too, naming the formula that passes it; and where memory runs out all the same, the
// export fails in Czech and keeps the old file.
TEST_F(HostileFiles, TheTextsOfARecordTogetherAreBoundedAndRunningOutOfMemoryKeepsTheOldFile) {
    std::string formulas = "#VZOREC nazev=\"T0\" vyraz=\"<:Faktury.Cislo:>;\"\n";
    for (int link = 1; link <= 22; ++link) {
        const std::string previous = "<:@T" + std::to_string(link - 1) + ":>";
        formulas += "#VZOREC nazev=\"T" + std::to_string(link) + "\" vyraz=\"" + previous + " + " + previous +
                    ";\"\n";
    }
    std::string line;
    for (int copy = 0; copy < 40; ++copy) {
        formulas +=
            "#VZOREC nazev=\"F" + std::to_string(copy) + "\" vyraz=\"<:@T22:> + <:Faktury.Cislo:>;\"\n";
        line += "[:@F" + std::to_string(copy) + ":]";
    }
    WriteReceipt("forty.txt", "#ASCII=lat\n" + formulas);
    std::string receipt = ReadBytes(root.Path("Tisk/forty.txt"));
    receipt.insert(receipt.find("#START\n") + 7, line + "\n");
    WriteBytes(root.Path("Tisk/forty.txt"), receipt);

    // An HTML template holds its output until its end, so there what formulas write of all its records counts
    // together: each month writes 2^22 times its name, some 34 million characters, and all twelve 294
    // million.
    WriteMonthChain(root, "months.htm", 22, "[:@M22:]");

    const auto exportWithin = [&](const std::string& addressSpace, const std::string& report,
                                  const std::string& file) {
        WriteBytes(root.Output() / file, "old");
        Arguments arguments{
            "prlimit", "--as=" + addressSpace, HostProgram(), "export", root.Path("Tisk/" + report),
            "-o",      root.Output() / file};
        if (report.ends_with(".txt"))
            arguments.insert(arguments.end(), {"--id", "2"});
        const ProgramResult result = RunProgram(arguments);
        EXPECT_EQ(result.exitCode, 1) << addressSpace;
        EXPECT_EQ(ReadBytes(root.Output() / file), "old") << addressSpace;
        EXPECT_THAT(root.Output().Files(), ElementsAre(file));
        std::filesystem::remove(root.Output() / file);
        return result.errors;
    };
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer reserves more address space than any bound";
#endif
    // Each formula makes some 150 million characters, so the second passes the bound.
    EXPECT_THAT(exportWithin("4000000000", "forty.txt", "r.txt"),
                HasSubstr("Vzorec F1 dává s ostatními vzorci texty delší než 268435456 znaků dohromady."));
    EXPECT_THAT(exportWithin("4000000000", "months.htm", "o.html"),
                HasSubstr("Vzorec M22 dává s ostatními vzorci texty delší než 268435456 znaků dohromady."));
    EXPECT_THAT(exportWithin("400000000", "forty.txt", "r.txt"),
                AllOf(HasSubstr("kavina-report: Na dokončení práce není dost paměti.\n"),
                      Not(HasSubstr("bad_alloc"))));
}

// The texts that a template's formulas make for one record are bounded per record, as in a layout's run, and
// its output by what it holds: each month makes some 34 million characters on the way, 294 million in all,
// and writes only their length; a value repeated under many placeholders is bounded by the output.
TEST_F(HostileFiles, ATemplateIsBoundedByTheOutputThatItHoldsNotByWhatItsFormulasMadeOnTheWay) {
    WriteMonthChain(root, "lengths.htm", 21, "<p>[:Trzby.Mesic:] [:@Delka:LN.0:]</p>");
    const ProgramResult result =
        RunHost({"export", root.Path("Tisk/lengths.htm"), "-o", root.Output() / "lengths.html"});
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(ReadBytes(root.Output() / "lengths.html"), HasSubstr(" " + std::to_string(5 << 21) + "</p>"));

    // A value of 4,000 characters under 70,000 placeholders of a template of 1 MB would make 280 MB.
    std::string line;
    for (int copy = 0; copy < 70; ++copy)
        line += "[:#Poznamka:]";
    std::string lines;
    for (int copy = 0; copy < 1000; ++copy)
        lines += line + "\n";
    WriteReceipt("notes.txt", "#ASCII=lat\n");
    std::string receipt = ReadBytes(root.Path("Tisk/notes.txt"));
    receipt.insert(receipt.find("#START\n") + 7, lines);
    WriteBytes(root.Path("Tisk/notes.txt"), receipt);
    WriteBytes(root.Output() / "notes.txt", "old");
    const ProgramResult notes =
        Export("notes.txt", "notes.txt", {"--id", "2", "--set", "Poznamka=" + std::string(4000, 'a')});
    EXPECT_EQ(notes.exitCode, 1);
    EXPECT_THAT(notes.errors,
                HasSubstr("Výstup šablony by byl delší než 268435456 znaků; mez přesahuje #Poznamka."));
    EXPECT_EQ(ReadBytes(root.Output() / "notes.txt"), "old");
}
} // namespace
} // namespace kavina
