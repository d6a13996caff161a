#include "end_to_end/support/sample_root.h"
#include "kavina/database.h"
#include "kavina/library.h"
#include "kavina/pdf_settings.h"
#include "kavina/report.h"
#include "kavina/view_setters.h"
#include "output/support/pdf_judges.h"
#include "support/databases.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kavina {
namespace {

using namespace test;
using namespace testing;

/// What the process holds: open descriptors, resident bytes and files in the temporary folder.
struct Holdings {
    long descriptors;
    long residentBytes;
    long temporaryFiles;
};

long CountEntries(const std::filesystem::path& folder) {
    return std::distance(std::filesystem::recursive_directory_iterator(folder), {});
}

/// What is in the library's private folders, which lie in the temporary folder.
long CountTemporaryFiles() {
    long count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::temp_directory_path()))
        if (entry.path().filename().string().starts_with("kavina-report-"))
            count += 1 + CountEntries(entry.path());
    return count;
}

std::string Change(long before, long after) {
    std::ostringstream text;
    text << before << " -> " << after;
    return text.str();
}

/// A host that makes, fills, exports and releases the one-page invoice again and again, each time on a
/// connection of its own. Once the caches have filled, nothing may grow.
class RepeatedReports : public TestWithParam<DatabaseEngine> {
protected:
    void ExportOnce() {
        CsDaoDatabase database(GetParam());
        database.Open(CString::FromUtf8(source.Name()), false, true);
        CsPrintJob* view = nullptr;
        CRpDoc* document = nullptr;
        RpNewReportView(&view, &document,
                        {.rootFolder = RpPathFromNative(root.Path()), .recordId = 1, .database = &database});
        const auto settings = std::make_shared<tsPdfExportSettings>();
        settings->AlwaysAsk = false;
        settings->OverwriteMode = PdfOverwriteMode::Overwrite;
        RpSetPDFExportSettings(view, settings);
        const bool exported = RpOpenReport(document, layout) && RpExportToFile(view, RpPathFromNative(file));
        RpReleaseReport(view);
        if (!exported)
            throw std::runtime_error("The export failed.");
    }

    Holdings Measure() const {
        long pages = 0;
        long resident = 0;
        std::ifstream("/proc/self/statm") >> pages >> resident;
        return {CountEntries("/proc/self/fd"), resident * sysconf(_SC_PAGESIZE), CountTemporaryFiles()};
    }

    void ExpectNoGrowth(int times) {
        ExportOnce();
        const std::vector<std::string> pages = PdfPageLines(file);
        ASSERT_THAT(pages, ElementsAre(HasSubstr("FV-2025-0142")));

        const int warmUp = times / 10;
        for (int time = 1; time < warmUp; ++time)
            ExportOnce();
        const Holdings before = Measure();
        for (int time = warmUp; time < times; ++time)
            ExportOnce();
        const Holdings after = Measure();

        RecordProperty("descriptors", Change(before.descriptors, after.descriptors));
        RecordProperty("resident KiB", Change(before.residentBytes / 1024, after.residentBytes / 1024));
        EXPECT_EQ(after.descriptors, before.descriptors);
        EXPECT_EQ(after.temporaryFiles, before.temporaryFiles);
#ifndef __SANITIZE_ADDRESS__
        // The allocator keeps freed memory in its own pools, so a few pages may come and go. The sanitizer's
        // quarantine holds freed memory back; there LeakSanitizer judges instead.
        constexpr long kResidentSlack = 4 << 20;
        EXPECT_LE(after.residentBytes, before.residentBytes + kResidentSlack);
#endif
        EXPECT_EQ(PdfPageLines(file), pages);
    }

    SampleRoot root;
    TestDatabase source{GetParam(), ReadBytes(root.Path("Data/Sample.sql"))};
    const CString layout = RpPathFromNative(root.Path("Tisk/invoice.xml"));
    const std::string file = root.Output() / "invoice.pdf";
};

TEST_P(RepeatedReports, LeakNeitherDescriptorsNorMemory) {
    ExpectNoGrowth(100);
}

class RepeatedReportsSlow : public RepeatedReports {};

TEST_P(RepeatedReportsSlow, LeakNeitherDescriptorsNorMemoryInAThousandRuns) {
    ExpectNoGrowth(1000);
}

INSTANTIATE_TEST_SUITE_P(, RepeatedReports, Values(DatabaseEngine::File, DatabaseEngine::Server),
                         PrintToStringParamName());
INSTANTIATE_TEST_SUITE_P(, RepeatedReportsSlow, Values(DatabaseEngine::File, DatabaseEngine::Server),
                         PrintToStringParamName());

} // namespace
} // namespace kavina
