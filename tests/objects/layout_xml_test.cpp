/*
 * Exercises the XML reader and writer of layouts on a sample record and on small trees built by
 * hand. One exchange function serves both directions: the xml object knows whether it is storing,
 * so the sample goes to a file and back through the same calls. Further tests feed in foreign and
 * damaged files, cut a text short, and follow repeated objects as they are dropped, renumbered and
 * reported.
 */
#include "kavina/variant.h"
#include "objects/layout_xml.h"
#include "platform/graphics/brush.h"
#include "platform/system/file_error.h"
#include "support/files.h"
#include "support/program.h"
#include "support/sandbox.h"
#include "toolkit/support/xml.h"

namespace kavina::test {
namespace {

using testing::HasSubstr;

enum class Side : std::int16_t { None = -1, Left, Right };

struct Sample {
    int number = 0;
    std::uint32_t color = 0;
    bool flag = false;
    Side side = Side::Left;
    double ratio = 0;
    CString text;
    // XmlExchange passes this same "0" as the default, and the two must agree. An empty string
    // then differs from the default and has to be written, which is why kFull holds one.
    CString filler = "0";
    CRect pos;
    LOGBRUSH brush;

    bool operator==(const Sample&) const = default;

    void XmlExchange(CsBaseXML& xml, const XmlElement& at) {
        const XmlElement element = xml.OwnElement(at, "RpDoc");
        xml.Exchange(element, "number", number);
        xml.Exchange(element, "color", color);
        xml.Exchange(element, "flag", flag);
        xml.Exchange(element, "side", side);
        xml.Exchange(element, "ratio", ratio);
        xml.Exchange(element, "text", text);
        xml.Exchange(element, "filler", filler, "0");
        xml.Exchange(element, "pos", pos);
        xml.Exchange(element, "brush", brush);
    }
};

class LayoutXml : public testing::Test {
protected:
    // Loading an empty text gives a new report to write into, whereas LoadFile refuses an empty
    // file.
    void SetUp() override { ASSERT_TRUE(m_xml.LoadXml("")); }

    // The starting value matters: what the file leaves out must overwrite it with defaults, which
    // shows when kFull is passed in.
    Sample Read(Sample sample = {}) const {
        CsRPdocXML xml;
        xml.SetStoring(false);
        EXPECT_TRUE(xml.LoadFile(m_path)) << xml.GetLoadError();
        sample.XmlExchange(xml, xml.GetRpDocNodes().at(0));
        return sample;
    }

    void AddText(const XmlElement& list, CString text, int id, int group = 0) {
        m_xml.ExchangeObject(list, "oText", [&](const XmlElement& element) {
            m_xml.Exchange(element, "GroupID", group);
            m_xml.Exchange(element, "strText", text);
            m_xml.ExchangeID(m_xml.OwnElement(element, "oObj"), id);
        });
    }

