/*
 * Checks CsDaoRecordset: column types and names, filters, sorting, movement, reading as needed,
 * errors and stored queries. The parameterised tests run once on SQLite and once on PostgreSQL and
 * expect the same results from both. Each gets a fresh source filled from kInvoices and reads it
 * through a connection opened read-only, while m_source.Run changes the data past that connection.
 * The RecordsetAsNeeded tests use SQLite alone. SetFilter comes before Open or Requery, which
 * apply it.
 */
#include "platform/support/records.h"
#include "support/comma_locale.h"
#include "support/databases.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The quoted names keep their mixed case on PostgreSQL, which would otherwise fold them to lower
// case. RefAg points to FA.ID. The second company's text is \' OR 1=1 --, with the backslash as a
// plain character, and row 14 has no Kc; later tests count on both.
constexpr const char* kInvoices = R"(
    CREATE TABLE "FA" ("ID" INTEGER PRIMARY KEY, "Firma" VARCHAR(32));
    CREATE TABLE "FApol" ("ID" INTEGER PRIMARY KEY, "RefAg" INTEGER, "Text" VARCHAR(40), "Kc" CURRENCY REAL);
    INSERT INTO "FA" VALUES (1, 'O''Brien'), (2, '\'' OR 1=1 --'), (3, 'Žlutý kůň');
    INSERT INTO "FApol" VALUES (10, 1, 'Ivan', 100), (11, 1, 'chata', 20.5), (12, 2, 'hora', 3),
                               (13, 2, 'Čech', 4), (14, 3, 'cibule', NULL);
)";

/// Every case gives the same on SQLite and on PostgreSQL.
class RecordsetTest : public testing::TestWithParam<DatabaseEngine> {
protected:
    // Relies on the order of the members below: the source must be filled before the connection
    // opens it, and the recordset needs the connection.
    RecordsetTest() { m_database.Open(m_source.Name(), false, /*readOnly=*/true); }

    // Names of the columns of m_records in the order of the result; works on an empty result too.
    std::vector<CString> ColumnNames() const {
        std::vector<CString> names;
        for (int index = 0; index < m_records.GetFieldCount(); ++index)
            names.push_back(m_records.GetFieldInfo(index).name);
        return names;
    }

    TestDatabase m_source{GetParam(), kInvoices};
    CsDaoDatabase m_database{GetParam()};
    CsDaoRecordset m_records{m_database};
};

// The suite has no prefix, and each test's name ends with its engine.
INSTANTIATE_TEST_SUITE_P(, RecordsetTest, testing::Values(DatabaseEngine::File, DatabaseEngine::Server),
                         testing::PrintToStringParamName());

