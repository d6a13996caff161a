#include "engine/data/order_by.h"
#include "engine/data/placeholders.h"
#include "engine/data/record_selection.h"
#include "engine/data/saved_query.h"
#include "platform/support/records.h"
#include "support/databases.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

struct TextCase {
    CString text;
    CString agenda;
    CString result;
};

TEST(PlaceholdersTest, FilterJoinsWhatPrecedesIt) {
    const TextCase cases[] = {
        {"x = 1 #AND_AG_FILTER#", " y = 2 ", "x = 1 AND (y = 2)"},
        {"x = 1 #AND_AG_FILTER#\n GROUP BY x", "", "x = 1 GROUP BY x"},
        {"#OR_AG_FILTER#", "y = 2", "(y = 2)"},
        {"a #OR_AG_FILTER# AND b#AND_AG_FILTER#", "y", "a OR (y) AND b AND (y)"},
        {"#AND_AG_FILTER#", "t = '#AND_AG_FILTER##OR_AG_FILTER#'", "(t = '#AND_AG_FILTER##OR_AG_FILTER#')"},
        {" x ", "y", " x "},
    };
    for (const auto& [text, filter, result] : cases)
        EXPECT_EQ(ReplaceAgFilterPlaceholders(text, filter), result);
}

TEST(PlaceholdersTest, SortGetsItsCommas) {
    const TextCase cases[] = {
        {"A #COMMA_AG_SORT_COMMA# B", "X", "A, X, B"},
        {"A #COMMA_AG_SORT_COMMA# B", "", "A, B"},
        {"#COMMA_AG_SORT_COMMA#", "", ""},
        {"#COMMA_AG_SORT_COMMA#", "'#COMMA_AG_SORT_COMMA#'", "'#COMMA_AG_SORT_COMMA#'"},
    };
    for (const auto& [text, sort, result] : cases)
        EXPECT_EQ(ReplaceAgSortPlaceholder(text, sort), result);
}

TEST(OrderByTest, RepeatedColumnsGo) {
    const std::pair<CString, CString> cases[] = {
        {"[T].[A] ASC, t.a DESC, SUM(B), C", "[T].[A] ASC, SUM(B), C"},
        {"T.A ,  A  DESC,U.A,", "T.A, U.A"},
        {"f(a , b), F(A,B), f(a, c)", "f(a,b), f(a,c)"},
        {"[Ma ascii], Ma", "[Ma ascii], Ma"},
        {R"("T"."A", t.a DESC, [t].A)", R"("T"."A")"},
        {"x = 'a,  b', x = 'c,  b'", "x = 'a,  b', x = 'c,  b'"},
    };
    for (const auto& [list, result] : cases)
        EXPECT_EQ(NormalizeOrderBy(list), result);
}

