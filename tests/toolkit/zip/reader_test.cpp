/*
 * Checks unpacking against archives made by zip, by Python and by the toolkit's own writer.
 * Archives are opened from a path, from memory or from a descriptor, and entries go to folders,
 * files, strings and caller's buffers. The later tests damage archives or give them awkward names,
 * and require that a failed extraction leaves the target as it was and that no entry lands outside
 * the chosen folder.
 */
#include "platform/system/file.h"
#include "toolkit/zip/zip_fixture.h"

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace kavina::test {
namespace {

using enum ZipResult;
using ZipReader = ZipFixture;

// Starts a record of the central directory. The tests look for it from the end, since the same
// bytes could turn up earlier in packed data.
constexpr std::string_view kCentralSignature = "PK\1\2";

TEST_F(ZipReader, ExtractsWhatZipMakes) {
    WriteBytes(temp / "in/dir/text", text);
    // The odd second is deliberate: the DOS time of an entry counts in steps of two, so 1000000001
    // survives only through the extra time field.
    Shell("mkdir in/hollow; touch -d @1000000001 in/empty in/dir/text; chmod a-w in/empty");
    // Zip cannot go back in a pipe to fill in sizes, so they follow the data there. The last two
    // put foreign bytes before the archive and a 2000-byte comment behind it.
    for (const char* command : {
             "zip -qr a.zip in",
             "zip -qr0 a.zip in",
             "zip -qrP heslo a.zip in",
             "zip -qr - in | cat > a.zip",
             "zip -qrP heslo - in | cat > a.zip",
             "zip -qr b.zip in; cat in/dir/text b.zip > a.zip",
             "zip -qr a.zip in; head -c 2000 in/dir/text | zip -qz a.zip",
         }) {
        SCOPED_TRACE(command);
        // The old archive has to go first, because zip would add to an existing one.
        Shell(std::string("rm -rf a.zip out; ") + command);
        // The password is given for the unencrypted archives too and must not disturb them.
        ASSERT_EQ(UnzipAllToFolderEx(archive, temp / "out", "heslo"), UnzipOutcome::Success);
        Shell("diff -r in out/in");
        EXPECT_EQ(Shell("stat -c %Y out/in/dir/text"), "1000000001\n");
        EXPECT_TRUE(GetFileStatus(temp / "out/in/empty")->isReadOnly);
        EXPECT_EQ(GetZipTotalSize(archive), std::ssize(text));
    }
}

TEST_F(ZipReader, ReadsAndAppendsToWhatZipPackedFromAPipe) {
    WriteBytes(temp / "text", text);
    // In both commands the data comes from standard input, so its size is unknown when the entry
    // begins. In the second the archive goes to a pipe as well.
    for (const char* command : {"cat text | zip -q a.zip -", "cat text | zip -q - - | cat > a.zip"}) {
        SCOPED_TRACE(command);
        Shell(std::string("rm -f a.zip; ") + command);
        EXPECT_TRUE(UnzipIndexToMemory(archive, 0) == text);
        ASSERT_TRUE(AddFileToZip(temp / "text", archive));
        EXPECT_TRUE(Shell("unzip -p a.zip") == text + text);
    }
}

// An archive of more entries than its end record can count holds the count in its Zip64 end record, and no
// entry past the 65,535th is lost.
TEST_F(ZipReader, ReadsEveryEntryOfAnArchiveBeyondTheEndRecordsCount) {
    Shell("python3 -c \"import zipfile\nwith zipfile.ZipFile('a.zip', 'w') as z:\n"
          "    [z.writestr('f%d' % i, str(i)) for i in range(70000)]\"");
    tsZipHandle zip = UnzipOpenFile(archive);
    // Indexes start at zero, so the last of the 70,000 entries is 69999 and 70000 is the first
    // that is refused.
    int index = -1;
    tsZipEntry entry;
    EXPECT_EQ(UnzipFindItem(zip, "f69999", false, index, &entry), Ok);
    EXPECT_EQ(index, 69999);
    std::string data;
    EXPECT_EQ(UnzipItemToString(zip, index, data), Ok);
    EXPECT_EQ(data, "69999");
    EXPECT_EQ(UnzipGetItem(zip, 70000, entry), BadArguments);
}

TEST_F(ZipReader, ExtractsInPiecesAndFindsByName) {
    const std::string bytes = *ZipMemoryToBuffer(text, "dir/file.txt", "heslo");
    tsZipHandle zip = UnzipOpenMemory(bytes, "heslo");
    std::string buffer(text.size(), '\0');
    const std::span<char> first = std::span(buffer).first(777);

    // A buffer that is too small gives MoreData, and the next call for the same entry goes on
    // where this one stopped: 777 bytes, then the rest. Once the end is reached, another read
    // fails.
    EXPECT_EQ(UnzipItemToMemory(zip, 0, first), MoreData);
    EXPECT_EQ(UnzipItemToMemory(zip, 0, std::span(buffer).subspan(777)), Ok);
    EXPECT_TRUE(buffer == text);
    EXPECT_EQ(UnzipItemToMemory(zip, 0, buffer), FlateFailed);

    // Leaves the entry half read. The searches that follow drop that position, so the full read
    // after them starts again at the first byte.
    EXPECT_EQ(UnzipItemToMemory(zip, 0, first), MoreData);
    int index = 0;
    // With false the search heeds case and finds nothing, while UnzipFindItemIndex ignores case
    // and takes a backslash for a slash.
    EXPECT_EQ(UnzipFindItem(zip, "Dir/File.txt", false, index), NotFound);
    EXPECT_EQ(UnzipFindItemIndex(zip, "Dir\\File.txt"), 0);
    EXPECT_EQ(UnzipItemToMemory(zip, 0, buffer), Ok);
    EXPECT_TRUE(buffer == text);
    EXPECT_EQ(UnzipItemToMemory(zip, 1, buffer), BadArguments);
}

TEST_F(ZipReader, ReadsFromADescriptorsPositionAndWritesToOne) {
    WriteBytes(archive, "skip" + *ZipMemoryToBuffer("data", "a"));
    CsFile file(archive);
    // Steps over the four bytes of skip, so the archive begins at the descriptor's current
    // position and not at the start of the file.
    file.Seek(4);
    tsZipHandle zip = UnzipOpenHandle(file.Descriptor());
    // The temporary file object lives to the end of the full expression, so its descriptor stays
    // open during the call.
    EXPECT_EQ(UnzipItemToHandle(zip, 0, CsFile(temp / "out", CsFile::Mode::Append).Descriptor()), Ok);
    EXPECT_EQ(ReadBytes(temp / "out"), "data");
    EXPECT_FALSE(UnzipIndexToFile(archive, 0, temp / "out"));
}

TEST_F(ZipReader, EveryFailureLeavesTheTargetUnchanged) {
    const std::string target = temp / "target";
    WriteBytes(target, "old");
    // Folds a failure to open into the same result type, so one comparison serves for both stages.
    const auto extract = [&](const std::string& bytes, const CString& password = {}) {
        tsZipHandle zip = UnzipOpenMemory(bytes, password);
        return IsZipHandleValid(zip) ? UnzipItemToFile(zip, 0, target) : CannotOpen;
    };
    const auto flipped = [](std::string bytes, std::size_t position) {
        bytes[position] ^= 1;
        return bytes;
    };
    // The name decides the packing: an entry ending in .gz is stored as it is, the others are
    // deflated.
    const std::string stored = *ZipMemoryToBuffer(text, "a.gz");
    const std::string deflated = *ZipMemoryToBuffer(text, "a");
    const std::string encrypted = *ZipMemoryToBuffer(text, "a", "heslo");

    EXPECT_EQ(extract(flipped(stored, 5000)), Corrupt);
    EXPECT_EQ(extract(flipped(stored, stored.rfind(kCentralSignature))), Corrupt);
    // A changed bit can break the deflate stream or still unpack to wrong bytes, which the
    // checksum then catches, so either result will do.
    EXPECT_THAT(extract(flipped(deflated, 5000)), testing::AnyOf(Corrupt, FlateFailed));
    EXPECT_EQ(extract(deflated.substr(0, deflated.size() - 1)), CannotOpen);
    // Damage in encrypted data is reported as a wrong password even though the password is right.
    EXPECT_EQ(extract(flipped(encrypted, 5000), "heslo"), WrongPassword);
    // Enough of them that some pass the check byte by chance.
    for (int attempt = 0; attempt < 1000; ++attempt)
        ASSERT_EQ(extract(encrypted, std::to_string(attempt)), WrongPassword);
    {
        // The limit holds only inside this block, and with it the disk seems to fill up after 5000
        // bytes.
        const FileSizeLimit limit(5000);
        EXPECT_EQ(extract(deflated), WriteFailed);
    }
    EXPECT_EQ(ReadBytes(target), "old");
    // No half-written temporary file may be left beside the target either.
    EXPECT_THAT(temp.Files(), ElementsAre("target"));
}

TEST_F(ZipReader, AClaimedSizeIsNotBelieved) {
    std::string bytes = *ZipMemoryToBuffer("short", "a");
    const std::string huge = FromHex("000000f0");
    // The unpacked size stands at offset 22 of the local header and 24 of the central one. Both
    // are changed, so that the two agree and the claim of 0xF0000000 bytes, little-endian in the
    // file, is met only while unpacking.
    bytes.replace(22, 4, huge).replace(bytes.rfind(kCentralSignature) + 24, 4, huge);
    tsZipHandle zip = UnzipOpenMemory(bytes);
    EXPECT_EQ(UnzipGetItemSize(zip, 0), 0xF0000000);
    std::string data;
    EXPECT_EQ(UnzipItemToString(zip, 0, data), Corrupt);
    EXPECT_FALSE(UnzipFirstFromMemory(bytes));
}

TEST_F(ZipReader, NoDamagedByteGivesWrongData) {
    const std::string good = *ZipMemoryToBuffer("some data, some data", "a");
    for (std::size_t position = 0; position < good.size(); ++position) {
        for (const char value : {'\0', '\x7F', '\xFF'}) {
            std::string bytes = good;
            bytes[position] = value;
            // Some bytes do not affect the data, so reading may still succeed. What is required is
            // that it then gives the right text.
            if (const auto entry = UnzipFirstFromMemory(bytes)) {
                EXPECT_EQ(entry->data, "some data, some data") << position;
            }
        }
    }
}

// The names climb upwards, start at a root or a drive, or lead through links that were there
// before or come from the archive itself.
TEST_F(ZipReader, NoEntryWritesOutsideTheFolder) {
    Shell(R"sh(mkdir -p box/out box/elsewhere; echo kept > box/victim
ln -s ../elsewhere box/out/planted; ln -s ../victim box/out/file-link
python3 - <<'END'
import zipfile
with zipfile.ZipFile('a.zip', 'w') as archive:
    for name in ['../one', 'a/../../two', '/abs/three', 'C:\\temp\\..\\four', 'a/..', '..', 'planted/x',
                 'PLANTED/y/', 'file-link', 'link/x', 'n' * 300 + '/../long']:
        if name == 'link/x':
            link = zipfile.ZipInfo('link')
            link.external_attr = 0o120777 << 16
            archive.writestr(link, '../elsewhere')
        archive.writestr(name, 'evil')
END)sh");
    // Some entries are refused, which makes the whole call false, but the others are still
    // unpacked.
    EXPECT_FALSE(UnzipAllToFolder(archive, temp / "box/out"));
    // Climbing parts stop at the folder, so ../one becomes out/one and a/../../two becomes
    // out/two. The planted file-link is replaced by a plain file, leaving victim alone; the link
    // in the archive arrives as a plain file, and nothing passes through planted into elsewhere.
    EXPECT_EQ(Shell("cd box; find . -mindepth 1 -printf '%y:%P\\n' | sort | xargs"),
              "d:elsewhere d:out d:out/abs f:out/abs/three f:out/file-link f:out/four f:out/link f:out/one "
              "f:out/two f:victim l:out/planted\n");
    EXPECT_EQ(ReadBytes(temp / "box/victim"), "kept\n");
}

TEST_F(ZipReader, AFolderIsKnownByItsNameAlone) {
    // The attributes given here do not mark a directory, so only the slash at the end of the name
    // tells that the entry is a folder.
    Shell(R"sh(python3 -c "
import zipfile
with zipfile.ZipFile('a.zip', 'w') as archive:
    folder = zipfile.ZipInfo('Configurations2/toolbar/')
    folder.create_system, folder.external_attr = 0, 0x20
    archive.writestr(folder, '')")sh");
    EXPECT_TRUE(UnzipAllToFolder(archive, temp / "out"));
    EXPECT_TRUE(fs::is_directory(temp / "out/Configurations2/toolbar"));
}

} // namespace
} // namespace kavina::test
