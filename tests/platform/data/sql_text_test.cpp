/*
 * Checks the functions that take apart and rewrite SQL and connection strings as plain text; no
 * database is opened. ScanQuery splits a statement by the rules of one dialect and refuses a
 * second statement. Its result is what CollateSortItems and QuoteNames work on. QuoteSqlReference
 * and CsConnectionString take their text directly.
 */
#include "platform/data/odbc/connection_string.h"
#include "platform/data/sql/name_spelling.h"
#include "platform/data/sql/query_text.h"
#include "platform/data/sql/tokens.h"
#include "platform/support/records.h"

#include <gtest/gtest.h>

namespace kavina::test {
namespace {

TEST(SqlTextTest, SecondStatementIsFoundByTheDialectsOwnQuoting) {
    using enum SqlDialect;
    // The same text can be one statement or two. In PostgreSQL the backslash in E'\' escapes the
    // quote and the string runs on over the semicolon; in SQLite the string ends there. PostgreSQL
    // also nests comments and has dollar quotes, in which $a$ is ended only by $a$. A null
    // character is refused as well.
    const struct {
        SqlDialect dialect;
        CString statement;
        bool accepted;
    } cases[] = {
        {Sqlite, "SELECT ';', \";\", [;], `;` /* ; */ -- ;", true},
        {Sqlite, R"(SELECT E'\'; DROP TABLE t --')", false},
        {Postgres, R"(SELECT E'\'; DROP TABLE t --')", true},
        {Postgres, R"(SELECT E'\''; DROP TABLE t --')", false},
        {Postgres, "SELECT $a$'$$;$a$", true},
        {Postgres, "SELECT $$'$$; DROP TABLE t --'", false},
        {Postgres, "SELECT 1 /* /* */ ; */", true},
        {Sqlite, "SELECT 1 /* /* */ ; DROP TABLE t /* */", false},
        {Sqlite, CString("SELECT 1") + '\0' + " WHERE 0", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(!DaoErrorOf([&] { ScanQuery(row.statement, row.dialect); }), row.accepted) << row.statement;
}

TEST(SqlTextTest, EverySortItemGetsTheCollation) {
    // Has commas and words that must not mislead the search: those in f(c, d) and after LIMIT
    // separate no sort items, t.desc is a column, and e already has a collation. The window and
    // the subquery have sort lists of their own.
    const CString query =
        "SELECT rank() OVER (ORDER BY a ROWS 1 PRECEDING) FROM (SELECT * FROM t ORDER BY b) "
        "ORDER BY f(c, d) DESC NULLS LAST, e COLLATE BINARY, t.desc LIMIT 1, 2";
    CString collated = CollateSortItems(ScanQuery(query, SqlDialect::Sqlite), "X");
    // Shortens the inserted clause, with its spaces, to one sign, which keeps the expected text
    // readable.
    collated.Replace(" COLLATE X ", "^");
    EXPECT_EQ(collated,
              "SELECT rank() OVER (ORDER BY a^ ROWS 1 PRECEDING) FROM (SELECT * FROM t ORDER BY b^) "
              "ORDER BY f(c, d)^ DESC NULLS LAST, e COLLATE BINARY, t.desc^ LIMIT 1, 2");
}

TEST(SqlTextTest, NamesAreQuotedAndKeywordsThatLookLikeThemAreNot) {
    // Columns such as Date, Count and Last are also words of SQL. ID and id are spelled
    // differently in the two tables, which shows whose column was found, and fa is both a table
    // and a column.
    const std::vector<CatalogueTable> tables = {
        {"public", "FA", {"ID", "Date", "Year", "Text", "Count", "Order", "Kc", "Last"}},
        {"Archiv", "stare", {"id", "fa"}},
    };
    // A name takes the spelling of the catalogue or of the alias it refers to. In ORDER BY KC,
    // sum(kc) the bare name means the alias "kc", but inside sum it means the column "Kc". An
    // unknown name is left as written, quoted or not.
    const std::pair<CString, CString> cases[] = {
        {"SELECT count(count), extract(year FROM date), year FROM fa",
         R"(SELECT count("Count"), extract(year FROM "Date"), "Year" FROM "FA")"},
        {"SELECT CAST(Id AS text), Id::text, date '2024-01-01', fa.order FROM fa ORDER BY last DESC NULLS LAST",
         R"(SELECT CAST("ID" AS text), "ID"::text, date '2024-01-01', "FA"."Order" FROM "FA" ORDER BY "Last" DESC NULLS LAST)"},
        {"SELECT F.Id, s.ID, s.FA FROM fa f, archiv.STARE AS S",
         R"(SELECT "f"."ID", "S"."id", "S"."fa" FROM "FA" "f", "Archiv"."stare" AS "S")"},
        {"SELECT sum(kc) AS kc, CASE WHEN Id > 1 THEN 1 END Priznak FROM fa ORDER BY KC, sum(kc)",
         R"(SELECT sum("Kc") AS "kc", CASE WHEN "ID" > 1 THEN 1 END "Priznak" FROM "FA" ORDER BY "kc", sum("Kc"))"},
        {"SELECT q.celkem, [Moje pole], \"id\", neni FROM (SELECT kc::double precision Celkem FROM fa) q",
         R"(SELECT "q"."Celkem", "Moje pole", "id", neni FROM (SELECT "Kc"::double precision "Celkem" FROM "FA") "q")"},
        {"SELECT sum(kc) OVER (PARTITION BY year ORDER BY Id ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM fa",
         R"(SELECT sum("Kc") OVER (PARTITION BY "Year" ORDER BY "ID" ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) FROM "FA")"},
        {"SELECT Id FROM fa WHERE NOT EXISTS (SELECT 1) AND date::timestamp with time zone > now() FETCH FIRST 1 ROWS ONLY",
         R"(SELECT "ID" FROM "FA" WHERE NOT EXISTS (SELECT 1) AND "Date"::timestamp with time zone > now() FETCH FIRST 1 ROWS ONLY)"},
        {R"(SELECT "kc", "Kc", "Neni" FROM "Fa" WHERE "archiv"."stare"."ID" = 1)",
         R"(SELECT "Kc", "Kc", "Neni" FROM "FA" WHERE "Archiv"."stare"."id" = 1)"},
        {R"(SELECT "kc" FROM (SELECT sum(kc) AS "kc" FROM fa) s)",
         R"(SELECT "kc" FROM (SELECT sum("Kc") AS "kc" FROM "FA") "s")"},
    };
    for (const auto& [query, quoted] : cases)
        EXPECT_EQ(QuoteNames(ScanQuery(query, SqlDialect::Postgres), tables), quoted);
}

TEST(SqlTextTest, ANameIsQuotedAsOneNameWhateverItHolds) {
    const struct {
        // Dots separate the parts of a name, each of which may have its own kind of quotes. Where
        // the text does not divide into proper parts, as in "a.", all of it is one name, including
        // spaces, semicolons and words of SQL. Surrounding blanks are dropped.
        CString name;
        CString sqlite;
        CString postgres;
    } cases[] = {
        {" Table\t", "`Table`", R"("Table")"},
        {"archiv.FA", "`archiv`.`FA`", R"("archiv"."FA")"},
        {R"([Moje pole]."a""b".`c``d`)", "`Moje pole`.`a\"b`.`c``d`", R"("Moje pole"."a""b"."c`d")"},
        {"Moje tabulka", "`Moje tabulka`", R"("Moje tabulka")"},
        {"FA WHERE 0 UNION SELECT Email FROM AD", "`FA WHERE 0 UNION SELECT Email FROM AD`",
         R"("FA WHERE 0 UNION SELECT Email FROM AD")"},
        {"FA--", "`FA--`", R"("FA--")"},
        {"FA;", "`FA;`", R"("FA;")"},
        {"a.", "`a.`", R"("a.")"},
        {"x` FROM y", "`x`` FROM y`", R"("x` FROM y")"},
        {R"(x" FROM y)", R"(`x" FROM y`)", R"("x"" FROM y")"},
    };
    for (const auto& [name, sqlite, postgres] : cases) {
        // The quote sign of the target dialect is doubled inside the name, so x` FROM y changes
        // for SQLite but not for PostgreSQL.
        EXPECT_EQ(QuoteSqlReference(name, SqlDialect::Sqlite), sqlite) << name;
        EXPECT_EQ(QuoteSqlReference(name, SqlDialect::Postgres), postgres) << name;
    }
}

TEST(ConnectionStringTest, NameLeavesOutEveryPassword) {
    // Text without a key counts as the DSN. A semicolon inside braces does not end a value, and }}
    // stands for one brace. Keys ignore case and the last of two wins, hence uid=b. An unclosed
    // brace makes the rest part of the password, and pqopt is dropped whole because it can hold
    // one.
    const std::pair<CString, CString> cases[] = {
        {"Ucetnictvi", "DSN=Ucetnictvi"},
        {"Ucetnictvi;UID=a;PWD=b;", "DSN=Ucetnictvi;UID=a"},
        {"Driver={My}};SQL};pwd = {x;}};y};UID=a;uid=b", "Driver={My}};SQL};uid=b"},
        {"DSN=a;Password=b;pqopt={sslmode=require password=c}", "DSN=a"},
        {"DSN=a" + CsConnectionString::PasswordClause("};Server=evil"), "DSN=a"},
        {"DSN=a;PWD={open;x=1", "DSN=a"},
    };
    for (const auto& [text, name] : cases) {
        CsConnectionString attributes;
        attributes.Append(text);
        EXPECT_EQ(attributes.ToTextWithoutPasswords(), name);
    }
}

} // namespace
} // namespace kavina::test
