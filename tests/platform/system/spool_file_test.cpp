/*
 * Writes uneven pieces to a spool file and reads ranges back, comparing them with a copy kept in
 * memory.
 */
#include "platform/system/spool_file.h"

#include <gmock/gmock.h>

namespace kavina {
namespace {

TEST(SpoolFile, GivesBackAnyPartOfWhatItHolds) {
    constexpr std::size_t kBlock = CsSpoolFile::kBlock;
    CsSpoolFile spool;
    std::string expected;
    // Piece lengths run 0, 997, 1994 and so on below 20,000, so they do not line up with the
    // blocks. The letter changes with the piece, which makes misplaced bytes show.
    for (int piece = 0; expected.size() < 3 * kBlock + 100; ++piece) {
        const std::string bytes(piece * 997 % 20'000, static_cast<char>('a' + piece % 26));
        spool.Write(bytes);
        expected += bytes;
    }
    ASSERT_EQ(spool.GetSize(), expected.size());

    const std::size_t size = expected.size();
    // The ranges include two bytes across a block border, several blocks at once and an empty read
    // exactly at the end.
    for (const auto& [offset, length] : std::initializer_list<std::pair<std::size_t, std::size_t>>{
             {0, size}, {0, 0}, {kBlock - 1, 2}, {5, 2 * kBlock}, {size - 10, 10}, {size, 0}, {100, 1}}) {
        std::string read;
        spool.Read(offset, length, [&](std::string_view piece) {
            EXPECT_LE(piece.size(), kBlock);
            read += piece;
        });
        EXPECT_TRUE(read == expected.substr(offset, length)) << offset << ' ' << length;
    }
    // One byte exists at this offset and two are asked for, so the read throws.
    EXPECT_THROW(spool.Read(size - 1, 2, [](std::string_view) {}), CsFileException);
}

} // namespace
} // namespace kavina
