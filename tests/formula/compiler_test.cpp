/*
 * Gives formula texts to the compiler and checks either the value they evaluate to or the errors
 * reported. Values come through the context's Evaluate, whose texts leave off the last semicolon;
 * errors come through ErrorsOf, which compiles its text exactly as given and so needs that
 * semicolon. The limits on digits, depth and length are tested with generated texts, mostly on
 * both sides of the limit.
 */
#include "formula/compiler.h"
#include "formula/support/fake_context.h"
#include "platform/support/prompts.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

// gtest makes a new fixture for each test, so names set in one test's context are unknown in the
// next.
class FormulaCompiler : public testing::Test {
protected:
    /// The lines of the one message, without their common beginning and joined by "|".
    CString ErrorsOf(const CString& text) {
        // A good text is compiled first so that the formula already has trees. The check below
        // then shows that a failed compilation does not leave the old ones behind.
        CiVzorec formula("f", "1;");
        CompileFormula(formula);
        formula.SetText(text);
        prompts.messages.clear();
        const bool compiled = CompileFormula(formula);
        EXPECT_EQ(prompts.messages.size(), compiled ? 0 : 1);
        // Trimmed so that a line break at the end does not turn into a trailing bar.
        CString errors = prompts.messages.empty() ? "" : prompts.messages.front().Trimmed();
        EXPECT_EQ(compiled, formula.GetTrees().GetCount() > 0);
        errors.Replace(u8"Chyba na řádku ", "");
        errors.Replace("\n", "|");
        return errors;
    }

    RecordedPrompts prompts;
    FakeContext context;
};

