/*
 * Checks that archives made by the toolkit are accepted by unzip and zipinfo, whichever target
 * they are written to: a file, memory, a caller's block, a pipe or an open descriptor. Entries are
 * added one after another to a handle, which is then ended by ZipClose or ZipGetMemory and takes
 * no more. Other tests cover refused entries, appending to an existing archive, packing a folder,
 * and a disk that fills up midway, after which the old archive must still be there.
 */
#include "platform/system/file.h"
#include "support/child_process.h"
#include "toolkit/zip/crc32.h"
#include "toolkit/zip/zip_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using testing::ContainsRegex;
using testing::ElementsAre;

namespace kavina::test {
namespace {

using enum ZipResult;
using ZipWriter = ZipFixture;

TEST_F(ZipWriter, UnzipAcceptsEveryTargetWithAndWithoutAPassword) {
    WriteBytes(temp / "text", text);
    WriteBytes(temp / "empty", "");
    // Adds two files, a folder and a block of memory, stopping at the first failure. Two of the
    // entries hold text and the others hold nothing, so unpacking to standard output gives text
    // twice. Backslashes in names end up as slashes.
    const auto fill = [&](tsZipHandle& zip) {
        return ZipAddFile(zip, "dir\\text.txt", temp / "text") == Ok && ZipAddFolder(zip, "dir\\sub") == Ok &&
               ZipAddFile(zip, "empty", temp / "empty") == Ok && ZipAddMemory(zip, "stored.GZ", text) == Ok;
    };
    mkfifo((temp / "pipe").c_str(), 0600);

    for (const std::string password : {"", "heslo"}) {
        tsZipHandle file = ZipCreateFile(temp / "file.zip", password);
        ASSERT_TRUE(fill(file) && ZipClose(file) == Ok);

        tsZipHandle memory = ZipCreateInMemory(password);
        std::string_view bytes;
        ASSERT_TRUE(fill(memory) && ZipGetMemory(memory, bytes) == Ok);
        // The view does not own its bytes, so they are written out while the handle is still
        // there.
        WriteBytes(temp / "memory.zip", bytes);

        // Opening a named pipe waits for the other end, so the writer has to run in a process of
        // its own beside the reader. A pipe cannot seek, so no header can be completed afterwards.
        ChildProcess piper([&] {
            tsZipHandle pipe = ZipCreateOnHandle(open((temp / "pipe").c_str(), O_WRONLY), password);
            return fill(pipe) && ZipClose(pipe) == Ok;
        });
        WriteBytes(temp / "pipe.zip", ReadBytes(temp / "pipe"));
        ASSERT_TRUE(piper.Succeeded());

        // The archive begins behind ten foreign bytes, which unzip has to accept.
        WriteBytes(temp / "appended.zip", "other data");
        const CsFile appended(temp / "appended.zip", CsFile::Mode::Append);
        tsZipHandle behind = ZipCreateOnHandle(appended.Descriptor(), password);
        ASSERT_TRUE(fill(behind) && ZipClose(behind) == Ok);

        for (const char* name : {"file.zip", "memory.zip", "pipe.zip", "appended.zip"}) {
            SCOPED_TRACE(name + (' ' + password));
            OutputOf({"unzip", "-t", "-P", password, temp / name});
            EXPECT_TRUE(OutputOf({"unzip", "-p", "-P", password, temp / name}) == text + text);
            // A wrong password does no harm where nothing is encrypted, so this test passes
            // exactly when no password was set.
            EXPECT_EQ(RunProgram({"unzip", "-t", "-P", "wrong", temp / name}).exitCode == 0,
                      password.empty());
            EXPECT_THAT(ListZipEntries(temp / name),
                        ElementsAre("dir/text.txt", "dir/sub/", "empty", "stored.GZ"));
        }
    }
}

TEST_F(ZipWriter, HeadersHoldTheStatedFields) {
    WriteBytes(temp / "text", text);
    // The odd second shows which field holds what: the DOS time drops to 10:20:30, while the extra
    // field keeps 10:20:31.
    Shell("chmod 544 text; touch -d '2020-03-04 10:20:31 UTC' text");
    tsZipHandle zip = ZipCreateFile(archive);
    ASSERT_EQ(ZipAddMemory(zip, "mimetype", "type", ZipPacking::Bare), Ok);
    // Only the last extension counts, so .zip in the middle of the name does not prevent
    // deflating.
    ASSERT_EQ(ZipAddFile(zip, "a.zip.txt", temp / "text"), Ok);
    ASSERT_EQ(ZipClose(zip), Ok);

    // A local header has 30 fixed bytes, then the name. With Bare the content follows at once,
    // neither packed nor preceded by extra fields, so it can be found at a fixed position.
    EXPECT_EQ(ReadBytes(archive).substr(30, 12), "mimetypetype");
    const std::string info = OutputOf({"zipinfo", "-v", archive, "a.zip.txt"});
    for (const char* line :
         {"encoding software: +2.3", "required to extract: +2.0", "method: +deflated", "deflation.: +maximum",
          "extended local header: +no", "DOS date/time.: +2020 Mar 4 10:20:30", "2020 Mar 4 10:20:31 UTC",
          "extra field: +9 bytes", "external file attributes: +814000 hex", "attributes .21 hex"})
        EXPECT_THAT(info, ContainsRegex(line));

    const std::string encrypted = *ZipMemoryToBuffer("x", "", "heslo");
    EXPECT_EQ(encrypted.substr(0, 10), FromHex("504b0304 1400 0900 0800"));
    EXPECT_EQ(encrypted.substr(30, 13), "file.dat" + FromHex("5554 0d00 07"));
    // Encryption begins with random bytes, so packing the same input twice must not give the same
    // archive.
    EXPECT_NE(encrypted, *ZipMemoryToBuffer("x", "", "heslo"));
}

TEST_F(ZipWriter, ACallersBlockMustBeLongerThanTheArchive) {
    const std::size_t length = ZipMemoryToBuffer("data", "a.gz")->size();
    // With 40 bytes the entry itself does not fit. With exactly the length of the archive the
    // entry fits but ending it fails, and one byte more is enough.
    const std::tuple<std::size_t, ZipResult, ZipResult> cases[] = {
        {40, BlockTooSmall, WriteFailed}, {length, Ok, WriteFailed}, {length + 1, Ok, Ok}};
    for (const auto& [capacity, added, ended] : cases) {
        std::vector<char> block(capacity);
        tsZipHandle zip = ZipCreateInBlock(block);
        EXPECT_EQ(ZipAddMemory(zip, "a.gz", "data"), added);
        std::string_view bytes;
        EXPECT_EQ(ZipGetMemory(zip, bytes), ended);
        EXPECT_EQ(bytes.size(), ended == Ok ? length : 0);
        // After a success the handle counts as ended. After a failure the error stays with the
        // handle, so later calls report EarlierError and not a result of their own.
        EXPECT_EQ(ZipAddFolder(zip, "late"), ended == Ok ? AlreadyEnded : EarlierError);
    }
}

TEST_F(ZipWriter, ARefusedEntryIsLeftOutAndTheArchiveStaysGood) {
    WriteBytes(temp / "huge", "x");
    // Opened for appending only, so reading through this descriptor fails.
    const CsFile unreadable(temp / "huge", CsFile::Mode::Append);
    tsZipHandle zip = ZipCreateFile(archive);
    EXPECT_EQ(ZipAddHandle(zip, "unreadable", unreadable.Descriptor()), ReadFailed);
    // At 2^32 bytes the file is one byte longer than a 32-bit size field can state. Resizing
    // leaves a hole, so hardly any disk space is used.
    fs::resize_file(temp / "huge", 1ULL << 32);
    EXPECT_EQ(ZipAddFile(zip, "huge", temp / "huge"), BadArguments);
    EXPECT_EQ(ZipAddFile(zip, "none", temp / "none"), CannotOpen);
    EXPECT_EQ(ZipAddMemory(zip, "empty", ""), BadArguments);
    EXPECT_EQ(ZipAddFolder(zip, CString('n', 259)), BadArguments);
    // Closing with the wrong function is refused and leaves the handle usable for the entry added
    // below.
    EXPECT_EQ(UnzipClose(zip), WrongHandleKind);
    // Creating and opening keep separate last errors: the first still reports the refused folder,
    // although UnzipClose failed after it.
    EXPECT_EQ(ZipResultText(Last), "Caller: faulty arguments");
    EXPECT_EQ(UnzipResultText(Last), "Caller: mixing creation and opening of zip");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const CsFile reading(ends[0], "");
    // The temporary closes the writing end when the statement is over. Otherwise ZipAddHandle
    // would wait for an end of data that never comes.
    CsFile(ends[1], "").Write("piped");
    EXPECT_EQ(ZipAddHandle(zip, "good", reading.Descriptor()), Ok);
    ASSERT_EQ(ZipClose(zip), Ok);
    // The five refused entries have left nothing behind, and only the piped data comes out.
    EXPECT_EQ(OutputOf({"unzip", "-p", archive}), "piped");
}

TEST(ZipWriterSlow, RefusesEntry65536) {
    tsZipHandle zip = ZipCreateInMemory();
    // The entry count in the end record has 16 bits, so 65535 is the largest number it can hold.
    // The same name is used throughout, as duplicates are not refused.
    for (int index = 0; index < 65535; ++index)
        ASSERT_EQ(ZipAddFolder(zip, "f"), Ok);
    EXPECT_EQ(ZipAddFolder(zip, "f"), BadArguments);
}

TEST_F(ZipWriter, AppendingKeepsEmptyAndEncryptedEntriesWithTheirTimes) {
    WriteBytes(temp / "secret", text);
    Shell(
        "touch -d '2001-02-03 04:05:06' empty secret; echo new > new; zip -q a.zip empty; zip -qP heslo a.zip secret");
    const std::string listing = "zipinfo -lT a.zip empty secret";
    const std::string before = Shell(listing);

    ASSERT_TRUE(AddFileToZip(temp / "new", archive));
    // One missing file makes the whole call fail, and new is not added a second time: the output
    // checked below contains it once.
    EXPECT_FALSE(AddFilesToZip({temp / "new", temp / "none"}, archive));
    EXPECT_EQ(Shell(listing), before);
    EXPECT_TRUE(Shell("unzip -pP heslo a.zip") == text + "new\n");

    // The last argument starts a new archive instead of appending, so the older entries are gone.
    ASSERT_TRUE(AddFileToZip(temp / "new", archive, true));
    EXPECT_THAT(ListZipEntries(archive), ElementsAre("new"));
}

TEST_F(ZipWriter, AFullDiskAtAnyPointLeavesTheOldArchive) {
    WriteBytes(temp / "in/text", text);
    ASSERT_TRUE(ZipFolderToFile(temp / "in", archive));
    const std::string old = ReadBytes(archive);

    // Writing stops almost at once, halfway, and one byte before the end of an archive as long as
    // the old one. The limit is set anew in each round and lifted at its end.
    for (const std::size_t room : {std::size_t{10}, old.size() / 2, old.size() - 1}) {
        const FileSizeLimit limit(room);
        EXPECT_FALSE(ZipFolderToFile(temp / "in", archive)) << room;
        EXPECT_FALSE(AppendFileToZip(archive, {temp / "in/text", "again"})) << room;
        EXPECT_FALSE(ZipMemoryToFile(text, "text", archive, true)) << room;
    }
    EXPECT_TRUE(ReadBytes(archive) == old);
    EXPECT_THAT(temp.Files(), ElementsAre("a.zip", "in/text"));
}

TEST_F(ZipWriter, PacksAFolderWithoutItselfOrWhatALinkLeadsTo) {
    // The linked folder out holds x, which must not be packed. The link itself appears as an empty
    // folder entry.
    Shell("mkdir -p in/sub out; touch in/b.txt in/sub/c.txt out/x; ln -s ../out in/link");
    // The archive is created inside the folder being packed, so it has to leave itself out.
    const std::string inside = temp / "in/a.zip";
    std::vector<std::pair<int, int>> calls;
    // Returning false lets the packing go on. The progress counts files only: b.txt is 1 of 2 and
    // sub/c.txt is 2 of 2, with no calls for the folders.
    ASSERT_TRUE(ZipFolderToFile(temp / "in", inside, "", [&](int current, int total) {
        calls.emplace_back(current, total);
        return false;
    }));
    EXPECT_THAT(calls, ElementsAre(std::pair(1, 2), std::pair(2, 2)));
    EXPECT_THAT(ListZipEntries(inside), ElementsAre("b.txt", "link/", "sub/", "sub/c.txt"));
    // Depth counts the folders above an entry, so sub/c.txt gives 1. The count without folders is
    // 2, for the two files.
    EXPECT_EQ(GetZipMaxDepth(inside), 1);
    EXPECT_EQ(CountZipEntries(inside, false), 2);

    // Returning true at the second file stops before it is added. The call reports false, yet the
    // shorter archive made so far takes the place of the old one.
    EXPECT_FALSE(ZipFolderToFile(temp / "in", inside, "", [](int current, int) { return current == 2; }));
    EXPECT_THAT(ListZipEntries(inside), ElementsAre("b.txt", "link/", "sub/"));
    // Only the leading d is cut off; the same name further inside the path stays.
    EXPECT_EQ(MakeZipEntryPair(R"(d\x\d\y)", "d").name, R"(x\d\y)");
}

TEST(Crc32, OfAString) {
    // The flag chooses the byte order: 35 24 41 C2 read backwards is C2 41 24 35.
    EXPECT_EQ(Crc32OfString("abc", true), 0x352441C2U);
    EXPECT_EQ(Crc32OfString("abc", false), 0xC2412435U);
}

} // namespace
} // namespace kavina::test
