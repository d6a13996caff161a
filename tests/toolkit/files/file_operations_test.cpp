/*
 * Checks the file functions on real files and folders: deleting, copying, moving, searching,
 * naming, writing and locking. Tests commonly build a small tree with Make, act on it, and then
 * compare the list of files left behind, so that side effects show as well as return values.
 * Links, mapped drives, size limits and child processes bring about conditions that plain files
 * cannot.
 */
#include "platform/system/native_path.h"
#include "support/child_process.h"
#include "support/files.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_mutex.h"
#include "toolkit/files/file_operations.h"
#include "toolkit/files/file_search.h"
#include "toolkit/files/paths.h"
#include "toolkit/files/special_folders.h"
#include "toolkit/files/text_file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::ElementsAre;

namespace kavina::test {
namespace {

// GoogleTest builds a new fixture for each test, so every test starts with an empty folder and may
// reuse names.
class Files : public testing::Test {
protected:
    /// Each file holds its own name.
    void Make(std::initializer_list<const char*> names) {
        // Names such as "tree/sub/a" rely on WriteBytes to make the folders above the file. The
        // content lets a test tell later which file ended up under a name.
        for (const char* name : names)
            WriteBytes(temp / name, name);
    }

    const TempFolder temp;
};

TEST_F(Files, DeletingATreeFollowsNoLinkAndHeedsReadOnly) {
    Make({"tree/sub/a", "tree/locked", "outside/kept"});
    SetReadOnly(temp / "tree/locked", true);
    SetReadOnly(temp / "outside/kept", true);
    // The links lead out of the tree to a file that must survive, so a deletion that followed one
    // would show in the final list.
    fs::create_symlink(temp / "outside", temp / "tree/folder-link");
    fs::create_symlink(temp / "outside/kept", temp / "tree/file-link");
    fs::create_symlink(temp / "outside", temp / "link");

    // Without the flag the read-only file makes the deletion fail; with it the whole tree goes.
    EXPECT_FALSE(DeleteFolderTree(temp / "tree", false));
    EXPECT_TRUE(DeleteFolderTree(temp / "tree", true));
    // The trailing slash would normally make the system resolve the link to its target, yet just
    // the link may go.
    EXPECT_TRUE(DeleteFolderTree(temp / "link/", true));
    EXPECT_THAT(temp.Files(), ElementsAre("outside/kept"));
    // Forcing the deletion must not clear the read-only mark through the link either.
    EXPECT_TRUE(IsReadOnlyFile(temp / "outside/kept"));
}

TEST_F(Files, DeletingRefusesARoot) {
    Make({"drive/sub/a"});
    // The roots are mapped to a real folder, so a deletion that got through would lose
    // drive/sub/a.
    ASSERT_TRUE(MapDrive("X:", temp / "drive"));
    ASSERT_TRUE(MapDrive(R"(\\srv\share)", temp / "drive"));
    // The path X:\sub\.. is a root too once its dots are resolved, so comparing the plain text
    // would not be enough.
    for (const char* root : {"X:", R"(X:\)", R"(X:\sub\..)", R"(\\srv\share\)"})
        EXPECT_FALSE(DeleteFolderTree(root, true)) << root;
    EXPECT_THAT(temp.Files(), ElementsAre("drive/sub/a"));
}

TEST_F(Files, CopyingReportsEveryFailureAndCreatesNothing) {
    Make({"from/a", "from/sub/b", "file"});
    fs::create_directories(temp / "empty");
    // CopyFolder succeeds on an empty folder without making the target, whereas CopyFileOrFolder
    // below does make it.
    EXPECT_TRUE(CopyFolder(temp / "empty", temp / "to"));
    EXPECT_FALSE(CopyFileOrFolder(temp / "none", temp / "to"));
    EXPECT_FALSE(CopyFolder("", temp / "to"));
    EXPECT_FALSE(CopyFolder(temp / "from", ""));
    // The target lies inside the source, so a copy that went ahead could keep finding its own
    // output.
    EXPECT_FALSE(CopyFolder(temp / "from", temp / "from/sub/inner"));
    EXPECT_FALSE(CopyFileTo(temp / "from/a", temp / "file", false));
    EXPECT_FALSE(CreateFolderPath(temp / "file"));
    EXPECT_FALSE(CreateDirectoryTree(temp / "file/x"));
    EXPECT_FALSE(IsFolderWritable(temp / "file"));
    // One check covers the calls above that name "to" as the target: neither the empty copy nor
    // the failed ones may have made it.
    EXPECT_FALSE(FileExists(temp / "to"));

    EXPECT_TRUE(IsFolderWritable(temp / "from"));
    fs::create_directories(temp / "from/sub/none");
    EXPECT_TRUE(CopyFileOrFolder(temp / "from", temp / "from2"));
    EXPECT_THAT(temp.Files(), ElementsAre("file", "from/a", "from/sub/b", "from2/a", "from2/sub/b"));
    EXPECT_TRUE(IsFolder(temp / "from2/sub/none")) << "an empty folder inside is copied";
    EXPECT_TRUE(CopyFileOrFolder(temp / "empty", temp / "empty2"));
    EXPECT_TRUE(IsFolder(temp / "empty2"));
    EXPECT_EQ(ReadBytes(temp / "from2/sub/b"), "from/sub/b");
    EXPECT_EQ(GetFileLastWriteTime(temp / "from2/a"), GetFileLastWriteTime(temp / "from/a"));
}

// The throwing forms say why, so that a message can give the cause of a folder or copy that was not made.
TEST_F(Files, AFailedCopyOrFolderGivesItsCause) {
    Make({"from/a", "file"});
    // Set after Make, whose files are already longer than three bytes. Copying the six bytes of
    // "from/a" then breaks off partway, much as on a full disk.
    const FileSizeLimit fullDisk(3);
    const std::pair<std::function<void()>, std::errc> cases[] = {
        {[&] { CreateDirectoryTreeOrThrow(temp / "file/x"); }, std::errc::not_a_directory},
        {[&] { CreateDirectoryTreeOrThrow(R"(Q:\unmapped)"); }, std::errc::no_such_file_or_directory},
        {[&] { CopyFileToOrThrow(temp / "from/a", temp / "file", false); }, std::errc::file_exists},
        {[&] { CopyFileToOrThrow(temp / "none", temp / "to", true); }, std::errc::no_such_file_or_directory},
        {[&] { CopyFileToOrThrow(temp / "from/a", temp / "none/to", true); },
         std::errc::no_such_file_or_directory},
        {[&] { CopyFileToOrThrow(temp / "from/a", temp / "to", true); }, std::errc::file_too_large},
    };
    for (const auto& [step, cause] : cases) {
        try {
            step();
            // Reached just when the step did not throw; without this line a silent success would
            // pass.
            ADD_FAILURE() << "no failure for " << std::make_error_code(cause).message();
        } catch (const CsFileException& error) {
            EXPECT_EQ(error.GetCause(), cause) << error.GetErrorMessage();
        }
    }
    // The copy that broke off must not leave a partial "to" behind.
    EXPECT_THAT(temp.Files(), ElementsAre("file", "from/a"));
}

TEST_F(Files, AMovedFileGetsTheModeOfANewOne) {
    Make({"source", "target", "fresh"});
    // Two unlike modes are set, so neither the source's nor the old target's can pass for that of
    // a new file. The comparison is with "fresh" rather than a fixed number, because the mode of
    // new files depends on the umask.
    fs::permissions(temp / "source", fs::perms(0600));
    fs::permissions(temp / "target", fs::perms(0700));

    EXPECT_FALSE(MoveFileResetSecurity(temp / "source", temp / "target", false));
    // The names differ in case alone and mean the same file, so the move succeeds, and the file is
    // still there for the next move.
    EXPECT_TRUE(MoveFileResetSecurity(temp / "source", temp / "SOURCE", true));
    EXPECT_TRUE(MoveFileResetSecurity(temp / "source", temp / "target", true));
    EXPECT_THAT(temp.Files(), ElementsAre("fresh", "target"));
    EXPECT_EQ(ReadBytes(temp / "target"), "source");
    EXPECT_EQ(fs::status(temp / "target").permissions(), fs::status(temp / "fresh").permissions());
}

TEST_F(Files, SearchesByMask) {
    Make({"a.txt", "B.TXT", "plain", "sub/c.txt"});
    // Joining an empty name leaves a slash at the end, so file names can be appended directly.
    const CString root = temp / "";
    // Semicolons and commas both separate masks, and empty masks are skipped. A file that fits two
    // masks, like "a.txt", is listed once, and "B.TXT" does not fit "*.txt" here.
    EXPECT_THAT(FindFiles(root, "*.txt;;a*,plain", {.recurse = true, .includeFolders = true}),
                ElementsAre("a.txt", "plain", "sub", "c.txt"));
    // This search goes mask by mask, so "a.txt" comes twice, and "B.TXT" does fit.
    EXPECT_THAT(FindFilesByMaskList(root, {"*.txt", "a*"}, true),
                ElementsAre(root + "a.txt", root + "B.TXT", root + "a.txt"));
    EXPECT_EQ(CountFilesInTree(root), 4);

    // The mask "*.*" also takes "plain", which has no dot, but the subfolder is left alone.
    EXPECT_TRUE(DeleteFiles(root + "*.*", false));
    EXPECT_THAT(temp.Files(), ElementsAre("sub/c.txt"));
}

TEST_F(Files, NamesFilesAndFolders) {
    Make({"r.pdf", "r(2).pdf", "r(7).pdf", "r(0).pdf", "My.Dir/plain"});
    // Counting goes on from the name's own number, so r(7) leads to r(8). A plain name, or one
    // with (0), starts at 2, which is taken here, and gets 3. The dot in "My.Dir" belongs to the
    // folder, so the number goes at the end of "plain".
    for (const auto& [name, unique] : {std::pair{"r.pdf", "r(3).pdf"},
                                       {"r(7).pdf", "r(8).pdf"},
                                       {"r(0).pdf", "r(3).pdf"},
                                       {"new.pdf", "new.pdf"},
                                       {"My.Dir/plain", "My.Dir/plain(2)"}})
        EXPECT_EQ(MakeUniqueFileName(temp / name), CString(temp / unique));

    // The answer has the spelling found on disk, not the one asked for.
    EXPECT_EQ(GetFolderName(temp / "my.dir"), "My.Dir");
    for (const auto& [path, name] :
         {std::pair{R"(C:\a\b.txt)", "a"}, {R"(C:\a\b\)", "b"}, {R"(C:\a\b\.)", "b"}, {R"(C:\x.txt)", ""}})
        EXPECT_EQ(GetFolderName(path), name) << path;
    EXPECT_TRUE(IsSameFile(temp / "r.pdf", temp / "my.dir/../R.PDF"));
    EXPECT_FALSE(IsSameFile(temp / "r.pdf", temp / "none"));
}

// Names taken after the writer began, by anything, even a link to nowhere, are never replaced.
TEST_F(Files, AWriterTakesTheFirstNameThatIsStillFreeWhenItCommits) {
    // Both writers start while "r.pdf" is still free, so the clash can come to light no sooner
    // than the commit.
    CsFileWriter first(temp / "r.pdf", {.replace = false});
    CsFileWriter second(temp / "r.pdf", {.replace = false});
    first.Write("first");
    second.Write("second");
    WriteBytes(temp / "r.pdf", "other");
    fs::create_symlink(temp / "none", temp / "r(2).pdf");
    WriteBytes(temp / "r(3).isdoc", "other");

    // The companion extension must be free as well: r(2).pdf is a link and r(3).isdoc exists, so 4
    // is the first number free for both. The second writer names no companion and can take
    // r(3).pdf.
    EXPECT_EQ(CommitUnderFreeName(first, temp / "r.pdf", "isdoc"), CString(temp / "r(4).pdf"));
    EXPECT_EQ(CommitUnderFreeName(second, temp / "r.pdf"), CString(temp / "r(3).pdf"));
    EXPECT_EQ(ReadBytes(temp / "r.pdf"), "other");
    EXPECT_TRUE(fs::is_symlink(temp / "r(2).pdf"));
    EXPECT_EQ(ReadBytes(temp / "r(3).isdoc"), "other");
    EXPECT_EQ(ReadBytes(temp / "r(3).pdf"), "second");
    EXPECT_EQ(ReadBytes(temp / "r(4).pdf"), "first");
    // The companion name is reserved by an empty file, so nobody can take it between the commit
    // and the writing of its content.
    EXPECT_EQ(ReadBytes(temp / "r(4).isdoc"), "");
    EXPECT_FALSE(fs::exists(temp / "none"));

    CsFileWriter third(temp / "r.pdf", {.replace = false});
    third.Write("third");
    // A plain Commit looks for no other name; it fails with file_exists and leaves the file as it
    // was.
    EXPECT_THAT([&] { third.Commit(); }, testing::Throws<CsFileException>(testing::Property(
                                             &CsFileException::GetCause, std::errc::file_exists)));
    EXPECT_EQ(ReadBytes(temp / "r.pdf"), "other");
}

TEST_F(Files, TextModeConvertsLineEndsAndAFailedWriteKeepsTheOldFile) {
    const std::string path = temp / "a.txt";
    // This write turns "\n" into "\r\n", while the append below, with true, writes its bytes
    // unchanged. The file therefore holds both kinds of line end, which the readers must cope
    // with.
    ASSERT_TRUE(WriteTextFile(path, "one\n\n", false, false));
    ASSERT_TRUE(AppendTextToFile(path, "two\nthree", true));
    // The file exists and the third argument is false, so the write is refused.
    EXPECT_FALSE(WriteTextFile(path, "other", false, false));
    {
        // The limit of 100 bytes makes a write of 1000 fail midway; the old content must still be
        // there afterwards.
        const FileSizeLimit limit(100);
        EXPECT_FALSE(WriteTextFile(path, CString('x', 1000), true, false));
    }
    EXPECT_EQ(ReadBytes(path), "one\r\n\r\ntwo\nthree");
    EXPECT_EQ(ReadFileToString(path, false), "one\n\ntwo\nthree");
    std::vector<CString> lines;
    EXPECT_TRUE(ReadFileLinesToList(path, lines));
    EXPECT_THAT(lines, ElementsAre("one", "", "two", "three"));
}

TEST_F(Files, OpeningIsTriedFiveTimesWithAPauseAfterEachFailure) {
    std::vector<std::chrono::milliseconds> pauses;
    CString error = "old";
    // The pause is a callback, so the test records the waits instead of spending two and a half
    // seconds on them. There is a pause after the fifth failure too.
    EXPECT_FALSE(OpenFileWithRetry(temp / "missing", CsFile::Mode::Read, error,
                                   [&](std::chrono::milliseconds pause) { pauses.push_back(pause); }));
    EXPECT_THAT(pauses, ElementsAre(500ms, 500ms, 500ms, 500ms, 500ms));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_NE(error, "old");

    pauses.clear();
    // The file appears during the third pause, so the fourth attempt opens it. That leaves three
    // pauses and clears the error text.
    const auto appearsOnThirdPause = [&](std::chrono::milliseconds pause) {
        pauses.push_back(pause);
        if (pauses.size() == 3)
            Make({"late"});
    };
    const std::optional<CsFile> late =
        OpenFileWithRetry(temp / "late", CsFile::Mode::Read, error, appearsOnThirdPause);
    ASSERT_TRUE(late);
    EXPECT_EQ(pauses.size(), 3U);
    EXPECT_TRUE(error.IsEmpty());
}

TEST_F(Files, SpecialFolders) {
    // The folder's path is empty until a call with true has made the folder, so the order of these
    // two lines matters.
    EXPECT_EQ(GetSharedDataFolder(), "");
    EXPECT_TRUE(IsFolder(GetSharedDataFolder(true)));
    EXPECT_EQ(GetApplicationFolder(), FromNativePath(fs::canonical(BuildFolder()) / "tests/"));
    // Any address inside a module identifies it; here it is that of a function under test.
    EXPECT_EQ(GetModuleFolder(reinterpret_cast<const void*>(&GetTempFolder)), GetApplicationFolder());
    CString folder;
    ASSERT_TRUE(CreateTempFolder(folder, "odt"));
    EXPECT_TRUE(folder.StartsWith(GetTempFolder()) && folder.EndsWith("/") && IsFolder(folder)) << folder;
}

TEST_F(Files, ALockCountsAndExcludesOtherObjects) {
    CsFileMutex first(temp / "lock");
    CsFileMutex second(temp / "lock");
    // One object may lock again what it already holds, and each success needs its own Unlock,
    // which returns the locks still held. The second object stays shut out at 1 and gets in at 0,
    // when the lock file is gone as well.
    ASSERT_TRUE(first.Lock(0ms) && first.TryLock());
    EXPECT_EQ(first.Unlock(), 1);
    EXPECT_FALSE(second.Lock(150ms));
    EXPECT_EQ(first.Unlock(), 0);
    EXPECT_FALSE(FileExists(temp / "lock"));
    EXPECT_TRUE(second.TryLock());
}

TEST_F(Files, ALockOutlastsARivalThatGaveUpButNotItsHolder) {
    const std::string path = temp / "lock";
    // Reading a named pipe waits for its writer, so the parent goes on only after the child has
    // tried the lock, with no sleeping or polling.
    mkfifo((temp / "ready").c_str(), 0600);
    ChildProcess holder([&] {
        CsFileMutex mutex(path);
        WriteBytes(temp / "ready", mutex.TryLock() ? "held" : "failed");
        // Waiting for a signal keeps the mutex alive in the child until Kill ends the process.
        return pause() == 0;
    });
    ASSERT_EQ(ReadBytes(temp / "ready"), "held");

    // The rival fails and exits in a process of its own. Its cleanup must neither remove the
    // holder's lock file nor release the lock, which the next line checks.
    EXPECT_TRUE(ChildProcess([&] { return !CsFileMutex(path).TryLock(); }).Succeeded());
    EXPECT_FALSE(CsFileMutex(path).TryLock());
    // A killed process runs no destructors, so the lock has to end with the process itself.
    holder.Kill();
    EXPECT_TRUE(CsFileMutex(path).TryLock());
}

} // namespace
} // namespace kavina::test
