#include "engine/data/report_config.h"
#include "engine/data/sql_definition_file.h"
#include "support/files.h"
#include "support/program.h"

#include <gmock/gmock.h>

namespace kavina::test {
namespace {

class DefinitionFilesTest : public testing::Test {
protected:
    ReportConfigEntry ReadConfig(const std::string& section) const {
        WriteBytes(m_folder / "Tisk/Report.cfg", "[REPORTS]\r\nCOUNT_REP=1\r\n[Rep0]\r\n" + section);
        return ReadReportConfig(m_folder.Path().string(), "Rep0");
    }

    CsSqlDefinitionFile Load(DatabaseEngine engine = DatabaseEngine::File) const {
        return {m_folder / "A.b.rkv", engine};
    }

    TempFolder m_folder;
    std::string m_path = m_folder / "A.b.dat";
};

TEST_F(DefinitionFilesTest, ConfigurationEntriesSplitIntoItems) {
    const std::pair<std::string, tsDataDefinition> cases[] = {
        {"COUNT_TAB=0\nMAIN=FA NoID\nDETAILS=FApol;;RefAg;Poradi, ID",
         {"FA", "", true, "FApol", "RefAg", "Poradi, ID"}},
        {"COUNT_TAB=0\nMAIN=FA; NoID", {"FA", " NoID", true}},
        {"COUNT_TAB=1\nMAIN=FA Datum DESC\nDETAILS=FApol;RefAg\ntab0=FA;NoID;Cislo",
         {"FA", "Datum DESC", true, "FA", "RefAg", "", {{"FA"}}}},
        {"COUNT_TAB=4\nMAIN=FA\ntab0=AD RefAD\ntab1=SK DETAILS=Kod;IDS\ntab2=X;details=x\ntab3=",
         {.mainTable = "FA", .tables = {{"AD", "RefAD"}, {"SK", "", "Kod", "IDS"}, {"X", "details=x"}, {}}}},
    };
    for (const auto& [section, definition] : cases) {
        const ReportConfigEntry entry = ReadConfig(section);
        EXPECT_EQ(entry.fault, "");
        EXPECT_TRUE(entry.definition == definition) << section;
    }
}

TEST_F(DefinitionFilesTest, FaultyConfigurationNamesItsFault) {
    EXPECT_EQ(ReadReportConfig(m_folder.Path().string(), "Rep0").fault,
              u8"Nenalezen konfigurační soubor " + CString(m_folder / "Tisk/Report.cfg") + '.');
    // A section that is missing, or lacks its count of tables, names the file and what it must hold.
    const CString config(m_folder / "Tisk/Report.cfg");
    EXPECT_EQ(ReadConfig("MAIN=FA").fault,
              u8"Chybný Rep0. Soubor " + config +
                  u8" nemá oddíl [Rep0] s položkou COUNT_TAB, počtem tabulek od 0.");
    EXPECT_EQ(ReadReportConfig(m_folder.Path().string(), "Rep7").fault,
              u8"Chybný Rep7. Soubor " + config +
                  u8" nemá oddíl [Rep7] s položkou COUNT_TAB, počtem tabulek od 0.");
    EXPECT_EQ(ReadConfig("COUNT_TAB=2\ntab0=FA").fault, u8"Chybí tabulka tab1 v definici Rep0.");
    EXPECT_EQ(ReadConfig("COUNT_TAB=1\ntab0=FA;DETAILS=").fault,
              u8"Chyba v souboru \\Tisk\\Report.cfg. Za DETAILS není uveden název sloupce.");
}

TEST_F(DefinitionFilesTest, EachEngineTakesItsOwnElement) {
    WriteBytes(m_path, R"(<report><sql><where>any</where></sql><sql database="sql_server"><where>
        <![CDATA[FA.a < 1]]> <![CDATA[OR b]]></where></sql></report>)");
    CsQueryMap map;
    map.LoadFromText("FA,qFA");
    tsSavedQuery query{.querySelect = "kept"};
    Load(DatabaseEngine::Server).ReadSqlDefinitionXml(query, map);
    EXPECT_EQ(query.queryWhere, "qFA.a < 1 OR b");
    Load().ReadSqlDefinitionXml(query, map);
    EXPECT_EQ(query.queryWhere, "any");
    EXPECT_EQ(query.querySelect, "kept");

    EXPECT_FALSE(CsSqlDefinitionFile(m_folder / "A.b.RKV", DatabaseEngine::File).HasStatement());
    WriteBytes(m_path, "<report><sql></report>");
    EXPECT_FALSE(Load().HasStatement());
}

TEST_F(DefinitionFilesTest, FilesInUtf8ReadAsThoseInCodePage1250) {
    const CString where = u8"Obec = 'České Budějovice'";
    const std::string utf8 = where.ToUtf8();
    const std::string cp1250 = where.Bytes();
    const std::string iso88592 = "Obec = '\xC8"
                                 "esk\xE9"
                                 " Bud\xECjovice'";
    const auto declared = [](const std::string& encoding) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>";
    };
    for (const std::string& bytes :
         {declared("windows-1250") + "<report><sql><where>" + utf8, "\xEF\xBB\xBF<report><sql><where>" + utf8,
          "<report><sql><where>" + cp1250, declared("windows-1250") + "<report><sql><where>" + cp1250,
          declared("ISO-8859-2") + "<report><sql><where>" + iso88592}) {
        SCOPED_TRACE(bytes);
        WriteBytes(m_path, bytes + "</where></sql></report>");
        tsSavedQuery query;
        Load().ReadSqlDefinitionXml(query, {});
        EXPECT_EQ(query.queryWhere, where);
    }

