/*
 * Checks that a file is replaced whole or not at all, and that temporary files, siblings and lock
 * files disappear with their owner. A CsFileWriter collects its content in a sibling file, and
 * only Commit puts that in the target's place. Two tests end a child process on purpose to see
 * what its exit handlers remove. The others work directly in a temporary folder and look at what
 * is left there.
 */
#include "platform/system/file_lock.h"
#include "platform/system/file_status.h"
#include "platform/system/file_writer.h"
#include "platform/system/temporary.h"
#include "support/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cstdlib>

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace kavina::test {
namespace {

TEST(FileWriter, AFailedOrAbandonedWriteLeavesOnlyTheOldFile) {
    const TempFolder temp;
    WriteBytes(temp / "a", "old");
    // The temporary writer is destroyed at the end of this statement without a Commit, so its text
    // must vanish.
    CsFileWriter(temp / "a").Write("abandoned");
    {
        const FileSizeLimit limit(100);
        CsFileWriter writer(temp / "a");
        EXPECT_THROW(writer.Write(std::string(1000, 'x')), CsFileException);
        // Commit has to fail after a failed Write, or a cut-off file would replace the old one.
        EXPECT_THROW(writer.Commit(), CsFileException);
    }
    EXPECT_EQ(ReadBytes(temp / "a"), "old");
    // No sibling may remain beside the old file.
    EXPECT_THAT(temp.Files(), ElementsAre("a"));
}

TEST(FileWriter, ReplacesALinkUnlessToldToWriteWhatItNames) {
    const TempFolder temp;
    WriteBytes(temp / "a", "old");
    fs::permissions(temp / "a", fs::perms(0640));
    fs::create_symlink("a", temp / "link");

    // With followLink the target is "a", so its content and its 0640 mode count and the link stays
    // in place.
    CsFileWriter writer(temp / "link", {.followLink = true});
    // Content may also be written to the sibling by its path instead of through Write. The target
    // keeps its old bytes until Commit.
    WriteBytes(writer.SiblingPath(), "from a library");
    EXPECT_EQ(ReadBytes(temp / "a"), "old");
    writer.Commit();
    EXPECT_EQ(ReadBytes(temp / "a"), "from a library");
    EXPECT_EQ(fs::status(temp / "a").permissions(), fs::perms(0640));

    // Without followLink the link itself gives way to a plain file, and "a" keeps what it had.
    WriteWholeFile(temp / "link", "own");
    EXPECT_EQ(ReadBytes(temp / "a"), "from a library");
    EXPECT_FALSE(fs::is_symlink(temp / "link"));
    EXPECT_EQ(ReadBytes(temp / "link"), "own");
}

TEST(FileWriter, RefusesATargetItMustNotReplaceAndSaysWhy) {
    const TempFolder temp;
    WriteBytes(temp / "locked", "old");
    ASSERT_TRUE(SetReadOnly(temp / "locked", true));
    mkfifo((temp / "pipe").c_str(), 0600);

    // "locked/x" has a file where a folder is needed, the empty name stands for the temporary
    // folder itself, and "none/x" lies in a folder that isn't there.
    const std::pair<const char*, std::errc> cases[] = {
        {"locked", std::errc::permission_denied},
        {"locked/x", std::errc::not_a_directory},
        {"pipe", std::errc::not_supported},
        {"", std::errc::is_a_directory},
        {"none/x", std::errc::no_such_file_or_directory},
    };
    for (const auto& [name, cause] : cases) {
        EXPECT_THAT([&] { WriteWholeFile(temp / name, "new"); },
                    testing::Throws<CsFileException>(testing::Property(&CsFileException::GetCause, cause)))
            << name;
    }
    EXPECT_EQ(ReadBytes(temp / "locked"), "old");
}

// A process made to end at once removes its writer's sibling and its lock files, but not a file that has
// taken such a name since.
TEST(FileWriter, AQuickExitRemovesTheUnfinishedFilesButNoOtherOfTheirName) {
    // quick_exit runs no destructors, so the cleaning can't rely on them. The child counts four
    // files before it ends: "a", the writer's sibling and two lock files, "b.lock" being the
    // replaced one. A wrong count comes back as exit code 1.
    const TempFolder temp;
    WriteBytes(temp / "a", "old");
    EXPECT_EXIT(
        {
            CsFileWriter writer(temp / "a");
            writer.Write("unfinished");
            const std::unique_ptr<CsFileLock> held = CsFileLock::Hold(temp / "a");
            const std::unique_ptr<CsFileLock> lost = CsFileLock::Hold(temp / "b");
            fs::remove(temp / "b.lock");
            WriteBytes(temp / "b.lock", "another's");
            std::quick_exit(temp.Files().size() == 4 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // "b.lock" stays because the file now under that name isn't the one the lock created.
    EXPECT_THAT(temp.Files(), ElementsAre("a", "b.lock"));
    EXPECT_EQ(ReadBytes(temp / "a"), "old");
}

TEST(FileStatus, SetsOneTimeAndLeavesTheOther) {
    const TempFolder temp;
    WriteBytes(temp / "a", "abc");
    const FileTime accessed = GetFileTimes(temp / "a")->lastAccess;
    // The half second at the end would be lost if times were kept in whole seconds.
    const FileTime written{std::chrono::milliseconds(1'000'000'000'500)};

    EXPECT_TRUE(SetFileLastWriteTime(temp / "a", written));
    EXPECT_EQ(GetFileLastWriteTime(temp / "a"), written);
    EXPECT_EQ(GetFileTimes(temp / "a")->lastAccess, accessed);
    // A missing file is reported by the return value, not by an exception.
    EXPECT_FALSE(SetFileLastWriteTime(temp / "none", written));
    EXPECT_FALSE(GetFileLastWriteTime(temp / "none"));
}

TEST(Temporary, PathsArePrivateAndGoWithTheirOwner) {
    fs::path folder;
    {
        // The name tries to climb out of the private folder. The parent check below shows that the
        // new folder still lies directly in it.
        const CsTempPath temp = CsTempPath::NewFolder("../x");
        folder = temp.NativePath();
        // The nested file makes sure that a folder with content is removed too.
        WriteBytes(folder / "inner/file", "x");
        EXPECT_EQ(folder.parent_path(), PrivateTempFolder());
    }
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_EQ(fs::status(PrivateTempFolder()).permissions(), fs::perms::owner_all);
}

TEST(Temporary, TheFolderIsRemovedAtExitButOnlyByItsOwner) {
    const TempFolder temp;
    // Made before the child starts, so a private folder of the parent already exists that the
    // child's exit must leave alone.
    const CsTempPath parentsFile = CsTempPath::NewFile();
    EXPECT_EXIT(
        {
            setenv("TMPDIR", temp.Path().c_str(), 1);
            CsTempPath::NewFile().Release();
            std::exit(temp.Files().size() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    // Release gives up the child's file without deleting it, so only the removal of its whole
    // folder at exit can leave this place empty.
    EXPECT_TRUE(fs::is_empty(temp.Path()));
    EXPECT_TRUE(fs::exists(parentsFile.NativePath()));
}

} // namespace
} // namespace kavina::test
