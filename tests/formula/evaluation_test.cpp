/*
 * Formula texts are compiled, evaluated against a fake context and compared with expected values,
 * types included. The fixture fills the context with one named value per type, and Check takes a
 * table of rows through both arithmetics, binary first and decimal second. Tests that expect a
 * message, an exception or a number of reads call the context themselves. Check leaves decimal
 * arithmetic switched on, so whatever a test evaluates after it runs in decimals unless the test
 * sets the flag again.
 */
#include "formula/compiler.h"
#include "formula/functions.h"
#include "formula/support/fake_context.h"
#include "platform/support/prompts.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

const COleVariant kNull = COleVariant::Null();
// Compared word for word with the recorded prompt, so it has to change together with the message
// itself.
const CString kOutOfRange = u8"Číslo je mimo povolený rozsah.";

// Gives a currency variant, not a real one. The comparison includes the type, so a formula that
// returns the real number 10.25 does not match Money(10.25). Currency keeps four decimals, which
// is why 10.25 / 3 is expected as 3.4167.
COleVariant Money(double amount) {
    return COleCurrency::FromDouble(amount);
}

// Without an hour this is midnight, as the formula function Date gives it; Day(2024, 3, 1, 12) is
// noon of that day and so differs from Date(2024, 3, 1).
COleVariant Day(int year, int month, int day, int hour = 0) {
    return COleDateTime(year, month, day, hour);
}

/// Values are compared with their types.
struct Case {
    // Written without the closing semicolon, which FakeContext::Evaluate appends.
    CString expression;
    // The result in binary arithmetic, and in decimals too when the row gives no value of its own
    // for them.
    COleVariant binary;
    std::optional<COleVariant> decimal = {}; ///< Where decimal arithmetic differs.
};

class FormulaEvaluation : public testing::Test {
protected:
    FormulaEvaluation() {
        context.SetValue("money", Money(10.25));
        // The type is spelled out because a plain 300 would be stored as a 32-bit integer, and the
        // tests of narrow types would then prove nothing.
        context.SetValue("short", std::int16_t{300});
        context.SetValue("byte", std::uint8_t{7});
        context.SetValue("single", 1.5f);
        // 125 with two decimal places is 1.25, so doubling it gives the 2.5 that the first test
        // expects.
        context.SetValue("decimal", Decimal96::FromInteger(125, 2));
        context.SetValue("yes", true);
        context.SetValue("empty", {});
        context.SetValue("noon", Day(2024, 3, 1, 12));
        // Lies before 30 December 1899, the zero day of OLE dates, where the day count is negative
        // but the time still counts forwards: the stored number is -2.75. Adding 3 to that number
        // directly would give 0.25, which is 6 o'clock on the 30th, while the Dates test expects
        // 18 o'clock on the 31st.
        context.SetValue("evening", COleDateTime(1899, 12, 28, 18));
    }

    // Mismatches are reported with their expression and do not stop the remaining rows, so one run
    // shows every wrong row of the table.
    void Check(std::initializer_list<Case> cases) {
        for (const Case& row : cases) {
            context.useDecimal = false;
            EXPECT_EQ(context.Evaluate(row.expression), row.binary) << row.expression;
            context.useDecimal = true;
            // A row states its decimal value just where it differs: "7 / 2" is 3 in binary and 4
            // in decimals, while "5 / 2" gives a single 2 for both.
            EXPECT_EQ(context.Evaluate(row.expression), row.decimal.value_or(row.binary))
                << row.expression << " in decimals";
        }
        // Looks at all messages since the fixture was made, not just at those of these rows, so a
        // test that provokes a message must clear the list before it calls this.
        EXPECT_THAT(prompts.messages, testing::IsEmpty());
    }

    RecordedPrompts prompts;
    FakeContext context;
};