TEST_P(RecordsetTest, DeclaredTypesGiveTheirValuesUnderAnyLocale) {
    // Needed where the engines have no common type name: REAL or SINGLE FLOAT, BYTEA or BLOB.
    const bool server = GetParam() == DatabaseEngine::Server;
    const CString longText(CString(u8"ř")[0], 20'000);
    // A row's position gives its column's name, from c0 on. BIGINT occurs twice because its type
    // follows the values: -7 fits a Long, whereas 2147483648 is one more than a Long can hold and
    // makes the column a Double.
    const struct {
        std::string declared;
        std::string literal;
        DataType type;
        // Bytes for numbers and dates, the declared length for text, and 0 for memo and binary
        // columns.
        int size;
        // FromScaled takes ten-thousandths, so 19.99 is 199'900. DECIMAL(12, 2) fits those four
        // decimals and becomes Currency, while six decimals become a Double. A time alone falls on
        // 30 December 1899, day zero of OLE dates; fractions of a second are dropped; a character
        // outside the code page turns into a question mark; binary content reads as Null.
        COleVariant value;
    } cases[] = {
        {"BOOLEAN", "TRUE", DataType::Boolean, 1, true},
        {"BOOLEAN", "FALSE", DataType::Boolean, 1, false},
        {"SMALLINT", "-32768", DataType::Integer, 2, std::int16_t{-32768}},
        {"INTEGER", "2147483647", DataType::Long, 4, 2147483647},
        {"BIGINT", "-7", DataType::Long, 4, -7},
        {"BIGINT", "2147483648", DataType::Double, 8, 2147483648.0},
        {"CURRENCY REAL", "1200", DataType::Currency, 8, COleCurrency::FromScaled(12'000'000)},
        {"MONEY", "-1234567.89", DataType::Currency, 8, COleCurrency::FromScaled(-12'345'678'900)},
        {"DECIMAL(12, 2)", "19.99", DataType::Currency, 8, COleCurrency::FromScaled(199'900)},
        {"DECIMAL(12,6)", "0.5", DataType::Double, 8, 0.5},
        {"NUMERIC", "2.5", DataType::Double, 8, 2.5},
        {server ? "REAL" : "SINGLE FLOAT", "1.25", DataType::Single, 4, 1.25F},
        {"DOUBLE PRECISION", "0.1", DataType::Double, 8, 0.1},
        {"DATE", "'1974-09-21'", DataType::Date, 8, COleDateTime(1974, 9, 21)},
        {"DATETIME", "'2024-02-29 23:59:58.25'", DataType::Date, 8, COleDateTime(2024, 2, 29, 23, 59, 58)},
        {"TIME", "'08:30:00'", DataType::Date, 8, COleDateTime(1899, 12, 30, 8, 30, 0)},
        {"VARCHAR(30)", "'Příliš žluťoučký 😀'", DataType::Text, 30, u8"Příliš žluťoučký ?"},
        {"VARCHAR(300)", "''", DataType::Text, 300, ""},
        {"VARCHAR", "'a\nb'", DataType::Memo, 0, "a\nb"},
        {"TEXT", "'" + longText.ToUtf8() + "'", DataType::Memo, 0, longText},
        {server ? "BYTEA" : "BLOB", "'ab'", DataType::Binary, 0, COleVariant::Null()},
    };
    std::string columns;
    std::string literals;
    for (const auto& row : cases) {
        columns += ", c" + std::to_string(&row - cases) + ' ' + row.declared;
        literals += ", " + row.literal;
    }
    // The second row sets only n, so every tested column also has a NULL. It must not alter the
    // column's type.
    m_source.Run("CREATE TABLE t (n INTEGER" + columns + "); INSERT INTO t VALUES (1" + literals +
                 "); INSERT INTO t (n) VALUES (2);");

    // Set before reading, so that numbers which arrive as text, such as 0.1, would be misread by
    // any conversion that obeys the locale's decimal comma.
    const CommaLocale locale;
    m_records.Open("SELECT * FROM t ORDER BY n");
    for (const auto& row : cases) {
        SCOPED_TRACE(row.declared);
        // Field 0 is n, so column c0 is field 1.
        const int index = static_cast<int>(&row - cases) + 1;
        EXPECT_EQ(m_records.GetFieldInfo(index).type, row.type);
        EXPECT_EQ(m_records.GetFieldInfo(index).size, row.size);
        m_records.MoveFirst();
        EXPECT_EQ(m_records.GetFieldValue(index), row.value);
        m_records.MoveLast();
        EXPECT_TRUE(m_records.GetFieldValue(index).IsNull());
    }
}

TEST_P(RecordsetTest, ComputedColumnsAreTyped) {
    // One row only, so joining d without a condition does not multiply the rows of FApol.
    m_source.Run(R"(CREATE TABLE d (x DATE); INSERT INTO d VALUES ('2024-03-05');)");
    m_records.Open("SELECT COUNT(*), SUM(Kc), MAX(x), MIN(Text) || '!' FROM FApol, d WHERE RefAg = 2");
    EXPECT_EQ(m_records.GetFieldValue(0), COleVariant(2));
    // Rows 12 and 13 add up to 3 + 4. The sum of a Currency column is a plain Double, as the
    // declared type does not carry over to a computed column.
    EXPECT_EQ(m_records.GetFieldValue(1), COleVariant(7.0));
    EXPECT_EQ(m_records.GetFieldValue(2), COleVariant(COleDateTime(2024, 3, 5)));
    EXPECT_EQ(m_records.GetFieldInfo(3).type, DataType::Memo);
    EXPECT_EQ(m_records.GetFieldInfo(0).sourceTable, "");

    // The first value alone would make it an integer.
    EXPECT_EQ(Select(m_database, "SELECT CASE WHEN ID = 1 THEN 1 ELSE 0.123456 END FROM FA ORDER BY ID"),
              "1\n0.123456\n0.123456\n");
}

TEST_P(RecordsetTest, RowsAgreeWithTheEnginesOwnProgram) {
    for (
        const std::string query :
        {R"(SELECT * FROM "FA" ORDER BY "ID")", R"(SELECT COUNT(*), COUNT("Kc") FROM "FApol")",
         R"(SELECT f."ID", p."ID", "Firma", "Text" FROM "FA" f LEFT JOIN "FApol" p ON "RefAg" = f."ID" + 1 ORDER BY 1, 2)"}) {
        // The recordset gets the query without quotes and must find the mixed-case names by
        // itself, while the engine's program gets it as written. In the last query the shifted
        // condition gives invoice 1 the items of invoice 2, and invoice 3 none, so NULLs are
        // compared too.
        CString bare = query;
        bare.Remove('"');
        EXPECT_EQ(Select(m_database, bare), m_source.Run(query)) << query;
    }
}

TEST_P(RecordsetTest, ColumnsKeepTheirSpellingAlsoInAnEmptyResult) {
    // No item has this number. With no values to go by, the types must come from the declarations.
    m_records.SetFilter("RefAg = 99");
    m_records.Open("select * from fapol");
    EXPECT_TRUE(m_records.IsBOF() && m_records.IsEOF());
    EXPECT_THAT(ColumnNames(), ElementsAre("ID", "RefAg", "Text", "Kc"));
    EXPECT_EQ(m_records.GetFieldInfo("REFAG").type, DataType::Long);
    EXPECT_EQ(m_records.GetFieldInfo("kc").type, DataType::Currency);
    EXPECT_EQ(DaoErrorOf([&] { m_records.MoveFirst(); }), DaoError::NoCurrentRecord);

    // The filter stays with the recordset from one Open to the next and has to be cleared.
    m_records.SetFilter({});
    m_records.Open(u8"SELECT [text] AS Název, p.refag Doklad FROM [FApol] p");
    EXPECT_THAT(ColumnNames(), ElementsAre(u8"Název", "Doklad"));
    // The lookup ignores case beyond ASCII as well, and the source is given in the table's
    // spelling, not in that of the statement.
    EXPECT_EQ(m_records.GetFieldInfo(u8"NÁZEV").sourceTable, "FApol");
    EXPECT_EQ(m_records.GetFieldInfo(u8"NÁZEV").sourceField, "Text");
}

TEST_P(RecordsetTest, DuplicateNamesAreQualified) {
    m_records.Open("SELECT FA.ID, Firma, FApol.ID FROM FA JOIN FApol ON RefAg = FA.ID WHERE FApol.ID = 12");
    EXPECT_THAT(ColumnNames(), ElementsAre("FA.ID", "Firma", "FApol.ID"));
    EXPECT_EQ(m_records.GetFieldValue("fapol.id"), COleVariant(12));
    // A bare name that fits two columns finds the first, FA.ID. Item 12 belongs to invoice 2, so
    // the two columns differ and a mix-up would show.
    EXPECT_EQ(m_records.GetFieldValue("ID"), COleVariant(2));
    EXPECT_EQ(DaoErrorOf([&] { m_records.GetFieldValue("Neni"); }), DaoError::UnknownColumn);
}

TEST_P(RecordsetTest, FilterAndSortJoinTheStatementsOwnClauses) {
    const struct {
        // Holds what the added clauses have to get along with: a final semicolon, a comment that
        // opens a bracket, LIMIT, GROUP BY, UNION and WITH. In the UNION the filter must apply to
        // both halves, which leaves 10 and 1.
        CString statement;
        // The words WHERE and ; inside a string are only text. In '\'' OR 1=1 --' the backslash
        // escapes nothing, so the whole is one string that equals the second company; read
        // otherwise, the condition would match every row.
        CString filter;
        // Both groups have a Pocet of 2, so the statement's own order leaves a tie and the sort by
        // celkem puts 7 before 120.5.
        CString sort;
        // Text follows Czech order, in which ch comes after h: hora, then chata, then Ivan.
        std::string rows;
    } cases[] = {
        {"SELECT * FROM FApol", "RefAg = 1", "ID DESC", "11|1|chata|20.5\n10|1|Ivan|100\n"},
        {"SELECT Text FROM FApol;", "", "Text", "cibule\nČech\nhora\nchata\nIvan\n"},
        {"SELECT Text FROM FApol ORDER BY 1 DESC LIMIT 2 -- (two", "", "", "Ivan\nchata\n"},
        {"SELECT RefAg, SUM(Kc) AS Celkem, COUNT(*) Pocet FROM FApol WHERE ID < 12 OR ID > 11 GROUP BY RefAg "
         "HAVING COUNT(*) > 0 ORDER BY pocet DESC",
         "RefAg = 1 OR RefAg = 2", "celkem", "2|7|2\n1|120.5|2\n"},
        {"SELECT ID FROM FA UNION SELECT ID FROM FApol ORDER BY ID DESC", "ID IN (1, 10)", "", "10\n1\n"},
        {"WITH Soucty (Doklad, Kc) AS (SELECT RefAg, SUM(Kc) FROM FApol WHERE Kc > 3 GROUP BY RefAg) "
         "SELECT s.kc, CAST(ID AS TEXT) FROM soucty s JOIN FA ON ID = doklad",
         "Firma <> ' WHERE (;'", "s.Kc", "4|2\n120.5|1\n"},
        {"SELECT ID FROM FA", "ID = '2'", "", "2\n"},
        {"SELECT ID FROM FA", "Firma = 'O''Brien'", "", "1\n"},
        {"SELECT ID FROM FA", R"(Firma = '\'' OR 1=1 --')", "", "2\n"},
        {"SELECT ID FROM FA", R"(Firma = '\'' OR 1=1 --' and ID > 0)", "", "2\n"},
        {"SELECT ID FROM FA", u8"Firma = 'Žlutý kůň'", "", "3\n"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(Select(m_database, row.statement, row.filter, row.sort), row.rows)
            << row.statement << row.filter;
}

TEST_P(RecordsetTest, CursorWalksASnapshot) {
    m_records.Open("SELECT ID FROM FA ORDER BY ID");
    // Added after Open, so the cursor must not see row 4 until Requery.
    m_source.Run(R"(INSERT INTO "FA" VALUES (4, 'nová'))");
    EXPECT_EQ(m_records.GetRecordCount(), 3);
    EXPECT_EQ(RemainingRecords(m_records), "1\n2\n3\n");
    EXPECT_EQ(DaoErrorOf([&] { m_records.MoveNext(); }), DaoError::NoCurrentRecord);
    EXPECT_EQ(DaoErrorOf([&] { m_records.GetFieldValue(0); }), DaoError::NoCurrentRecord);

    // The cursor stands behind the last record, so the first MovePrev lands on 3.
    for (int id = 3; id >= 1; --id) {
        m_records.MovePrev();
        EXPECT_EQ(m_records.GetFieldValue(0), COleVariant(id));
    }
    m_records.MovePrev();
    EXPECT_TRUE(m_records.IsBOF() && !m_records.IsEOF());
    EXPECT_EQ(DaoErrorOf([&] { m_records.MovePrev(); }), DaoError::NoCurrentRecord);
    m_records.MoveLast();
    // The walk starts with the current record, not with the one after it.
    EXPECT_EQ(RemainingRecords(m_records), "3\n");

    // Each Requery takes the filter set just before it. An empty result in the middle must not
    // spoil the ones that follow, and a number may be compared with a quoted value.
    const std::pair<const char*, const char*> requeries[] = {
        {"", "1\n2\n3\n4\n"}, {"ID = 4", "4\n"}, {"ID = -1", ""}, {"ID = '2'", "2\n"}, {"ID = 1", "1\n"}};
    for (const auto& [filter, rows] : requeries) {
        m_records.SetFilter(filter);
        m_records.Requery();
        EXPECT_EQ(RemainingRecords(m_records), rows) << filter;
    }
}

TEST_P(RecordsetTest, LargeResultSumsUpInBothDirections) {
    constexpr std::int64_t kRows = 100'000;
    m_records.Open("WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 100000) "
                   "SELECT n, 'text ' || n FROM r");
    ASSERT_EQ(m_records.GetRecordCount(), kRows);
    std::int64_t sum = 0;
    // The sum is 5,000,050,000, too large for 32 bits.
    for (; !m_records.IsEOF(); m_records.MoveNext())
        sum += *m_records.GetFieldValue(0).ToLong();
    EXPECT_EQ(sum, kRows * (kRows + 1) / 2);
    // Subtracts the same numbers, taken from the second column: Mid(5) skips "text ". Only if both
    // directions see each row once does the sum return to 0.
    for (m_records.MovePrev(); !m_records.IsBOF(); m_records.MovePrev())
        sum -= std::stoi(m_records.GetFieldValue(1).GetText().Mid(5).Bytes());
    EXPECT_EQ(sum, 0);

    // With the limit on file size a result this large can no longer be stored. Requery must report
    // that and leave the recordset closed, without half of the rows.
    const FileSizeLimit fullDisk(100'000);
    EXPECT_EQ(DaoErrorOf([&] { m_records.Requery(); }), DaoError::Other);
    EXPECT_FALSE(m_records.IsOpen());
}

TEST_P(RecordsetTest, ReadAsNeededGivesWhatAWholeReadGives) {
    const CString statement =
        "WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 100000) "
        "SELECT n, 'text ' || n FROM r";
    CsDaoRecordset whole(m_database);
    whole.Open(statement);
    // Both recordsets read the same connection and advance together, so each row is compared when
    // it has just been read.
    m_records.Open(statement, CsDaoRecordset::Reading::AsNeeded);
    // The same query, run again meanwhile, disturbs neither.
    CsDaoRecordset again(m_database);
    for (int row = 0; !whole.IsEOF(); ++row, whole.MoveNext(), m_records.MoveNext()) {
        ASSERT_FALSE(m_records.IsEOF()) << row;
        ASSERT_EQ(m_records.GetFieldValue(1), whole.GetFieldValue(1)) << row;
        if (row == 300) {
            again.Open(statement, CsDaoRecordset::Reading::AsNeeded);
            // Asking for the count makes the third recordset read to its end while m_records has
            // only come to row 300.
            EXPECT_EQ(again.GetRecordCount(), 100'000);
        }
        // Back over what has been written away meanwhile.
        if (row == 70'000) {
            for (int back = 0; back < 60'000; ++back)
                m_records.MovePrev();
            // Row 70'000 counts from 0 and holds 70'001; 60'000 steps back lead to 10'001. The
            // same number of steps forward brings both recordsets level again for the rest of the
            // loop.
            EXPECT_EQ(m_records.GetFieldValue(0), COleVariant(10'001));
            for (int forth = 0; forth < 60'000; ++forth)
                m_records.MoveNext();
        }
    }
    EXPECT_TRUE(m_records.IsEOF());
    EXPECT_EQ(m_records.GetRecordCount(), 100'000);
    EXPECT_FALSE(m_records.TypesChanged());
    m_records.MoveLast();
    EXPECT_EQ(m_records.GetFieldValue(1), COleVariant(CString("text 100000")));
}

/// Only SQLite leaves a computed column's type to its values.
TEST(RecordsetAsNeeded, TypesAColumnByTheValuesReadSoFarAndTellsOfAChange) {
    TestDatabase source(DatabaseEngine::File, "CREATE TABLE t (n INTEGER);");
    CsDaoDatabase database;
    database.Open(source.Name(), false, /*readOnly=*/true);
    const CString statement =
        "WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 5000) "
        "SELECT CASE WHEN n < 5000 THEN '2024-03-05' ELSE 'later' END FROM r";
    CsDaoRecordset whole(database);
    // All 5000 values are read here. The last, 'later', is no date, so the whole column is a Memo.
    whole.Open(statement);
    EXPECT_EQ(whole.GetFieldInfo(0).type, DataType::Memo);

    CsDaoRecordset records(database);
    records.Open(statement, CsDaoRecordset::Reading::AsNeeded);
    // So far only dates have been read, so the column passes for a Date.
    EXPECT_EQ(records.GetFieldInfo(0).type, DataType::Date);
    EXPECT_EQ(records.GetFieldValue(0), COleVariant(COleDateTime(2024, 3, 5)));
    EXPECT_FALSE(records.TypesChanged());
    // Counting reads the remaining rows, including the one that is no date. The type changes,
    // TypesChanged reports it, and the same record now gives its original text.
    EXPECT_EQ(records.GetRecordCount(), 5000);
    EXPECT_TRUE(records.TypesChanged());
    EXPECT_EQ(records.GetFieldInfo(0).type, DataType::Memo);
    EXPECT_EQ(records.GetFieldValue(0), COleVariant(CString("2024-03-05")));
}

TEST(RecordsetAsNeeded, UnlocksTheDatabaseWhenReadOrClosedAndFailsWithoutIt) {
    TestDatabase source(DatabaseEngine::File,
                        "CREATE TABLE t (n INTEGER);"
                        "WITH RECURSIVE r (n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r "
                        "WHERE n < 1000) INSERT INTO t SELECT n FROM r;");
    CsDaoDatabase database;
    database.Open(source.Name(), false, /*readOnly=*/true);
    // A second, writable connection to the same file. A read left unfinished by the first one
    // would keep it from writing.
    CsDaoDatabase writer;
    writer.Open(source.Name());
    CsDaoRecordset records(database);
    for (const bool close : {false, true}) {
        records.Open("SELECT n FROM t", CsDaoRecordset::Reading::AsNeeded);
        // Reading to the end and closing must each release the file. If either did not,
        // CreateQueryDef below would throw and fail the test.
        close ? records.Close() : records.ReadAll();
        writer.CreateQueryDef("q", "SELECT 1 AS one");
        writer.DeleteQueryDef("q");
    }

    records.Open("SELECT n FROM t", CsDaoRecordset::Reading::AsNeeded);
    database.Close();
    // The first record was read before the connection closed and stays available. MoveLast needs
    // rows that have not been read and therefore fails.
    EXPECT_EQ(records.GetFieldValue(0), COleVariant(1));
    EXPECT_EQ(DaoErrorOf([&] { records.MoveLast(); }), DaoError::NotOpen);
}

TEST_P(RecordsetTest, BadStatementsGiveTheirCodesAndChangeNothing) {
    // Opened again for writing, so that the DELETE and DROP statements are turned down for what
    // they are and not because the connection is read-only.
    m_database.Open(m_source.Name());
    const struct {
        CString statement;
        // The filter has to be a complete condition by itself. 1 = 1) OR (1 = 1 would become valid
        // once put in brackets and must still be refused.
        CString filter;
        // 0BF5 goes with an unknown column, 0C06 with an unknown table, and 0C03 with all that is
        // not a single, well-formed SELECT, the empty statement included.
        std::uint32_t status;
    } cases[] = {
        {"SELECT * FROM FA", "Neni = 1", 0x800A0BF5},
        {"SELECT x.ID FROM FA", "", 0x800A0BF5},
        {"SELECT * FROM Neni", "", 0x800A0C06},
        {"SELECT * FROM FA", "ID = = 1", 0x800A0C03},
        {"SELECT * FROM FA WHERE", "", 0x800A0C03},
        {"SELECT 'a FROM FA", "", 0x800A0C03},
        {"SELECT 1; DROP TABLE FA", "", 0x800A0C03},
        {"SELECT * FROM FA", "1 = 1); DROP TABLE FA; --", 0x800A0C03},
        {"SELECT * FROM FA", "1 = 1) OR (1 = 1", 0x800A0C03},
        {"DELETE FROM FA", "", 0x800A0C03},
        {"WITH x AS (SELECT 1) DELETE FROM FA", "", 0x800A0C03},
        {"WITH x AS (DELETE FROM FA RETURNING ID) SELECT * FROM x", "", 0x800A0C03},
        {"SELECT * INTO Kopie FROM FA", "", 0x800A0C03},
        {"", "", 0x800A0C03},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.statement + " | " + row.filter);
        try {
            Select(m_database, row.statement, row.filter);
            // Reached only if the statement ran without an error.
            ADD_FAILURE();
        } catch (const CsDaoException& error) {
            EXPECT_EQ(error.GetStatus(), row.status) << error.what();
        }
    }
    EXPECT_EQ(Select(m_database, "SELECT COUNT(*) FROM FA"), "3\n");
}

TEST_P(RecordsetTest, ValueThatDoesNotFitIsAnError) {
    // Currency ends at about 922,337,203,685,477, which this value exceeds. The column was NULL in
    // this row before, and the error must come from Open already.
    m_source.Run(R"(UPDATE "FApol" SET "Kc" = 999999999999999 WHERE "ID" = 14)");
    EXPECT_EQ(DaoErrorOf([&] { m_records.Open("SELECT * FROM FApol"); }), DaoError::ValueDoesNotFit);
}

TEST_P(RecordsetTest, RecordsOutliveTheirConnection) {
    m_records.Open("SELECT COUNT(*) FROM FA");
    m_database.Close();
    // A recordset opened without AsNeeded holds its rows itself; only Requery needs the
    // connection.
    EXPECT_EQ(RemainingRecords(m_records), "3\n");
    EXPECT_EQ(DaoErrorOf([&] { m_records.Requery(); }), DaoError::NotOpen);
}

TEST_P(RecordsetTest, ViewOfAReadOnlyConnectionLeavesNothingBehind) {
    // The name has 66 characters, more than the 63 bytes to which PostgreSQL cuts identifiers, and
    // must still come back usable.
    const CString name = "qPolozkyFakturyProTiskovouSestavu_0123456789ABCDEF0123456789ABCDEF";
    m_database.CreateQueryDef(name, "SELECT ID, Text AS Popis FROM FApol WHERE RefAg = 2");
    EXPECT_THAT(m_database.GetQueryDefs(), testing::SizeIs(1));
    EXPECT_EQ(Select(m_database, "SELECT Popis FROM " + name, "ID = 13"), "Čech\n");
    // Tables and queries share their names without regard to case, so "fa" collides with FA. A
    // query with an unknown column is refused when it is created, not when it is first run.
    EXPECT_EQ(DaoErrorOf([&] { m_database.CreateQueryDef("fa", "SELECT 1"); }), DaoError::AlreadyExists);
    EXPECT_EQ(DaoErrorOf([&] { m_database.CreateQueryDef("qBad", "SELECT Neni FROM FA"); }),
              DaoError::UnknownColumn);
    m_database.DeleteQueryDef(name);
    m_database.CreateQueryDef("qDruhy", "SELECT 1 AS n");
    EXPECT_THAT(m_database.GetQueryDefs(), ElementsAre("qDruhy"));

    // Opening again ends the read-only connection, and the query made on it must vanish with it.
    m_database.Open(m_source.Name());
    EXPECT_THAT(m_database.GetQueryDefs(), IsEmpty());
}

TEST_P(RecordsetTest, ViewOfAWritableConnectionIsShared) {
    CsDaoDatabase writer(GetParam());
    writer.Open(m_source.Name());
    writer.CreateQueryDef("qFirmy", "SELECT Firma FROM FA WHERE ID <> 2 ORDER BY Firma");
    // The reading connection was opened before the query was created and still sees it.
    EXPECT_THAT(m_database.GetQueryDefs(), ElementsAre("qFirmy"));
    EXPECT_EQ(Select(m_database, "SELECT * FROM qFirmy"), m_source.Run(R"(SELECT * FROM "qFirmy")"));

    EXPECT_EQ(DaoErrorOf([&] { m_database.DeleteQueryDef("qFirmy"); }), DaoError::ReadOnly);
    // A table is not a stored query: the name is refused, and the count at the end confirms that
    // FA still has its rows.
    EXPECT_EQ(DaoErrorOf([&] { writer.DeleteQueryDef("FA"); }), DaoError::UnknownStoredQuery);
    writer.DeleteQueryDef("QFIRMY");
    EXPECT_THAT(m_database.GetQueryDefs(), IsEmpty());
    EXPECT_EQ(m_source.Run(R"(SELECT COUNT(*) FROM "FA")"), "3\n");
}

} // namespace
} // namespace kavina::test
