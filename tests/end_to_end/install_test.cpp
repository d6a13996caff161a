/*
 * Installs the build into temporary folders, or adds its source to another project, and checks the
 * result as an outside project would meet it. The programs of the embedding page are built against
 * the staged package by CMake and by pkg-config, and their PDF is compared with the one the
 * command makes. The other tests compile the installed headers one by one, ask ninja what it would
 * build, and read the loader's search paths out of the binaries. Each test has its own temporary
 * folder; what they share is the build folder they start from.
 */
#include "end_to_end/support/library_symbols.h"
#include "end_to_end/support/sample_root.h"
#include "output/support/pdf_judges.h"
#include "support/doc_blocks.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace kavina {
namespace {

using namespace testing;
using test::OutputOf;
namespace fs = std::filesystem;

const std::string kPage = "docs/embedding.md";
// Must be the prefix that the page's own commands name: the staged tree is looked for under it,
// and the pkg-config commands have it replaced.
const std::string kPrefix = "/opt/kavina";

/// The page's programs, and its CMake project, in a folder of their own.
void WriteHost(const fs::path& folder) {
    test::WriteBytes(folder / "CMakeLists.txt", test::DocBlockText(kPage, "cmake"));
    test::WriteBytes(folder / "invoice.cpp", test::DocBlockText(kPage, "cpp", "// usage: invoice"));
    test::WriteBytes(folder / "preview.cpp", test::DocBlockText(kPage, "cpp", "// usage: preview"));
}

/// Invoice 2 of the samples, as the command exports it.
std::string CommandsInvoice(const test::TempFolder& folder) {
    const std::string file = folder / "command.pdf";
    // The id is the one later given to the host program, so both files show the same invoice.
    OutputOf({test::HostProgram(), "export", test::BuildFolder() / "samples/Tisk/invoice.xml", "--id", "2",
              "-o", file});
    return file;
}

/// The host's invoice is the command's, with the company's variables, logo and stamp.
void ExpectTheCommandsInvoice(const std::string& file, const std::string& command) {
    const std::vector<std::string> texts = test::PdfPageTexts(file);
    // A single matcher in ElementsAre also demands that the file has exactly one page.
    EXPECT_THAT(texts, ElementsAre(AllOf(HasSubstr("FV-2025-0143"), HasSubstr("DIČ: CZ12345679"),
                                         HasSubstr("Vystavil(a): Růžena Křížová"),
                                         HasSubstr("Zapsána v obchodním"))));
    EXPECT_EQ(texts, test::PdfPageTexts(command));
    // Equal texts say nothing about the logo and stamp, so the drawn page is compared as well.
    EXPECT_TRUE(test::RenderPdfPage(file, 1, 50) == test::RenderPdfPage(command, 1, 50)) << file;
}

// Runs the steps of docs/embedding.md as they are written there, into a staged prefix.
TEST(InstallSlow, TheEmbeddingExamplesBuildAgainstTheInstalledPackageAndExport) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitized library is not for installing";
#endif
    const test::TempFolder folder;
    // The command names the release build from the source folder, and a prefix outside the test's reach.
    fs::create_directories(folder / "source/build");
    // The page's commands run in folder/source, so their relative build/release leads through this
    // link to the real build. Only the parent folder is created beforehand, because a link cannot
    // be made where a folder already stands.
    fs::create_directory_symlink(test::BuildFolder(), folder / "source/build/release");
    // CMake puts DESTDIR before the absolute prefix, so /opt/kavina lands in stage/opt/kavina.
    // With -e and -u, bash stops at the first failing command or unset variable, so a later
    // success cannot hide a broken step.
    OutputOf({"env", "DESTDIR=" + folder / "stage", "bash", "-euc", test::DocBlockText(kPage, "sh", "cmake")},
             {.folder = folder / "source"});
    const std::string prefix = folder / ("stage" + kPrefix);
    const std::string command = CommandsInvoice(folder);

    WriteHost(folder / "host");
    OutputOf({"cmake", "-G", "Ninja", "-S", folder / "host", "-B", folder / "host/build",
              "-DCMAKE_PREFIX_PATH=" + prefix});
    OutputOf({"cmake", "--build", folder / "host/build"});
    const std::string samples = test::BuildFolder() / "samples";
    OutputOf({folder / "host/build/invoice", samples, "2", folder / "a.pdf"});
    ExpectTheCommandsInvoice(folder / "a.pdf", command);

