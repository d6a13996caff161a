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
    const struct {
        tsSavedQuery query;
        CString filter;
        CString statement;
    } cases[] = {
        {{.querySelect = "S", .agFilter = "B"}, "C", "S WHERE ((B) AND (C))"},
        {{.querySelect = "S", .queryWhere = "A", .queryGroupBy = "G"}, "", "S WHERE (A) GROUP BY G"},
        {{.querySelect = "S", .queryWhere = "A #OR_AG_FILTER#", .agFilter = "B"},
         "C",
         "S WHERE (((A OR (F)) AND (B)) AND (C))"},
        {{.querySelect = "S",
          .queryOrderBy = "X",
          .queryOrderByPost = "Y",
          .rpGetGroupy = true,
          .groupSort = "G"},
         "",
         "S ORDER BY X,G,Y"},
        {{.querySelect = "S",
          .queryOrderBy = "X",
          .queryOrderByPost = "#COMMA_AG_SORT_COMMA#",
          .groupSort = "G"},
         "",
         "S ORDER BY X,X"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(BuildQueryStatement(row.query, {"F", "X"}, row.filter, DatabaseEngine::File),
                  row.statement);
    EXPECT_EQ(BuildQueryStatement(cases[4].query, {"F", "X"}, "", DatabaseEngine::Server), "S ORDER BY X");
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

TEST(RecordSelectionTest, OnlyATablesFirstConditionCounts) {
    const RecordSelection selection{
        .conditions = {{"FA", "a", true}, {"FA", "b", false}, {"AD", "c", false}}};
    EXPECT_EQ(selection.ApplySqlWhere("FA", "own"), "own and a");
    EXPECT_EQ(selection.ApplySqlWhere("FA", ""), "a");
    EXPECT_EQ(selection.ApplySqlWhere("AD", "own"), "c");
    EXPECT_EQ(selection.ApplySqlWhere("ad", "own"), "own");
}

} // namespace
} // namespace kavina::test
