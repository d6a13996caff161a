/*
 * Checks the CZECH collation of CsSqliteHandle in two ways. One test compares it with QCollator on
 * pairs of difficult texts: the same file is opened again through plain SQLite, where the
 * collation name is bound to CompareAsQt, and CompareAll must give equal signs on both
 * connections. The other test fixes the order of a few words by hand, so it does not depend on
 * QCollator.
 */
#include "platform/data/sqlite/sqlite_handle.h"
#include "support/files.h"

#include <QCollator>

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

using testing::ElementsAre;

/// The order as QCollator gives it on the UTF-16 that SQLite makes of each text, whatever its bytes.
int CompareAsQt(void*, int leftBytes, const void* left, int rightBytes, const void* right) {
    // Built once, because SQLite calls this function for one comparison after another. The lambda
    // lets the setter run before the object becomes const.
    static const QCollator collator = [] {
        QCollator czech{QLocale(QLocale::Czech, QLocale::Czechia)};
        czech.setCaseSensitivity(Qt::CaseInsensitive);
        return czech;
    }();
    // SQLite passes lengths in bytes and promises no terminator, hence the division: six bytes are
    // three units.
    const auto view = [](const void* text, int bytes) {
        return QStringView(static_cast<const char16_t*>(text), bytes / sizeof(char16_t));
    };
    return collator.compare(view(left, leftBytes), view(right, rightBytes));
}

/// Every pair of texts, as -1, 0 or 1.
std::vector<int> CompareAll(sqlite3* database) {
    sqlite3_stmt* statement = nullptr;
    // The difference of the two truth values is 1, 0 or -1. Sorting by both rowids gives the pairs
    // the same order on each connection, so the two vectors can be compared place by place.
    EXPECT_EQ(sqlite3_prepare_v2(database,
                                 "SELECT (a.x > b.x COLLATE CZECH) - (a.x < b.x COLLATE CZECH) FROM t a, t b "
                                 "ORDER BY a.rowid, b.rowid",
                                 -1, &statement, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(database);
    std::vector<int> signs;
    while (sqlite3_step(statement) == SQLITE_ROW)
        signs.push_back(sqlite3_column_int(statement, 0));
    sqlite3_finalize(statement);
    return signs;
}

std::vector<CString> Sorted(const CsSqliteHandle& database) {
    // rowid settles ties: ID and id are equal to the collation, and without it their order would
    // be left to SQLite.
    const SqliteStatement statement = database.Prepare("SELECT x FROM t ORDER BY x COLLATE CZECH, rowid");
    std::vector<CString> texts;
    while (database.Step(statement))
        texts.push_back(
            FromSqliteText(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0))));
    return texts;
}

TEST(CzechCollationTest, UnicodeDatabasesOfBothFormsSortAsQtDoes) {
    // Bytes as hexadecimal, so that ill-formed UTF-8 reaches the collation unchanged.
    const char* const texts[] = {
        "",           "63",     "6368",   "68",           "69",           "43684F44",   "434841",
        "6368FC7A65", "c48d",   "c48c",   "64",           "61",           "c3a1",       "41",
        "c381",       "7a",     "c5be",   "c5bd",         "c599",         "72",         "73",
        "c5a1",       "31",     "3130",   "32",           "20",           "2d",         "c3a4",
        "65cc81",     "c3a9",   "c48f",   "f09f9880",     "ff",           "80",         "c3",
        "c328",       "e282",   "eda080", "efbfbe",       "efbfbf",       "f4908080",   "c0af",
        "f880808080", "61ff62", "6180",   "61c3",         "e282ac",       "4e554c4c",   "30",
        "3039",       "393939", "303030", "313030303030", "313030303031", "3130303030", "3161",
        "31202031",   "312d",   "313030", "310a",
    };
    for (const char* encoding : {"UTF-8", "UTF-16le"}) {
        SCOPED_TRACE(encoding);
        const TempFolder folder;
        const std::string file = folder / "collation.db";
        const CsSqliteHandle database(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // SQLite fixes the encoding when the database is created, so this must come before CREATE
        // TABLE.
        database.Execute(CString("PRAGMA encoding = '") + encoding + "'");
        database.Execute("CREATE TABLE t (x TEXT)");
        // The cast takes the bytes in the encoding of the database: 6368 is the text ch in UTF-8
        // but a single character in UTF-16le.
        for (const char* text : texts)
            database.Execute(CString("INSERT INTO t VALUES (CAST(x'") + text + "' AS TEXT))");

        sqlite3* reference = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file.c_str(), &reference, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        // SQLITE_UTF16_ALIGNED makes SQLite hand over text at even addresses, which the cast to
        // char16_t in CompareAsQt needs.
        sqlite3_create_collation(reference, kCzechCollation, SQLITE_UTF16_ALIGNED, nullptr, CompareAsQt);
        EXPECT_EQ(CompareAll(database.Get()), CompareAll(reference));
        sqlite3_close(reference);
    }
}

TEST(CzechCollationTest, ChFollowsHAndCaseMakesNoDifference) {
    const CsSqliteHandle database({}, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    database.Execute("CREATE TABLE t (x TEXT)");
    database.Execute(u8"INSERT INTO t VALUES ('chata'), ('Hrad'), ('cukr'), ('čaj'), ('Ábel'), ('abeceda'), "
                     u8"('Žába'), ('zebra'), ('řeka'), ('ruka'), ('ID'), ('id'), (''), ('10'), ('9')");
    // ch counts as a letter after h, so chata follows Hrad. 10 comes before 9 because digits are
    // compared one by one and not as numbers.
    EXPECT_THAT(Sorted(database),
                ElementsAre("", "10", "9", "abeceda", CString(u8"Ábel"), "cukr", CString(u8"čaj"), "Hrad",
                            "chata", "ID", "id", "ruka", CString(u8"řeka"), "zebra", CString(u8"Žába")));
}

} // namespace
} // namespace kavina::test
