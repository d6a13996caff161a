#include "engine/summary/summary_info.h"
#include "engine/summary/summary_sheet.h"
#include "objects/layout_xml.h"
#include "platform/storage/compound_file.h"
#include "support/files.h"
#include "support/program.h"

namespace kavina::test {
namespace {

using namespace std::chrono;
using testing::HasSubstr;

constexpr std::string_view kSummaryId = "E0859FF2 F94F 6810 AB9108002B27B3D9";
const CSummInfo::Clock::time_point kTenOClock = sys_days(2024y / March / 5) + 10h;

std::string StreamWith(const std::string& sectionHex) {
    const std::string id(kSummaryId);
    return FromHex("FEFF 0000 0A000200" + id + "01000000" + id + "30000000" + sectionHex);
}

TEST(PropertySet, HandWrittenBytesAreReadAndWrittenBack) {
    const std::string bytes = StreamWith("81000000 05000000"
                                         "02000000 30000000  04000000 3C000000  0A000000 4C000000"
                                         "63000000 58000000  00000000 68000000"
                                         "1E000000 04000000 616263 00"           // "abc"
                                         "1E000000 05000000 4E6F76E1 00 000000"  // padded
                                         "40000000 005ED0B2 00000000"            // five minutes
                                         "02100000 03000000 0100 0200 0300 0000" // a vector
                                         "02000000 00000000 01000000 00  63000000 04000000 766563 00");
    CSummInfo info;
    ASSERT_TRUE(info.ReadFromStream(bytes));
    EXPECT_EQ(info.GetTitle(), "abc");
    EXPECT_EQ(info.GetAuthor(), u8"Nová");
    EXPECT_EQ(info.GetSubject() + info.GetNumPages() + info.GetCreateDate(), "");
    EXPECT_EQ(info.GetSecurity(), 0);
    EXPECT_EQ(info.WriteToStream(), bytes);

    info.StartEditPeriod(kTenOClock);
    info.StampSave(kTenOClock + 25min);
    EXPECT_EQ(info.GetEditTime(kTenOClock + 25min + 59s), "30 min");
    EXPECT_EQ(info.GetEditTime(kTenOClock), "30 min");
    EXPECT_EQ(info.GetLastAuthor(), u8"Nová");
}

TEST(PropertySet, AnUnsupportedPropertyIsLeftOutAndForeignTextsAreConverted) {
    CSummInfo info;
    ASSERT_TRUE(info.ReadFromStream(
        StreamWith("58000000 04000000"
                   "11000000 28000000  01000000 34000000  02000000 3C000000  03000000 48000000"
                   "0C000000 03000000 07000000" // a variant
                   "02000000 E9FD 0000"         // UTF-8
                   "1E000000 03000000 C48D 00 00"
                   "1F000000 02000000 5901 0000")));
    info.SetAuthor(u8"ž");
    CSummInfo reread;
    ASSERT_TRUE(reread.ReadFromStream(info.WriteToStream()));
    EXPECT_EQ(reread.GetTitle() + reread.GetSubject() + reread.GetAuthor(), u8"čřž");
}

TEST(PropertySet, ADamagedStreamNeverBreaksTheSummary) {
    CSummInfo titled;
    titled.SetTitle("title");
    const std::string good = titled.WriteToStream();
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string flipped = good;
        flipped[at] = '\xFF';
        for (const std::string& damaged : {good.substr(0, at), flipped}) {
            CSummInfo info = titled;
            if (!info.ReadFromStream(damaged)) {
                ASSERT_EQ(info.WriteToStream(), CSummInfo().WriteToStream()) << at;
            }
            tsSummarySheet::LoadFrom(info, false, false);
            info.StampSave();
            ASSERT_TRUE(CSummInfo().ReadFromStream(info.WriteToStream())) << at;
        }
    }
}

TEST(SummaryInfo, GsfReadsWhatANewLayoutStores) {
    CSummInfo info;
    info.StampNewLayout(kTenOClock);
    info.SetTitle(u8"Přehled účtů");
    CsStorage root;
    root.SetStream(CSummInfo::kStreamName, info.WriteToStream());
    const TempFolder folder;
    WriteBytes(folder / "a.rkv", SerializeCompoundFile(root));

    const std::pair<const char*, const char*> expected[] = {
        {"dc:title", R"("P\305\231ehled \303\272\304\215t\305\257")"},
        {"dc:creator", "BRELANDIX s.r.o."},
        {"meta:editing-cycles", "\"0\""},
        {"meta:generator", "KOLMARIND"},
        {"gsf:page-count", "= 1"},
        {"gsf:security", "= 1"},
        {"meta:creation-date", "2024-03-05T10:00:00Z"}};
    for (const auto& [name, value] : expected)
        EXPECT_THAT(OutputOf({"gsf", "props", folder / "a.rkv", name}), HasSubstr(value));
}

CString SummaryXml(CSummInfo& info) {
    CsRPdocXML out;
    EXPECT_TRUE(out.LoadXml(""));
    info.XmlExchange(out, out.AddElement(nullptr, "RpDoc"));
    return out.GetXml();
}

CSummInfo ReadSummaryXml(const CString& xml) {
    CsRPdocXML in;
    in.SetStoring(false);
    EXPECT_TRUE(in.LoadXml(xml));
    CSummInfo read;
    read.XmlExchange(in, in.GetRpDocNodes().at(0));
    return read;
}

TEST(SummaryInfo, XmlWritesEveryValueAndReadsBackThePersonsTexts) {
    CSummInfo info;
    info.StampNewLayout();
    tsSummarySheet sheet = tsSummarySheet::LoadFrom(info, false, true);
    EXPECT_EQ(sheet.statistics.lastPrintDate, "");
    EXPECT_NE(sheet.statistics.createDate, "");
    sheet.title = u8"Účty";
    sheet.author = "";
    sheet.templateName = "t";
    sheet.history = "a\r\nb";
    sheet.security = 3;
    sheet.useDecimal = true;
    bool useDecimal = false;
    sheet.StoreTo(info, useDecimal);
    EXPECT_TRUE(useDecimal);

    const CString xml = SummaryXml(info);
    EXPECT_THAT(
        xml.ToUtf8(),
        HasSubstr(
            R"(<SumInfo Title="Účty" Template="t" LastAuthor="BRELANDIX s.r.o." RevNum="0" EditTime=")"));
    EXPECT_THAT(
        xml.ToUtf8(),
        HasSubstr(
            R"(NumPages="1" NumWords="0" NumChars="0" Appname="KOLMARIND" Security="3" History="a&#10;b"/>)"));

    CSummInfo read = ReadSummaryXml(xml);
    EXPECT_EQ(read.GetTitle(), u8"Účty");
    EXPECT_EQ(read.GetHistory(), "a\r\nb");
    EXPECT_EQ(read.GetLastAuthor() + '|' + read.GetRevNumber(), "BRELANDIX s.r.o.|0");
    EXPECT_EQ(read.GetAuthor(), "") << "a missing attribute reads as an empty text";
    // The statistics and the template are a new summary's, whatever the file says.
    EXPECT_EQ(read.GetTemplate() + '|' + read.GetNumPages() + '|' + read.GetAppName(), "|0|");
    EXPECT_EQ(read.GetSecurity(), 1);
    EXPECT_EQ(read.GetCreateDate() + read.GetLastPrintDate(), "");
}

TEST(SummaryInfo, HandWrittenXmlKeepsTheDefaultsOfWhatItLacks) {
    CSummInfo read =
        ReadSummaryXml(R"(<Report><RpDoc><SumInfo Title="abc" Security="7" NumWords="x"/></RpDoc></Report>)");
    EXPECT_EQ(read.GetTitle(), "abc");
    EXPECT_EQ(read.GetAuthor() + read.GetRevNumber(), "");
    EXPECT_EQ(read.GetSecurity(), 1);

    // What a compound file then holds has every property of a new summary.
    CSummInfo stored;
    ASSERT_TRUE(stored.ReadFromStream(read.WriteToStream()));
    EXPECT_EQ(stored.GetNumPages() + stored.GetNumWords() + stored.GetNumChars(), "000");
    EXPECT_EQ(stored.GetSecurity(), 1);
    EXPECT_EQ(stored.GetTitle(), "abc");
}

} // namespace
} // namespace kavina::test