// An integer on the left makes the result an integer, and a real, currency or narrow type on the
// left likewise keeps its type: money / 3 is money, but 2 * money is the integer 20.
TEST_F(FormulaEvaluation, TheLeftOperandDecidesTheType) {
    // The right operand is converted before the operation, with halves going to the even
    // neighbour: in "5 + 2,5" the 2.5 becomes 2 and the sum 7, in "5 + 3,5" the 3.5 becomes 4 and
    // the sum 9. Integer division cuts the quotient in binary, so -3.5 is -3, but rounds it in
    // decimals, so it is -4. The last row shows that a real number turned into text has six
    // decimals and that a negative zero loses its sign.
    Check({
        {"1 + 2 * 3", 7},
        {"7 / 2", 3, 4},
        {"5 / 2", 2},
        {"-7 / 2", -3, -4},
        {"5 + 2,5", 7},
        {"5 + 3,5", 9},
        {"2,5 + 5", 7.5},
        {"0,1 + 0,2", 0.1 + 0.2, 0.3},
        {"<:money:> / 3", Money(3.4167)},
        {"2 * <:money:>", 20},
        {"<:short:> + 1", std::int16_t{301}},
        {"<:byte:> * 2", std::uint8_t{14}},
        {"<:single:> * 2", 3.0f},
        {"<:decimal:> * 2", 2.5},
        {"-<:money:>", Money(-10.25)},
        {"\"\" + -0,0", "0,000000"},
    });
}

// A zero divisor raises no error. In "7 / 0,4" the integer on the left first turns 0.4 into 0, so
// this is a division by zero as well and gives 7. Mod takes the sign of its first argument. The
// last row must be exactly 0, although the remainder of the two doubles nearest to 0.3 and 0.1 is
// almost 0.1.
TEST_F(FormulaEvaluation, DivisionByZeroGivesTheDividend) {
    Check({
        {"7 / 0", 7},
        {"7 / 0,4", 7},
        {"7,5 / 0", 7.5},
        {"Mod(7, 0)", 0},
        {"Mod(7,5, 0)", 0.5, 0.0},
        {"Mod(-7, 2)", -1},
        {"Mod(-7,5, 2)", -1.5},
        {"Mod(0,3, 0,1)", 0.0},
    });
}

TEST_F(FormulaEvaluation, IntegersBeyond32BitsBecomeReals) {
    // The smallest 32-bit integer has to be written as -2147483647 - 1, since the literal
    // 2147483648 is already real. Dividing it by -1 gives 2147483648, which no longer fits, so the
    // result turns real; the remainder of the same pair is 0 and stays an integer.
    Check({
        {"2147483647", 2147483647},
        {"2147483648", 2147483648.0},
        {"2147483647 + 1", 2147483648.0},
        {"100000 * 100000", 1e10},
        {"5 + 3000000000", 3000000005.0},
        {"(-2147483647 - 1) / -1", 2147483648.0},
        {"Mod(-2147483647 - 1, -1)", 0},
        {"-(-2147483647 - 1)", 2147483648.0},
        {"Koruny(5000000000,75)", 5e9},
        {"Slovy(5000000000)", ""},
    });
}

TEST_F(FormulaEvaluation, ANumberThatDoesNotFitIsReportedAndLeavesTheOperand) {
    // 1 followed by thirty zeros. A 96-bit integer ends near 7.9e28, so this number is too large
    // for a decimal.
    const CString huge = '1' + CString('0', 30);
    const Case cases[] = {
        {"<:short:> * 1000", std::int16_t{300}},        {"-<:byte:>", std::uint8_t{7}},
        {"<:money:> * 1000000000000000", Money(10.25)}, {"Mod(" + huge + ", 7)", 1e30},
        {"1000000000000000 * 1000000000000000", 1e15},  {"EuroDualCastka(" + huge + ", 0, 2)", kNull},
    };
    // Set by hand because Check would demand that no message appears. The rows run in decimals
    // only: a double holds 1e30 easily, so in binary the product of the two numbers of 1e15 would
    // have nothing to report.
    context.useDecimal = true;
    for (const Case& row : cases) {
        EXPECT_EQ(context.Evaluate(row.expression), row.binary) << row.expression;
        // Taking the list away empties it for the next row, so each row must produce exactly one
        // message of its own.
        EXPECT_THAT(std::exchange(prompts.messages, {}), testing::ElementsAre(kOutOfRange)) << row.expression;
    }
}