    const TempFolder m_folder;
    const std::string m_path = m_folder / "layout.xml";
    CsRPdocXML m_xml;
};

// The color is written as a signed number: 4278190208 - 4294967296 = -16777088. The ratio needs 17
// digits to come back as the same double, and the line break and tab would turn into spaces if
// they stood raw in an attribute.
const Sample kFull{-5, 0xFF000080,    true,       Side::None, 0.1 + 0.2, u8" Žluť\r\n\t<\"&\"> ",
                   "", {1, -2, 3, 0}, {2, 255, 4}};

TEST_F(LayoutXml, OneFunctionWritesAndReadsEveryKindOfValue) {
    Sample(kFull).XmlExchange(m_xml, nullptr);
    m_xml.SaveFile(m_path);
    EXPECT_EQ(Read(), kFull);
    EXPECT_THAT(ReadBytes(m_path), HasSubstr(R"(color="-16777088" flag="1" side="-1")"));
    EXPECT_THAT(
        ReadBytes(m_path),
        HasSubstr("<pos l=\"1\" r=\"3\" t=\"-2\"/>\r\n<brush Style=\"2\" Color=\"255\" Hatch=\"4\"/>"));
    OutputOf({"xmllint", "--noout", m_path});
}

TEST_F(LayoutXml, DefaultsAreLeftOutAndComeBack) {
    Sample().XmlExchange(m_xml, nullptr);
    m_xml.SaveFile(m_path);
    EXPECT_EQ(
        ReadBytes(m_path),
        "<?xml version=\"1.0\" encoding=\"Windows-1250\"?>\n"
        "<rkv:Report xmlns:rkv=\"http://brelandix.example/schema/Report.xsd\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><RpDoc><pos/>\r\n<brush/>\r\n</RpDoc>\r\n</rkv:Report>\n");
    EXPECT_EQ(Read(kFull), Sample());
}

TEST_F(LayoutXml, AHandWrittenFileInAnotherNamespaceOpens) {
    WriteBytes(
        m_path,
        "<Report xmlns='urn:other'><!--note--><RpDoc number=' 7' color='4294967295' text='a&#13;&#10;b'>"
        "<!--note--><pos b='9'/></RpDoc><RpDoc number='8'/></Report>");
    EXPECT_EQ(Read(), (Sample{.number = 7, .color = 0xFFFFFFFF, .text = "a\r\nb", .pos = {0, 0, 0, 9}}));

    for (const std::string number : {"x", "", "1.5", "4294967296"}) {
        WriteBytes(m_path, "<Report><RpDoc number='" + number + "'/></Report>");
        EXPECT_THAT([&] { Read(); }, FailsWith(CsXml::enOperation::ReadTypedValue)) << number;
    }
}

TEST_F(LayoutXml, AMissingOrDamagedFileIsRefusedAndNoneIsMade) {
    EXPECT_THROW((void)m_xml.LoadFile(m_path), CsFileException);
    EXPECT_FALSE(std::filesystem::exists(m_path));

    for (const char* damaged : {"", "<Report><RpDoc></Report>", "<invoice><RpDoc/></invoice>",
                                "<!DOCTYPE Report [<!ENTITY e SYSTEM '/etc/passwd'>]><Report>&e;</Report>"}) {
        WriteBytes(m_path, damaged);
        EXPECT_FALSE(m_xml.LoadFile(m_path)) << damaged;
        EXPECT_THAT(m_xml.GetLoadError().ToUtf8(), HasSubstr("\nNepodařila se validace"));
        // After a failed load the object takes no elements and SaveFile writes nothing, so a file
        // that could not be read keeps its bytes.
        EXPECT_FALSE(m_xml.AddElement(nullptr, "RpDoc"));
        m_xml.SaveFile(m_path);
        EXPECT_EQ(ReadBytes(m_path), damaged);
    }
}

TEST_F(LayoutXml, VariantsAndCutTexts) {
    const XmlElement parent = m_xml.AddElement(nullptr, "P", "a\nb");
    // The value true is -1 in 16 bits and is written unsigned as 65535. Currency counts
    // ten-thousandths, so 15,000 is 1.5.
    const std::pair<COleVariant, const char*> cases[] = {
        {"text", R"(<V vt="8"/>)"},
        {true, R"(<V vt="11" v="65535"/>)"},
        {-3, R"(<V vt="3" v="-3"/>)"},
        {COleDateTime(2.5), R"(<V vt="7" v="2.5"/>)"},
        {COleCurrency::FromScaled(15'000), R"(<V vt="6" v="1.5"/>)"}};
    CString text;
    EXPECT_TRUE(ReadXmlString(parent, "", text, 3));
    // The line feed becomes two characters before the limit of 3 applies, so the cut falls right
    // after them.
    EXPECT_EQ(text, "a\r\n");
    for (const auto& [value, markup] : cases)
        EXPECT_EQ(m_xml.AddVariantElement(parent, value)->GetXml(), markup);
}

TEST_F(LayoutXml, OnlyASectionsOwnDuplicatesAreDroppedAndReported) {
    m_xml.SetCheckDuplicates(true);
    m_xml.SetRenumberIDs(true);
    const XmlElement document = m_xml.AddElement(nullptr, "RpDoc");
    const XmlElement texts = m_xml.AddElement(document, "aText");
    AddText(texts, "list", 50);
    AddText(texts, "list", 50);
    EXPECT_FALSE(m_xml.WriteDuplicateReport(m_path));

    m_xml.ExchangeObject(m_xml.AddElement(document, "lSekce"), "oSekce", [&](const XmlElement& section) {
        SetXmlAttributeString(section, "strPopis", u8"Má \"dáti\" & <dal>");
        const XmlElement objects = m_xml.AddElement(section, "lObj");
        AddText(objects, "same", 51, 1);
        AddText(objects, "same", 52, 1);
        AddText(objects, "same", 53, 2);
        AddText(objects, u8"#!!!NEZNÁMÁ POLOŽKA!!!", 54);
    });
    int liveCounter = 55;
    m_xml.ExchangeIDCounter(document, liveCounter);

    CString ids;
    for (const CsXml::NodePtr& id : document->SelectNodes(".//@ID | @SelIDCounter"))
        ids += id->GetText();
    // The counter stands first because an attribute of RpDoc comes before the IDs inside it, and 6
    // is the next number after 1 to 5. Both list texts had ID 50 and still get 1 and 2. Of the
    // section's four texts, the one with 52 repeats both text and group, so it is dropped and uses
    // up no number.
    EXPECT_EQ(ids, "612345");
    EXPECT_EQ(liveCounter, 55);
    {
        // With this PATH no viewer is found to open the report. The folder placed under the
        // report's name makes the first writing fail, and the second shows that the duplicates
        // gathered so far are still there to report.
        const ScopedVariable noViewer("PATH", m_folder.Path());
        std::filesystem::create_directory(m_folder / "layout_Dupl.xml");
        EXPECT_THROW(m_xml.WriteDuplicateReport(m_path), CsFileException);
        std::filesystem::remove(m_folder / "layout_Dupl.xml");
        ASSERT_TRUE(m_xml.WriteDuplicateReport(m_path));
    }
    EXPECT_EQ(
        OutputOf({"xmllint", "--xpath", "concat(/dupl/@pocetdupl, '|', /dupl/d/@popis, '|', count(/dupl/n))",
                  m_folder / "layout_Dupl.xml"}),
        "1|oSekce : Má \"dáti\" & <dal> -> počet duplicit : 1 |2\n");
}

} // namespace
} // namespace kavina::test