    // The root folder does not exist. The host has to end with code 1, name the database it could
    // not open and leave no PDF, which is why this run keeps its exit code and errors.
    const test::ProgramResult failed =
        test::RunProgram({folder / "host/build/invoice", folder / "no root", "2", folder / "b.pdf"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.errors, HasSubstr("Sample.sqlite"));
    EXPECT_FALSE(fs::exists(folder / "b.pdf"));
    EXPECT_THAT(OutputOf({prefix + "/lib/KelRp50C", "--help"}), HasSubstr("kavina-report"));

    // The same with pkg-config, from the prefix where the staged installation lies.
    std::string commands = test::DocBlockText(kPage, "sh", "export PKG_CONFIG_PATH");
    // The replacement itself ends in /opt/kavina, so the search goes on behind the whole inserted
    // prefix. Going on from the same position would find the inserted text again and never end.
    for (std::size_t at = 0; (at = commands.find(kPrefix, at)) != std::string::npos; at += prefix.size())
        commands.replace(at, kPrefix.size(), prefix);
    WriteHost(folder / "pkg");
    OutputOf({"bash", "-euc", commands}, {.folder = folder / "pkg"});
    OutputOf({folder / "pkg/invoice", samples, "2", folder / "p.pdf"});
    ExpectTheCommandsInvoice(folder / "p.pdf", command);

    for (const std::string& symbol : test::HostSymbols(prefix + "/lib/libkavina-report.so"))
        EXPECT_THAT(symbol, AllOf(HasSubstr("kavina::"), Not(HasSubstr("CoObj"))));
}

// Each header is the only include of its own source, so one that relies on another being included
// before it fails here.
TEST(InstallSlow, EveryInstalledHeaderCompilesAlone) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitized library is not for installing";
#endif
    const test::TempFolder folder;
    OutputOf({"cmake", "--install", test::BuildFolder(), "--prefix", folder / "prefix"});
    const std::vector<std::string> pkgConfig = {"env", "PKG_CONFIG_PATH=" + folder / "prefix/lib/pkgconfig",
                                                "pkg-config"};
    // The answer goes into a quoted string and a command line, so its trailing blanks and newline
    // are cut. For an answer of nothing but blanks, find_last_not_of gives npos, npos + 1 is 0,
    // and the result is empty.
    const auto ask = [&](const std::string& question) {
        std::vector<std::string> arguments = pkgConfig;
        arguments.insert(arguments.end(), {question, "kavina-report"});
        const std::string answer = OutputOf(arguments);
        return answer.substr(0, answer.find_last_not_of(" \n") + 1);
    };
    // The quotes are part of the text searched for, so a version that merely begins with the same
    // digits does not match.
    EXPECT_THAT(test::ReadBytes(test::BuildFolder() / "KavinaReportConfigVersion.cmake"),
                HasSubstr("set(PACKAGE_VERSION \"" + ask("--modversion") + "\")"));

    const std::string flags = ask("--cflags");
    const fs::path include = folder / "prefix/include";
    std::vector<std::string> headers;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(include / "kavina")) {
        if (entry.path().extension() != ".h")
            continue;
        // Relative to the include folder, the name reads as a host writes it, such as
        // kavina/crypto/cms.h.
        headers.push_back(fs::relative(entry.path(), include).string());
        test::WriteBytes(folder / "alone.cpp", "#include <" + headers.back() + ">\n");
        // The shell splits the flags of pkg-config into separate arguments. Nothing is linked or
        // written; a warning in a header is enough to fail.
        const test::ProgramResult result = test::RunProgram(
            {"bash", "-c",
             "c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -fsyntax-only " + flags + " alone.cpp"},
            {.folder = folder.Path()});
        EXPECT_EQ(result.exitCode, 0) << headers.back() << '\n' << result.errors;
    }
    // The loop would also pass over an empty or half-installed folder, so a few headers are
    // required by name, one of them in a subfolder.
    EXPECT_THAT(headers, IsSupersetOf({"kavina/company.h", "kavina/version.h", "kavina/crypto/cms.h"}));
}

