/*
 * Checks text formatting against snprintf and against fixed results. The invariant form must equal
 * printf, while the plain form writes a decimal comma and copes with arguments that do not fit.
 * Message inserts, variant texts and independence from the process locale follow.
 */
#include "platform/values/number_text.h"
#include "support/comma_locale.h"
#include "toolkit/numbers/decimal.h"
#include "toolkit/text/format.h"
#include "toolkit/variants.h"

#include <gtest/gtest.h>

#include <climits>

namespace kavina {
namespace {

template <typename Value>
void ExpectLikePrintf(std::initializer_list<const char*> formats, std::initializer_list<Value> values) {
    for (const char* format : formats) {
        for (const Value value : values) {
            // The longest result, 1e300 with "%f", has 301 digits before the point and still fits.
            std::array<char, 400> expected{};
            std::snprintf(expected.data(), expected.size(), format, value);
            EXPECT_EQ(FormatInvariant(format, value), expected.data()) << format;
        }
    }
}

TEST(Format, AgreesWithPrintf) {
    ExpectLikePrintf({"%d", "%02d", "%-5i|", "%+.3d", "% 6d", "%.i", "%u", "%08X", "%#x", "%o", "%d%%"},
                     {0, 7, -7, 12345, INT_MIN});
    ExpectLikePrintf({"%f", "%.0f", "%.02lf", "%010.3f", "%-9.1f|", "%+e", "%g", "%.10G"},
                     {0.0, 2.5, -1.005, 1e-7, 123456789.125, 1e300});
    ExpectLikePrintf({"%s", "%5s", "%-5s|", "%.2s"}, {"", "abc", "abcdefg"});
    // The stars take their values from the arguments: 2 decimals, then width -2, which aligns left
    // and gives "x ".
    EXPECT_EQ(FormatText("%.*lf|%*c|%s", 2, 1.5, -2, 'x', u8"Kč"), u8"1,50|x |Kč");
}

TEST(Format, AFormatThatDoesNotMatchIsHarmless) {
    // The argument's own type decides: a text given to %d is printed as text, and 1.5 keeps its
    // fraction.
    EXPECT_EQ(FormatText("%s %d %d %.1f", 5, "text", 1.5, 2), "5 text 1,5 2,0");
    // A conversion without an argument yields nothing, while %n and a lone percent sign stay as
    // written.
    EXPECT_EQ(FormatText("%s|%*d|%n|%"), "||%n|%");
    EXPECT_LT(FormatText("%999999999999d", 1).GetLength(), 100'000);
}

TEST(Format, MessagesTakeNumberedInserts) {
    // An inserted text is not scanned again, so the argument "%1" stays literal.
    EXPECT_EQ(FormatMessageText("%1%2%1", "x", "%1"), "x%1x");
    // A printf form stands between exclamation marks. A lone one is plain text, and %3 stays
    // because there is no third argument.
    EXPECT_EQ(FormatMessageText("%1!03d! %1! %3 100%%%n", 7), "007 7! %3 100%\r\n");
    EXPECT_EQ(FormatResMessage(StringId::CannotOpenFile, "a.rkv"), u8"Nepodařilo se otevřít soubor 'a.rkv'.");
}

TEST(Format, VariantsHaveATextAndATruthValue) {
    // Text and truth are independent: "0" is true because it is not empty, and the value true has
    // an empty text.
    const std::tuple<COleVariant, const char*, bool> cases[] = {
        {std::int16_t{7}, "7", true},
        {0.0, "0.000000", false},
        {Decimal96::FromInteger(15, 1), "1.500000", true},
        {"0", "0", true},
        {"", "", false},
        {true, "", true},
        {COleDateTime(), "", true},
        {COleVariant::Null(), "", false},
    };
    for (const auto& [value, text, truth] : cases) {
        EXPECT_EQ(VariantToString(value), text);
        EXPECT_EQ(VariantToBool(value), truth) << value;
    }
}

TEST(Format, TheLocaleOfTheProcessChangesNothing) {
    const auto sample = [] {
        return FormatText("%.2f %g ", 1234.5, ParseDouble("0.25").value_or(0)) +
               FormatInvariant("%.1f ", 1234.5) + CsDecimal(1234.5).Format(-2, {.groupThousands = true}) +
               ' ' + COleDateTime(2024, 3, 5, 14).Format();
    };
    const CString expected = u8"1234,50 0,25 1234.5 1\u00A0234,50 05.03.2024 14:00:00";
    EXPECT_EQ(sample(), expected);

    // Stays in force until the end of the test, so the second sample runs under it.
    const test::CommaLocale locale;
    EXPECT_EQ(sample(), expected);
}

} // namespace
} // namespace kavina
