/*
 * Checks that a layout save and a print backup either replace their target whole or leave it as it
 * was. The fixtures first put an old file at the target path and remember its bytes, then hand
 * their Save to a sweep. One sweep makes changes in the watched folders fail and looks at the
 * reported message; the other kills the process and looks at what is left on disk.
 */
#include "engine/files/save_document.h"
#include "engine/run/print_backup.h"
#include "engine/support/document_test.h"
#include "engine/support/layout_bytes.h"
#include "engine/support/ledger.h"
#include "faults/sweeps.h"

namespace kavina::test {
namespace {

namespace fs = std::filesystem;

/// A layout saved as an archive and as XML while every change fails once, and while the process is
/// killed before each.
class FailedSaves : public DocumentTest, public testing::WithParamInterface<const char*> {
protected:
    // The old file is saved and read back before the copy count becomes 9, so that number tells a
    // new file from the old one. The flag is set by hand because kopie is assigned directly.
    FailedSaves() {
        WriteBytes(root.Tisk("a.rkv"), LayoutBytes().Make());
        EXPECT_TRUE(OnSaveDocument(*root.Open(root.Tisk("a.rkv"), DocumentUse::Designer), path));
        old = ReadBytes(path);
        document = root.Open(path, DocumentUse::Designer);
        document->PageSetup().kopie = 9;
        document->SetModifiedFlag();
    }

    bool Save() { return OnSaveDocument(*document, path); }

    /// The old file, or one that opens with the change.
    void ExpectOldOrNew() {
        // Equal bytes settle it; otherwise the file has to open without an exception and hold the
        // 9, which a half-written file would not.
        if (ReadBytes(path) == old)
            return;
        std::unique_ptr<CRpDoc> saved;
        ASSERT_NO_THROW(saved = root.Open(path, DocumentUse::NoData));
        EXPECT_EQ(saved->PageSetup().kopie, 9);
    }

    const std::string path = root.Tisk(std::string("b.") + GetParam());
    const std::vector<fs::path> folders{root.Folder().Path(), fs::temp_directory_path()};
    std::string old;
    std::unique_ptr<CRpDoc> document;
};

TEST_P(FailedSaves, EveryFailedChangeIsReportedAndKeepsTheOldFile) {
    const int runs = SweepFailures(folders, FailingInProcess(folders, [&] { return Save(); }), [&](auto&) {
        // Emptying the list lets the next failure count its own message alone.
        EXPECT_THAT(std::exchange(prompts.messages, {}), testing::SizeIs(1));
        EXPECT_TRUE(document->IsModified());
    });
    EXPECT_GE(runs, 4); // write, fsync, rename, and one without a fault
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(root.Open(path, DocumentUse::NoData)->PageSetup().kopie, 9);
}

TEST_P(FailedSaves, AKilledSaveLeavesTheOldFileOrTheNew) {
    SweepKills(folders, KilledInChild(folders, [&] { return Save(); }), [&] { ExpectOldOrNew(); });
}

INSTANTIATE_TEST_SUITE_P(Forms, FailedSaves, testing::Values("rkv", "xml"));

/// A print backup of many pages, which are written one by one.
class FailedBackups : public testing::Test {
protected:
    FailedBackups() {
        // Bands 100 high on a printable height of 300 fit three to a page at most, so 40 rows need
        // at least 14 pages.
        ledger.SetPrintableHeight(300);
        ledger.Band(enSectionKind::Item, 100, "<:Radek.ID:>");
        ledger.Run();
        EXPECT_TRUE(WritePrintBackup(document, good));
        WriteBytes(path, old);
    }

    bool Save() { return WritePrintBackup(document, path); }

    // Declaration order counts: document refers into ledger, and path and folders are built from
    // folder.
    Ledger ledger{NumberedRows(40)};
    CRpDoc& document = ledger.Document();
    const TempFolder folder;
    const std::string path = folder / "ledger.zkv";
    const std::string good = ledger.root.Tisk("good.zkv");
    const std::string old = "an older backup";
    const std::vector<fs::path> folders{folder.Path(), fs::temp_directory_path()};
};

TEST_F(FailedBackups, EveryFailedChangeIsReportedAndKeepsTheOldFile) {
    const int runs = SweepFailures(folders, FailingInProcess(folders, [&] { return Save(); }), [&](auto&) {
        EXPECT_THAT(std::exchange(ledger.prompts.messages, {}),
                    testing::ElementsAre(HasText(u8"Nepodařilo se uložit tiskovou zálohu.")));
    });
    // A page takes at least one write that can fail, and the run without a fault comes on top.
    EXPECT_GT(runs, document.Pages().GetCount());
    EXPECT_EQ(ReadBytes(path), ReadBytes(good));
}

TEST_F(FailedBackups, AKilledSaveLeavesTheOldFileOrTheNew) {
    const std::string expected = ReadBytes(good);
    SweepKills(folders, KilledInChild(folders, [&] { return Save(); }), [&] {
        const std::string bytes = ReadBytes(path);
        // The good file came from the same document, so a finished save must match it byte for
        // byte.
        EXPECT_TRUE(bytes == old || bytes == expected) << bytes.size() << " bytes";
    });
}

} // namespace
} // namespace kavina::test
