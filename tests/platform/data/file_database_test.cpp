/*
 * Opens SQLite and Access files through CsDaoDatabase and checks which errors, names, types and
 * rows come back. The SQLite tests build small files on the spot. The Access tests read samples
 * found by AccessSamplePath and skip themselves where it gives no path. Most of them work on a
 * copy in a temporary folder, so they can cut, patch or move it; the sample of queries is opened
 * in place, read-only. Expected rows are written out here, taken from mdb-export, or read before
 * the file is damaged.
 */
#include "platform/data/sql/tokens.h"
#include "platform/support/records.h"
#include "platform/system/native_path.h"
#include "support/databases.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

using testing::ElementsAre;

TEST(FileDatabaseTest, MissingForeignAndDamagedFilesFailAtOpen) {
    const TempFolder folder;
    WriteBytes(folder / "empty.db", "");
    WriteBytes(folder / "letter.mdb", "Dear Sir, this is not a database at all.");
    MakeSqliteFile(folder / "cut.db", "CREATE TABLE t (a);");
    // SQLite's header takes 100 bytes and its smallest page 512, so 200 bytes keep the header
    // whole but no complete page. A check of the file's signature alone would let this file
    // through.
    std::filesystem::resize_file(folder / "cut.db", 200);

    CsDaoDatabase database;
    EXPECT_EQ(DaoErrorOf([&] { database.Open(folder / "missing.db"); }), DaoError::FileNotFound);
    // The same object is used for every attempt, so a failed Open must leave it fit for the next
    // one. The last name, ".", is the folder itself.
    for (const char* name : {"empty.db", "letter.mdb", "cut.db", "."})
        EXPECT_EQ(DaoErrorOf([&] { database.Open(folder / name); }), DaoError::MalformedFile) << name;
    EXPECT_FALSE(database.IsOpen());
    // SQLite can create a file that it is asked to open. The list proves that the attempt on
    // missing.db left no file behind.
    EXPECT_THAT(folder.Files(), ElementsAre("cut.db", "empty.db", "letter.mdb"));
}

TEST(FileDatabaseTest, ExclusiveConnectionLocksOthersOut) {
    const TestDatabase source(DatabaseEngine::File, "CREATE TABLE t (a);");
    CsDaoDatabase owner;
    CsDaoDatabase other;
    owner.Open(source.Name(), /*exclusive=*/true);
    // The third argument asks for a read-only connection: even a mere reader is kept out while the
    // owner holds the file.
    EXPECT_EQ(DaoErrorOf([&] { other.Open(source.Name(), false, true); }), DaoError::Locked);
    owner.Close();
    // Close must give up the lock at once, and the object whose Open was refused must be able to
    // try again.
    EXPECT_NO_THROW(other.Open(source.Name(), false, true));
}

TEST(FileDatabaseTest, StoredValueMustFitTheDeclaredType) {
    // SQLite stores these values in spite of the declared type, so the misfit only shows on
    // reading. 40000 exceeds the 32767 of a 16-bit SMALLINT, 1e999 overflows a double to infinity,
    // 2023 had no 29 February, and x'00' is a blob in a text column.
    const std::pair<std::string, std::string> cases[] = {
        {"INTEGER", "'abc'"},   {"INTEGER", "1.5"},         {"SMALLINT", "40000"}, {"BYTE", "-1"},
        {"BOOLEAN", "2"},       {"CURRENCY REAL", "'1,5'"}, {"DOUBLE", "1e999"},   {"DATE", "20240305"},
        {"DATE", "'5.3.2024'"}, {"DATE", "'2023-02-29'"},   {"DATE", "''"},        {"VARCHAR(5)", "x'00'"},
    };
    for (const auto& [type, literal] : cases) {
        const TestDatabase source(DatabaseEngine::File,
                                  "CREATE TABLE t (a " + type + "); INSERT INTO t VALUES (" + literal + ");");
        CsDaoDatabase database;
        // Open stands outside DaoErrorOf, so it has to succeed; the error must come from the
        // query.
        database.Open(source.Name());
        EXPECT_EQ(DaoErrorOf([&] { Select(database, "SELECT * FROM t"); }), DaoError::ValueDoesNotFit)
            << type << ' ' << literal;
    }
}

