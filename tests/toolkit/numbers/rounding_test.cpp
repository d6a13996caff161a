/*
 * Checks the rounding rules on doubles and currency amounts, once through decimals and once
 * through binary arithmetic. One table drives both paths and both signs, and the tests after it
 * cover huge values, refused settings and the number formats built for spreadsheets.
 */
#include "toolkit/numbers/rounding.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kavina {
namespace {

using enum RoundingMode;

TEST(Rounding, RulesGiveTheSameForDoublesAndAmounts) {
    // Precision -2 means two decimals and 2 means hundreds, while 50 and -50 mean steps of a half.
    // The two result columns differ only for -50 with a directed mode: 1.99 toward zero is 1.5 in
    // decimals, but the binary path takes the nearest half, 2.
    struct Case {
        RoundingMode mode;
        int precision;
        double value;
        double exact;
        double binary;
    };
    // Several values are not exact in binary: 1.005 is stored slightly below itself, and 0.29 *
    // 100 comes out under 29. Plain scaling would give 1 and 0.28.
    const Case cases[] = {
        {HalfAwayFromZero, -2, 2.125, 2.13, 2.13},
        {HalfAwayFromZero, -2, 1.005, 1.01, 1.01},
        {HalfAwayFromZero, -2, 0.285, 0.29, 0.29},
        {TowardZero, -2, 0.29, 0.29, 0.29},
        {HalfAwayFromZero, 2, 250, 300, 300},
        {TowardZero, -1, 9.99, 9.9, 9.9},
        {AwayFromZero, 0, 2.1, 3, 3},
        {AwayFromZero, -2, 1.1, 1.1, 1.1},
        {HalfAwayFromZero, 50, 1.25, 1.5, 1.5},
        {TowardZero, -50, 1.99, 1.5, 2},
        {AwayFromZero, -50, 1.01, 1.5, 1},
        {FiveHundredths, 0, 0.01, 0.05, 0.05},
        {FiveHundredths, -50, 1.125, 1.15, 1.15},
        {FiveHundredths, 0, 1.024, 1, 1},
        {FiveHundredths, 0, 1.025, 1.05, 1.05},
        {HalfAwayFromZero, 1, 125, 130, 130},
    };
    for (const Case& row : cases) {
        for (const bool useDecimal : {true, false}) {
            for (const double sign : {1, -1}) {
                SCOPED_TRACE(testing::Message() << sign * row.value << (useDecimal ? " exact" : " binary"));
                CsRounding rule(useDecimal);
                ASSERT_TRUE(rule.Set(row.mode, row.precision));
                double value = sign * row.value;
                // The amount is taken before Round changes the value, so both start from the same
                // number.
                COleCurrency amount = CurrencyFromDouble(value);
                rule.Round(value);
                rule.RoundCurrency(amount);
                EXPECT_DOUBLE_EQ(value, sign * (useDecimal ? row.exact : row.binary));
                EXPECT_DOUBLE_EQ(CurrencyToDouble(amount), value);
            }
        }
    }
}

TEST(Rounding, KeepsWhatIsTooLargeAndMakesNoNegativeZero) {
    for (const bool useDecimal : {true, false}) {
        // Beyond the range of a 96-bit decimal the value stays as it is, and the call still
        // reports success.
        for (const double large : {1e30, -1.7e308}) {
            double value = large;
            CsRounding(useDecimal).Round(value);
            EXPECT_TRUE(RoundDoubleBy(value, -2, FiveHundredths, useDecimal));
            EXPECT_EQ(value, large);
        }
    }
    // signbit is needed because -0.0 compares equal to 0.
    EXPECT_FALSE(std::signbit(RoundHalfAwayFromZero(-0.001, 2)));
    // A tail this small counts as noise; otherwise rounding up would give 3.
    EXPECT_EQ(RoundAwayFromZero(2.0000000000001, 0), 2);
    EXPECT_EQ(RoundUpToWholeUnits(2.00004), 2);
}

TEST(Rounding, RefusesUnknownRules) {
    CsRounding rule(true);
    EXPECT_FALSE(rule.Set(static_cast<RoundingMode>(3), 0));
    EXPECT_FALSE(rule.Set(AwayFromZero, 11));
    EXPECT_EQ(rule.GetMode(), AwayFromZero);
    // Neither refused call stored its precision, 0 or 11.
    EXPECT_EQ(rule.GetPrecision(), -2);
    double value = 1.234;
    EXPECT_FALSE(RoundDoubleBy(value, -11, TowardZero, true));
    EXPECT_EQ(value, 1.234);
}

TEST(Rounding, SpreadsheetFormatFallsBackToTwoPlaces) {
    EXPECT_EQ(GetSpreadsheetNumberFormat(0), ",*0;[RED]-,*0");
    EXPECT_EQ(GetSpreadsheetNumberFormat(-3), ",*0.000;[RED]-,*0.000");
    // 5 and -50 name no number of decimals, so they get the same two places as -2.
    for (const int precision : {-2, -50, 5})
        EXPECT_EQ(GetSpreadsheetNumberFormat(precision), ",*0.00;[RED]-,*0.00");
}

} // namespace
} // namespace kavina