TEST_F(FormulaCompiler, BindsOperatorsByPrecedence) {
    // Each value differs from what another grouping of the same text would give.
    context.SetValue("one", 1);
    context.SetValue("zero", 0);
    // For instance, 1 - 2 - 3 would be 2 if grouped from the right, and - 2 * 3 + 1 would be -7 if
    // the sign took the whole sum. 3 * 0 | 1 is 3 because | binds tighter than *. An else branch
    // reaches as far as it can: 2 and not 6 for the sum after it. Mid counts from 0, so position 2
    // of "abcdef" is "c".
    const std::pair<const char*, COleVariant> cases[] = {
        {"1 + 2 * 3", 7},
        {"1 - 2 - 3", -4},
        {"- 2 * 3 + 1", -5},
        {"+(5)", 5},
        {"2 * 2 > 3", true},
        {"2 * 3 & 0", 2},
        {"3 * 0 | 1", 3},
        {"1 | 0 & 0", true},
        {"!<:one:> & <:zero:>", false},
        {"(1 == 1) | (2 <> 2)", true},
        {"if 1 then 2 else 3 + 4", 2},
        {"1 * if 1 then if 2 then 3 else 4 else 5 < 6", 3},
        {"<:one:>>=<:zero:>", true},
        {"mID(\"abcdef\", 2, 3)", "cde"},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(context.Evaluate(text), value) << text;
}

TEST_F(FormulaCompiler, ReadsConstantsNamesAndComments) {
    // The spaces and the colon belong to the name; only ":>" ends it.
    context.SetValue(" a:b ", 1);
    EXPECT_EQ(context.Evaluate("<: a:b :>"), COleVariant(1));
    EXPECT_EQ(context.Evaluate("/*/ ; \" **/ 007 /**/\r\n\f"), COleVariant(7));
    // Within quotes a semicolon, a line break and a comment's beginning are plain text.
    EXPECT_EQ(context.Evaluate("\"a;\r\n/*\""), COleVariant("a;\r\n/*"));
    EXPECT_EQ(context.Evaluate("1\xA0+\xE8 2"), COleVariant(3));
}

TEST_F(FormulaCompiler, RejectsWhatTheGrammarLacks) {
    // Comparisons cannot be chained. That is also why 1 == 1 | 2 == 2 fails: | binds tighter than
    // ==, which leaves 1 == (1 | 2) == 2. The same comparisons in brackets are accepted above.
    for (const char* text : {"",
                             "1",
                             ";",
                             "10.5;",
                             "10, 5;",
                             "Suma(<:a:>);",
                             "<:a:>=1;",
                             "1 != 2;",
                             "1 && 2;",
                             "1 < 2 < 3;",
                             "1 == 1 | 2 == 2;",
                             "if 1 then 2 else 3 < 4 < 5;",
                             "if 1 then 2;",
                             "Sum(<:a:> * 2);",
                             "Sum(5);",
                             "7 Mod 2;",
                             "Mod(7,2);",
                             "Len();",
                             "Len(1, 2);",
                             "1;\r2;"})
        EXPECT_EQ(ErrorsOf(text), "0: syntax error") << text;
    // A number may have 199 digits; the next line adds one more.
    EXPECT_EQ(ErrorsOf(CString('9', 199) + ";"), "");
    EXPECT_EQ(ErrorsOf(CString('9', 200) + ";"), "0: syntax error");
}

TEST_F(FormulaCompiler, ReportsEveryErrorWithItsLine) {
    // The count of three starts after the error, with the semicolon. In "1 2; 3 4" only the
    // semicolon and 3 have passed when 4 fails, so nothing more is said; in "1 2; 3 +" the plus is
    // the third, and the second error is reported.
    const std::pair<const char*, CString> cases[] = {
        // Lines are counted from 0.
        {"1 2;\r\n3;\r\n4 + * 5", "0: syntax error|2: syntax error"},
        {"/*\n\n*/ \"\n\" x\n", "3: syntax error"},
        {"1;\n2\n", "2: syntax error"},
        // An error within three tokens of the last is taken for its consequence.
        {"1 2; 3 4", "0: syntax error"},
        {"1 2; 3 + ", "0: syntax error|0: syntax error"},
        {"1; /* a", u8"0: Poznámka začínající na řádku 0 není ukončena."},
        {"1;\n/* a\nb", u8"2: Poznámka začínající na řádku 1 není ukončena."},
        {"<:a;\n", u8"1: Políčko začínající na řádku 0 není ukončeno.|1: syntax error"},
        {"\"a", u8"0: Textová konstanta začínající na řádku 0 není ukončena.|0: syntax error"},
    };
    for (const auto& [text, errors] : cases)
        EXPECT_EQ(ErrorsOf(text), errors) << text;
}

TEST_F(FormulaCompiler, RefusesADepthThatEndangersTheStack) {
    constexpr int kDeep = 100'000;
    // Each text keeps something pending at every step, be it a bracket, a sign, an operator or an
    // if, and must end in an error message instead of exhausting the process's own stack.
    for (const CString& text :
         {CString('(', kDeep), CString('-', kDeep) + "1;", CString('+', kDeep) + "1;",
          Repeated("1<1+1*1|1&Abs(", kDeep), Repeated("if 1 then 1 else ", kDeep) + "1;"})
        EXPECT_EQ(ErrorsOf(text), "0: yacc stack overflow") << text.Left(20);
    // A flat sum waits for nothing, but its tree could not be read back from a saved layout.
    EXPECT_EQ(ErrorsOf(Repeated("1+", kDeep) + "1;"),
              CString(u8"0: Výraz má víc než 1098 operací za sebou; rozdělte jej do více vzorců."));
    // Length alone is no depth: each statement is finished at its semicolon, and the last one
    // gives the value.
    EXPECT_EQ(context.Evaluate(Repeated("1;", 20'000) + "2"), COleVariant(2));
}

// The flat text at the end has 300 repeats: the first gives 1 + 6, and each of the other 299 gives
// -1 + 6, so 5.
TEST_F(FormulaCompiler, NestsAsFarAsTheGrammarsStatesAllow) {
    const auto nested = [](int depth, const CString& inner) {
        return CString('(', depth) + inner + CString(')', depth) + ";";
    };
    // The first state, the brackets, and the number with its closing bracket.
    EXPECT_EQ(ErrorsOf(nested(147, "1")), "");
    // The first state, 148 brackets and the last two make 151, one more than the 150 that 147
    // brackets fill.
    EXPECT_EQ(ErrorsOf(nested(148, "1")), "0: yacc stack overflow");
    EXPECT_EQ(ErrorsOf(nested(160, "1")), "0: yacc stack overflow");
    // Each pending sum takes two more.
    EXPECT_EQ(ErrorsOf(Repeated("1+(", 49) + "1" + CString(')', 49) + ";"), "");
    // Each level takes a number, a plus and a bracket: 1 + 49 * 3 + 2 is exactly 150, and 50
    // levels need 153.
    EXPECT_EQ(ErrorsOf(Repeated("1+(", 50) + "1" + CString(')', 50) + ";"), "0: yacc stack overflow");
    // Sums and products that need no brackets wait for nothing.
    EXPECT_EQ(context.Evaluate(Repeated("1+2*3-", 300) + "0"), COleVariant(1 + 6 + 299 * 5));
}

} // namespace
} // namespace kavina::test
