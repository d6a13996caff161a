/*
 * Checks the small numeric helpers: parsing, narrowing, scaled division, rectangles and the list.
 * They share a concern with the edges of their ranges, where a helper refuses, clamps or throws
 * instead of wrapping. Exact halves and empty inputs are covered too.
 */
#include "kavina/geometry.h"
#include "kavina/list.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"

#include <gtest/gtest.h>

#include <climits>

namespace kavina {
namespace {

TEST(NumberText, ParsingWantsTheWholeText) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("fF", 16), 255);
    for (const char* text : {"", "+-1", "1 2", "2147483648"})
        EXPECT_EQ(ParseInt(text), std::nullopt) << text;
    // The decimal sign is the one passed in, so "1.5" is refused when it is a comma.
    EXPECT_EQ(ParseDouble("-1,5E2", ','), -150);
    for (const char* text : {"", "1.5", "inf", "nan", "1e999", "1e", "0x10"})
        EXPECT_EQ(ParseDouble(text, ','), std::nullopt) << text;
}

TEST(NumberText, LeadingNumbersStopAtTheFirstStranger) {
    EXPECT_EQ(LeadingInt(" -12,5"), -12);
    EXPECT_EQ(LeadingInt("x1"), 0);
    // A number too long for int stops at its lowest value.
    EXPECT_EQ(LeadingInt("-99999999999999999999999"), INT_MIN);
    int length = 0;
    EXPECT_EQ(LeadingDouble(" +1.5em", '.', &length), 1.5);
    // The length counts the leading space and the sign. The "e" is left out because no exponent
    // digits follow it.
    EXPECT_EQ(length, 5);
    EXPECT_EQ(LeadingDouble("1e-999"), 0);
    EXPECT_EQ(LeadingDouble("-0.1e999"), -HUGE_VAL);
}

TEST(Narrow, NeverWraps) {
    EXPECT_THROW(Narrow<std::uint16_t>(65536), CsRangeException);
    EXPECT_EQ(Saturate<std::uint8_t>(-5), 0);
    EXPECT_EQ(TruncateToInt(1e30), INT_MAX);
    // 0x1p63 is one more than the largest 64-bit value, so it is clamped.
    EXPECT_EQ(TruncateToInt<std::int64_t>(0x1p63), INT64_MAX);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(std::nan("")), 0);
}

TEST(Geometry, MulDivRoundsHalvesAwayFromZero) {
    EXPECT_EQ(MulDiv(5, 1, 2), 3);
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(5, 1, -2), -3);
    EXPECT_EQ(MulDiv(4, 1, 3), 1);
    EXPECT_EQ(MulDiv(INT_MAX, 1000, 1000), INT_MAX);
    // The true result, 2147483648, does not fit an int and is clamped. A zero divisor below gives
    // -1.
    EXPECT_EQ(MulDiv(INT_MIN, -1, 1), INT_MAX);
    EXPECT_EQ(MulDiv(1, 1, 0), -1);
}

TEST(Geometry, FarEdgesAreExclusive) {
    const CRect rect = CRect(0, 10, 10, 0).Normalized();
    EXPECT_TRUE(rect.PtInRect({0, 0}));
    EXPECT_FALSE(rect.PtInRect({10, 5}));
    // The rectangles touch at x = 10, which belongs only to the second one, so nothing is shared.
    EXPECT_EQ(rect & CRect(10, 0, 20, 10), CRect());
    EXPECT_EQ(rect & CRect(5, -5, 20, 5), CRect(5, 0, 10, 5));
    EXPECT_EQ(rect | CRect(5, -5, 20, 5), CRect(0, -5, 20, 10));
    // A rectangle of no width adds nothing to a union, or the result would stretch to x = 50.
    EXPECT_EQ(CRect(50, 50, 50, 60) | rect, rect);
}

TEST(List, FindsFromEitherEndAndChecksPositions) {
    CsList<CString> list{"a", "b", "a"};
    EXPECT_EQ(list.Find("a"), 0);
    EXPECT_EQ(list.Find("a", true), 2);
    EXPECT_EQ(list.Find("c", true), -1);
    EXPECT_THROW(list[3], std::out_of_range);
    EXPECT_THROW(list.RemoveAt(2, 2), std::out_of_range);
    EXPECT_THROW(list.SetSize(-1), std::out_of_range);
    // Growing to position 4 fills position 3 with an empty text, giving a, b, a, "", e. Removing
    // the first two leaves a, "", e.
    list.SetAtGrow(4, "e");
    list.RemoveAt(0, 2);
    // The list is both source and target, so growing it must not spoil the items still to be
    // copied.
    list.Append(list);
    EXPECT_EQ(list, (CsList<CString>{"a", "", "e", "a", "", "e"}));
}

} // namespace
} // namespace kavina