// A project that adds this one to its own links the same target, and builds none of the tests. It builds the
// library with its own build type, where another optimisation may warn, so warnings stay warnings there.
TEST(InstallSlow, AProjectThatAddsThisOneLinksKavinaReport) {
    const test::TempFolder folder;
    // CMake demands the second argument of add_subdirectory, the binary folder, when the source
    // lies outside the host's own tree.
    test::WriteBytes(folder / "CMakeLists.txt",
                     "cmake_minimum_required(VERSION 3.25)\n"
                     "project(Host LANGUAGES CXX)\n"
                     "add_subdirectory(\"" +
                         test::SourceFolder().string() +
                         "\" kavina)\n"
                         "add_executable(invoice invoice.cpp)\n"
                         "target_link_libraries(invoice PRIVATE Kavina::Report)\n");
    test::WriteBytes(folder / "invoice.cpp", test::DocBlockText(kPage, "cpp", "// usage: invoice"));
    OutputOf(
        {"cmake", "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-S", folder.Path(), "-B", folder / "build"});
    // Ninja's targets and commands tools only print what the build files hold, so the library is
    // not compiled here.
    const std::string targets = OutputOf({"ninja", "-C", folder / "build", "-t", "targets", "all"});
    EXPECT_THAT(targets, AllOf(HasSubstr("invoice:"), HasSubstr("libkavina-report.so"), HasSubstr("KelRd50C"),
                               Not(HasSubstr("end_to_end_tests"))));
    // Lists the commands for invoice and all it depends on, so a source of the library appears
    // among them with the flags it would get.
    const std::string commands = OutputOf({"ninja", "-C", folder / "build", "-t", "commands", "invoice"});
    EXPECT_THAT(commands, AllOf(HasSubstr("gdi_player.cpp"), HasSubstr(" -O3 "), Not(HasSubstr("-Werror"))));
}

/// The folders that a program or library of the folder tells the loader to search, with the file's path.
std::vector<std::string> SearchPaths(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        char magic[4] = {};
        // Links are passed over so that a library is not listed again under its other names. A
        // file shorter than four bytes fails the read and is skipped. The literal is split because
        // the E would otherwise be taken as another digit of the hex escape.
        if (!entry.is_regular_file() || entry.is_symlink() ||
            !std::ifstream(entry.path(), std::ios::binary).read(magic, sizeof magic) ||
            std::string_view(magic, sizeof magic) != "\x7F"
                                                     "ELF")
            continue;
        std::istringstream dynamic(OutputOf({"readelf", "-d", entry.path()}));
        for (std::string line; std::getline(dynamic, line);) {
            // The text is common to readelf's "Library rpath: [" and "Library runpath: [" lines.
            // It is 7 characters long, hence the offsets below.
            const std::size_t open = line.find("path: [");
            if (open == std::string::npos)
                continue;
            std::string paths = line.substr(open + 7, line.rfind(']') - open - 7);
            // The added colon keeps a last empty element, which getline would drop: "/a:" becomes
            // "/a::" and gives "/a" and "". An empty list likewise gives one empty element, which
            // the caller's patterns reject.
            std::istringstream elements(paths + ':');
            for (std::string element; std::getline(elements, element, ':');)
                found.push_back(entry.path().string() + ": " + element);
        }
    }
    return found;
}

// A program that searches an empty or relative folder loads what is planted in the folder its user
// stands in.
TEST(InstallSlow, NoProgramOrLibrarySearchesTheCurrentFolder) {
    const auto absolute =
        testing::AnyOf(testing::MatchesRegex(".*: /.+"), testing::MatchesRegex(".*: \\$ORIGIN(/.*)?"));
    // Each holds for an empty list too, so at least one search path must have been found.
    EXPECT_THAT(SearchPaths(test::BuildFolder()),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(absolute)));
    const test::TempFolder install;
    // Installing with CMake can rewrite the search paths in the binaries, so the installed copies
    // are judged separately from the build.
    OutputOf({"cmake", "--install", test::BuildFolder(), "--prefix", install.Path()});
    EXPECT_THAT(SearchPaths(install.Path()),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(absolute)));
}

} // namespace
} // namespace kavina
