#include "engine/data/data_binding.h"
#include "platform/data/sql/tokens.h"
#include "platform/support/prompts.h"
#include "platform/support/records.h"
#include "platform/system/file_status.h"
#include "platform/system/settings.h"
#include "support/databases.h"
#include "toolkit/error_processor.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

const std::string kCompany = R"(
    CREATE TABLE "FA" ("ID" INTEGER, "Cislo" VARCHAR(10), "RefAD" INTEGER);
    CREATE TABLE "FApol" ("ID" INTEGER, "RefAg" INTEGER, "Kod" VARCHAR(20), "Kc" CURRENCY REAL);
    CREATE TABLE "AD" ("ID" INTEGER, "Firma" VARCHAR(32));
    CREATE TABLE "SKz" ("IDS" VARCHAR(20), "Nazev" TEXT);
    INSERT INTO "FA" VALUES (1, 'F1', 7), (2, 'F2', NULL), (3, 'F3', 8);
    INSERT INTO "FApol" VALUES (13, 1, 'O''Brien', 1), (12, 1, NULL, 2), (11, 1, '\'' OR 1=1 --', 3),
                               (10, 1, 'neni', 4), (20, 2, 'šroub', 5);
    INSERT INTO "AD" VALUES (7, 'Žula'), (8, 'Opuka');
    INSERT INTO "SKz" VALUES ('šroub', 'Šroub'), ('O''Brien', 'Whisky'), ('\'' OR 1=1 --', 'Past');
    CREATE VIEW "qVelke" AS SELECT * FROM "FA" WHERE "ID" > 1;
)";

/// The file is in code page 1250.
constexpr const char8_t* kConfig = u8R"(
[REPORTS]
COUNT_REP=4
Rep0=Faktura
Rep2=Soupiska
Rep3=...bez názvu xxx...
[Rep0]
COUNT_TAB=4
MAIN=FA
DETAILS=FApol;RefAg;ID
tab0=FA
tab1=FApol
tab2=AD RefAD
tab3=SKz DETAILS=Kod;IDS
[Rep2]
COUNT_TAB=1
MAIN=FA ID DESC
tab0=FA
[Withdrawn]
COUNT_TAB=-999
[NoTable]
COUNT_TAB=2
MAIN=FA
tab0=FA
tab1=Neni
[BadMainLink]
COUNT_TAB=2
MAIN=FA
tab0=FA
tab1=AD RefAD;Neni
[BadSort]
COUNT_TAB=1
MAIN=FA Neni
tab0=FA
[WithoutId]
COUNT_TAB=1
MAIN=SKz
tab0=SKz
[MainWithoutId]
COUNT_TAB=2
MAIN=SKz
DETAILS=FApol;RefAg
tab0=SKz
tab1=FApol
[MainWithoutLink]
COUNT_TAB=2
MAIN=FA
tab0=FA
tab1=AD Neni
[BadDetailLink]
COUNT_TAB=2
MAIN=FA NoID
tab0=FA
tab1=AD DETAILS=RefAD;Neni
[Blank]
COUNT_TAB=0
[Reserved]
COUNT_TAB=3
MAIN=Table
DETAILS=Group;Table;ID
tab0=Table
tab1=Group
tab2=Where DETAILS=Select;From
)";

/// A host's run of the definition "Rep0" for invoice 1, in the background, on a lent connection.
class DataBindingTest : public testing::TestWithParam<DatabaseEngine> {
protected:
    DataBindingTest() {
        WriteBytes(m_root / "Tisk/Report.cfg", CString(kConfig).Bytes());
        m_host.Open(m_source.Name(), false, /*readOnly=*/true);
        m_binding.SetHostDatabase(&m_host);
        UseBackgroundErrorProcessor();
    }
    ~DataBindingTest() override { ResetErrorProcessor(); }

    bool Open(const CString& dataKey) {
        m_context.dataKey = dataKey;
        return m_binding.OpenReportData(m_context);
    }

    void WriteDefinitionFile(const std::string& elements) const {
        WriteBytes(m_root / "layout.dat", "<report>" + elements + "</report>");
    }

