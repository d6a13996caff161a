/*
 * Checks the compound file code from both ends: what it serializes must be readable by the gsf
 * tool, what gsf creates must parse, and the streaming writer must produce the serializer's exact
 * bytes. Most tests build a small storage tree, serialize it to a byte string and parse that
 * string again, whole, cut short or with a few bytes overwritten. Damage has to surface as
 * CsCompoundFileException. Failures of the disk while streaming keep the file error's own type
 * instead.
 */
#include "platform/storage/compound_file.h"
#include "platform/system/file_error.h"
#include "platform/system/file_writer.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace kavina::test {
namespace {

/// One stream on each side of the size at which streams leave the small sectors.
CsStorage MakeSample() {
    // "Large" is 5003 bytes, above the 4096 at which a stream moves to full sectors. It doesn't
    // fill its last sector, so the closing "end" shows whether the tail and the exact length
    // survive.
    CsStorage inner{.name = "Embedding 1", .classId = {9, 8, 7}};
    inner.SetStream("Large", std::string(5000, 'L').append("end"));
    inner.SetStorage({.name = "Hollow"});
    CsStorage root{.classId = {1, 2, 3}};
    root.SetStream("Empty", "");
    // The explicit length of 11 keeps the zero byte and what follows it. Built from the bare
    // literal, the string would stop after "small".
    root.SetStream("Contents", std::string("small\0bytes", 11));
    root.SetStream("\5SummaryInformation", "summary");
    root.SetStorage(inner);
    return root;
}

TEST(CompoundFile, AnotherProgramReadsWhatWeWrite) {
    const TempFolder temp;
    const std::string bytes = SerializeCompoundFile(MakeSample());
    WriteBytes(temp / "a.ole", bytes);

    EXPECT_THAT(OutputOf({"gsf", "list", temp / "a.ole"}), HasSubstr("Embedding 1/Large"));
    EXPECT_EQ(OutputOf({"gsf", "cat", temp / "a.ole", "Contents"}), std::string("small\0bytes", 11));
    EXPECT_EQ(OutputOf({"gsf", "cat", temp / "a.ole", "Embedding 1/Large"}),
              std::string(5000, 'L').append("end"));
    // The comparison with a freshly built tree brings in the empty stream and the hollow storage,
    // which the gsf checks above don't look at.
    EXPECT_EQ(ParseCompoundFile(bytes), MakeSample());
}

TEST(CompoundFile, WeReadWhatAnotherProgramWrites) {
    const TempFolder temp;
    WriteBytes(temp / "Účty/Inner", "inner");
    WriteBytes(temp / "Contents", "outer");
    // gsf runs inside the folder with relative arguments, so the streams are found under bare
    // names such as "Contents" below.
    OutputOf({"gsf", "createole", "a.ole", "Contents", "Účty"}, {.folder = temp.Path()});

    CsStorage root = ParseCompoundFile(ReadBytes(temp / "a.ole"));
    EXPECT_EQ(*root.FindStream("CONTENTS"), "outer");
    // Names match without regard to case, so this must replace "Contents". Adding a second stream
    // would make the next line throw, because the serializer refuses two names that differ only in
    // case.
    root.SetStream("contents", "changed");
    root = ParseCompoundFile(SerializeCompoundFile(root));
    EXPECT_EQ(*root.FindStream("Contents"), "changed");
    // The case rule has to hold beyond ASCII too: "účty" finds "Účty".
    EXPECT_EQ(*root.FindStorage("účty")->FindStream("Inner"), "inner");
}

TEST(CompoundFile, ACutFileIsAnError) {
    const std::string bytes = SerializeCompoundFile(MakeSample());
    EXPECT_THROW(ParseCompoundFile("plain text"), CsCompoundFileException);
    // The cuts start just behind the 8-byte signature, so the text is recognisable but incomplete.
    // The odd step of 253 moves the cuts through the sectors (8, 261, 514 and so on) instead of
    // repeating one offset.
    for (std::size_t length = 8; length < bytes.size(); length += 253)
        EXPECT_THROW(ParseCompoundFile(bytes.substr(0, length)), CsCompoundFileException) << length;
}

TEST(CompoundFile, ADamagedDirectoryIsAnError) {
    const std::string bytes = SerializeCompoundFile(MakeSample());
    // A directory entry begins with its name in UTF-16, so the place of the name is the start of
    // the entry and the offsets below count from it. The stream's own run of L bytes has no zeros
    // between them and can't match.
    const std::size_t entry = bytes.find(std::string("L\0a\0r\0g\0e\0", 10));
    // The numbers are little-endian: "00100000" is 4096, far beyond the few entries and sectors of
    // this sample, and "ffffff7f" is a size of 2147483647 bytes.
    const std::pair<std::size_t, const char*> damages[] = {
        {0x42, "09"},       // kind
        {0x48, "00100000"}, // next entry
        {0x74, "00100000"}, // first sector
        {0x78, "ffffff7f"}, // size
    };
    for (const auto& [offset, hex] : damages) {
        const std::string patch = FromHex(hex);
        const std::string damaged = std::string(bytes).replace(entry + offset, patch.size(), patch);
        EXPECT_THROW(ParseCompoundFile(damaged), CsCompoundFileException) << offset;
    }
}

TEST(CompoundFile, ADirectoryLongEnoughToEndangerTheStackIsRefused) {
    // 16,000,000 bytes take 31,250 sectors of 512 bytes. At 128 sectors per table sector that
    // needs at least 245 table sectors, and the header has room for 109.
    const auto fileWith = [](int streamCount) {
        CsStorage root;
        // Puts the directory beyond the part of the allocation table that the header lists.
        root.SetStream("Large", std::string(16'000'000, 'L'));
        constexpr int kStreamsPerStorage = 100;
        for (int index = 0; index < streamCount; ++index) {
            // Index 0 opens the first storage, so back() below always has one to return. 8000
            // streams give 80 storages.
            if (index % kStreamsPerStorage == 0)
                root.storages.push_back({.name = std::to_string(index)});
            root.storages.back().streams.push_back({std::to_string(index), ""});
        }
        return SerializeCompoundFile(root);
    };
    // With the root and "Large" this directory has 8082 entries and the next one 8284, so the
    // limit has to lie between the two.
    EXPECT_EQ(ParseCompoundFile(fileWith(8000)).storages.size(), 80U);
    EXPECT_THROW(ParseCompoundFile(fileWith(8200)), CsCompoundFileException);
}

TEST(CompoundFile, AFileWhoseNamesCouldNotBeWrittenAgainIsAnError) {
    CsStorage sample = MakeSample();
    sample.SetStream("Ab", "a");
    sample.SetStream("Cd", "c");
    const std::string bytes = SerializeCompoundFile(sample);
    // Three streams of the sample and the two added here. This shows that the file parses before
    // it is damaged.
    ASSERT_EQ(ParseCompoundFile(bytes).streams.size(), 5U);
    // The directory holds names in UTF-16.
    const std::pair<std::string, std::string> damages[] = {
        {std::string("\5\0S\0u\0m", 8), std::string("\0\0S\0u\0m", 8)}, // empty
        {std::string("C\0d\0\0", 5), std::string("a\0B\0\0", 5)},       // "Ab" once more
    };
    for (const auto& [name, damage] : damages) {
        const std::size_t place = bytes.find(name);
        // Without a match, replace() would throw std::out_of_range for the position npos and hide
        // the real cause.
        ASSERT_NE(place, std::string::npos);
        const std::string damaged = std::string(bytes).replace(place, damage.size(), damage);
        EXPECT_THROW(ParseCompoundFile(damaged), CsCompoundFileException) << damage;
    }
}

// Most positions need no particular outcome, since a changed byte of stream content still parses.
// What fails the test is a crash or an exception of another type, which the handler lets through.
TEST(CompoundFileSlow, NoDamagedByteCrashesTheParser) {
    const std::string good = SerializeCompoundFile(MakeSample());
    int refused = 0;
    for (std::size_t position = 0; position < good.size(); ++position) {
        for (const char value : {'\1', '\x7F'}) {
            try {
                ParseCompoundFile(std::string(good).replace(position, 1, 1, value));
            } catch (const CsCompoundFileException&) {
                ++refused;
            }
        }
    }
    // Guards against a sweep in which no damage was noticed at all.
    EXPECT_GT(refused, 0);
}

TEST(CompoundFile, RefusesNamesThatTheFormatCannotHold) {
    // An entry has room for 32 UTF-16 units including the closing zero, so 31 characters are the
    // longest name. "CONTENTS" collides with the sample's "Contents".
    for (const std::string& name : {std::string(), std::string(32, 'n'), std::string("CONTENTS")}) {
        CsStorage root = MakeSample();
        // Added to the vector directly, because SetStream would replace "Contents" instead of
        // leaving a duplicate.
        root.streams.push_back({name, "x"});
        EXPECT_THROW(SerializeCompoundFile(root), CsCompoundFileException) << name;
    }
}

/// Streams that fill a file of several pieces, on each side of the sizes at which the file changes its
/// layout: the small sectors, and a table of sectors too long for the header to list.
TEST(CompoundFileWriter, WritesPieceByPieceWhatSerializingWrites) {
    const TempFolder temp;
    // 4095 and 4096 lie on either side of the small sector limit. 7,400,000 bytes take 14,454
    // sectors and so 113 table sectors, four more than the header lists.
    for (const std::vector<std::size_t>& sizes : std::initializer_list<std::vector<std::size_t>>{
             {}, {0}, {4095}, {100, 4096}, {5000, 3, 70'000}, {7'400'000}}) {
        CsStorage root;
        std::size_t seed = 0;
        for (const std::size_t size : sizes) {
            std::string bytes(size, '\0');
            // The seed runs on from stream to stream, so swapped or repeated sectors would show up
            // in the comparison.
            for (char& byte : bytes)
                byte = static_cast<char>(++seed * 7919 >> 5);
            root.SetStream("Stream " + std::to_string(root.streams.size()), std::move(bytes));
        }

        CsFileWriter file(temp / "streamed.ole");
        CsCompoundFileWriter writer(file.File());
        for (const CsStream& stream : root.streams) {
            writer.BeginStream(stream.name);
            // Pieces of 1000 bytes don't line up with sectors, so the writer has to join them. An
            // empty stream gets BeginStream and no Write at all.
            for (std::string_view rest = stream.bytes; !rest.empty();
                 rest.remove_prefix(std::min<std::size_t>(rest.size(), 1000)))
                writer.Write(rest.substr(0, 1000));
        }
        writer.Finish();
        file.Commit();
        const std::string streamed = ReadBytes(temp / "streamed.ole");
        // A plain truth check keeps megabytes of binary out of the failure message.
        EXPECT_TRUE(streamed == SerializeCompoundFile(root)) << sizes.size();
        EXPECT_EQ(ParseCompoundFile(streamed), root);
    }
}

TEST(CompoundFileWriter, AFailedWriteThrowsTheFilesError) {
    const TempFolder temp;
    CsFileWriter file(temp / "full.ole");
    CsCompoundFileWriter writer(file.File());
    writer.BeginStream("Workbook");
    const FileSizeLimit full(100'000);
    try {
        // The pieces add up to 1,000,000 bytes, ten times the limit. The error may come from any
        // Write or only from Finish, so both stand inside the try block.
        for (int piece = 0; piece < 100; ++piece)
            writer.Write(std::string(10'000, 'x'));
        writer.Finish();
        ADD_FAILURE() << "no error";
    } catch (const CsFileException& error) {
        EXPECT_EQ(error.GetCause(), std::errc::file_too_large);
    }
}

} // namespace
} // namespace kavina::test
