/*
 * Checks the Czech words for an amount against a table that runs from zero up to the amounts too
 * large to have words.
 */
#include "formula/amount_words.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

TEST(AmountInWords, SaysTheWholeCrowns) {
    // The sign and the fraction are dropped, not rounded: -150.99 reads as 150, and 999'999'999.9
    // stays just below the limit. From 1e9 on, either sign gives an empty text. The rows for 1, 2
    // to 4 and 5 or more thousands or millions differ in the noun's ending.
    const std::pair<double, CString> cases[] = {
        {0, "Nula"},
        {1, "Jedna"},
        {4, u8"Čtyři"},
        {10, "Deset"},
        {11, u8"Jedenáct"},
        {21, "Dvacetjedna"},
        {101, "Stojedna"},
        {-150.99, u8"Stopadesát"},
        {678, u8"Šestsetsedmdesátosm"},
        {1000, u8"Jedentisíc"},
        {1001, u8"Jedentisíc jedna"},
        {2000, u8"Dvatisíce"},
        {4000, u8"Čtyřitisíce"},
        {5000, u8"Pěttisíc"},
        {21'000, u8"Dvacetjednatisíc"},
        {22'000, u8"Dvacetdvatisíc"},
        {101'000, u8"Stojedentisíc"},
        {1'000'200, u8"Jedenmilión dvěstě"},
        {3'000'000, u8"Třimilióny"},
        {4'004'000, u8"Čtyřimilióny čtyřitisíce"},
        {101'014'310, u8"Stojedenmiliónů čtrnácttisíc třistadeset"},
        {999'999'999.9, u8"Devětsetdevadesátdevětmiliónů devětsetdevadesátdevěttisíc devětsetdevadesátdevět"},
        {1e9, ""},
        {-2147483648.0, ""},
    };
    for (const auto& [amount, words] : cases)
        EXPECT_EQ(AmountInWords(amount), words) << amount;
}

} // namespace
} // namespace kavina::test
