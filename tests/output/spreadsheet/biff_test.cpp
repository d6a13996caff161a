/*
 * Writes tables of shared strings and reads them back with a small parser, which yields the
 * counts, the strings and the record lengths. Written collects the pieces a table sends out, and
 * ReadSharedStrings takes those bytes apart again, following strings that run over the end of a
 * record.
 */
#include "output/spreadsheet/biff.h"

#include <gmock/gmock.h>

namespace kavina::biff {
namespace {

using testing::ElementsAre;

// Little-endian. The casts keep bytes from 0x80 up from turning negative, and at() throws past the
// end.
int WordAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes.at(at)) | static_cast<unsigned char>(bytes.at(at + 1)) << 8;
}

/// A table of shared strings as a reader sees it: its counts, its strings, and the lengths of its records.
struct ReadTable {
    int uses = 0;
    int count = 0;
    std::vector<std::string> strings;
    std::vector<int> records;
};

/// For ASCII strings. A string may continue in the next record, which repeats its byte of width.
ReadTable ReadSharedStrings(std::string_view bytes) {
    ReadTable table;
    std::vector<std::string_view> bodies;
    // Each record is a type and a length of two bytes each, then the body; the step uses the
    // length just pushed.
    for (std::size_t at = 0; at < bytes.size(); at += 4 + table.records.back()) {
        EXPECT_EQ(WordAt(bytes, at), bodies.empty() ? 0x00FC : 0x003C);
        table.records.push_back(WordAt(bytes, at + 2));
        bodies.push_back(bytes.substr(at + 4, table.records.back()));
    }
    table.uses = WordAt(bodies.at(0), 0) | WordAt(bodies[0], 2) << 16;
    table.count = WordAt(bodies[0], 4) | WordAt(bodies[0], 6) << 16;
    std::size_t record = 0;
    std::size_t at = 8;
    while (record + 1 < bodies.size() || at < bodies[record].size()) {
        if (at == bodies[record].size()) {
            ++record;
            at = 0;
        }
        const int length = WordAt(bodies[record], at);
        std::string& text = table.strings.emplace_back();
        // One turn for each record that the string touches, with its byte of width first. The
        // break skips the step, so the position stays behind the finished string and the next one
        // is read from there.
        for (at += 2; std::ssize(text) < length; at = 0, ++record) {
            EXPECT_EQ(bodies.at(record).at(at++), 1);
            for (; at < bodies[record].size() && std::ssize(text) < length; at += 2)
                text += static_cast<char>(WordAt(bodies[record], at));
            if (std::ssize(text) == length)
                break;
        }
    }
    return table;
}

std::string Written(CsSharedStrings& strings) {
    std::string bytes;
    strings.WriteTo([&bytes](std::string_view piece) { bytes += piece; });
    EXPECT_EQ(bytes.size(), strings.GetSize());
    return bytes;
}

TEST(SharedStrings, ARepeatedStringTakesItsFirstEntryWhileItIsRemembered) {
    // Room to remember two strings: a and b fill it, so each c gets an entry of its own.
    CsSharedStrings strings(2 * 81);
    std::vector<std::uint32_t> entries;
    for (const char* text : {"a", "b", "a", "c", "c", "b"})
        entries.push_back(strings.Enter(text));
    EXPECT_THAT(entries, ElementsAre(0, 1, 0, 2, 3, 1));

    const ReadTable table = ReadSharedStrings(Written(strings));
    EXPECT_EQ(table.uses, 6);
    EXPECT_EQ(table.count, 4);
    EXPECT_THAT(table.strings, ElementsAre("a", "b", "c", "c"));
}

/// So many that most records wait in the temporary file, and some so long that they fill records alone.
TEST(SharedStrings, StringsContinueOverRecordsOfTheLongestLength) {
    CsSharedStrings strings;
    std::vector<std::string> expected;
    for (int index = 0; index < 30'000; ++index) {
        // Six strings of 9000 to 9005 characters, at two bytes each, run over more than two
        // records.
        expected.push_back(index % 5000 == 7 ? std::string(9000 + index / 5000, 'a' + index % 26)
                                             : "Doklad " + std::to_string(index));
        ASSERT_EQ(strings.Enter(expected.back()), index);
    }
    EXPECT_EQ(strings.Enter("Doklad 2"), 2);

    const ReadTable table = ReadSharedStrings(Written(strings));
    EXPECT_EQ(table.uses, 30'001);
    EXPECT_EQ(table.count, 30'000);
    EXPECT_TRUE(table.strings == expected);
    EXPECT_GT(table.records.size(), 50U);
    // Up to 4 bytes may stay free, as a length or a character is not split between records.
    for (std::size_t record = 0; record + 1 < table.records.size(); ++record)
        EXPECT_GE(table.records[record], 8224 - 4) << record;
    EXPECT_THAT(table.records, testing::Each(testing::Le(8224)));
}

TEST(SharedStrings, AnEmptyTableIsOneRecordOfItsCounts) {
    CsSharedStrings strings;
    const ReadTable table = ReadSharedStrings(Written(strings));
    // Two counts of four bytes.
    EXPECT_THAT(table.records, ElementsAre(8));
    EXPECT_EQ(table.count, 0);
}

} // namespace
} // namespace kavina::biff