// With a text on the left, + appends what can be written as text and the other operators leave it
// as it is. A number to the left of a text becomes text itself, so 1 * "ab" is the text "1". NULL
// gives way to the other operand in a sum or a difference but makes a product NULL. An unknown
// name resolves to index 0, whose value is the marker text, and Sum has nothing to add up because
// Evaluate passes no source of aggregates.
TEST_F(FormulaEvaluation, TextsAndNullsNeverFail) {
    Check({
        {"\"ab\" + 1", "ab1"},
        {"1 + \"ab\"", "1ab"},
        {"\"ab\" + 1,5", "ab1,500000"},
        {"\"ab\" - 1", "ab"},
        {"1 * \"ab\"", "1"},
        {"\"ab\" + NULL", "ab"},
        {"\"ab\" + <:noon:>", "ab"},
        {"NULL + 5", 5},
        {"<:empty:> - <:money:>", Money(-10.25)},
        {"NULL * 5", kNull},
        {"5 + NULL", 5},
        {"5 + <:yes:>", 5},
        {"<:yes:> + 5", true},
        {"-\"ab\"", "ab"},
        {"<:nothing:>", FakeContext::kUnknownValue},
        {"Sum(<:money:>)", {}},
    });
}

// The left operand decides here too: "5" == 5 compares texts and holds, 5 == "5" does not. Unlike
// in arithmetic, the right operand is not rounded, or 2 < 2,4 would become 2 < 2. Texts go by
// character codes and not by the alphabet, so "a" comes after "B" and "č" after "z". NULL equals
// NULL but is not <= NULL, so one operator cannot be derived from another.
TEST_F(FormulaEvaluation, Comparisons) {
    Check({
        {"\"5\" == 5", true},
        {"5 == \"5\"", false},
        {"5 <> \"5\"", true},
        {"NULL == <:empty:>", true},
        {"NULL <= NULL", false},
        {"NULL <> 0", true},
        {"\"\" == NULL", true},
        {"<:yes:> == <:yes:>", false},
        {u8"\"z\" < \"č\"", true},
        {"\"ab\" < \"abc\"", true},
        {"\"a\" >= \"B\"", true},
        {"2 < 2,4", true},
        {"2 <= 2,0", true},
        {"3 > 3", false},
        {"0,1 + 0,2 == 0,3", false, true},
        {"<:noon:> > Date(2024, 3, 1)", true},
        {"<:noon:> == Date(2024, 3, 1)", false},
        {"Date(2024, 2, 29) + 1 >= Date(2024, 3, 1)", true},
        {"<:noon:> > 5", false},
    });
    // A moment 0.3 seconds after noon, as a day has 86400 seconds. It counts as equal to noon and
    // also as later, so both <= and > hold for the same pair.
    context.SetValue("later", COleDateTime(COleDateTime(2024, 3, 1, 12).GetDays() + 0.3 / 86400));
    Check({{"<:later:> == <:noon:>", true}, {"<:later:> <= <:noon:>", true}, {"<:later:> > <:noon:>", true}});
}

// Whatever the operands are, the result of &, | and ! is a boolean. NULL, zero and the empty text
// count as false; a date and a text with characters count as true.
TEST_F(FormulaEvaluation, Logic) {
    Check({
        {"1 & \"x\"", true},
        {"1 & \"\"", false},
        {"NULL | <:noon:>", true},
        {"0 | 0,0", false},
        {"!NULL", true},
        {"if NULL then 1 else 2", 2},
        {"if <:yes:> then 1 else 2", 1},
    });
}

// The counter of item reads shows which operands were evaluated. The conditional reads just the
// branch it takes, which is one read.
TEST_F(FormulaEvaluation, OnlyAConditionalSkipsAnOperand) {
    context.Evaluate("if 1 then <:money:> else <:byte:>");
    EXPECT_EQ(context.reads, 1);
    context.Evaluate("0 & <:byte:>");
    // One read more than before: the right side of & is read even though the 0 on the left has
    // already decided the result.
    EXPECT_EQ(context.reads, 2);
}