TEST(FileDatabaseTest, DuplicateNamesOfAViewAreQualified) {
    const TestDatabase source(DatabaseEngine::File,
                              "CREATE TABLE A (ID INTEGER, Nazev TEXT); CREATE TABLE B (id INTEGER);"
                              "CREATE VIEW v AS SELECT * FROM A, B;");
    CsDaoDatabase database;
    database.Open(source.Name());
    CsDaoRecordset records(database);
    records.Open("SELECT * FROM v");
    // ID and id differ only in case and so count as duplicates. Both get their table's name and
    // keep their own spelling, while Nazev, which occurs once, stays bare.
    EXPECT_EQ(records.GetFieldInfo(0).name, "A.ID");
    EXPECT_EQ(records.GetFieldInfo(1).name, "Nazev");
    EXPECT_EQ(records.GetFieldInfo(2).name, "B.id");
}

/// Works on a copy of the sample.
class AccessTest : public testing::Test {
protected:
    // GTEST_SKIP returns from SetUp, and GoogleTest then leaves out the test body, so the tests
    // may rely on m_bytes and an open m_database.
    void SetUp() override {
        if (!AccessSamplePath())
            GTEST_SKIP() << "KAVINA_TEST_ACCESS_FILE names no Access file.";
        m_bytes = ReadBytes(*AccessSamplePath());
        WriteBytes(m_path, m_bytes);
        m_database.Open(m_path);
    }

    TempFolder m_folder;
    // The initialiser uses m_folder, which must therefore be declared first. Destruction runs the
    // other way, so m_database goes before the folder that holds its file.
    std::string m_path = m_folder / "sample.mdb";
    // The sample's untouched content, against which tests compare the file or from which they make
    // a patched one.
    std::string m_bytes;
    CsDaoDatabase m_database;
};

TEST_F(AccessTest, ReadsWhatMdbExportShows) {
    CsDaoRecordset records(m_database);
    records.Open("SELECT * FROM Table1");
    std::vector<DataType> types;
    for (int index = 0; index < records.GetFieldCount(); ++index)
        types.push_back(records.GetFieldInfo(index).type);
    using enum DataType;
    EXPECT_THAT(types, ElementsAre(Text, Text, Byte, Integer, Long, Double, Date, Currency, Boolean));
    EXPECT_EQ(records.GetFieldInfo("B").size, 100);
    EXPECT_EQ(records.GetFieldValue("G"), COleVariant(COleDateTime(1974, 9, 21)));

    for (const std::string table : {"Table1", "Table2", "Table3", "Table4"}) {
        // The options leave out the header and the quotes, separate fields with a bar and print
        // dates as year-month-day, which is the form that Select gives.
        CString expected = OutputOf({"mdb-export", "-HQ", "-d", "|", "-D", "%F", "-T", "%F", m_path, table});
        // The tool prints four decimals where Select drops trailing zeros: 1.5000 has to become
        // 1.5 and 2.0000 just 2. Other fractions, such as .2500, are not converted, so a sample
        // containing them would need another replacement.
        expected.Replace(".5000", ".5");
        expected.Replace(".0000", "");
        EXPECT_EQ(Select(m_database, "SELECT * FROM " + table), expected.Bytes()) << table;
    }
}

