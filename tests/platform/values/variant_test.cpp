/*
 * Checks the variant's conversions between types, its sharing of text, and currency arithmetic.
 * ChangeType converts in place and returns whether it could, so the tests look at both the answer
 * and the value left behind.
 */
#include "kavina/variant.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavina {
namespace {

TEST(Variant, ChangesType) {
    using enum VarType;
    const COleDateTime date(2024, 3, 5);
    // True has all bits set, hence -1 as I4 and 255 as UI1. Halves go to the even neighbour: 2.5
    // gives 2 and -3.5 gives -4. Currency counts ten-thousandths, so 0.03125 is 312.5 of them and
    // becomes 312.
    const std::tuple<COleVariant, VarType, COleVariant> cases[] = {
        {true, I4, -1},
        {true, UI1, std::uint8_t{255}},
        {COleVariant(), R8, 0.0},
        {COleVariant(), Text, ""},
        {2.5, I4, 2},
        {-3.5, I4, -4},
        {CurrencyFromDouble(2.5), I2, std::int16_t{2}},
        {0.1 + 0.2, Decimal, Decimal96::FromInteger(3, 1)},
        {0.1F, Decimal, Decimal96::FromInteger(1, 1)},
        {0.03125, Currency, COleCurrency::FromScaled(312)},
        {"1 234,56785", Currency, COleCurrency::FromScaled(12'345'678)},
        {" -1,5e2", I4, -150},
        {"1e300", R8, 1e300},
        {"0,0", Bool, false},
        {"5. 3. 2024", Date, date},
        {date, I4, 45356},
        {date, Text, "05.03.2024"},
        {0.1 + 0.2, Text, "0,3"},
        {1e20, Text, "1E+20"},
        {CurrencyFromDouble(-12.5), Text, "-12,5"},
    };
    for (auto [value, type, expected] : cases) {
        EXPECT_TRUE(value.ChangeType(type)) << value;
        EXPECT_EQ(value, expected);
    }
}

TEST(Variant, KeepsAValueThatCannotBeConverted) {
    using enum VarType;
    // 2147483647.5 rounds to 2147483648, one too many for I4. A null converts to nothing, not even
    // text, unlike the empty variant in the test above.
    const std::pair<COleVariant, VarType> cases[] = {
        {COleVariant::Null(), I4},
        {COleVariant::Null(), Text},
        {2147483647.5, I4},
        {256, UI1},
        {-1, UI8},
        {1e300, R4},
        {1e15, Currency},
        {1e29, Decimal},
        {3e6, Date},
        {HUGE_VAL, I8},
        {"", R8},
        {"12 Kc", I4},
        {"31.2.2024", Date},
        {COleVariant::FromPointer(""), I8},
    };
    for (const auto& [before, type] : cases) {
        COleVariant value = before;
        EXPECT_FALSE(value.ChangeType(type)) << value;
        // A refused conversion must leave the value as it was, so a caller may go on using it.
        EXPECT_EQ(value, before);
    }
}

TEST(Variant, CopiesShareTheirTextAndPointersStayWhole) {
    const COleVariant text = u8"Částka";
    COleVariant copy = text;
    // Equal addresses show that the copy refers to the same text and did not duplicate it.
    EXPECT_EQ(&copy.GetText(), &text.GetText());
    copy = COleVariant::FromPointer(&text);
    EXPECT_EQ(copy.GetPointer(), &text);
    EXPECT_EQ(copy.GetText(), "");
}

TEST(Currency, OverflowIsInvalidAndNullWins) {
    // This is the largest 64-bit count of ten-thousandths, so one more overflows.
    const COleCurrency largest = COleCurrency::ParseCurrency("922337203685477,5807");
    const COleCurrency overflow = largest + COleCurrency::FromScaled(1);
    COleCurrency null;
    null.SetStatus(ValueStatus::Null);
    EXPECT_EQ((-largest).Format(), "-922337203685477,5807");
    EXPECT_EQ(overflow.GetStatus(), ValueStatus::Invalid);
    // Null takes precedence over Invalid when the two meet, and an invalid amount becomes a null
    // variant.
    EXPECT_EQ((overflow - null).GetStatus(), ValueStatus::Null);
    EXPECT_TRUE(COleVariant(overflow).IsNull());
    EXPECT_EQ(CurrencyFromDouble(std::nan("")), COleCurrency());
}

} // namespace
} // namespace kavina