    /// Walks the records as a run does, and gives a line of the columns' values for each.
    std::string Walk(const std::vector<CString>& keys) {
        std::string text;
        for (CRpRecordset& records = *m_binding.GetRecordDataSet(); !records.IsEOF(); records.MoveNext()) {
            m_binding.RequeryDetailSets();
            for (const CString& key : keys)
                text += Value(key) + (&key == &keys.back() ? '\n' : '|');
        }
        m_binding.RequeryDetailSets();
        return text;
    }

    const DataColumn& Column(const CString& key) const {
        const auto found = std::ranges::find(m_binding.GetColumns(), key, &DataColumn::key);
        return m_binding.GetColumns().at(found - m_binding.GetColumns().begin());
    }

    std::string Value(const CString& key) const {
        const DataColumn& column = Column(key);
        return column.dataSet->HasValues() ? ValueText(column.dataSet->GetFieldValue(column.index)) : "";
    }

    static std::string Log() { return GetErrorProcessor()->GetLog().ToUtf8(); }

    /// As the engine's statements name it.
    static std::string Quoted(const CString& name) {
        return QuoteSqlName(name,
                            GetParam() == DatabaseEngine::File ? SqlDialect::Sqlite : SqlDialect::Postgres)
            .ToUtf8();
    }

    TempFolder m_root;
    TestDatabase m_source{GetParam(), kCompany};
    CsDaoDatabase m_host{GetParam()};
    CMapStringToString m_hostMap;
    CsDataBinding m_binding;
    DataContext m_context{.layoutPath = m_root / "layout.rkv",
                          .hostRun = true,
                          .rootFolder = m_root.Path().string(),
                          .recordId = "1"};
};

INSTANTIATE_TEST_SUITE_P(, DataBindingTest, testing::Values(DatabaseEngine::File, DatabaseEngine::Server),
                         testing::PrintToStringParamName());

/// For what does not depend on the engine.
class DataOpeningTest : public DataBindingTest {};

INSTANTIATE_TEST_SUITE_P(, DataOpeningTest, testing::Values(DatabaseEngine::File),
                         testing::PrintToStringParamName());

TEST_P(DataBindingTest, InvoiceShowsWhatAJoinReturns) {
    m_context.recordId = "99";
    EXPECT_FALSE(Open("Rep0"));
    EXPECT_THAT(Log(), HasSubstr("Tabulka FA nemá záznam s ID 99."));
    UseBackgroundErrorProcessor();
    for (const std::string id : {"1", "2", ""}) {
        m_context.recordId = id;
        ASSERT_TRUE(Open("Rep0")) << Log();
        EXPECT_EQ(
            Walk({"FA.Cislo", "AD.Firma", "FApol.ID", "SKz.Nazev"}),
            m_source.Run(
                R"(SELECT "Cislo", "Firma", p."ID", "Nazev" FROM "FA" f JOIN "FApol" p ON "RefAg" = f."ID"
                                  LEFT JOIN "AD" a ON a."ID" = "RefAD" LEFT JOIN "SKz" ON "IDS" = "Kod" WHERE f."ID" = )" +
                (id.empty() ? "1" : id) + " ORDER BY 3"))
            << id;
    }
    EXPECT_EQ(Log(), "");
}

/// A table that follows each item's record keeps the host's condition on every record.
TEST_P(DataBindingTest, HostsConditionNarrowsATableThatFollowsTheRecords) {
    m_binding.AddSqlWhere("SKz", "Nazev <> 'Past'", 1);
    ASSERT_TRUE(Open("Rep0")) << Log();
    EXPECT_EQ(Walk({"FApol.ID", "SKz.Nazev"}), "10|\n11|\n12|\n13|Whisky\n");
}

TEST_P(DataBindingTest, WithoutAMainRecordEveryTableOpensEmpty) {
    m_context.recordId = "";
    m_binding.AddSqlWhere("FA", "ID < 0", 1);
    ASSERT_TRUE(Open("Rep0")) << Log();
    for (const auto& dataSet : m_binding.GetDataSets())
        EXPECT_TRUE(dataSet->HasNoData() && dataSet->IsOpen() && dataSet->GetRecordCount() == 0)
            << dataSet->GetSource();
    EXPECT_EQ(Column("SKz.Nazev").type, DataType::Memo);
}