TEST(SavedQueryTest, PartsCombineInOrder) {
    const CString select = "SELECT * FROM t";
    const struct {
        tsSavedQuery query;
        CString filter;
        CString statement;
    } cases[] = {
        {{.querySelect = select, .agFilter = "B"}, "C", "SELECT * FROM t WHERE ((B) AND (C))"},
        {{.querySelect = select, .queryWhere = "A", .queryGroupBy = "G"},
         "",
         "SELECT * FROM t WHERE (A) GROUP BY G"},
        {{.querySelect = select, .queryWhere = "A #OR_AG_FILTER#", .agFilter = "B"},
         "C",
         "SELECT * FROM t WHERE (((A OR (F)) AND (B)) AND (C))"},
        {{.querySelect = select,
          .queryOrderBy = "X",
          .queryOrderByPost = "Y",
          .rpGetGroupy = true,
          .groupSort = "G"},
         "",
         "SELECT * FROM t ORDER BY X,G,Y"},
        {{.querySelect = select,
          .queryOrderBy = "X",
          .queryOrderByPost = "#COMMA_AG_SORT_COMMA#",
          .groupSort = "G"},
         "",
         "SELECT * FROM t ORDER BY X,X"},
        // The select's own condition and sort come first.
        {{.querySelect = "SELECT * FROM t WHERE a OR b ORDER BY c -- own", .queryWhere = "A"},
         "C",
         "SELECT * FROM t WHERE (a OR b) AND ((A) AND (C)) ORDER BY c"},
        {{.querySelect = "SELECT a FROM t UNION SELECT a FROM u", .queryOrderBy = "a"},
         "C",
         "SELECT * FROM (SELECT a FROM t UNION SELECT a FROM u) AS filtered WHERE (C) ORDER BY a"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(
            BuildQueryStatement(row.query, {"F", "X"}, row.filter, DatabaseEngine::File, SqlDialect::Sqlite),
            row.statement);
    EXPECT_EQ(
        BuildQueryStatement(cases[4].query, {"F", "X"}, "", DatabaseEngine::Server, SqlDialect::Postgres),
        "SELECT * FROM t ORDER BY X");
}

/// Each part stays in its place: a condition in its parentheses, a list in its clause.
TEST(SavedQueryTest, RefusesAPartThatWouldLeaveItsPlace) {
    const tsSavedQuery select{.querySelect = "SELECT * FROM t WHERE a = 1"};
    const auto with = [&](CString tsSavedQuery::*part, const CString& text) {
        tsSavedQuery query = select;
        query.*part = text;
        return query;
    };
    const struct {
        SqlDialect dialect;
        tsSavedQuery query;
        tsAgendaQuery agenda;
        CString filter;
        std::string named;
    } cases[] = {
        {SqlDialect::Sqlite, with(&tsSavedQuery::queryWhere, "1=0) OR (1=1"), {}, "", "'1=0) OR (1=1'"},
        {SqlDialect::Access, with(&tsSavedQuery::agFilter, "A = \")\" OR (1=1"), {}, "", "Podmínka 'A = \")"},
        {SqlDialect::Postgres, select, {}, "x = $$)$$) OR (1=1", "Podmínka 'x = $$)$$) OR (1=1'"},
        {SqlDialect::Sqlite,
         with(&tsSavedQuery::queryWhere, "#AND_AG_FILTER#"),
         {"1) OR (1", ""},
         "",
         "'1) OR (1'"},
        {SqlDialect::Sqlite, with(&tsSavedQuery::queryWhere, "1=1; DELETE FROM t"), {}, "", "Podmínka"},
        {SqlDialect::Sqlite,
         with(&tsSavedQuery::queryGroupBy, "a UNION SELECT * FROM u"),
         {},
         "",
         "Seskupení 'a UNION"},
        {SqlDialect::Sqlite, with(&tsSavedQuery::queryOrderBy, "a LIMIT 1"), {}, "", "LIMIT"},
        {SqlDialect::Postgres,
         with(&tsSavedQuery::queryOrderBy, "#COMMA_AG_SORT_COMMA#"),
         {"", "a FETCH FIRST 1 ROW ONLY"},
         "",
         "Řazení 'a FETCH"},
    };
    for (const auto& row : cases) {
        EXPECT_THAT(DaoMessageOf([&] {
                        BuildQueryStatement(row.query, row.agenda, row.filter, DatabaseEngine::File,
                                            row.dialect);
                    }),
                    testing::HasSubstr(row.named));
    }
}

TEST(SavedQueryTest, StoreReplacesAViewButNeverATable) {
    const TestDatabase source(DatabaseEngine::File, "CREATE TABLE t (a); CREATE VIEW q AS SELECT 1;");
    CsDaoDatabase database;
    database.Open(source.Name());
    StoreReportQuery(database, "SELECT 2", "q");
    StoreReportQuery(database, "", "q");
    StoreReportQuery(database, "SELECT 3", "t");
    EXPECT_EQ(source.Run("SELECT * FROM q; SELECT COUNT(a) FROM t"), "2\n0\n");
}

TEST(QueryMapTest, NamesAreReplacedLiterallyAsWholeWords) {
    CsQueryMap map;
    map.LoadFromText("t,Q$1,a.b,c");
    const CString replaced = map.ReplaceNames(u8"SELECT T.x, [t], TX, T_2, část, a.b, axb FROM T",
                                              CsQueryMap::Direction::ToQueryNames);
    EXPECT_EQ(replaced, u8"SELECT Q$1.x, [Q$1], TX, T_2, část, c, axb FROM Q$1");
    EXPECT_EQ(map.ReplaceNames("Q$1.x + Q", CsQueryMap::Direction::ToTableNames), "t.x + Q");
    EXPECT_EQ(map.GetAsString(), "a.b,c,t,Q$1");

    map.LoadFromText("x,y,odd");
    EXPECT_EQ(map.GetQueryName("x"), "x");
    EXPECT_EQ(map.GetQueryName("T"), "Q$1");
}

TEST(QueryMapTest, NewNamesReachTheHostsMap) {
    CMapStringToString host{{"FA", "qFA"}};
    const CMapStringToString extra{{"FA", "other"}, {"AD", "qAD"}};
    CsQueryMap map;
    map.SetHostMap(host, &extra);
    EXPECT_EQ(map.GetAsString(), "AD,qAD,FA,qFA");
    EXPECT_EQ(map.AddUniqueQueryName("fa"), "");

    const CString name = map.AddUniqueQueryName("Soucty");
    EXPECT_THAT(name.Bytes(), testing::MatchesRegex("Soucty_[0-9A-F]{32}"));
    EXPECT_EQ(host, (CMapStringToString{{"FA", "qFA"}, {"Soucty", name}}));
}

TEST(RecordSelectionTest, EachConditionNarrowsInItsOwnParentheses) {
    const RecordSelection selection{.conditions = {{"FA", "a OR b -- x", true},
                                                   {"FA", "c", true},
                                                   {"AD", "d", false},
                                                   {"AD", "e", true},
                                                   {"PO", "", false}}};
    EXPECT_EQ(selection.ApplySqlWhere("FA", "ID = 1", SqlDialect::Sqlite), "ID = 1 and (a OR b) and (c)");
    EXPECT_EQ(selection.ApplySqlWhere("FA", "", SqlDialect::Sqlite), "(a OR b) and (c)");
    EXPECT_EQ(selection.ApplySqlWhere("AD", "own", SqlDialect::Sqlite), "(d) and (e)");
    EXPECT_EQ(selection.ApplySqlWhere("ad", "own", SqlDialect::Sqlite), "own");
    EXPECT_EQ(selection.ApplySqlWhere("PO", "own", SqlDialect::Sqlite), "");

    const RecordSelection escaping{.conditions = {{"FA", "1=1) OR (1=1", true}}};
    EXPECT_THAT(DaoMessageOf([&] { escaping.ApplySqlWhere("FA", "ID = 1", SqlDialect::Sqlite); }),
                testing::StartsWith("Podmínka '1=1) OR (1=1': "));
}

} // namespace
} // namespace kavina::test
