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

using test::OutputOf;

// Runs the steps of docs/embedding.md as they are written there.
TEST(InstallSlow, TheEmbeddingExampleBuildsAgainstTheInstalledPackageAndExports) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitized library is not for installing";
#endif
    const std::string page = "docs/embedding.md";
    const test::TempFolder folder;
    // The command names the release build from the source folder, and a prefix outside the test's reach.
    std::filesystem::create_directories(folder / "source/build");
    std::filesystem::create_directory_symlink(test::BuildFolder(), folder / "source/build/release");
    OutputOf({"env", "DESTDIR=" + folder / "stage", "bash", "-euc", test::DocBlockText(page, "sh")},
             {.folder = folder / "source"});
    const std::string prefix = folder / "stage/opt/kavina";

    test::WriteBytes(folder / "host/CMakeLists.txt", test::DocBlockText(page, "cmake"));
    test::WriteBytes(folder / "host/invoice.cpp", test::DocBlockText(page, "cpp"));
    OutputOf({"cmake", "-G", "Ninja", "-S", folder / "host", "-B", folder / "host/build",
              "-DCMAKE_PREFIX_PATH=" + prefix});
    OutputOf({"cmake", "--build", folder / "host/build"});

    // The host's invoice is the command's, with the company's variables, logo and stamp.
    const std::string samples = test::BuildFolder() / "samples";
    OutputOf({folder / "host/build/invoice", samples, "2", folder / "a.pdf"});
    OutputOf(
        {test::HostProgram(), "export", samples + "/Tisk/invoice.xml", "--id", "2", "-o", folder / "c.pdf"});
    const std::vector<std::string> texts = test::PdfPageTexts(folder / "a.pdf");
    EXPECT_THAT(texts, testing::ElementsAre(testing::AllOf(testing::HasSubstr("FV-2025-0143"),
                                                           testing::HasSubstr("DIČ: CZ12345679"),
                                                           testing::HasSubstr("Vystavil(a): Růžena Křížová"),
                                                           testing::HasSubstr("Zapsána"))));
    EXPECT_EQ(texts, test::PdfPageTexts(folder / "c.pdf"));
    EXPECT_TRUE(test::RenderPdfPage(folder / "a.pdf", 1, 50) == test::RenderPdfPage(folder / "c.pdf", 1, 50));
    const test::ProgramResult failed =
        test::RunProgram({folder / "host/build/invoice", folder / "no root", "2", folder / "b.pdf"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_THAT(failed.errors, testing::HasSubstr("Sample.sqlite"));
    EXPECT_FALSE(std::filesystem::exists(folder / "b.pdf"));
    EXPECT_THAT(OutputOf({prefix + "/lib/KelRp50C", "--help"}), testing::HasSubstr("kavina-report"));

    for (const std::string& symbol : test::HostSymbols(prefix + "/lib/libkavina-report.so"))
        EXPECT_THAT(symbol, testing::AllOf(testing::HasSubstr("kavina::"),
                                           testing::Not(testing::HasSubstr("CoObj"))));
}

/// The folders that a program or library of the folder tells the loader to search, with the file's path.
std::vector<std::string> SearchPaths(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        char magic[4] = {};
        if (!entry.is_regular_file() || entry.is_symlink() ||
            !std::ifstream(entry.path(), std::ios::binary).read(magic, sizeof magic) ||
            std::string_view(magic, sizeof magic) != "\x7F"
                                                     "ELF")
            continue;
        std::istringstream dynamic(OutputOf({"readelf", "-d", entry.path()}));
        for (std::string line; std::getline(dynamic, line);) {
            const std::size_t open = line.find("path: [");
            if (open == std::string::npos)
                continue;
            std::string paths = line.substr(open + 7, line.rfind(']') - open - 7);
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
    EXPECT_THAT(SearchPaths(test::BuildFolder()),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(absolute)));
    const test::TempFolder install;
    OutputOf({"cmake", "--install", test::BuildFolder(), "--prefix", install.Path()});
    EXPECT_THAT(SearchPaths(install.Path()),
                testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(absolute)));
}

} // namespace
} // namespace kavina
