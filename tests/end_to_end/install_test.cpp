#include "output/support/pdf_judges.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

#include <sstream>

namespace kavina {
namespace {

using test::OutputOf;

TEST(InstallSlow, AHostBuildsAgainstTheInstalledPackageAndExports) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitized library is not for installing";
#endif
    const test::TempFolder folder;
    const std::string samples = test::BuildFolder() / "samples";
    OutputOf({"cmake", "--install", test::BuildFolder(), "--prefix", folder / "usr"});
    OutputOf({"cmake", "-G", "Ninja", "-S", test::SourceFolder() / "tests/installed", "-B", folder / "host",
              "-DCMAKE_PREFIX_PATH=" + folder / "usr"});
    OutputOf({"cmake", "--build", folder / "host"});

    OutputOf({folder / "host/small_host", samples + "/Data/Sample.sqlite", samples,
              samples + "/Tisk/ledger.xml", folder / "a.pdf"});
    EXPECT_THAT(test::PdfPageTexts(folder / "a.pdf").front(), testing::HasSubstr("Hlavní kniha"));
    EXPECT_THAT(OutputOf({folder / "usr/lib/KelRp50C", "--help"}), testing::HasSubstr("kavina-report"));

    std::istringstream symbols(
        OutputOf({"nm", "-DC", "--defined-only", folder / "usr/lib/libkavina-report.so"}));
    for (std::string symbol; std::getline(symbols, symbol);)
        EXPECT_THAT(symbol, testing::AllOf(testing::HasSubstr("kavina::"),
                                           testing::Not(testing::HasSubstr("CoObj"))));
}

} // namespace
} // namespace kavina