TEST_P(DataBindingTest, RefusesAHostsConditionOrQueryForATableThatItDoesNotRead) {
    const struct {
        const char* name;
        std::function<void()> select;
        const char* message;
    } cases[] = {
        {"condition", [&] { m_binding.AddSqlWhere("FAX", "ID = 2", 1); },
         "Sestava nečte tabulku FAX, pro kterou byla zadána podmínka ID = 2."},
        // Conditions name data sets as the query map leaves them.
        {"condition on a mapped table",
         [&] {
             m_hostMap = {{"FA", "qVelke"}};
             m_binding.QueryMap().SetHostMap(m_hostMap);
             m_binding.AddSqlWhere("FA", "ID = 2", 1);
         },
         "tabulku FA, pro kterou"},
        {"query map",
         [&] {
             m_hostMap = {{"FAX", "qVelke"}};
             m_binding.QueryMap().SetHostMap(m_hostMap);
         },
         "Sestava nečte tabulku FAX, za kterou byl zadán dotaz qVelke."},
    };
    m_context.recordId = "2";
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_binding = {};
        m_binding.SetHostDatabase(&m_host);
        UseBackgroundErrorProcessor();
        row.select();
        EXPECT_FALSE(Open("Rep0"));
        EXPECT_THAT(Log(), HasSubstr(row.message));
    }
    m_context.hostRun = false;
    EXPECT_TRUE(Open("Rep0")) << "only a host is refused";
}