    for (const std::string& table : {CString(u8"Tržby").ToUtf8(), CString(u8"Tržby").Bytes()})
        EXPECT_EQ(ReadConfig("COUNT_TAB=1\nMAIN=" + table + "\ntab0=" + table).definition.mainTable,
                  u8"Tržby");
}

TEST_F(DefinitionFilesTest, WrittenFilesAreWellFormedAndReadBack) {
    const CString awkward = u8"a[b[1]]> 'č' & \"<x>\"";
    const tsDataDefinition definition{
        awkward, "", true, "FApol", awkward, "", {{"AD", awkward, "", "ID"}, {awkward}}};
    ASSERT_TRUE(SaveSqlDefinition(m_path, FormatSqlDefinition(definition)));
    EXPECT_EQ(OutputOf({"xmllint", "--xpath", "string(//details/@ref)", m_path}), awkward.ToUtf8() + '\n');
    EXPECT_TRUE(Load().ReadViewDefinitionXml() == definition);

    CsQueryMap map;
    map.LoadFromText("FA,qFA");
    const tsSavedQuery query{
        .querySelect = "SELECT * FROM qFA", .queryWhere = awkward, .queryOrderByPost = "]]>]]>"};
    ASSERT_TRUE(SaveSqlDefinition(m_path, FormatSqlDefinition(query, map)));
    EXPECT_EQ(OutputOf({"xmllint", "--xpath", "string(//select)", m_path}), " SELECT * FROM FA \n");
    tsSavedQuery read{.agFilter = "replaced"};
    Load().ReadSqlDefinitionXml(read, map);
    EXPECT_EQ(std::tie(read.querySelect, read.queryWhere, read.queryOrderByPost, read.agFilter),
              std::tie(query.querySelect, query.queryWhere, query.queryOrderByPost, query.agFilter));

    const std::string old = ReadBytes(m_path);
    EXPECT_FALSE(SaveSqlDefinition(m_path, FormatSqlDefinition({.queryWhere = "\x01"}, map)));
    EXPECT_EQ(ReadBytes(m_path), old);
}

} // namespace
} // namespace kavina::test
