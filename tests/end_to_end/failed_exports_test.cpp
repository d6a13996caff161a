#include "end_to_end/support/sample_root.h"
#include "faults/sweeps.h"
#include "output/support/pdf_judges.h"
#include "support/sandbox.h"

#include <gmock/gmock.h>

#include <csignal>

namespace kavina {
namespace {

using namespace test;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using Arguments = std::vector<std::string>;
namespace fs = std::filesystem;

struct ExportCase {
    const char* name;
    std::string report; ///< In "Tisk".
    std::string file;
    Arguments options;
    std::string pdfSettings; ///< The text of an ini file, if any.
    bool appends = false;    ///< The old file is a whole export, to which the new pages are added.
};

void PrintTo(const ExportCase& given, std::ostream* stream) {
    *stream << given.name;
}

const ExportCase kCases[] = {
    {"pdf", "invoice.xml", "f.pdf", {"--id", "1"}},
    {"encrypted_pdf", "invoice.xml", "f.pdf", {"--id", "1"}, "[Security]\nEncrypt=1\n"},
    {"appended_pdf", "envelope.xml", "f.pdf", {"--id", "1"}, "[Document]\nOverwriteMode=1\n", true},
    {"xls", "invoice.xml", "f.xls", {"--id", "1"}},
    {"html", "invoice.xml", "f.html", {"--id", "1"}},
    {"text_template", "receipt.txt", "r.txt", {"--id", "2"}},
    {"html_template", "overview.htm", "o.html"},
    {"odt_template", "letter.odt", "l.odt", {"--where", "letter=ID = 1"}},
};

/// Pages and a long HTML body go through temporary files, and LibreOffice starts for every run.
const ExportCase kSlowCases[] = {
    {"pdf_of_many_pages", "ledger.xml", "l.pdf"},
    {"xls_of_many_pages", "ledger.xml", "l.xls"},
    {"html_of_many_pages", "ledger.xml", "l.html"},
    {"docx_template", "letter.odt", "l.docx", {"--where", "letter=ID = 1"}},
    {"pdf_of_an_odt_template", "letter.odt", "l.pdf", {"--where", "letter=ID = 1"}},
};

/// Each format exported by the host program over an older file, while every change to the output folder
/// and the temporary one fails once, and while the program is killed before each.
class FailedExports : public testing::TestWithParam<ExportCase> {
protected:
    FailedExports() {
        fs::create_directory(temporary);
        arguments.insert(arguments.end(), given.options.begin(), given.options.end());
        WriteBytes(root.Path("Tisk/HTML.cfg"), "[overview]\nFile00=../Data/Logo.svg");
        // A copy of the picture may stay when the page then fails, so it is there already and must stay
        // whole.
        if (given.report.ends_with(".htm"))
            WriteBytes(root.Output() / "Logo.svg", ReadBytes(root.Path("Data/Logo.svg")));
        if (!given.pdfSettings.empty()) {
            WriteBytes(root.Path("pdf.ini"), given.pdfSettings);
            arguments.insert(arguments.end(), {"--pdf-settings", root.Path("pdf.ini")});
        }
        if (given.appends)
            EXPECT_EQ(RunProgram(arguments).exitCode, 0);
        else
            WriteBytes(output, "old");
        old = ReadBytes(output);
    }

    /// A whole export, as another program sees it.
    void ExpectWhole() const {
        const std::string& file = given.file;
        if (file.ends_with(".pdf"))
            ExpectSoundPdf(output);
        else if (file.ends_with(".xls"))
            EXPECT_THAT(OutputOf({"gsf", "list", output}), HasSubstr("Workbook"));
        else if (file.ends_with(".odt") || file.ends_with(".docx"))
            OutputOf({"unzip", "-tq", output});
        else if (file.ends_with(".html"))
            EXPECT_NE(OutputOf({"xmllint", "--html", "--xpath", "count(//tr)", output}), "0\n");
        else
            EXPECT_THAT(ReadBytes(output), HasSubstr("CELKEM"));
    }

    void SweepFailedRuns() {
        SweepFailures(folders, FaultedProgram(folders, arguments, FaultAction::Fail, last), [&](auto& fault) {
            EXPECT_EQ(last.exitCode, 1) << fault << '\n' << last.errors;
            // More than the line that names the fault.
            EXPECT_GT(last.errors.size(), kFailedChangeMark.size() + fault.size() + 1)
                << fault << ": no message";
        });
        ExpectWhole();
    }

    void SweepKilledRuns() {
        SweepKills(folders, FaultedProgram(folders, arguments, FaultAction::Kill, last), [&] {
            if (ReadBytes(output) != old)
                ExpectWhole();
        });
    }

    /// A signal that comes just after a change ends the program with 143 exactly when the file is as it was,
    /// and with 0 when the new one is in place, which a signal no longer undoes. So too when the change then
    /// never returns, and the program must end without the work's word, such as after a rename into place.
    void SweepTerminatedRuns(FaultAction action = FaultAction::Terminate) {
        SweepKills(folders, FaultedProgram(folders, arguments, action, last), [&] {
            if (ReadBytes(output) == old) {
                EXPECT_EQ(last.exitCode, 128 + SIGTERM) << last.errors;
                return;
            }
            EXPECT_EQ(last.exitCode, 0) << last.errors;
            ExpectWhole();
        });
    }

