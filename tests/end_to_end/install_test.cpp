#include "end_to_end/support/library_symbols.h"
#include "output/support/pdf_judges.h"
#include "support/doc_blocks.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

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

    const std::string samples = test::BuildFolder() / "samples";
    OutputOf({folder / "host/build/invoice", samples, "2", folder / "a.pdf"});
    EXPECT_THAT(test::PdfPageTexts(folder / "a.pdf").front(), testing::HasSubstr("FV-2025-0143"));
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

} // namespace
} // namespace kavina