TEST_P(DataBindingTest, SelectionSurvivesARequeryAndASwitch) {
    const TestDatabase other(GetParam(), kCompany + R"(UPDATE "FA" SET "Cislo" = 'G' || "ID";)");
    const struct {
        const char* name;
        CString dataKey;
        std::function<void()> select;
        CString rows;
    } cases[] = {
        {"record id", "Rep0", [&] { m_context.recordId = "2"; }, "F2\n"},
        {"no record id", "Rep2", [] {}, "F3\nF2\nF1\n"},
        {"added condition", "Rep0", [&] { m_binding.AddSqlWhere("FApol", "Kc > 2", 1); }, "F1\nF1\n"},
        {"query map", "Rep2",
         [&] {
             m_hostMap = {{"fa", "qVelke"}};
             m_binding.QueryMap().SetHostMap(m_hostMap);
             m_binding.AddSqlWhere("qVelke", "ID < 3", 0);
         },
         "F2\n"},
        {"saved query", "Rep2",
         [&] {
             m_binding.SetSavedQuery(
                 {.queryName = "fa",
                  .querySelect = "SELECT * FROM FA",
                  .queryWhere = "ID <> 2",
                  .rpGetGroupy = true,
                  .groupLayout = "groups.rkv"},
                 [](const CString& layout) { return layout == "groups.rkv" ? "Cislo" : ""; });
         },
         "F1\nF3\n"},
        {"saved query of another table", "Rep0",
         [&] {
             m_context.recordId = "2";
             m_binding.SetSavedQuery({.queryName = "AD", .querySelect = "SELECT * FROM AD"}, {});
         },
         "F2\n"},
        {"statement with a view", "Rep2",
         [&] {
             m_binding.SetAgendaQuery({"RefAD > 0", "Cislo"});
             WriteDefinitionFile(
                 "<sql><addView><name>Vyber</name><select>SELECT * FROM FA WHERE ID > 1 #AND_AG_FILTER#"
                 "</select></addView><select>SELECT * FROM Vyber</select></sql>");
         },
         "F3\n"},
        {"statement with a condition and a sort of its own", "Rep2",
         [&] {
             m_binding.AddSqlWhere("FA", "Cislo <> 'F9'", 1);
             WriteDefinitionFile(
                 "<sql><select>SELECT * FROM FA WHERE ID = 1 OR ID = 3 ORDER BY ID DESC</select>"
                 "<where>RefAD > 0</where></sql>");
         },
         "F3\nF1\n"},
        {"definition with a view", "Rep2",
         [&] {
             m_context.recordId = "1";
             WriteDefinitionFile(
                 "<views><addView><name>Radky</name><select>SELECT * FROM FApol WHERE Kc &lt; 4</select>"
                 "</addView></views><document><main>FA</main><details ref='RefAg'>Radky</details>"
                 "<tables><table>FA</table><table>Radky</table></tables></document>");
         },
         "F1\nF1\nF1\n"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_binding = {};
        m_binding.SetHostDatabase(&m_host);
        // A host's record id is refused where the main table is read whole.
        m_context.recordId = row.dataKey == "Rep2" ? "" : "1";
        row.select();
        ASSERT_TRUE(Open(row.dataKey)) << Log();
        EXPECT_EQ(Walk({"FA.Cislo"}), row.rows.Bytes());

        m_binding.CloseDataSets();
        m_binding.RequeryDataSets(m_context);
        EXPECT_EQ(Walk({"FA.Cislo"}), row.rows.Bytes());

        ASSERT_TRUE(m_binding.SwitchDatabase(other.Name(), m_context)) << Log();
        CString switched = row.rows;
        switched.Replace('F', 'G');
        EXPECT_EQ(Walk({"FA.Cislo"}), switched.Bytes());
        EXPECT_TRUE(m_host.IsOpen());
    }
    EXPECT_EQ(Log(), "");
}

TEST_P(DataOpeningTest, FailedSwitchStaysOnTheOldDatabase) {
    const TestDatabase withoutTable(GetParam(), kCompany + "DROP TABLE SKz;");
    const TestDatabase otherColumns(
        GetParam(), kCompany + "ALTER TABLE FApol DROP COLUMN ID; ALTER TABLE FApol ADD ID INT;");
    m_context.recordId = "2";
    ASSERT_TRUE(Open("Rep0"));
    for (const std::string& name : {m_root / "missing.db", withoutTable.Name(), otherColumns.Name()}) {
        UseBackgroundErrorProcessor();
        EXPECT_FALSE(m_binding.SwitchDatabase(name, m_context));
        EXPECT_THAT(Log(), HasSubstr("Nepodařilo se otevřít databázi sestavy."));
    }
    EXPECT_EQ(m_binding.GetDatabase().GetDatabase(), &m_host);
    EXPECT_EQ(Walk({"FApol.ID", "SKz.Nazev"}), "20|Šroub\n");
}

TEST_P(DataBindingTest, JoinedColumnsGetQualifiedKeysAndCaptions) {
    m_context.query = true;
    m_context.recordId.Clear();
    m_context.findCaption = [](const CString& table, const CString& column) {
        const bool known = table + column == "ADFirma" || table + column == "qSpojeniID";
        return known ? std::optional("caption of " + column) : std::nullopt;
    };
    m_binding.SetSavedQuery(
        {.queryName = "qSpojeni",
         .querySelect = "SELECT FA.ID, AD.ID, Firma, 1 AS Jedna FROM FA JOIN AD ON AD.ID = RefAD"},
        {});
    ASSERT_TRUE(Open("qSpojeni")) << Log();
    std::vector<CString> columns;
    for (const DataColumn& column : m_binding.GetColumns())
        columns.push_back(column.key + '|' + column.caption + '|' + column.sourceTable);
    EXPECT_THAT(columns, ElementsAre("qSpojeni.FA.ID|caption of ID|FA", "qSpojeni.AD.ID|caption of ID|AD",
                                     "qSpojeni.Firma|caption of Firma|AD", "qSpojeni.Jedna|Jedna|qSpojeni"));
}

TEST_P(DataOpeningTest, PrintInfoListsTheDataSetsWithRecordsToLinkTo) {
    m_context.recordId = "2";
    ASSERT_TRUE(Open("Rep0"));
    std::vector<std::string> records;
    for (const _tagPrnInfo::RECINFO& record : m_binding.GetPrintInfo().records)
        records.push_back((record.statement + '|' + record.filter + '|').Bytes() +
                          std::to_string(record.count));
    EXPECT_THAT(records,
                ElementsAre("SELECT * FROM `FA`|`ID` = 2|1", "SELECT * FROM `FApol`|`RefAg` = 2|1",
                            "SELECT * FROM `SKz`|`IDS` IN (SELECT `Kod` FROM `FApol` WHERE `RefAg` = 2)|1"));
}

TEST_P(DataBindingTest, FailuresGoToTheLogAndLeaveNoDataSets) {
    RecordedPrompts prompts;
    const std::pair<CString, std::string> cases[] = {
        {"Rep9", "Chybný Rep9."},
        {"NoTable", "Tabulka Neni v databázi není."},
        {"NoTable", "Nepodařilo se inicializovat tiskovou sestavu."},
        {"BadMainLink",
         "Tabulka AD má chybně nadefinovanou vazbu na hlavní tabulku: " + Quoted("Neni") + " = 7"},
        {"BadSort", "Tabulku FA nelze otevřít s řazením Neni."},
        // A link names the main table's column that it lacks, rather than a link without its value.
        {"MainWithoutId",
         "Tabulka FApol má chybně nadefinovanou vazbu na hlavní tabulku SKz: ta nemá sloupec ID."},
        {"MainWithoutLink",
         "Tabulka AD má chybně nadefinovanou vazbu na hlavní tabulku FA: ta nemá sloupec Neni."},
        {"", ""},
    };
    m_context.recordId.Clear();
    for (const auto& [dataKey, message] : cases) {
        ASSERT_TRUE(Open("Rep0"));
        UseBackgroundErrorProcessor();
        EXPECT_FALSE(Open(dataKey));
        EXPECT_THAT(Log(), HasSubstr(message));
        EXPECT_TRUE(m_binding.GetDataSets().empty() && m_binding.GetColumns().empty() &&
                    !m_binding.GetRecordDataSet());
    }
    // A record is picked in the main table's column ID, which the message names beside the database's.
    m_context.recordId = "2";
    UseBackgroundErrorProcessor();
    EXPECT_FALSE(Open("WithoutId"));
    EXPECT_THAT(Log(),
                HasSubstr("Tabulku SKz nelze otevřít: záznam 2 se v hlavní tabulce hledá ve sloupci ID, "
                          "který tabulka musí mít."));
    m_context.recordId.Clear();

    // Without a host, the way to data is to open the report from the accounting program.
    m_context.hostRun = false;
    UseBackgroundErrorProcessor();
    EXPECT_FALSE(Open("NoTable"));
    EXPECT_THAT(Log(),
                AllOf(HasSubstr("Odpovídající data nejsou k dispozici."), Not(HasSubstr("Tabulka Neni"))));
    m_context.hostRun = true;

    WriteDefinitionFile("<sql><addView><name>V</name><select>SELECT FROM FROM</select></addView></sql>");
    EXPECT_TRUE(Open("Rep0"));
    // The view is named by its unique name, the file's name and a GUID.
    EXPECT_THAT(Log(),
                testing::ContainsRegex("Do databáze se nepodařilo uložit dotaz 'V_[0-9A-F]{32}' definovaný"));
    // A run that nobody watches fails on it.
    ASSERT_EQ(m_binding.GetProblems().size(), 1U);
    EXPECT_THAT(DescribeRunProblem(m_binding.GetProblems()[0]).ToUtf8(),
                testing::ContainsRegex("dotaz 'V_[0-9A-F]{32}' definovaný v .dat souboru. "));

    CsDataBinding withoutDatabase;
    EXPECT_FALSE(withoutDatabase.OpenReportData(m_context));
    EXPECT_THAT(Log(), HasSubstr("Nepodařilo se otevřít databázi sestavy."));
    EXPECT_TRUE(prompts.messages.empty() && prompts.questions.empty() && prompts.fileRequests.empty());
}

TEST_P(DataBindingTest, NamesThatALayoutGivesNeverBecomeSql) {
    const CString stolen = R"(AD WHERE 1 = 0 UNION SELECT 1, (SELECT "Cislo" FROM "FA" WHERE "ID" = 3))";
    const struct {
        const char* name;
        CString dataKey;
        std::string definition; ///< Of the layout's own file.
        std::string message;
    } cases[] = {
        {"stored query", stolen, "", "AD WHERE 1 = 0 UNION"},
        {"main table", "Rep0", "<main>" + stolen.ToUtf8() + "</main><tables><table>FA</table></tables>",
         "AD WHERE 1 = 0 UNION"},
        {"detail reference", "Rep0",
         "<main>FA</main><details ref='RefAg &gt; 0 OR RefAg'>FApol</details>"
         "<tables><table>FA</table><table>FApol</table></tables>",
         "RefAg > 0 OR RefAg"},
        {"link field", "Rep0",
         "<main>FA</main><tables><table>FA</table><table main='RefAD' field='ID = 8 OR ID'>AD</table></tables>",
         "ID = 8 OR ID"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        UseBackgroundErrorProcessor();
        std::filesystem::remove(m_root / "layout.dat");
        if (!row.definition.empty())
            WriteDefinitionFile("<document>" + row.definition + "</document>");
        m_context.query = row.definition.empty();
        EXPECT_FALSE(Open(row.dataKey));
        EXPECT_THAT(Log(), AllOf(HasSubstr(row.message), Not(HasSubstr("F3"))));
        EXPECT_TRUE(m_binding.GetDataSets().empty());
    }
}

TEST_P(DataBindingTest, ReservedWordsAreNamesInTheConfiguration) {
    const TestDatabase reserved(GetParam(), R"(
        CREATE TABLE "Table" ("ID" INTEGER, "Order" VARCHAR(10));
        CREATE TABLE "Group" ("ID" INTEGER, "Table" INTEGER, "Select" VARCHAR(10));
        CREATE TABLE "Where" ("From" VARCHAR(10), "Text" VARCHAR(10));
        INSERT INTO "Table" VALUES (1, 'prvni'), (2, 'druha');
        INSERT INTO "Group" VALUES (11, 1, 'a'), (12, 1, 'b'), (21, 2, 'a');
        INSERT INTO "Where" VALUES ('a', 'A'), ('b', 'B');
    )");
    m_host.Open(reserved.Name(), false, /*readOnly=*/true);
    ASSERT_TRUE(Open("Reserved")) << Log();
    EXPECT_EQ(Walk({"Table.Order", "Group.ID", "Where.Text"}), "prvni|11|A\nprvni|12|B\n");
    EXPECT_EQ(Log(), "");
}

TEST_P(DataBindingTest, NamesWithBlanksAreQuotedInTheConfiguration) {
    const TestDatabase named(GetParam(), R"(
        CREATE TABLE "Asset Items" ("ID" INTEGER, "Kod" VARCHAR(10));
        INSERT INTO "Asset Items" VALUES (1, 'a'), (2, 'b');
    )");
    m_host.Open(named.Name(), false, /*readOnly=*/true);
    m_context.recordId = ""; // A sorted main table is read whole.
    // The ini file takes a pair of double quotes round a whole value away, as it always has.
    for (const char* quoted : {"[Asset Items]", "`Asset Items`", "\"Asset Items\""}) {
        SCOPED_TRACE(quoted);
        WriteBytes(m_root / "Tisk/Report.cfg",
                   std::string("[REPORTS]\nCOUNT_REP=1\n[Named]\nCOUNT_TAB=1\nMAIN=") + quoted +
                       " Kod DESC\ntab0=" + quoted + ";NoID\n");
        ASSERT_TRUE(Open("Named")) << Log();
        EXPECT_EQ(Walk({std::string(quoted) + ".Kod"}), "b\na\n");
        EXPECT_EQ(Log(), "");
    }
}

TEST_P(DataBindingTest, LinksAndItemsWithBlanksAreQuotedInTheConfiguration) {
    const TestDatabase named(GetParam(), R"(
        CREATE TABLE "Asset Items" ("ID" INTEGER, "Kod" VARCHAR(10), "Ref Group" INTEGER);
        CREATE TABLE "Asset Groups" ("Group ID" INTEGER, "Nazev" VARCHAR(10));
        CREATE TABLE "Item Lines" ("ID" INTEGER, "Ref Item" INTEGER, "Text" VARCHAR(10));
        INSERT INTO "Asset Items" VALUES (1, 'a', 7), (2, 'b', 8);
        INSERT INTO "Asset Groups" VALUES (7, 'sedma'), (8, 'osma');
        INSERT INTO "Item Lines" VALUES (1, 1, 'x'), (2, 1, 'y'), (3, 2, 'z');
    )");
    m_host.Open(named.Name(), false, /*readOnly=*/true);
    m_context.recordId = "1";
    WriteBytes(m_root / "Tisk/Report.cfg",
               "[REPORTS]\nCOUNT_REP=1\n[Named]\nCOUNT_TAB=3\nMAIN=[Asset Items]\n"
               "DETAILS=[Item Lines];[Ref Item];ID\ntab0=[Asset Items]\ntab1=[Item Lines]\n"
               "tab2=[Asset Groups];[Ref Group];[Group ID]\n");
    ASSERT_TRUE(Open("Named")) << Log();
    EXPECT_EQ(Walk({"[Asset Items].Kod", "[Item Lines].Text", "[Asset Groups].Nazev"}),
              "a|x|sedma\na|y|sedma\n");
    EXPECT_EQ(Log(), "");
}

TEST_P(DataBindingTest, WrongDetailLinkIsReportedOnce) {
    m_context.recordId.Clear();
    ASSERT_TRUE(Open("BadDetailLink")) << Log();
    EXPECT_EQ(Walk({"FA.ID", "AD.Firma"}), "1|\n2|\n3|\n");
    EXPECT_EQ(Log(), "Tabulka AD má chybně nadefinovanou vazbu na tabulku položek: " + Quoted("Neni") +
                         " = 7\r\n-> OK\r\n\r\n");
}

TEST_P(DataOpeningTest, LayoutWithoutATableGetsOneEmptyDataSet) {
    ASSERT_TRUE(Open("Blank"));
    m_binding.RequeryDataSets(m_context);
    EXPECT_TRUE(m_binding.GetRecordDataSet()->HasNoData() && m_binding.GetRecordDataSet()->IsEOF());
    EXPECT_THAT(m_binding.GetColumns(), IsEmpty());
}

TEST_P(DataBindingTest, DesignerTakesOverFromTheSettings) {
    m_binding.SetSavedQuery(
        {.queryName = "qVelke", .querySelect = "SELECT * FROM qVelke", .agFilter = "RefAD > 0"}, {});
    WriteRegistryString(kSettingsKey, "Database", m_host.GetName());
    WriteRegistryDword(kSettingsKey, "DbEngine", static_cast<int>(GetParam()));
    WriteRegistryDword(kSettingsKey, "ID", 3);
    WriteRegistryString(kSettingsKey, "QueryMap", "FA,qVelke");

    m_binding = {};
    m_context.hostRun = false;
    m_context.recordId.Clear();
    ASSERT_TRUE(Open("Rep0")) << Log();
    EXPECT_EQ(m_binding.GetMainDataSet()->GetSQL(),
              "SELECT * FROM qVelke WHERE ((RefAD > 0) AND (" + Quoted("ID") + " = 3))");
    EXPECT_EQ(Value("AD.Firma"), "Opuka");
    EXPECT_EQ(ReadRegistryString(kSettingsKey, "QueryMap"), "");
}

/// Picks the data source of a given key.
class SourcePrompts : public RecordedPrompts {
public:
    CString wanted;
    std::vector<CString> titles;

    std::optional<DataSourceChoice> ChooseDataSource(const std::vector<DataSource>& sources) override {
        titles.clear();
        for (const DataSource& source : sources)
            titles.push_back(source.title);
        const CString key = std::exchange(wanted, std::exchange(next, {}));
        const auto found = std::ranges::find(sources, key, &DataSource::key);
        return found == sources.end() ? std::nullopt : std::optional(DataSourceChoice{*found, 3});
    }

    CString next; ///< For the second time.
};

TEST_P(DataOpeningTest, UserChoosesTheDatabaseAndTheDefinition) {
    ResetErrorProcessor();
    SourcePrompts prompts;
    prompts.chosenFile = m_source.Name();
    m_binding = {};
    m_context.hostRun = false;
    EXPECT_FALSE(Open(""));
    EXPECT_THAT(prompts.titles, ElementsAre("Faktura", "Soupiska", "qVelke"));
    ASSERT_EQ(prompts.fileRequests.size(), 1);
    EXPECT_EQ(prompts.fileRequests[0].folder, m_root / "Data");

    prompts.wanted = "qVelke";
    ASSERT_TRUE(Open(""));
    EXPECT_EQ(std::tie(m_context.dataKey, m_context.query, m_context.chosenReportKind),
              std::tuple("qVelke", true, 3));
    EXPECT_EQ(Walk({"qVelke.ID"}), "2\n3\n");
}

// A root of one's own has no configuration file: its views are still offered, and a chosen one opens.
TEST_P(DataBindingTest, WithoutAConfigurationFileTheViewsAreOffered) {
    ResetErrorProcessor();
    std::filesystem::remove(m_root / "Tisk/Report.cfg");
    SourcePrompts prompts;
    m_context.hostRun = false;
    prompts.wanted = "qVelke";
    ASSERT_TRUE(Open(""));
    EXPECT_THAT(prompts.messages,
                ElementsAre(CString(u8"Nenalezen konfigurační soubor ") + m_root / "Tisk/Report.cfg" + '.'));
    EXPECT_THAT(prompts.titles, ElementsAre("qVelke"));
    EXPECT_EQ(std::tie(m_context.dataKey, m_context.query), std::tuple("qVelke", true));
    EXPECT_EQ(Walk({"qVelke.Cislo"}), "F2\nF3\n");
}

TEST_P(DataOpeningTest, SwitchesMoveALayoutToAnotherQuery) {
    ResetErrorProcessor();
    SourcePrompts prompts;
    WriteBytes(m_root / "KelRp.ini", "[KelRp]\nChangeQuery=1\n");
    WriteBytes(m_root / "Tisk/Report.cfg",
               "[REPORTS]\nCOUNT_REP=2\nRep0=Old\nRep1=New\n[Rep0]\nCOUNT_TAB=-999\n"
               "[Rep1]\nCOUNT_TAB=1\nMAIN=AD\ntab0=AD\n");
    prompts.wanted = "Rep0";
    prompts.next = "Rep1";
    prompts.answers = {Answer::Yes};
    m_context.recordId = "7";
    ASSERT_TRUE(Open("Rep7"));
    EXPECT_EQ(m_context.dataKey, "Rep1");
    EXPECT_THAT(prompts.questions, ElementsAre(u8"Převést na jiný dotaz?"));

    WriteBytes(m_root / "KelRp.ini", "[KelRp]\nUseLastQuery=1\n");
    m_binding.SetSavedQuery({.queryName = "qNovy", .querySelect = "SELECT MAX(ID) AS Posledni FROM AD"}, {});
    m_context.hostRun = false;
    m_context.query = true;
    ASSERT_TRUE(Open("qStary"));
    EXPECT_EQ(m_context.dataKey, "qNovy");
    EXPECT_EQ(Walk({"qNovy.Posledni"}), "8\n");
    EXPECT_THAT(prompts.messages.at(0).ToUtf8(),
                HasSubstr("z původního qStary na naposledy vytvořený dotaz qNovy."));
}

TEST_P(DataOpeningTest, StoringAQueryThatDoesNotApplyKeepsTheRecordFilter) {
    const auto run = [&] {
        WriteBytes(m_root / "KelRp.ini", "[KelRp]\ndbQuery=1\n");
        WriteRegistryDword(kQueryKey, "_SaveFullQuery", 1);
        m_binding.SetSavedQuery({.queryName = "qAD", .querySelect = "SELECT * FROM AD"}, {});
        Open("Rep0");
        std::cerr << m_binding.GetMainDataSet()->GetRecordCount() << ", " << m_host.GetQueryDefs().front()
                  << ", " << ReadRegistryString(kQueryKey, "_FullQuery");
        std::_Exit(0);
    };
    // Both switches are read once for the process, so this needs a new one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), HasSubstr("1, qAD, SELECT * FROM AD WHERE (`ID` = 1)"));
}

TEST_P(DataOpeningTest, DefinitionFileIsWrittenOnlyWhereAndWhenItMay) {
    ResetErrorProcessor();
    RecordedPrompts prompts;
    ASSERT_TRUE(Open("Rep0"));
    const tsDataDefinition definition = m_binding.GetDefinition();
    ASSERT_TRUE(m_binding.WriteSqlDefinitionXml(m_context));
    ASSERT_TRUE(Open("Rep2"));
    EXPECT_TRUE(m_binding.GetDefinition() == definition);

    WriteBytes(m_root / "layout.dat", "old");
    prompts.answers = {Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(m_binding.WriteSqlDefinitionXml(m_context));
    {
        const FileSizeLimit fullDisk(10);
        EXPECT_FALSE(m_binding.WriteSqlDefinitionXml(m_context));
    }
    SetReadOnly(m_root / "layout.dat", true);
    EXPECT_FALSE(m_binding.WriteSqlDefinitionXml(m_context));
    SetReadOnly(m_root / "layout.dat", false);
    // Each failed write says why, under the text that names the file.
    const CString notWritten =
        CString(u8"Nepodařilo se otevřít soubor '") + m_root / "layout.dat" + u8"' pro zápis.\n";
    EXPECT_THAT(prompts.messages,
                ElementsAre(notWritten + u8"Soubor je příliš velký.", notWritten + u8"Přístup byl odepřen."));
    EXPECT_EQ(ReadBytes(m_root / "layout.dat"), "old");

    m_context.layoutPath = m_root / "Tisk/supplied.rkv";
    EXPECT_FALSE(m_binding.WriteSqlDefinitionXml(m_context));
}

} // namespace
} // namespace kavina::test