// Only a whole number moves a date, so noon + 1,5 stays noon. The difference of two dates is in
// whole days with the rest cut off: from 1 February 0:00 to 1 March 12:00 is 29.5 days, which
// gives 29, and -29 the other way round. Arguments of Date are cut to integers as well, and a day
// that does not exist gives NULL. Weeks begin with Monday as 1, so Sunday is 7.
TEST_F(FormulaEvaluation, Dates) {
    Check({
        {"<:noon:> + 1", Day(2024, 3, 2, 12)},
        {"<:noon:> - 1", Day(2024, 2, 29, 12)},
        {"3 + <:noon:>", Day(2024, 3, 4, 12)},
        {"3 - <:noon:>", 3},
        {"<:noon:> + 1,5", Day(2024, 3, 1, 12)},
        {"<:noon:> * 2", Day(2024, 3, 1, 12)},
        {"<:evening:> + 3", Day(1899, 12, 31, 18)},
        {"<:noon:> + 2000000000", kNull},
        {"<:noon:> - Date(2024, 2, 1)", 29},
        {"Date(2024, 2, 1) - <:noon:>", -29},
        {"Date(2024,9, 2,9, 29,9)", Day(2024, 2, 29)},
        {"Date(2023, 2, 29)", kNull},
        {"Date(1899, 1, 1)", kNull},
        {"Date(99999999999, 1, 1)", kNull},
        {"Date(2024, 99999999999, -99999999999)", kNull},
        {"Date(\"2024\", 1, 1)", kNull},
        {"DenVTydnu(Date(2024, 3, 3))", 7},
        {"DenVTydnu(Date(2024, 3, 4))", 1},
        {"Year(<:noon:>) * 10000 + Month(<:noon:>) * 100 + Day(<:noon:>)", 20240301},
        {"Day(45000)", kNull},
    });
    // A day count far beyond the calendar. Such a date has the year 0, and a sum that it enters
    // leaves the other operand as it was.
    context.SetValue("broken", COleDateTime(1e12));
    Check({{"Year(<:broken:>)", 0}, {"1 + <:broken:>", 1}});
}

// Round takes halves away from zero, so -2.5 becomes -3, and treats 1.005 as the decimal number it
// was written as: the double nearest to it is slightly smaller and would otherwise give 1.0.
TEST_F(FormulaEvaluation, NumberFunctions) {
    // The two arithmetics differ in type and in how they read the number of places. Rounding 1234
    // gives a real number in binary and an integer in decimals; 1,6 places are cut to 1 in binary,
    // giving 1.3, and rounded to 2 in decimals, giving 1.26. In EuroDualCastka a second argument
    // of -1 rounds down and 1 rounds up, and the third is the number of places: 123.416 up to one
    // place is 123.5.
    Check({
        {"Round(2,5, 0)", 3.0},
        {"Round(-2,5, 0)", -3.0},
        {"Round(1,005, 2)", 1.01},
        {"Round(1234, -2)", 1200.0, 1200},
        {"Round(<:money:>, 1)", 10.3, Money(10.3)},
        {"Round(1,256, 1,6)", 1.3, 1.26},
        {"Round(1,256, 11)", 1.256},
        {"Round(1,256, -99999999999)", 1.256, 1.0},
        {"Round(\"1\", 0)", kNull},
        {"Abs(-3)", 3.0},
        {"Abs(\"x\")", "x"},
        {"Slovy(<:money:>)", "Deset"},
        {"Slovy(\"x\")", "x"},
        {"Slovy(NULL)", ""},
        {"Koruny(-12,7)", -12},
        {"Koruny(<:short:>)", 300},
        {"Koruny(NULL)", kNull},
        {"Halere(-3,07)", "07"},
        {"Halere(7)", "00"},
        {"Koruny(1,999) + \",\" + Halere(1,999)", "1,00"},
        {"EuroDualCastka(123,456)", 123.46},
        {"EuroDualCastka(123,456, -1)", 123.45},
        {"EuroDualCastka(123,416, 1, 1)", 123.5},
        {"EuroDualCastka(\"1\")", kNull},
        {"EuroDualJeObdobi(<:noon:>)", false},
        {"EuroDualJeObdobi(1)", kNull},
    });
}

