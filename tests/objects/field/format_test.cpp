/*
 * Checks the formatting of numbers and dates as plain functions, without a document. Number cases
 * are tables that run twice, with binary and with decimal arithmetic, and must give the same text
 * unless a case names a separate decimal result. Dates are checked mask by mask, then at the edges
 * of the year and of the mask table.
 */
#include "objects/field/date_format.h"
#include "objects/field/number_format.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavina::test {
namespace {

// Places for roundAt, where one step up is ten times coarser: 3 is thousandths, 4 hundredths, 5
// tenths and 8 hundreds.
constexpr int kHundredths = 4;
constexpr int kHundreds = 8;

struct Case {
    double value;
    CsNumberFormat format;
    CString binary;
    std::optional<CString> decimal = {}; ///< Where decimal arithmetic differs.
};

/// "_" in a case stands for a no-break space.
void Check(std::initializer_list<Case> cases) {
    for (const Case& row : cases) {
        for (const bool useDecimal : {false, true}) {
            CString text = FormatNumber(row.value, row.format, useDecimal);
            text.Replace('\xA0', '_');
            EXPECT_EQ(text, useDecimal ? row.decimal.value_or(row.binary) : row.binary)
                << row.value << (useDecimal ? " in decimals" : "");
        }
    }
}

TEST(FormatNumber, RoundsByKind) {
    const auto tenths = [](RoundingKind kind) { return CsNumberFormat{.roundAt = 5, .rounding = kind}; };
    using enum RoundingKind;
    // Ceiling and Floor follow the number line, so -1.29 goes up to -1,2 and -1.21 down to -1,3.
    // Nearest takes a half away from zero on both sides, and a kind outside the enumeration acts
    // like Nearest.
    Check({
        {1.21, tenths(Ceiling), "1,3"},
        {-1.29, tenths(Ceiling), "-1,2"},
        {1.29, tenths(Floor), "1,2"},
        {-1.21, tenths(Floor), "-1,3"},
        {-1.21, tenths(AwayFromZero), "-1,3"},
        {-1.29, tenths(TowardZero), "-1,2"},
        {1.25, tenths(Nearest), "1,3"},
        {-1.25, tenths(Nearest), "-1,3"},
        {1.24, tenths(RoundingKind{9}), "1,2"},
        {1250, {.roundAt = kHundreds}, "1_300"},
        {1201, {.roundAt = kHundreds, .rounding = Ceiling}, "1_300"},
        {999.5, {}, "1_000"},
    });
}

TEST(FormatNumber, BothArithmeticsRoundTheNumberAsWritten) {
    // The sum of 0.1 and 0.2 is a little more than 0.3, and a plain ceiling to tenths would make
    // it 0,4.
    Check({
        // The doubles nearest to these lie just below 1.005 and just above 0.3.
        {1.005, {.roundAt = kHundredths, .decimals = 2}, "1,01"},
        {0.1 + 0.2, {.roundAt = 5, .rounding = RoundingKind::Ceiling}, "0,3"},
        // Only decimal arithmetic takes what lies beyond its places for noise.
        {1e-12, {.rounding = RoundingKind::AwayFromZero}, "1", "0"},
    });
}

TEST(FormatNumber, ShowsAtLeastTheChosenDecimals) {
    // The number of decimals is a minimum: 12 is padded to 12,000, but 12.3456 rounded to
    // thousandths keeps all three digits although two are asked for. With -1 the value is rounded
    // to a whole number even where roundAt would keep its decimals.
    Check({
        {12.5, {.roundAt = 1}, "12,5"},
        {12, {.roundAt = 1}, "12"},
        {100, {.roundAt = 1}, "100"},
        {12, {.decimals = 3}, "12,000"},
        {12.3456, {.roundAt = 3, .decimals = 2}, "12,346"},
        {0.05, {.roundAt = 3, .decimals = 2}, "0,05"},
        {12.6, {.roundAt = 1, .decimals = -1}, "13"},
    });
}

TEST(FormatNumber, SeparatorsAndSymbols) {
    Check({
        {-123, {}, "-123"},
        {-123456, {}, "-123_456"},
        {1234567, {.groupThousands = false}, "1234567"},
        {1234567.891, {.roundAt = 0, .thousandsSeparator = ",", .decimalSeparator = "."}, "1,234,567.891"},
        {-1234.5, {.roundAt = 5, .thousandsSeparator = "''", .decimalSeparator = "-"}, "-1''234-5"},
        {1234.5,
         {.roundAt = kHundredths,
          .decimals = 2,
          .symbol = CurrencySymbol::Standard,
          .spaceBeforeSymbol = true},
         u8"1_234,50 Kč"},
        {5, {.symbol = CurrencySymbol::Own, .ownSymbol = ",-"}, "5,-"},
    });
}

TEST(FormatNumber, Zero) {
    const CsNumberFormat hidden{
        .roundAt = kHundredths, .decimals = 2, .hideZero = true, .symbol = CurrencySymbol::Own};
    // Hiding applies to an exact zero; 0.001 merely rounds to zero and still prints. A result that
    // rounds to zero loses its minus sign.
    Check({
        {0, hidden, ""},
        {0.001, hidden, "0,00$$"},
        {-0.001, hidden, "0,00$$"},
        {-0.0, {}, "0"},
        {-0.9, {.rounding = RoundingKind::Ceiling}, "0"},
        {-0.4, {.decimals = CsNumberFormat::kCrowns}, "=0"},
    });
}

TEST(FormatNumber, WordsCrownsAndHellers) {
    const auto exact = [](int choice) { return CsNumberFormat{.roundAt = kHundredths, .decimals = choice}; };
    // Words and crowns cut the fraction off after rounding to roundAt: 1999.999 becomes 2000.00
    // and then two thousand, while 1234567.8 stays 1_234_567. Without exact, decimal arithmetic
    // first rounds 15.7 to 16, whereas binary still shows 15. Numbers too large for words print
    // nothing.
    Check({
        {-15.7, exact(CsNumberFormat::kWords), u8"Patnáct"},
        {1999.999, exact(CsNumberFormat::kWords), u8"Dvatisíce"},
        {5e9, exact(CsNumberFormat::kWords), ""},
        {1234567.8, exact(CsNumberFormat::kCrowns), "=1_234_567"},
        {-123456.8, exact(CsNumberFormat::kCrowns), "=-123_456"},
        {98765432101.5, exact(CsNumberFormat::kCrowns), "=98_765_432_101"},
        {15.7, exact(CsNumberFormat::kHellers), "70"},
        {15.7, {.decimals = CsNumberFormat::kCrowns}, "=15", "=16"},
        {15.7, {.roundAt = kHundreds, .decimals = CsNumberFormat::kHellers}, "70"},
    });
}

TEST(FormatNumber, SurvivesAbsurdValuesAndSettings) {
    using Limits = std::numeric_limits<double>;
    // Infinity and NaN print nothing. A roundAt below the known places leaves the value unrounded,
    // a huge one rounds 1.5 down to zero, and the decimals stop at 30.
    Check({
        {Limits::infinity(), {}, ""},
        {Limits::quiet_NaN(), {}, ""},
        {Limits::max(), {.roundAt = 0}, "", "0"},
        {1.5, {.roundAt = std::numeric_limits<int>::min()}, "1,5"},
        {1.5, {.roundAt = 65535, .decimals = std::numeric_limits<int>::max()}, "0," + CString('0', 30)},
    });
}

TEST(FormatDate, PrintsEveryMask) {
    const CString expected[] = {
        "05.09.04",      "05.09.2004", "5.9.04",      "5.9.2004",
        "36/04",         "36/2004",    "09.04",       "09.2004",
        u8"Neděle",      "36",         "09",          u8"Září",
        "2004",          "3.q",        u8"3.kvartál", "05.09.",
        "5.9.",          "2004-09-05", "05",          "05.09.2004 08:07:06",
        "5.9.2004 8:07", "08:07:06",   "08:07",       "09/2004",
        "05092004",      "09,2004",    "2004-36",     "05.09.2004 08:07",
    };
    static_assert(std::size(expected) == kDateMaskCount);
    // The mask is the index into the table. Day, month and hour have one digit each, so masks with
    // and without leading zeros give different texts.
    for (int mask = 0; mask < kDateMaskCount; ++mask)
        EXPECT_EQ(FormatDate(COleDateTime(2004, 9, 5, 8, 7, 6), mask), expected[mask])
            << GetDateMaskCaption(mask);
}

TEST(FormatDate, EdgesOfTheYearAndOfTheTable) {
    const COleDateTime beforeFirstWeek(2021, 1, 2);
    // The week alone is 00 for days before the year's first week, but together with a year they
    // count as week 53 of the year before.
    EXPECT_EQ(FormatDate(beforeFirstWeek, 9), "00");
    EXPECT_EQ(FormatDate(beforeFirstWeek, 4), "53/20");
    EXPECT_EQ(FormatDate(beforeFirstWeek, 5), "53/2020");
    EXPECT_EQ(FormatDate(beforeFirstWeek, 26), "2020-53");
    // The last days of December keep their own year's numbering, also in a week that the next year shares.
    const COleDateTime lateInDecember(2024, 12, 30);
    EXPECT_EQ(FormatDate(lateInDecember, 5), "53/2024");
    EXPECT_EQ(FormatDate(lateInDecember, 26), "2024-53");
    // A mask past the table falls back to the short date, and a day that does not exist, like 30
    // February, prints nothing.
    EXPECT_EQ(FormatDate(beforeFirstWeek, 99), "2.1.2021");
    EXPECT_EQ(FormatDate(COleDateTime(2021, 2, 30), 1), "");
}

} // namespace
} // namespace kavina::test
