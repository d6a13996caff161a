/*
 * Checks conversion between crowns and euros, the texts shown with it, and the storing of its
 * settings. All three tests start from the settings that Changeover builds and alter single
 * fields.
 */
#include "formula/dual_currency.h"
#include "formula/support/fake_context.h"
#include "platform/system/settings.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

_tagEURO_DUAL Changeover() {
    _tagEURO_DUAL settings;
    settings.firstDayOfAccounting = COleDateTime(2030, 1, 1);
    settings.changeover = COleDateTime(2031, 1, 1);
    settings.rate = 25.125;
    settings.rounding = -1;
    settings.euroSymbol = u8"€";
    settings.rateSentence = u8"Přepočteno kursem";
    return settings;
}

// 1000 / 25.125 is about 39.801. Rounding -1 goes down and 1 goes up, here to one decimal, hence
// 39.8 and 39.9; the third argument sets the decimals, and 0 gives 39.
TEST(DualCurrency, ConvertsToTheEuroBeforeTheChangeoverAndFromItAfter) {
    FakeContext context;
    context.euroDual = Changeover();
    EXPECT_EQ(context.Evaluate("EuroDualCastka(1000)"), COleVariant(39.8));
    EXPECT_EQ(context.Evaluate("EuroDualCastka(1000, 1)"), COleVariant(39.9));
    EXPECT_EQ(context.Evaluate("EuroDualCastka(1000, -1, 0)"), COleVariant(39.0));
    // Moving the first day of accounting to the changeover is enough to turn the direction: 1000 *
    // 25.125.
    context.euroDual.firstDayOfAccounting = context.euroDual.changeover;
    EXPECT_EQ(context.Evaluate("EuroDualCastka(1000)"), COleVariant(25125.0));
}

TEST(DualCurrency, TextsFallBackOnTheDefaults) {
    _tagEURO_DUAL settings = Changeover();
    EXPECT_EQ(GetEuroRateText(settings), "25,1250");
    EXPECT_EQ(GetEuroSymbol(settings, false), u8"€");
    EXPECT_EQ(GetEuroSymbol(settings, true), "EUR");
    // A negative rate is shown as 1.
    settings.rate = -3;
    EXPECT_EQ(GetEuroRateText(settings), "1,0000");
    EXPECT_EQ(GetEuroSymbol({}, false), "EUR");
}

TEST(DualCurrency, SurvivesTheSettingsAndCanBeCleared) {
    const CString key = "Software\\Host";
    const _tagEURO_DUAL written = Changeover();
    ASSERT_TRUE(written.WriteToRegistry(key));
    EXPECT_EQ(ReadRegistryString(key + "\\EuroDual", "EuroKurs"), "25,125000");

    _tagEURO_DUAL read;
    read.FillFromRegistry(key);
    // Ties the fields for one comparison, including the two period dates that Changeover leaves
    // unset.
    const auto fields = [](const _tagEURO_DUAL& s) {
        return std::tie(s.firstDayOfAccounting, s.periodFrom, s.periodTo, s.changeover, s.rounding,
                        s.euroSymbol, s.rate, s.rateSentence);
    };
    EXPECT_EQ(fields(read), fields(written));
    EXPECT_FALSE(read.IsEmpty());

    ASSERT_TRUE(written.WriteToRegistry(key, true));
    // Read into the object that still holds the old values, so this also shows that reading clears
    // them.
    read.FillFromRegistry(key);
    EXPECT_TRUE(read.IsEmpty());
}

} // namespace
} // namespace kavina::test