// Positions count from 0 and are forced into range: a negative start means 0, a start past the end
// gives an empty text, and too large a length takes the rest. Lengths count characters and not
// bytes, so "kůň" has 3. An argument of the wrong type gives NULL. ToNumber stops at the first
// character that does not belong to a number with a decimal comma, hence 12 for "12.5".
TEST_F(FormulaEvaluation, TextFunctions) {
    // Ucet fills the part before the first hyphen up to six digits and the rest up to ten, so
    // 19-123-4 becomes 000019 and 0000001234. Without a prefix the whole is filled up to sixteen,
    // and parts that are already longer are not cut.
    Check({
        {"Mid(\"abcdef\", 2)", "cdef"},
        {"Mid(\"abcdef\", -2)", "abcdef"},
        {"Mid(\"abcdef\", 9)", ""},
        {"Mid(\"abcdef\", 1,9, 2)", "bc"},
        {"Mid(\"abcdef\", 1, -2)", ""},
        {"Mid(\"abcdef\", 4, 99999999999)", "ef"},
        {"Mid(123, 1)", kNull},
        {"Find(\"abc\", \"c\")", 2},
        {"Find(\"abc\", \"x\")", -1},
        {"Find(\"abc\", \"\")", 0},
        {u8"Len(\"kůň\")", 3},
        {"Len(5)", kNull},
        {"ToNumber(\" -12,5 kg\")", -12.5},
        {"ToNumber(\"12.5\")", 12.0},
        {"ToNumber(\"kg\")", kNull},
        {"Replace(\"a-b-c\", \"-\", \"--\")", "a--b--c"},
        {"Replace(\"abc\", \"\", \"x\")", "abc"},
        {"Replace(\"abc\", 1, \"x\")", kNull},
        {u8"ToUpper(\"žluťoučký\")", u8"ŽLUŤOUČKÝ"},
        {u8"ToLower(\"KŮŇ\")", u8"kůň"},
        {u8"ZrusDiakritiku(\"Příliš\")", "Prilis"},
        {"Trim(\" \ta b\n\")", "a b"},
        {"Ucet(\"19-2000145399\")", "0000192000145399"},
        {"Ucet(\"19-123-4\")", "0000190000001234"},
        {"Ucet(\"192000145399\")", "0000192000145399"},
        {"Ucet(\"145399\")", "0000000000145399"},
        {"Ucet(\"-123456789012\")", "0000123456789012"},
        {"Ucet(\"1234567-1\")", "12345670000000001"},
    });
}

// Replace counts what it would make before it makes it; joining counts both sides.
TEST_F(FormulaEvaluation, ATextGrowsToTheLimitAndNoFurther) {
    // With a text of this length, replacing each character by 64 others reaches the limit exactly,
    // and replacing it by 65 exceeds it.
    constexpr int kSixtyFourth = kMostFormulaTextLength / 64;
    context.SetValue("part", CString('x', kSixtyFourth));
    context.AddFormula("whole", "Replace(<:part:>, \"x\", \"" + Repeated("y", 64) + "\");");
    context.AddFormula("more", "Replace(<:part:>, \"x\", \"" + Repeated("y", 65) + "\");");
    context.AddFormula("joined", "<:@whole:> + \"z\";");
    // Fails inside "joined", which it names. The exception has to carry the name of the formula in
    // which the text grew too long, not that of the outer one.
    context.AddFormula("outer", "Len(<:@joined:>);");
    EXPECT_EQ(context.Evaluate("Len(<:@whole:>)"), kMostFormulaTextLength);
    // Starts from a text of the full length and halves it, so a replacement that makes a text
    // shorter must be accepted at the limit.
    EXPECT_EQ(context.Evaluate("Len(Replace(<:@whole:>, \"yy\", \"z\"))"), kMostFormulaTextLength / 2);

    // The second text is the formula that the exception must name; it is empty where the
    // expression itself is at fault, because Evaluate compiles it without a name.
    const std::pair<std::string, std::string> beyond[] = {
        {"<:@more:>", "more"}, {"<:@outer:>", "joined"}, {"<:@whole:> + <:part:>", ""}};
    for (const auto& [expression, formula] : beyond) {
        try {
            context.Evaluate(expression);
            ADD_FAILURE() << expression;
        } catch (const CsFormulaTextTooLong& error) {
            EXPECT_EQ(error.GetFormula(), formula) << expression;
        }
    }
}

TEST_F(FormulaEvaluation, TheLastExpressionIsTheValue) {
    EXPECT_EQ(context.Evaluate("1; 2; 3"), COleVariant(3));
    // A formula that was given neither text nor trees has the integer 0 as its value.
    EXPECT_EQ(CiVzorec().Evaluate(context, nullptr), COleVariant(0));
}