TEST_F(AccessTest, JoinsFiltersAndSortsWithoutTouchingTheFile) {
    EXPECT_EQ(Select(m_database, "SELECT COUNT(*) FROM table1"), "2\n");
    // The filter leaves one row of x, which meets both rows of y. Two lines remain, and the
    // descending sort by y.G decides their order.
    EXPECT_EQ(Select(m_database, "SELECT x.A, y.D FROM Table1 x, Table1 y", "x.B = 'HIJKLMNOP'", "y.G DESC"),
              "abcdefg|0\nabcdefg|222\n");
    // The connection is not read-only, yet the query must not reach the file: the bytes are
    // compared below, after Close, and the folder may hold no additional file.
    m_database.CreateQueryDef("qStare", "SELECT A FROM Table1 WHERE G < #1/1/1980#");
    EXPECT_THAT(m_database.GetQueryDefs(), ElementsAre("qStare"));
    EXPECT_EQ(Select(m_database, "SELECT * FROM qStare"), "abcdefg\n");
    m_database.Close();
    EXPECT_TRUE(ReadBytes(m_path) == m_bytes);
    EXPECT_THAT(m_folder.Files(), ElementsAre("sample.mdb"));
}

TEST_F(AccessTest, FillsATableThatOnlyASubqueryOrAQuotedNameReads) {
    // 222 is among the values of D, so the condition holds for each row and both queries must
    // agree. Were Table1 left unfilled because only the subquery names it, the first would return
    // nothing.
    EXPECT_EQ(Select(m_database, "SELECT 1 AS n FROM Table2 WHERE 222 In (SELECT D FROM Table1)"),
              Select(m_database, "SELECT 1 AS n FROM Table2"));
    EXPECT_EQ(Select(m_database, "SELECT A FROM " + QuoteSqlReference("table1", SqlDialect::Access),
                     QuoteSqlName("B", SqlDialect::Access) + " = 'HIJKLMNOP'"),
              "abcdefg\n");
}

TEST_F(AccessTest, RequerySeesAChangedFile) {
    CsDaoRecordset records(m_database);
    records.Open("SELECT MAX(E) FROM Table1");
    EXPECT_EQ(RemainingRecords(records), "333333333\n");

    const auto written = std::filesystem::last_write_time(m_path);
    CString changed = m_bytes;
    // The bytes are a little-endian number: 0x13DE4355 is 333333333, and raising the lowest byte
    // from 55 to 56 makes it 333333334. The assertion stops the test if the sample lacks the
    // pattern, as nothing would have changed.
    ASSERT_GT(changed.Replace(FromHex("5543DE13"), FromHex("5643DE13")), 0);
    WriteBytes(m_path, changed.View());
    // The patched file has the same size, and so quick a rewrite might even keep the same
    // timestamp. Moving the time a second ahead makes the change visible.
    std::filesystem::last_write_time(m_path, written + std::chrono::seconds(1));
    records.Requery();
    EXPECT_EQ(RemainingRecords(records), "333333334\n");
}

TEST_F(AccessTest, StoredQueryWithoutItsRowsIsListedAndItsErrorSaysWhy) {
    // In the catalogue, the tables' folder and then the object's type: each table turns into a query.
    CString changed = m_bytes;
    // The type is a little-endian 16-bit number, so 0100 to 0500 turns 1 into 5.
    ASSERT_GT(changed.Replace(FromHex("0100000F 0100"), FromHex("0100000F 0500")), 0);
    WriteBytes(m_path, changed.View());
    // Open is called on a database that is already open and must take up the file's new content.
    m_database.Open(m_path);
    EXPECT_THAT(m_database.GetQueryDefs(), testing::Contains("Table1"));
    // Run twice below, once for the error code and once for the message, which has to name the
    // query.
    const auto select = [&] { Select(m_database, "SELECT * FROM Table1"); };
    EXPECT_EQ(DaoErrorOf(select), DaoError::Unsupported);
    EXPECT_THAT(select, testing::ThrowsMessage<CsDaoException>(testing::HasSubstr("'Table1' nelze spustit")));
}

