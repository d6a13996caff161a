/*
 * Checks the decimal type against a Python script and against hand-picked edge cases. The script
 * prints lines of an operation, two operands and an expected text. The bulk test reads them one
 * after another, finds the operation in a table of functions and compares the printed results. The
 * remaining tests use fixed values for null and invalid numbers, reading and formatting with the
 * default locale, and the archived bytes.
 */
#include "platform/storage/archive.h"
#include "platform/values/number_text.h"
#include "support/files.h"
#include "support/program.h"
#include "toolkit/numbers/rounding.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kavina {
namespace {

// The result of FromString is dropped, so a text that does not parse shows up only when the caller
// compares the number. With the invariant locale the decimal separator is a point, whereas the
// default used further down takes a comma.
CsDecimal Number(const CString& text) {
    CsDecimal number;
    number.FromString(text, kInvariantLocale);
    return number;
}

// The precision comes as a decimal because each table entry takes two of them. The value is a
// copy, since RoundDecimalBy changes its argument in place.
CsDecimal Rounded(CsDecimal value, const CsDecimal& precision, RoundingMode mode) {
    EXPECT_TRUE(RoundDecimalBy(value, static_cast<int>(precision.ToDouble()), mode, true));
    return value;
}

CsDecimal Work(const std::string& operation, const CsDecimal& a, const CsDecimal& b) {
    using D = const CsDecimal&;
    // Built once, on the first call, and then shared by the thousands of cases. An operation name
    // that is not listed makes at() throw, so a new kind of line from the script cannot pass
    // unchecked.
    static const std::map<std::string, std::function<CsDecimal(D, D)>> kOperations = {
        {"+", std::plus()},
        {"-", std::minus()},
        {"*", std::multiplies()},
        {"/", std::divides()},
        {"%", std::modulus()},
        {"compare", [](D x, D y) { return x == y  ? 0
                                          : x < y ? -1
                                                  : 1; }},
        {"down", [](D x, D y) { return Rounded(x, y, RoundingMode::TowardZero); }},
        {"nearest", [](D x, D y) { return Rounded(x, y, RoundingMode::HalfAwayFromZero); }},
        {"up", [](D x, D y) { return Rounded(x, y, RoundingMode::AwayFromZero); }},
        {"twentieths", [](D x, D y) { return Rounded(x, y, RoundingMode::FiveHundredths); }},
        {"parse", [](D x, D) { return x; }},
        {"double", [](D x, D) { return CsDecimal(x.ToDouble()); }},
        {"long",
         [](D x, D) {
             std::int32_t whole = 0;
             return x.GetAsLong(whole) ? whole : CsDecimal::Invalid();
         }},
        {"currency",
         [](D x, D) {
             // The scaled amount counts ten-thousandths, so 1.5 is expected as 15000.
             COleCurrency amount;
             return x.GetAsCurrency(amount) ? amount.GetScaled() : CsDecimal::Invalid();
         }},
    };
    return kOperations.at(operation)(a, b);
}

TEST(Decimal, AgreesWithPython) {
    std::istringstream cases(
        test::OutputOf({"python3", test::SourceFolder() / "tests/toolkit/numbers/decimal_cases.py"}));
    int count = 0;
    // Extraction splits on white space, so no field may be empty, and the loop ends at the first
    // incomplete line. The "bits" lines bypass the table because their result is a text made from
    // a double, not a decimal.
    for (std::string operation, a, b, expected; cases >> operation >> a >> b >> expected; ++count) {
        const std::string actual = operation == "bits"
                                       ? ScientificToText(Number(a).ToDouble(), 16).Bytes()
                                       : testing::PrintToString(Work(operation, Number(a), Number(b)));
        ASSERT_EQ(actual, expected) << operation << ' ' << a << ' ' << b;
    }
    // Without this, a script that printed nothing or stopped early would leave the test green.
    EXPECT_GT(count, 10'000);
}

TEST(Decimal, NullAndInvalidSpreadAndSurvive) {
    const CsDecimal null = CsDecimal::Null();
    const CsDecimal invalid = CsDecimal::Invalid();
    // Null wins over invalid, and invalid wins over a number, on whichever side it stands.
    EXPECT_EQ(null + 5, null);
    EXPECT_EQ(invalid * null, null);
    EXPECT_EQ(5 - invalid, invalid);
    // The remainder is the exception: an invalid left operand gives zero.
    EXPECT_EQ(invalid % 3, CsDecimal(0));
    EXPECT_NE(null, CsDecimal(0));
    for (CsDecimal value : {null, invalid}) {
        const CsDecimal before = value;
        EXPECT_EQ((-value).Abs().Fix().Ceil().Round(-2).RoundToFiveHundredths(), before);
        CsRounding(false).RoundDecimal(value);
        EXPECT_EQ(value, before);
    }
    // 1e29 is above the largest 96-bit magnitude, about 7.9e28.
    EXPECT_EQ(CsDecimal(1e29), invalid);
    EXPECT_EQ(CsDecimal(std::nan("")), invalid);
}

TEST(Decimal, ReadsOnlyWholeNumbersOfTheLocale) {
    CsDecimal value;
    // The literal is split because a hex escape swallows every hex digit that follows it, here
    // 234.
    EXPECT_TRUE(value.FromString(" -1\xA0"
                                 "234 567,50 "));
    EXPECT_EQ(value.ToString(), "-1234567,5");
    // Ceil moves toward positive infinity, so -1234567.5 loses its half instead of growing to
    // -1234568.
    EXPECT_EQ(value.Ceil(), CsDecimal(-1234567));
    EXPECT_TRUE(value.FromString("-0,00"));
    EXPECT_FALSE(value.IsNegative());
    // "1e99" fails for its size, "1.5" because the separator here is a comma.
    for (const char* text : {"", "-", ",", "1.5", "1,2,3", "1e", "12a", "1e99", "--1"})
        EXPECT_FALSE(value.FromString(text)) << text;
}

TEST(Decimal, FormatPadsAndGroupsButNeverCuts) {
    // A negative precision is the least number of decimals: -2 pads 5 to "5,00" but leaves all
    // three places of 0.125.
    EXPECT_EQ(CsDecimal(5).Format(-2), "5,00");
    EXPECT_EQ(Number("0.125").Format(-2, {.pointAsDot = true}), "0.125");
    EXPECT_EQ(Number("-123456.5").Format(0, {.groupThousands = true}), u8"-123\u00A0456,5");
    EXPECT_EQ(CsDecimal(1000).Format(2, {.groupThousands = true}), u8"1\u00A0000");
    EXPECT_EQ(Number("-0.5").Format(-1, {.minIntegerDigits = 3, .pad = '*'}), "-**0,5");
    // The first argument rounds, the second pads: one place away from zero gives 2.4, then three
    // places give "2,400".
    EXPECT_EQ(Number("2.345").FormatRounded(-1, -3, RoundingMode::AwayFromZero), "2,400");
    EXPECT_EQ(Number("-0.004").FormatRounded(-2, 0, RoundingMode::HalfAwayFromZero), "0,00");
}

TEST(Decimal, ArchiveFormIsCheckedOnReading) {
    // Each number takes 18 bytes: a zero word, the scale, the sign (80 for minus), then the high,
    // middle and low words, each with its lowest byte first. So -1.5 is 15 with scale 1.
    const std::string bytes = test::FromHex("00000000 0180 00000000 00000000 0F000000"
                                            "00000000 0000 03000000 02000000 01000000");
    const CsDecimal large = Decimal96{0x2'0000'0001, 3};
    auto output = CArchive::ForStoring();
    output << Number("-1.5") << large;
    EXPECT_EQ(output.GetBytes(), bytes);

    CsDecimal first;
    CsDecimal second;
    auto input = CArchive::ForLoading(bytes);
    input >> first >> second;
    EXPECT_EQ(first, Number("-1.5"));
    EXPECT_EQ(second, large);

    // A first word of 3, a scale of 29 and a sign byte of 01 must each be refused. Twelve zero
    // bytes bring each head to full length, so the failure cannot come from a short archive.
    for (const char* head : {"03000000 0000", "00000000 1D00", "00000000 0001"}) {
        const std::string damaged = test::FromHex(head) + std::string(12, '\0');
        auto archive = CArchive::ForLoading(damaged);
        EXPECT_THROW(archive >> first, CArchiveException) << head;
    }
}

} // namespace
} // namespace kavina