TEST_F(FormulaEvaluation, ANameIsLookedUpOnceAndAgainWhenItsItemMoves) {
    const CiVzorec& formula = context.AddFormula("f", "<:byte:>;");
    // AddFormula has already bound the name, so whatever is counted from here on is caused by the
    // evaluation.
    context.lookUps = 0;
    EXPECT_EQ(formula.Evaluate(context, nullptr), COleVariant(std::uint8_t{7}));
    EXPECT_EQ(context.lookUps, 0);
    // The item "byte" moves from index 3 to index 2. An index that was kept without a check would
    // now read "single" and give 1.5.
    context.RemoveItem("money");
    EXPECT_EQ(formula.Evaluate(context, nullptr), COleVariant(std::uint8_t{7}));
}

TEST_F(FormulaEvaluation, ACycleEndsWithNullAfterAHundredNestedOperators) {
    context.AddFormula("self", "<:@self:>;");
    context.AddFormula("twice", "<:@twice:> * <:@twice:>;");
    context.AddFormula("count", "<:@count:> + 1;");
    // When this formula is bound, "pong" is not yet an item, so the reference has to be resolved
    // later.
    context.AddFormula("ping", "<:@pong:> + 1;");
    context.AddFormula("pong", "<:@ping:> + 10;");
    // Operators of the outer expression use up the same hundred levels. In ping + ping the outer
    // sum takes one, which leaves 99 on either side: 50 that add 1 and 49 that add 10, or 540
    // each. In the same way the leading minus reduces the count from 100 to 99.
    Check({
        {"<:@self:>", kNull},
        {"<:@twice:>", kNull},
        // The hundred and first nested sum is NULL, and NULL + 1 is 1.
        {"<:@count:>", 100},
        {"<:@ping:>", 50 * 1 + 50 * 10},
        {"<:@ping:> + <:@ping:>", 2 * (50 * 1 + 49 * 10)},
        {"-(<:@count:>)", -99},
    });
    // Without a cycle the limit stays where the compiler's is.
    context.AddFormula("long", Repeated("1+", 200) + "1;");
    // "long" nests 200 sums and has the value 201, so the hundred levels of a cycle must not be
    // applied to it.
    Check({{"<:@long:> + <:@long:>", 402}});
}

// Each formula names the one before it twice, so working out each mention anew would double the
// effort with every link, up to 2 to the power of 60. The test would then not end in any useful
// time.
TEST_F(FormulaEvaluation, FormulasThatEachNameTheNextTwiceEnd) {
    constexpr int kLinks = 60;
    context.AddFormula("chain0", "1,0;");
    // Closes the ring before ring60 exists; from ring60 the references lead down to ring0 and back
    // up again.
    context.AddFormula("ring0", "<:@ring60:>;");
    for (int link = 1; link <= kLinks; ++link) {
        for (const std::string name : {"chain", "ring"}) {
            const std::string next = "<:@" + name + std::to_string(link - 1) + ":>";
            context.AddFormula(name + std::to_string(link), next + " + " + next + ";");
        }
    }
    Check({{"<:@chain40:>", 0x1p40}, {"<:@ring60:>", kNull}});
}

TEST_F(FormulaEvaluation, WhatCompilesIsEvaluatedWholeAndWhatIsNestedTooDeepIsNull) {
    // A sum of terms nests as deep as it is long, and must still count every one.
    Check({{Repeated("1+", kMaxTreeDepth - 1) + "1", kMaxTreeDepth}, {CString('-', 147) + "5", -5}});

    // Across formulas the operators add up.
    context.AddFormula("long", Repeated("1+", 700) + "1;");
    // 701 from the formula and 300 from the expression around it.
    Check({{"<:@long:>" + Repeated("+1", 300), 1001}});

    // A chain with no operators at all, where each formula just passes on the value of the one
    // before. Three hundred links still deliver the 5, two thousand are cut off with NULL.
    context.AddFormula("0", "5;");
    for (int link = 1; link <= 2000; ++link)
        context.AddFormula(std::to_string(link), "<:@" + std::to_string(link - 1) + ":>;");
    Check({{"<:@300:>", 5}, {"<:@2000:>", kNull}});
}

} // namespace
} // namespace kavina::test