TEST(AccessQueriesTest, EveryQueryIsListedAndOnlyThoseThatReadRun) {
    const std::optional<std::string> path = AccessSamplePath(AccessSample::Queries);
    if (!path)
        GTEST_SKIP() << "KAVINA_TEST_ACCESS_QUERIES names no Access file.";
    CsDaoDatabase database;
    database.Open(*path, false, true);
    EXPECT_THAT(database.GetQueryDefs(),
                testing::UnorderedElementsAre("AppendQuery", "CrosstabQuery", "DataDefinitionQuery",
                                              "DeleteQuery", "MakeTableQuery", "PassthroughQuery",
                                              "SelectQuery", "UnionQuery", "UpdateQuery"));
    // Gives the column names of a query and checks on the way that it yields no rows. An error
    // from Open passes through to the caller, which the check of UnionQuery relies on.
    const auto columns = [&](const CString& query) {
        CsDaoRecordset records(database);
        records.Open("SELECT * FROM " + query);
        std::vector<CString> names;
        for (int index = 0; index < records.GetFieldCount(); ++index)
            names.push_back(records.GetFieldInfo(index).name);
        EXPECT_EQ(records.GetRecordCount(), 0) << query;
        return names;
    };
    // col1 and col2 occur in Table1 and Table2, col3 in Table1 and Table3, so all six columns are
    // duplicates and carry their table's name.
    EXPECT_THAT(columns("SelectQuery"), ElementsAre("Table1.col1", "Table1.col2", "Table1.col3",
                                                    "Table2.col1", "Table2.col2", "Table3.col3"));
    // A condition names a column that two tables share as the view does: the second one as "col1:1".
    EXPECT_EQ(Select(database, "SELECT * FROM SelectQuery", "col1 Is Null Or [col1:1] = col2"), "");
    // Or as Access and the column's name do, by its table.
    EXPECT_EQ(Select(database, "SELECT * FROM SelectQuery",
                     "[Table1.col1] Is Null Or [Table2.col1] = [Table2.col2]",
                     "[Table2.col1] DESC, [Table3.col3]"),
              "");
    // The query takes only col3 from Table3. A column that it does not select cannot be used in a
    // condition, even if qualified.
    EXPECT_EQ(DaoErrorOf([&] { Select(database, "SELECT * FROM SelectQuery", "[Table3.col1] = 1"); }),
              DaoError::UnknownColumn);
    // Both parts of the sample's union lack their FROM, so it is listed and says why it cannot run.
    EXPECT_THAT([&] { columns("UnionQuery"); }, testing::ThrowsMessage<CsDaoException>(testing::HasSubstr(
                                                    "'UnionQuery' nelze spustit: no such column")));
    // With no column headings in the data, only the row headings remain.
    EXPECT_THAT(columns("[CrosstabQuery]"), ElementsAre("col1", "col3", "AvgOfcol2"));
    for (const char* action : {"AppendQuery", "DataDefinitionQuery", "DeleteQuery", "MakeTableQuery",
                               "PassthroughQuery", "UpdateQuery"}) {
        const auto run = [&] { Select(database, CString("SELECT * FROM ") + action); };
        EXPECT_EQ(DaoErrorOf(run), DaoError::Unsupported) << action;
        EXPECT_THAT(run, testing::ThrowsMessage<CsDaoException>(
                             testing::HasSubstr(std::string("Dotaz '") + action + "' je ")))
            << action;
    }
}

