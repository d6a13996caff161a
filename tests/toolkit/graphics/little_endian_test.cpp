#include "toolkit/graphics/little_endian.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavina {
namespace {

TEST(LittleEndianReader, ReadsWithinItsBytesAndZeroPastThem) {
    const CsLittleEndianReader bytes(std::string_view("\x01\x02\x03\x84\xFF", 5));
    constexpr std::size_t kFar = std::numeric_limits<std::size_t>::max() - 1;
    EXPECT_EQ(bytes.Byte(4), 0xFF);
    EXPECT_EQ(bytes.Word(0), 0x0201);
    EXPECT_EQ(bytes.Short(3), -124); // 0xFF84
    EXPECT_EQ(bytes.Dword(0), 0x84030201U);
    EXPECT_EQ(bytes.Long(1), static_cast<std::int32_t>(0xFF840302U));
    // A number that the bytes hold only in part, or not at all, even at an offset that would wrap.
    for (const std::size_t at : {std::size_t{2}, std::size_t{5}, kFar})
        EXPECT_EQ(bytes.Dword(at), 0U) << at;
    EXPECT_EQ(bytes.Word(4), 0);
    EXPECT_EQ(bytes.Byte(5), 0);
    EXPECT_EQ(bytes.Word(kFar), 0);
    EXPECT_EQ(bytes.Part(1, 3), std::string_view("\x02\x03\x84", 3));
    EXPECT_TRUE(bytes.Part(4, 2).empty());
    EXPECT_TRUE(bytes.Part(kFar, 4).empty());
    EXPECT_EQ(bytes.From(4), std::string_view("\xFF", 1));
    EXPECT_TRUE(bytes.From(5).empty());
}

} // namespace
} // namespace kavina
