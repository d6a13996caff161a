/*
 * Checks which files may be read by name: plain files only, up to a size limit, and for the
 * folder-bound variant only those that really lie inside the folder. Each test lays out files and
 * symbolic links in a temporary folder. Refusals are compared by their message, which FailureOf
 * extracts from the exception.
 */
#include "platform/system/file.h"
#include "support/files.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

namespace kavina::test {
namespace {

using testing::HasSubstr;
namespace fs = std::filesystem;

// A read that succeeds gives "read", so a missing refusal shows up as a failed text match.
// Exceptions of other types pass through.
std::string FailureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const CsFileException& error) {
        return error.what();
    }
    return "read";
}

// Reads by name meet only plain files: a pipe with no writer, a device or a folder fails at once.
TEST(NamedFile, ReadsOnlyAPlainFileAndNeverWaitsOnAPipe) {
    // Opening a pipe for reading normally waits for a writer, and none ever comes here, so a
    // reader that opened it the plain way would hang the test.
    const TempFolder temp;
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    fs::create_symlink(temp / "fifo", temp / "to-fifo");
    fs::create_symlink("/dev/zero", temp / "to-zero");
    WriteBytes(temp / "plain", "bytes");
    fs::create_symlink(temp / "plain", temp / "to-plain");

    // Links are judged by what they lead to: "to-fifo" and "to-zero" are refused, while "to-plain"
    // is read further down.
    const std::pair<std::string, std::string> refused[] = {
        {temp / "fifo", "neoznačuje běžný soubor"},    {temp / "to-fifo", "neoznačuje běžný soubor"},
        {temp / "to-zero", "neoznačuje běžný soubor"}, {"/dev/null", "neoznačuje běžný soubor"},
        {temp.Path().string(), "označuje složku"},
    };
    for (const auto& [path, cause] : refused) {
        const std::string failure = FailureOf([&] { ReadWholeFile(path); });
        // The message must name the path as the caller gave it, not the target of the link.
        EXPECT_THAT(failure, HasSubstr(path + ": ")) << path;
        EXPECT_THAT(failure, HasSubstr(cause)) << path;
    }
    EXPECT_EQ(ReadWholeFile(temp / "to-plain"), "bytes");
}

TEST(NamedFile, AFileBeyondTheLimitFailsAndOneAtItIsRead) {
    const TempFolder temp;
    WriteBytes(temp / "ten", "0123456789");
    // The limit is inclusive: ten bytes pass a limit of 10 and fail one of 9.
    EXPECT_EQ(ReadWholeFile(temp / "ten", 10), "0123456789");
    EXPECT_THAT(FailureOf([&] { ReadWholeFile(temp / "ten", 9); }), HasSubstr("příliš velký"));
    // /proc tells no length; the bound holds all the same.
    EXPECT_THAT(FailureOf([&] { ReadWholeFile("/proc/self/maps", 16); }), HasSubstr("příliš velký"));
    EXPECT_THAT(ReadWholeFile("/proc/self/maps"), HasSubstr("/"));
}

TEST(NamedFile, AFileInsideAFolderIsReadThereOnlyAfterItsLinksAreFollowed) {
    const TempFolder temp;
    WriteBytes(temp / "root/Tisk/a.css", "inside");
    WriteBytes(temp / "root/Data/b.svg", "beside");
    WriteBytes(temp / "secret", "outside");
    // "root-other" begins with the same letters as "root", so comparing paths as bare strings
    // would wrongly count it as inside.
    WriteBytes(temp / "root-other/c", "prefix");
    fs::create_symlink(temp / "secret", temp / "root/Tisk/out");
    fs::create_symlink(temp / "root/Data/b.svg", temp / "root/Tisk/in");
    fs::create_symlink(temp / "root", temp / "link-to-root");
    const std::string root = temp / "root";

    EXPECT_EQ(ReadWholeFileInside(temp / "root/Tisk/a.css", root, 100), "inside");
    // A path may climb with ".." or pass through a link as long as it ends inside the root. The
    // root may itself be given through a link.
    EXPECT_EQ(ReadWholeFileInside(temp / "root/Tisk/../Data/b.svg", root, 100), "beside");
    EXPECT_EQ(ReadWholeFileInside(temp / "root/Tisk/in", root, 100), "beside");
    EXPECT_EQ(ReadWholeFileInside(temp / "root/Tisk/a.css", temp / "link-to-root", 100), "inside");
    // These end outside by a link, by "..", by a similar name or by an unrelated absolute path.
    for (const std::string& path : {temp / "root/Tisk/out", temp / "root/../secret", temp / "root-other/c",
                                    std::string("/etc/passwd"), std::string("/proc/self/environ")}) {
        const std::string failure = FailureOf([&] { ReadWholeFileInside(path, root, 100); });
        EXPECT_THAT(failure, HasSubstr(path + ": Soubor leží mimo složku")) << path;
    }
    // Nothing lies inside a folder that doesn't exist, so this is refused in the same words.
    EXPECT_THAT(FailureOf([&] { ReadWholeFileInside(temp / "secret", temp / "nic", 100); }),
                HasSubstr("mimo složku"));
}

} // namespace
} // namespace kavina::test