    const ExportCase& given = GetParam();
    SampleRoot root;
    const TempFolder temporaryRoot;
    const fs::path temporary = temporaryRoot.Path() / "a b";
    const ScopedVariable temporaryVariable{"TMPDIR", temporary.string()};
    const std::string output = root.Output() / given.file;
    Arguments arguments{HostProgram(), "export", root.Path("Tisk/" + given.report), "-o", output};
    const std::vector<fs::path> folders{root.Output().Path(), temporary};
    std::string old;
    ProgramResult last;
};

TEST_P(FailedExports, EveryFailedChangeIsReportedAndKeepsTheOldFile) {
    SweepFailedRuns();
}

TEST_P(FailedExports, AKilledExportLeavesTheOldFileOrTheNew) {
    SweepKilledRuns();
}

TEST_P(FailedExports, AStoppedExportExitsWithSuccessExactlyWhenItsNewFileIsInPlace) {
    SweepTerminatedRuns();
}

TEST_P(FailedExports, AnExportStalledAfterAChangeExitsWithSuccessExactlyWhenItsNewFileIsInPlace) {
    SweepTerminatedRuns(FaultAction::Stall);
}

class FailedExportsSlow : public FailedExports {};

TEST_P(FailedExportsSlow, EveryFailedChangeIsReportedAndKeepsTheOldFile) {
    SweepFailedRuns();
}

TEST_P(FailedExportsSlow, AKilledExportLeavesTheOldFileOrTheNew) {
    SweepKilledRuns();
}

TEST_P(FailedExportsSlow, AStoppedExportExitsWithSuccessExactlyWhenItsNewFileIsInPlace) {
    SweepTerminatedRuns();
}

// A full disk is told as such: a table's file is said to be open in another program only when it is busy.
TEST(FullDisk, ATableExportSaysThatTheDiskIsFull) {
    const SampleRoot root;
    for (const char* file : {"f.html", "f.xls"}) {
        const std::string output = root.Output() / file;
        ProgramResult last;
        // An even change fails with ENOSPC.
        const auto run = FaultedProgram(
            {root.Output().Path()},
            {HostProgram(), "export", root.Path("Tisk/invoice.xml"), "-o", output, "--id", "1"},
            FaultAction::Fail, last);
        ASSERT_TRUE(run(2).fault) << file;
        EXPECT_EQ(last.exitCode, 1) << file;
        EXPECT_THAT(last.errors, AllOf(HasSubstr(output + ": Na disku není dostatek místa."),
                                       Not(HasSubstr("otevřen v jiném programu"))))
            << last.errors;
        EXPECT_FALSE(fs::exists(output)) << file;
    }
}

// A file that an HTML template copies beside its page is told with the cause, as the page is.
TEST(FullDisk, AnHtmlTemplateSaysWhyItsFileWasNotCopied) {
    const SampleRoot root;
    const std::string output = root.Output() / "o.html";
    WriteBytes(output, "old");
    ProgramResult last;
    // The second change is the sync of the copy of the logo, the first file that the export writes.
    ASSERT_TRUE(FaultedProgram({root.Output().Path()},
                               {HostProgram(), "export", root.Path("Tisk/overview.htm"), "-o", output},
                               FaultAction::Fail, last)(2)
                    .fault);
    EXPECT_EQ(last.exitCode, 1);
    EXPECT_THAT(last.errors,
                HasSubstr("kavina-report: Nepodařilo se otevřít soubor '" + root.Output() / "Logo.svg" +
                          "' pro zápis.\nNa disku není dostatek místa.\n"));
    EXPECT_EQ(ReadBytes(output), "old");
}

// The reason of a failed append is its own sentence, with one full stop, whether there was a file to append
// to or the pages were to become it, encrypted or not.
TEST(FullDisk, AnAppendSaysThatTheDiskIsFull) {
    const SampleRoot root;
    const std::string output = root.Output() / "f.pdf";
    const Arguments arguments{HostProgram(), "export",         root.Path("Tisk/envelope.xml"),
                              "-o",          output,           "--id",
                              "1",           "--pdf-settings", root.Path("append.ini")};
    const std::tuple<bool, const char*> cases[] = {
        {true, ""}, {false, ""}, {false, "[Security]\nEncrypt=1\n"}};
    for (const auto& [appended, security] : cases) {
        WriteBytes(root.Path("append.ini"), std::string("[Document]\nOverwriteMode=1\n") + security);
        if (appended) {
            ASSERT_EQ(RunProgram(arguments).exitCode, 0);
        }
        const std::string old = appended ? ReadBytes(output) : std::string();
        ProgramResult last;
        ASSERT_TRUE(FaultedProgram({root.Output().Path()}, arguments, FaultAction::Fail, last)(2).fault);
        EXPECT_EQ(last.exitCode, 1);
        EXPECT_THAT(last.errors, HasSubstr("kavina-report: K souboru " + output +
                                           " se nepodařilo připojit nové strany: " + output +
                                           ": Na disku není dostatek místa.\n"))
            << appended << security;
        if (appended) {
            EXPECT_EQ(ReadBytes(output), old);
        } else {
            EXPECT_FALSE(fs::exists(output));
        }
        fs::remove(output);
    }
}

std::string CaseName(const testing::TestParamInfo<ExportCase>& given) {
    return given.param.name;
}

INSTANTIATE_TEST_SUITE_P(Formats, FailedExports, testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Formats, FailedExportsSlow, testing::ValuesIn(kSlowCases), CaseName);

} // namespace
} // namespace kavina
