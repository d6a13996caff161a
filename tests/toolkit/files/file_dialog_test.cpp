/*
 * Checks what ShowFileDialog asks for and what it does with the chosen path. RecordedPrompts takes
 * the place of the real dialog: it records the requests and questions, and supplies the chosen
 * file and the answers. Without a chosen file the dialog counts as cancelled.
 */
#include "platform/support/prompts.h"
#include "support/files.h"
#include "toolkit/files/file_dialog.h"

#include <gtest/gtest.h>

namespace kavina {
namespace {

const std::vector<FileFilter> kFilters{{"All", "*.*"}, {"Sheets", "*.xls"}, {"Pages", "*.htm; *.html"}};

FileRequest Saving(const CString& folder, const CString& name) {
    return {FileRequest::Purpose::Save, "", folder, name, kFilters};
}

TEST(FileDialog, OffersTheFilterOfTheName) {
    struct Case {
        const char *folder, *name, *offeredFolder, *offeredName;
        int filter;
    };
    // A folder that is really a file path is split into folder and name. The name ":xls" carries
    // just an extension: it selects the Sheets filter and leaves the offered name empty. For
    // "b.html" the Pages filter is passed over, because it lists two patterns.
    for (const Case& c : {Case{"/a", "report.xls", "/a", "report.xls", 1},
                          Case{"/a/b.html", "", "/a/", "b.html", 0}, Case{"/", ":xls", "/", "", 1},
                          Case{"/a", "b.pdf", "/a", "b.pdf", 0}, Case{"/a", "b", "/a", "b", 0}}) {
        // Made anew for each case, so that the first request is the one from this case.
        test::RecordedPrompts prompts;
        EXPECT_FALSE(ShowFileDialog(Saving(c.folder, c.name)));
        const FileRequest& asked = prompts.fileRequests.at(0);
        EXPECT_EQ(asked.folder, c.offeredFolder);
        EXPECT_EQ(asked.name, c.offeredName);
        EXPECT_EQ(asked.filterIndex, c.filter) << c.folder << ' ' << c.name;
    }
}

TEST(FileDialog, ChoosesTheFilterWhosePatternIsExactlyTheExtension) {
    const std::vector<FileFilter> filters{
        {"All", "*.*"}, {"Pages", "*.htm; *.html"}, {"Page", "*.html"}, {"Sheets", "*.xls"}, {"Any", "*.*"}};
    // The pattern must equal the extension, case included. Otherwise a name with an extension gets
    // the last "*.*" (4), and a name without one gets the first filter (0).
    for (const auto& [name, filter] :
         {std::pair{"a.html", 2}, {"a.htm", 4}, {"a.xls", 3}, {"a.XLS", 4}, {"a", 0}})
        EXPECT_EQ(FindFileFilter(filters, name), filter) << name;
    EXPECT_EQ(FindFileFilter({{"Sheets", "*.xls"}}, "a.pdf"), -1);
}

TEST(FileDialog, AddsTheExtensionAndAsksBeforeThatNameReplacesAFile) {
    const test::TempFolder folder;
    test::RecordedPrompts prompts;
    // Neither ".03" nor the folder's ".xls" may count as the extension, so ".xls" is still added.
    prompts.chosenFile = folder / "old.xls/2024.03";
    const CString full = folder / "old.xls/2024.03.xls";
    EXPECT_EQ(ShowFileDialog(Saving("", "report.xls"))->path, full);
    EXPECT_TRUE(prompts.questions.empty());

    test::WriteBytes(full.Bytes(), "kept");
    // No answer is queued, so the question counts as declined and nothing is returned.
    EXPECT_FALSE(ShowFileDialog(Saving("", "report.xls")));
    prompts.answers = {Answer::Yes};
    EXPECT_EQ(ShowFileDialog(Saving("", "report.xls"))->path, full);
    EXPECT_EQ(prompts.questions.size(), 2U);
}

TEST(FileDialog, LeavesTheNameOfAnExistingFileToOpen) {
    const test::TempFolder folder;
    test::WriteBytes(folder / "firm.sqlite", "");
    test::RecordedPrompts prompts;
    prompts.chosenFile = folder / "firm.sqlite";
    EXPECT_EQ(ShowFileDialog({.name = "firm.mdb"})->path, *prompts.chosenFile);
}

} // namespace
} // namespace kavina
