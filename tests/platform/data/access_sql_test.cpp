/*
 * Checks how Access SQL is turned into SQLite SQL, first as text and then by running it. The
 * AccessSqlTest cases compare translated strings, the errors of refused statements and the SQL
 * built from the rows of a stored query. The AccessDialectTest cases run against a sample Access
 * file and are skipped when none is named. Their answers are compared with fixed values, with
 * those of a SQLite copy of the table asked in its own dialect, or with both.
 */
#include "platform/data/access/access_queries.h"
#include "platform/data/access/access_sql.h"
#include "platform/support/records.h"
#include "support/databases.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

CString Translate(const CString& access) {
    return TranslateAccessQuery(ScanSql(access, SqlDialect::Access));
}

TEST(AccessSqlTest, EachPartGetsItsSqliteForm) {
    // The arithmetic cases keep the results of Access where the dialects differ. Mod binds looser
    // than multiplication, so 7 Mod 2 * 3 is 7 % 6 = 1, whereas SQLite without the brackets would
    // read (7 % 2) * 3 = 3. The cast in 7 / 2 gives 3.5 and not 3. Sums of number literals stay
    // plain, but with a column they go to kavina_arithmetic, which takes the operators as one
    // string: a - 1 + b becomes '-+' with a, 1 and b.
    const std::pair<CString, CString> cases[] = {
        {"SELECT [A b].c, x!y FROM [A b]", "SELECT `A b`.`c`, `x`.`y` FROM `A b`"},
        {R"(SELECT a FROM t WHERE b = "it""s" AND Left(c, 1) = 'x''s' AND b <> c)",
         R"(SELECT `a` FROM `t` WHERE `b` COLLATE CZECH = 'it"s' AND SUBSTR(`c`, 1, 1) COLLATE CZECH = 'x''s' AND `b` <> `c`)"},
        {"SELECT 1 FROM t WHERE d = #9/21/1974# OR d > #2025-01-31 13:05#",
         "SELECT 1 FROM `t` WHERE `d` = '1974-09-21' OR `d` > '2025-01-31 13:05:00'"},
        // A year of two digits below 30 is of this century, the others of the last.
        {"SELECT 1 FROM t WHERE d = #1/2/29# OR d = #1/2/30# OR d = #12/31/00#",
         "SELECT 1 FROM `t` WHERE `d` = '2029-01-02' OR `d` = '1930-01-02' OR `d` = '2000-12-31'"},
        {"SELECT a & b + 1 & c, 1 + 2 * (3 - 4), a - 1 + b FROM t",
         "SELECT kavina_concat(`a`, kavina_arithmetic('+', `b`, 1), `c`), 1 + 2 * (3 - 4), "
         "kavina_arithmetic('-+', `a`, 1, `b`) FROM `t`"},
        {"SELECT 7 / 2, 7 \\ 2, 7 Mod 2 * 3, -(1 + 2) FROM t",
         "SELECT CAST(7 AS REAL) / 2, CAST(ROUND(7) AS INTEGER) / CAST(ROUND(2) AS INTEGER), 7 % (2 * 3), "
         "- (1 + 2) FROM `t`"},
        {"SELECT * FROM t WHERE a Like \"a*\" AND (b Not Between 1 And 2 OR Not c Is Not Null)",
         "SELECT * FROM `t` WHERE kavina_like(`a`, 'a*') AND (`b` NOT BETWEEN 1 AND 2 OR NOT `c` IS NOT NULL)"},
        {"SELECT TOP 5 a FROM t ORDER BY a DESC", "SELECT `a` FROM `t` ORDER BY `a` DESC LIMIT 5"},
        {"SELECT DISTINCT IIf(a, True, IIf(b, 1, False)) AS [x y] FROM t",
         "SELECT DISTINCT CASE WHEN `a` THEN -1 WHEN `b` THEN 1 ELSE 0 END AS `x y` FROM `t`"},
        {"SELECT Nz(a), Left(a, 2), Right(a, 2), Mid(a, 2) FROM t",
         "SELECT IFNULL(`a`, ''), SUBSTR(`a`, 1, 2), SUBSTR(`a`, - 2, 2), SUBSTR(`a`, 2) FROM `t`"},
        {"SELECT a FROM (t INNER JOIN u ON t.k = u.k) LEFT OUTER JOIN v AS w ON u.k = w.k",
         "SELECT `a` FROM (`t` INNER JOIN `u` ON `t`.`k` = `u`.`k`) LEFT JOIN `v` AS `w` ON `u`.`k` = `w`.`k`"},
        {"SELECT a FROM t WHERE a <> -1 AND a<=2 AND a In (SELECT b FROM u) AND a In (b, \"x\")",
         "SELECT `a` FROM `t` WHERE `a` <> - 1 AND `a` <= 2 AND `a` IN (SELECT `b` FROM `u`) AND "
         "`a` COLLATE CZECH IN (`b`, 'x')"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(Translate(access), sqlite) << access;
}

// The message has to quote the refused piece as the Access statement spells it. kavina_like is
// refused too, although the translator writes it itself: an Access statement may not call it by
// name.
TEST(AccessSqlTest, WhatHasNoSqliteFormIsRefusedByName) {
    const std::pair<CString, CString> cases[] = {
        {"SELECT Choose(1, a) FROM t", "'Choose'"},
        {"SELECT a FROM t WHERE a Xor b", "'Xor'"},
        {"SELECT TOP 10 PERCENT a FROM t", "'TOP 10 PERCENT'"},
        {"SELECT a FROM t WHERE d = #31/31/2025#", "'#31/31/2025#'"},
        {"SELECT a INTO u FROM t", "'INTO'"},
        {"SELECT a FROM t IN 'other.mdb'", "'IN'"},
        {"TRANSFORM Sum(a) SELECT b FROM t GROUP BY b PIVOT c", "'TRANSFORM'"},
        {"SELECT a FROM t JOIN u USING (k)", "'JOIN'"},
        {"SELECT a FROM t AS x LIMIT 1", "'LIMIT'"},
        {"SELECT kavina_like(a, b) FROM t", "'kavina_like'"},
        {"SELECT a ^ 2 FROM t", "'^'"},
    };
    for (const auto& [access, named] : cases) {
        EXPECT_THAT([&] { Translate(access); },
                    testing::ThrowsMessage<CsDaoException>(testing::HasSubstr(named.Bytes())))
            << access;
    }
    // Brackets that SQLite would not need are dropped; a nesting that its parser could not read is refused.
    EXPECT_EQ(Translate("SELECT " + CString(std::string(150, '(')) + '1' + CString(std::string(150, ')'))),
              "SELECT 1");
    // Brackets around a number could be dropped, but nested calls cannot, so fifteen of them are
    // refused with the name of the function. Fourteen nested calls of Nz still run in
    // ConditionsSelectAccessRows.
    std::string deep = "a";
    for (int level = 0; level < 15; ++level)
        deep = "Abs(" + deep + ")";
    EXPECT_THAT([&] { Translate(CString("SELECT " + deep + " FROM t")); },
                testing::ThrowsMessage<CsDaoException>(testing::HasSubstr("'Abs'")));
    // So many brackets would exhaust the stack of a parser that recursed for each one without a
    // limit. A syntax error has to come back instead, checked by its code and not by its text.
    EXPECT_EQ(DaoErrorOf([] {
                  Translate("SELECT " + CString(std::string(100'000, '(')) + '1' +
                            CString(std::string(100'000, ')')));
              }),
              DaoError::Syntax);
}

// Puts the row that holds the kind of the query before the others, so the lists in the tests leave
// it out. The first number of a row tells its part in the statement: 5 is a source, 6 a column, 7
// a join, 8 a condition, 9 a grouping and 11 a sort key.
AccessStoredQuery StoredQuery(std::int64_t kind, std::vector<AccessQueryPart> parts) {
    parts.insert(parts.begin(), {1, kind});
    return {"q", std::move(parts)};
}

// In the first query the two rows for A and B share one LEFT JOIN, although the second names the
// tables in reverse and has another join number. The stored condition is split at And: A.x > 1
// stays in WHERE and Count(*) > 2 goes to HAVING.
TEST(AccessSqlTest, StoredQueriesAreBuiltFromTheirRows) {
    const auto noHeadings = [](const CString&) { return std::vector<AccessValue>(); };
    // Joins of the same pair are one; a further join nests; a condition on an aggregate moves after GROUP BY.
    EXPECT_EQ(
        BuildAccessQuery(StoredQuery(1, {{3, 0x12, "5"},
                                         {5, 0, "A"},
                                         {5, 0, "B"},
                                         {5, 0, "A", "C"},
                                         {6, 0, "n", "", "Count(*)"},
                                         {6, 0, "", "", "A.x"},
                                         {7, 2, "A", "B", "A.k = B.k"},
                                         {7, 1, "B", "A", "A.j = B.j"},
                                         {7, 3, "B", "C", "B.k = C.k"},
                                         {8, 0, "", "", "((A.x > 1) And (Count(*) > 2))"},
                                         {9, 0, "", "", "A.x"},
                                         {11, 0, "D", "", "A.x"}}),
                         noHeadings),
        "SELECT DISTINCT TOP 5 Count(*) AS [n], A.x FROM ([A] LEFT JOIN [B] ON (A.k = B.k) AND (A.j = B.j)) "
        "RIGHT JOIN [A] AS [C] ON (B.k = C.k) WHERE ((A.x > 1)) GROUP BY A.x HAVING ((Count(*) > 2)) "
        "ORDER BY A.x DESC");
    // The branches stand here in reverse, yet the one whose name ends in 1 comes out first, and
    // the blanks around a stored text are cut off.
    EXPECT_EQ(BuildAccessQuery(StoredQuery(9, {{3, 2},
                                               {5, 0, "", "X7YZ_____2", " SELECT b FROM u "},
                                               {5, 0, "", "X7YZ_____1", "SELECT a FROM t"},
                                               {11, 0, "", "", "1"}}),
                               noHeadings),
              "SELECT a FROM t UNION SELECT b FROM u ORDER BY 1");

    CString headings;
    // The second number of a column row tells its role: 0 is the value to sum up, 1 gives the
    // column headings and 2 the row headings. In the result t.month is gone from GROUP BY, because
    // its values have become columns.
    const AccessStoredQuery crosstab = StoredQuery(6, {{5, 0, "t"},
                                                       {6, 0, "", "", "Sum(t.amount)"},
                                                       {6, 1, "", "", "t.month"},
                                                       {6, 2, "", "", "t.firm"},
                                                       {9, 2, "", "", "t.firm"},
                                                       {9, 1, "", "", "t.month"}});
    // The callback plays the database: it keeps the statement that asks for the headings and
    // answers with Null, 1 and a"b. Each answer becomes a column. Null needs Is Null, since a
    // comparison with = would match no row, and its column is named <>. The quote is doubled
    // inside the text literal but not in the bracketed name.
    EXPECT_EQ(BuildAccessQuery(crosstab,
                               [&](const CString& statement) {
                                   headings = statement;
                                   return std::vector<AccessValue>{AccessValue(), std::int64_t{1}, "a\"b"};
                               }),
              "SELECT t.firm, Sum(IIf((t.month) Is Null, t.amount, Null)) AS [<>], Sum(IIf((t.month) = 1, "
              "t.amount, Null)) AS [1], Sum(IIf((t.month) = \"a\"\"b\", t.amount, Null)) AS [a\"b] FROM [t] "
              "GROUP BY t.firm");
    EXPECT_EQ(headings, "SELECT DISTINCT t.month FROM [t] ORDER BY 1");
    for (const std::int64_t action : {2, 3, 4, 5, 7, 8})
        EXPECT_TRUE(ActionQueryKind(StoredQuery(action, {})).has_value()) << action;
    EXPECT_FALSE(ActionQueryKind(crosstab));
}

// A u8 literal is made of char8_t in C++20 and does not convert to std::string; the language
// allows the bytes of an object to be read through char.
std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

/// Table1 of the sample, and the same rows in a SQLite file.
class AccessDialectTest : public testing::Test {
protected:
    // Skipping here also keeps the test body from running, so a test may count on both databases
    // having been opened.
    void SetUp() override {
        if (!AccessSamplePath())
            GTEST_SKIP() << "KAVINA_TEST_ACCESS_FILE names no Access file.";
        m_access.Open(*AccessSamplePath(), false, true);
        m_sqlite.Open(m_copy.Name(), false, true);
    }

    // The values must match Table1 of the sample, or the comparisons of the two databases fail.
    // Declared before the connections, this member is destroyed after them. Yes is stored as 1,
    // while in an Access expression it counts as -1.
    const TestDatabase m_copy{
        DatabaseEngine::File,
        "CREATE TABLE Table1 (A VARCHAR(50), B VARCHAR(100), C BYTE, D SMALLINT, E INTEGER, "
        "F DOUBLE, G DATETIME, H CURRENCY REAL, I BOOLEAN);"
        "INSERT INTO Table1 VALUES ('abcdefg', 'hijklmnop', 2, 222, 333333333, 444.555, "
        "'1974-09-21', 3.5, 1), ('a', 'b', 0, 0, 0, 0, '1981-12-12', 0, 0);"};
    CsDaoDatabase m_access;
    CsDaoDatabase m_sqlite;
};

TEST_F(AccessDialectTest, ConditionsSelectTheRowsOfTheirSqliteForm) {
    // Some answers turn on a boundary. DateSerial(1973, 21, 21) carries 21 months into September
    // 1974. Round goes to the even neighbour, so 2.5 gives 2 and the 3.5 in H gives 4. InStr finds
    // "JKL" at 3 in hijklmnop whatever the case, but a search for "k" from position 5 starts past
    // it and gives 0.
    const struct {
        CString access;
        CString sqlite;
        std::string rows;
    } cases[] = {
        {"G = #9/21/1974#", "G = '1974-09-21'", "abcdefg\n"},
        {"G Between #1/1/1980# And #12/31/1981#", "G BETWEEN '1980-01-01' AND '1981-12-31'", "a\n"},
        {R"(A & "-" & B = "a-b")", "A || '-' || B = 'a-b'", "a\n"},
        {R"(A Like "ABC*" And B Like "?ijk*")", "A LIKE 'abc%' AND B LIKE '_ijk%'", "abcdefg\n"},
        {R"(A Like "[!a]*" Or A Like "a#")", "0", ""},
        {"I = True", "I = 1", "abcdefg\n"},
        {"Not I", "NOT I", "a\n"},
        {"B Is Not Null And Len(B) > 1", "LENGTH(B) > 1", "abcdefg\n"},
        {R"(IIf(D > 100, "big", "small") = "big")", "D > 100", "abcdefg\n"},
        {"Year(G) = 1981 And Month(G) = 12 And Day(G) = 12", "G = '1981-12-12'", "a\n"},
        {"G = DateSerial(1973, 21, 21)", "G = '1974-09-21'", "abcdefg\n"},
        {R"(DateAdd("m", 1, G) = #10/21/1974#)", "G = '1974-09-21'", "abcdefg\n"},
        {R"(Format(G, "d.m.yyyy") = "21.9.1974")", "G = '1974-09-21'", "abcdefg\n"},
        {R"(Format(H, "0.00") = "3,50" And Format(E, "#,##0") Like "333?333?333")", "H > 3", "abcdefg\n"},
        {R"(UCase(Left(A, 2)) & LCase(Right(B, 2)) = "ABop")", "A = 'abcdefg'", "abcdefg\n"},
        {R"(InStr(B, "JKL") = 3 And InStr(5, B, "k") = 0)", "INSTR(B, 'jkl') = 3", "abcdefg\n"},
        {R"(Trim(" " & A & " ") = Mid(A, 1))", "1", "a\nabcdefg\n"},
        {R"(CStr(C) = "2" And CStr(F) & "" = "444,555" And CLng(2.4) = 2 And CDbl("1.5") = 1.5)", "C = 2",
         "abcdefg\n"},
        {R"(CCur(H) = 3.5 And Val("12") = 12 And Abs(-D) = 222)", "D = 222", "abcdefg\n"},
        {"Round(2.5) = 2 And Round(H) = 4 And Nz(Null, 0) = 0", "H > 3", "abcdefg\n"},
        {"E \\ 1000000 = 333 And E Mod 10 = 3 And F / 1 > 444.5", "E > 1", "abcdefg\n"},
    };
    // The Access answer is checked twice: against fixed rows, which would show an error that both
    // databases share, and against SQLite's own answer. Sorting by A puts a before abcdefg.
    for (const auto& row : cases) {
        const std::string access = Select(m_access, "SELECT A FROM Table1", row.access, "A");
        EXPECT_EQ(access, row.rows) << row.access;
        EXPECT_EQ(access, Select(m_sqlite, "SELECT A FROM Table1", row.sqlite, "A")) << row.sqlite;
    }
}

/// Values as Access gives them, for the rows (a, 12.12.1981, No) and (abcdefg, 21.9.1974, Yes).
TEST_F(AccessDialectTest, ExpressionsGiveAccessValues) {
    // Rounding depends on the function. CLng("2,5") gives 2, the even neighbour, so that sum is
    // 1.5 + 1234.5 + 2 = 1238, but Format(2.5, "0") gives 3 and Format(0.5, "0") gives 1. Val
    // stops at a comma, skips blanks and reads &H as hexadecimal: 1 + 123 + 16 = 140. Two texts
    // join with + to 12, while "1" + 2 is the number 3.
    const std::pair<CString, std::string> cases[] = {
        // A number of days moves a date; two dates differ by days.
        {"G + 1", "1981-12-13\n1974-09-22\n"},
        {"G - 1.5", "1981-12-10 12:00:00\n1974-09-19 12:00:00\n"},
        {"#1/2/2025# - G", "15727\n18366\n"},
        {"DateAdd(\"d\", 1, G) - 1 + 0.25", "1981-12-12 06:00:00\n1974-09-21 06:00:00\n"},
        // DateSerial reads a year of two digits as a date literal does.
        {"DateSerial(29, 1, 2) & \"|\" & DateSerial(30, 1, 2) - G", "2029-01-02|-18972\n2029-01-02|-16333\n"},
        // "+" joins texts and passes Null on; "&" does not.
        {R"(A + " " + B)", "a b\nabcdefg hijklmnop\n"},
        {R"(A + Null & "x")", "x\nx\n"},
        {R"("1" + "2" & "|" & "1" + 2 & "|" & C + 1)", "12|3|1\n12|3|3\n"},
        // Yes is -1, and still reads as a truth value.
        {"I", "0\n1\n"},
        {"I + 0 & \"|\" & CLng(True) & \"|\" & (A = \"a\") * 2", "0|-1|-2\n-1|-1|0\n"},
        {"Sum(C > 0)", "-1\n"},
        {"(A = \"a\") = True", "-1\n0\n"},
        // The Czech decimal comma, which Val does not read.
        {R"(CDbl("1,5") + CCur("1 234,50") + CLng("2,5") & "|" & Val("1,5") + Val(" 1 2 3") + Val("&H10"))",
         "1238|140\n1238|140\n"},
        {"CDbl(CStr(F))", "0\n444.555\n"},
        // Format.
        {R"(Format(G, "General Date") & "|" & Format(G + 0.5, "General Date"))",
         "12.12.1981|12.12.1981 12:00:00\n21.9.1974|21.9.1974 12:00:00\n"},
        {R"(Format(G, "Long Date") & "|" & Format(G, "Medium Date") & "|" & Format(G, "dd/mm/yyyy"))",
         U8(u8"12. prosince 1981|12-pro-81|12.12.1981\n21. září 1974|21-zář-74|21.09.1974\n")},
        {R"(Format(G, "dddd ddd mmmm mmm \q q w ww y"))",
         U8(u8"sobota so prosinec pro q 4 7 50 346\nsobota so září zář q 3 7 38 264\n")},
        {R"(Format(H, "Currency") & "|" & Format(-1234.5, "Standard") & "|" & Format(I, "Yes/No"))",
         U8(u8"0,00 Kč|-1\u00A0234,50|Ne\n3,50 Kč|-1\u00A0234,50|Ano\n")},
        {R"~(Format(-5, "0;(0)") & Format(0, "0;(0);\z\e\r\o") & Format(2.5, "0") & Format(0.5, "0"))~",
         "(5)zero31\n(5)zero31\n"},
        {R"(Format(A, ">") & Format("ABC", "<") & Format(5, "\-0") & "|" & Format(F, ""))",
         "Aabc-5|0\nABCDEFGabc-5|444,555\n"},
    };
    for (const auto& [expression, values] : cases)
        EXPECT_EQ(Select(m_access, "SELECT " + expression + " AS v FROM Table1", "", "A"), values)
            << expression;
}

TEST_F(AccessDialectTest, ConditionsSelectAccessRows) {
    // Built from the inside out, so the outermost IIf asks for C = 1. An IIf in the last argument
    // becomes a further WHEN of the same CASE, as EachPartGetsItsSqliteForm shows, so twenty
    // levels add no nesting.
    std::string ifs = "0";
    for (int value = 20; value > 0; --value)
        ifs = "IIf(C = " + std::to_string(value) + ", " + std::to_string(value) + ", " + ifs + ")";
    // Longer than one call of SQLite takes.
    std::string sum = "C";
    std::string joined = "A";
    // Both texts already hold one term, so counting from 1 makes 250. Row abcdefg then meets the
    // first half of the condition with 2 * 250 = 500, and row a the second with 250 letters.
    for (int term = 1; term < 250; ++term) {
        sum += " + C";
        joined += " & A";
    }
    std::string nested = "A";
    for (int level = 0; level < 14; ++level)
        nested = "Nz(Null, " + nested + ")";
    // Comparisons go by Czech order without regard to case: Č sorts before D, ch after h, and
    // "abcdefgč" equals "ABCDEFGČ".
    const std::pair<CString, std::string> cases[] = {
        {"G < Date() - 1 And G + 1 = #9/22/1974#", "abcdefg\n"},
        {"#1/1/2000# - G > 365 * 20", "abcdefg\n"},
        {"I = -1", "abcdefg\n"},
        {"I = True And Not Not I", "abcdefg\n"},
        {R"(A + B = "abcdefghijklmnop")", "abcdefg\n"},
        {R"(Left(A, 3) = "ABC")", "abcdefg\n"},
        {u8R"("a" = "A" And "Č" < "D" And "ch" > "h" And A & "č" = "ABCDEFGČ")", "abcdefg\n"},
        {R"(Left(A, 1) In ("A") And Mid(B, 1, 1) Between "A" And "C")", "a\n"},
        {u8R"~(B & " " & A & ", " & B & ", " & A & " " & B & " (IČ " & A & ", DIČ " & B & ")" <> "")~",
         "a\nabcdefg\n"},
        {CString(ifs) + " = 2", "abcdefg\n"},
        {CString(sum) + " = 500 Or Len(" + CString(joined) + ") = 250", "a\nabcdefg\n"},
        {CString(std::string(100, '(')) + "C" + CString(std::string(100, ')')) + " = 2", "abcdefg\n"},
        {CString(nested) + " = \"a\"", "a\n"},
    };
    for (const auto& [condition, rows] : cases)
        EXPECT_EQ(Select(m_access, "SELECT A FROM Table1", condition, "A"), rows) << condition;
    EXPECT_THAT([&] { Select(m_access, "SELECT Format(G, \"AM/PM\") FROM Table1"); },
                testing::ThrowsMessage<CsDaoException>(testing::HasSubstr("'AM/PM'")));
    // Neither a nor abcdefg reads as a number, so it is the value in the row that fails, with a
    // Czech message.
    EXPECT_THAT([&] { Select(m_access, "SELECT CDbl(A) FROM Table1"); },
                testing::ThrowsMessage<CsDaoException>(testing::HasSubstr(U8(u8"není číslo"))));
}

// No rows are written down here; the SQLite statement gives the expected answer. It leaves out
// what cannot change the result, such as HAVING Count(*) > 0, which each group meets.
TEST_F(AccessDialectTest, StatementsSelectTheRowsOfTheirSqliteForm) {
    const std::pair<CString, CString> cases[] = {
        {R"(SELECT TOP 1 [A] & "!" AS x FROM [Table1] ORDER BY E DESC)",
         "SELECT A || '!' AS x FROM Table1 ORDER BY E DESC LIMIT 1"},
        {"SELECT t.A, u.B FROM Table1 AS t INNER JOIN Table1 AS u ON t.C = u.C WHERE t.I = False",
         "SELECT t.A, u.B FROM Table1 AS t JOIN Table1 AS u ON t.C = u.C WHERE NOT t.I"},
        {"SELECT Count(*) AS n, Sum(H) AS s FROM Table1 GROUP BY I HAVING Count(*) > 0 ORDER BY Sum(H)",
         "SELECT COUNT(*), SUM(H) FROM Table1 GROUP BY I ORDER BY SUM(H)"},
        {R"(SELECT A FROM Table1 WHERE A = "a" UNION SELECT B FROM Table1 WHERE I ORDER BY 1)",
         "SELECT 'a' UNION SELECT 'hijklmnop' ORDER BY 1"},
    };
    for (const auto& [access, sqlite] : cases)
        EXPECT_EQ(Select(m_access, access), Select(m_sqlite, sqlite)) << access;
}

} // namespace
} // namespace kavina::test