TEST(AccessLinksTest, LinkedTableIsReadFromTheDriveTableOrBesideTheFile) {
    const std::optional<std::string> linker = AccessSamplePath(AccessSample::Linker);
    const std::optional<std::string> linkee = AccessSamplePath(AccessSample::Linkee);
    if (!linker || !linkee)
        GTEST_SKIP() << "KAVINA_TEST_ACCESS_LINKER or _LINKEE names no Access file.";
    const TempFolder folder;
    WriteBytes(folder / "linker.accdb", ReadBytes(*linker));
    CsDaoDatabase database;
    // The linked file is still absent, but opening succeeds; the link is only followed when Table2
    // is read.
    database.Open(folder / "linker.accdb", false, true);
    const auto read = [&] { return Select(database, "SELECT * FROM Table2"); };
    EXPECT_EQ(DaoErrorOf(read), DaoError::FileNotFound);
    // The message must name both places that were tried: the path stored in the link and the same
    // file name beside the linking file.
    EXPECT_THAT(read, testing::ThrowsMessage<CsDaoException>(
                          testing::AllOf(testing::HasSubstr(R"('Z:\jackcess_test\linkeeTest.accdb')"),
                                         testing::HasSubstr(folder / "linkeeTest.accdb'"))));

    std::filesystem::create_directories(folder / "share/jackcess_test");
    WriteBytes(folder / "share/jackcess_test/linkeeTest.accdb", ReadBytes(*linkee));
    // With Z: standing for the share folder, the stored path Z:\jackcess_test\linkeeTest.accdb
    // leads to the copy just written.
    ASSERT_TRUE(MapDrive("Z:", folder / "share"));
    database.Open(folder / "linker.accdb", false, true);
    EXPECT_EQ(read(), "1|bar\n");

    // A change of the linked file reaches the next query.
    CsDaoRecordset records(database);
    records.Open("SELECT Field1 FROM Table2");
    const std::string linked = folder / "share/jackcess_test/linkeeTest.accdb";
    const auto written = std::filesystem::last_write_time(linked);
    CString changed = ReadBytes(linked);
    // 626172 are the letters "bar", and 7A in place of 72 makes them "baz". Exactly one match is
    // required, so that no other text is altered.
    ASSERT_EQ(changed.Replace(FromHex("FFFE626172"), FromHex("FFFE62617A")), 1);
    WriteBytes(linked, changed.View());
    std::filesystem::last_write_time(linked, written + std::chrono::seconds(1));
    records.Requery();
    EXPECT_EQ(RemainingRecords(records), "baz\n");

    // Z: stays mapped, but the file is gone from there, so only the place beside linker.accdb can
    // supply it. The value "baz" shows that it is the patched file.
    std::filesystem::rename(folder / "share/jackcess_test/linkeeTest.accdb", folder / "linkeeTest.accdb");
    database.Open(folder / "linker.accdb", false, true);
    EXPECT_EQ(Select(database, "SELECT t.* FROM Table2 AS t WHERE t.ID = 1"), "1|baz\n");
}

TEST_F(AccessTest, TruncatedFileGivesAllRowsOrAnError) {
    constexpr std::size_t kPage = 4096;
    const std::string whole = Select(m_database, "SELECT * FROM Table1");
    // Each of the first pages, where the definitions lie, and a few of the others.
    for (std::size_t pages = m_bytes.size() / kPage - 1; pages > 0; pages -= pages > 80 ? 38 : 1) {
        // The count only falls, so resize_file always shortens the file and never pads it with
        // zeros. Above 80 pages it drops by 38, for instance from 100 to 62, and from there one by
        // one. The lowest landing is 43, so no count below that is missed.
        const std::size_t size = pages * kPage;
        std::filesystem::resize_file(m_path, size);
        // Two outcomes pass: the complete rows, or MalformedFile from Open or Select. Fewer rows
        // without an error would fail the comparison inside.
        const auto error = DaoErrorOf([&] {
            m_database.Open(m_path);
            EXPECT_EQ(Select(m_database, "SELECT * FROM Table1"), whole) << size;
        });
        // No error at all is mapped to MalformedFile, so this line rejects only the other codes.
        EXPECT_EQ(error.value_or(DaoError::MalformedFile), DaoError::MalformedFile) << size;
    }
    // One byte short, the size is no longer a multiple of the page, and here Open itself must
    // refuse the file.
    WriteBytes(m_path, m_bytes.substr(0, m_bytes.size() - 1));
    EXPECT_EQ(DaoErrorOf([&] { m_database.Open(m_path); }), DaoError::MalformedFile);
}

} // namespace
} // namespace kavina::test
