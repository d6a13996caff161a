/*
 * Checks the XML form of a layout: that a layout passes through it unchanged, that hand-written
 * files with gaps still load, and that damaged ones fail with a message to act on. Most tests
 * write XML text to a path, open it into a document and look at the model that results. Saved
 * files are also read with xmllint, so the writer is not judged by the program's own reader alone.
 * Object IDs get tests of their own, because a file may leave them out while messages and totals
 * depend on them.
 */
#include "engine/files/file_state.h"
#include "engine/files/layout_archive.h"
#include "engine/files/open_document.h"
#include "engine/files/save_document.h"
#include "engine/model/editing.h"
#include "engine/model/layout_properties.h"
#include "engine/summary/summary_info.h"
#include "engine/support/document_test.h"
#include "objects/items/item_array.h"
#include "support/program.h"

namespace kavina::test {
namespace {

using enum enSectionKind;
using testing::ElementsAre;

class LayoutXmlForm : public DocumentTest {
protected:
    bool Open(const std::string& xml) {
        WriteBytes(path, xml);
        prompts.messages.clear();
        return OnOpenDocument(*document, path);
    }

    // An outside tool evaluates the XPath on the saved file. Its output ends in a line break,
    // which is trimmed so that results compare as plain text.
    static std::string Query(const std::string& file, const std::string& xpath) {
        return CString(OutputOf({"xmllint", "--xpath", xpath, file})).Trimmed().Bytes();
    }

    const std::string path = root.Tisk("a.xml");
    const std::unique_ptr<CRpDoc> document = root.MakeDocument(DocumentUse::Designer);
};

TEST_F(LayoutXmlForm, ALayoutSurvivesTheWayThroughXml) {
    LayoutBuilder layout(root);
    CRpDoc& source = layout.Document();
    source.Summary().SetTitle(u8"Výdejka <1>");
    source.PageSetup().paperColor = kBlack;
    const int variable = AddLocalVariable(source, u8"Poznámka");
    // The formula is used as the condition of the item section and the local variable as that of a
    // text, so both kinds of reference have to find their item again after loading.
    const int formula = layout.AddFormula(u8"Velká", "<:Polozka.Kc:> > 100;");
    CoSekce& header = layout.AddGroupHeader(1, "Polozka.Skupina", 200);
    CoSekce& item = layout.AddSection(Item, 100);
    CoSekce& footer = layout.AddSection(GroupFooter, 100, 1);
    item.Settings().condition = {true, formula};
    // Angle brackets, an ampersand, quotes and a line break need escaping in XML, and a lost or
    // normalised one would show in the comparison below.
    layout.AddText(header, {0, 0, 900, -90}, u8"Žlutý & \"kůň\"\r\n<:Faktura.Cislo:>").Condition() = {
        true, variable};
    CoText& cells = layout.AddText(header, {0, -100, 400, -140}, "12");
    cells.TextSettings().inCells = true;
    cells.TextSettings().cellFiller = "";
    LOGFONT bold = cells.GetLogFont();
    // The bold font is used by two objects and the default one by others, which gives the two Font
    // elements counted at the end.
    bold.lfWeight = 700;
    cells.SetLogFont(bold);
    layout.AddField(item, {0, 0, 400, -40}, "Polozka.Nazev").SetLogFont(bold);
    layout.AddField(footer, {0, 0, 400, -40}, "Polozka.Kc", enSumType::Sum);
    layout.AddFrame(header, {0, -10, 1000, -60}, &footer);
    // XML keeps a corner's size only for a rounded rectangle, and a currency symbol only when it is shown.
    const std::function<void(CoObj&)> dropUnused = [&](CoObj& object) {
        object.Style().corner = {};
        if (auto* field = dynamic_cast<CoField*>(&object))
            field->Format().number.ownSymbol.Clear();
        object.ForEachChild(dropUnused);
    };
    for (const auto& section : source.Layout().Sections())
        dropUnused(*section);
    for (CoObj* object : source.Layout().GetObjects())
        dropUnused(*object);

    ASSERT_TRUE(OnSaveDocument(source, root.Tisk("first.rkv")));
    // The archive is the baseline, not the layout as built. Whatever the archive itself settles on
    // saving and loading is then already in both sides, and a difference can come from the XML
    // alone.
    const auto first = root.Open(root.Tisk("first.rkv"), DocumentUse::Designer);
    const std::string before = StoreLayout(*first, LayoutCarrier::File);
    ASSERT_TRUE(OnSaveDocument(*first, path));
    const auto second = root.Open(path, DocumentUse::Designer);

    // Storing the second document as an archive compares the whole layout at once, so a new
    // property that the XML form forgets fails here without a check of its own.
    EXPECT_EQ(StoreLayout(*second, LayoutCarrier::File), before);
    EXPECT_EQ(second->Summary().GetTitle(), CString(u8"Výdejka <1>"));
    // Sections stand in the order group header, item, group footer, so index 2 is the footer in
    // which the frame was made to end.
    EXPECT_EQ(second->Layout().GetObjects<CoRamec>()[0]->GetEndSection(), &second->Layout().Sections()[2]);
    EXPECT_EQ(second->GetSums().GetCount(), 1);
    EXPECT_THAT(prompts.messages, ElementsAre());
    EXPECT_EQ(
        Query(path, "concat(namespace-uri(/*), ' ', //RpDoc/@recID, ' ', //LocalProm/P, ' ', count(//Font))"),
        "http://brelandix.example/schema/Report.xsd 1 Poznámka 2");
}

TEST_F(LayoutXmlForm, AHandWrittenFileOpensInAnyNamespaceAndOldUnits) {
    // Without a verze attribute the page sizes count as old units, ten to one of today's, and the
    // fraction is dropped: 19005 becomes 1900 and -15 becomes -1. Object positions are not
    // divided, so b="-80" gives a height of 80. The second RpDoc must not replace the values of
    // the first.
    ASSERT_TRUE(Open(R"(<r:Report xmlns:r="urn:other">
        <RpDoc Dilu="1" sizecx="19005" StrSirka="21000" StrVyska="29700" LevyOkraj="-15" recID="2">
          <LocalProm><P>Měna</P></LocalProm>
          <lSekce><oSekce nKod="3"><oObj ID="40" Shape="6"><pos r="1900" b="-80"/></oObj></oSekce></lSekce>
        </RpDoc>
        <RpDoc Dilu="3"/></r:Report>)"));
    const CsPageSetup& page = document->PageSetup();
    EXPECT_EQ(page.sizecx, 1900);
    EXPECT_EQ(page.levyOkraj, -1);
    EXPECT_EQ(page.paperSize, (CSize{2100, 2970}));
    EXPECT_EQ(page.paperColor, kBlack);
    EXPECT_EQ(document->Layout().Sections()[0].GetHeight(), 80);
    EXPECT_GE(document->GetItems().FindKey(u8"#Měna"), 0);
    // The highest stored ID is 40, so the next one handed out is 41.
    EXPECT_EQ(document->TakeObjectId(), 41);
}

// A stored layout writes no "ID" for the ID 0; a hand-written one may leave out every ID, and its objects
// must not share one, or a message about one names another and a total is written into the wrong box.
TEST_F(LayoutXmlForm, ObjectsWithoutIdsTakeFreshOnesAndStoredIdsStay) {
    ASSERT_TRUE(Open(R"(<Report><RpDoc verze="9" recID="2" Dilu="1" sizecx="1800">
        <FontList><Font FaceName="Arial" Height="100"/></FontList><lSekce>
          <oSekce nKod="1"><oObj><pos r="1800" t="-115" b="-100"/></oObj>
            <lObj><oText strData="a"><oObj><pos r="400" b="-40"/></oObj></oText></lObj></oSekce>
          <oSekce nKod="3"><oObj ID="7"><pos r="1800" t="-115" b="-100"/></oObj>
            <lObj><oText strData="b"><oObj ID="3"><pos r="400" b="-40"/></oObj></oText>
                  <oText strData="c"><oObj><pos r="400" b="-40"/></oObj></oText></lObj></oSekce>
        </lSekce></RpDoc></Report>)"));
    std::vector<int> ids;
    for (const auto& section : document->Layout().Sections()) {
        ids.push_back(section->GetId());
        for (const auto& object : section->GetObjects())
            ids.push_back(object->GetId());
    }
    // The IDs are listed section by section, a section before its objects. The first section has
    // no ID and keeps 0, the value that a stored layout leaves out. The highest stored ID is 7, so
    // text "a" becomes 8 and text "c" becomes 9, while the stored 7 and 3 stay. The next free ID
    // is then 10.
    EXPECT_THAT(ids, ElementsAre(0, 8, 7, 3, 9));
    EXPECT_EQ(document->TakeObjectId(), 10);
}

// Loading makes a field for each item of a text that the data knows, and none for one that it lacks, so a
// server that spells a column otherwise must not move the IDs of the objects that follow.
TEST_F(LayoutXmlForm, TheIdsOfObjectsWithoutOneDoNotDependOnTheData) {
    // The column name goes into both the text and the field, and the rest of the layout stays the
    // same. Two runs therefore differ in nothing but whether the data knows the column.
    const auto idsWith = [this](const std::string& item) {
        WriteBytes(path, R"(<Report><RpDoc verze="9" recID="2" Dilu="1" sizecx="1800">
            <FontList><Font FaceName="Arial" Height="100"/></FontList><lSekce>
              <oSekce nKod="1"><oObj><pos r="1800" t="-115" b="-100"/></oObj><lObj>
                <oText strData="&lt;:)" +
                             item + R"(:&gt;" WordBreak="1" bPovolitSeznam="1">
                  <oObj><pos r="400" b="-40"/></oObj></oText>
                <oField prom=")" +
                             item +
                             R"(" SumTyp="5"><oText><oObj><pos r="400" b="-40"/></oObj></oText></oField>
                <oText strData="c"><oObj><pos r="400" b="-40"/></oObj></oText></lObj></oSekce>
            </lSekce></RpDoc></Report>)");
        // As a host's export opens it.
        const std::unique_ptr<CRpDoc> opened = root.MakeDocument(DocumentUse::HostRun);
        EXPECT_TRUE(OnOpenDocument(*opened, path));
        std::vector<int> ids;
        for (const auto& section : opened->Layout().Sections()) {
            ids.push_back(section->GetId());
            for (const auto& object : section->GetObjects())
                ids.push_back(object->GetId());
        }
        return ids;
    };
    EXPECT_THAT(idsWith("Faktura.Cislo"), ElementsAre(0, 1, 2, 3));
    // The lower-case c makes the column unknown to the data. The last text must still get 3, as it
    // does when the column is found.
    EXPECT_THAT(idsWith("Faktura.cislo"), ElementsAre(0, 1, 2, 3));
}

TEST_F(LayoutXmlForm, RepeatedFontsAreSavedOnceAndTextsKeepTheirs) {
    // IndexFont counts from 0, so index 1 is the second "A" and index 2 is "B". Once the repeated
    // font is merged, two entries remain and the index of "B" has to move with it; an unchanged 2
    // would point past the end.
    const std::string xml = R"(<Report><RpDoc verze="9" Dilu="1" sizecx="1900" recID="2">
        <FontList><Font FaceName="A"/><Font FaceName="A"/><Font FaceName="B"/></FontList>
        <lSekce><oSekce nKod="3"><oObj><pos b="-80"/></oObj><lObj>
          <oText IndexFont="1"><oObj/></oText><oText IndexFont="2"><oObj/></oText>
        </lObj></oSekce></lSekce></RpDoc></Report>)";
    // The XML is opened afresh for both forms, so the second save does not start from fonts that
    // the first had already merged.
    for (const std::string name : {"b.xml", "b.rkv"}) {
        ASSERT_TRUE(Open(xml));
        ASSERT_TRUE(OnSaveDocument(*document, root.Tisk(name)));
        const auto saved = root.Open(root.Tisk(name), DocumentUse::NoData);
        const std::vector<CoText*> texts = saved->Layout().GetObjects<CoText>();
        EXPECT_EQ(saved->GetFonts().GetCount(), 2);
        EXPECT_EQ(texts.at(0)->GetLogFont().lfFaceName, "A");
        EXPECT_EQ(texts.at(1)->GetLogFont().lfFaceName, "B");
    }
}

TEST_F(LayoutXmlForm, AMissingFileFailsAndAMissingRpDocIsAnEmptyLayout) {
    // Nothing has been written to the path yet, so these calls must come before the first Open,
    // which would create the file.
    EXPECT_FALSE(ReadFileSummaryInfo(path));
    EXPECT_FALSE(OnOpenDocument(*document, path));
    EXPECT_THAT(prompts.messages, testing::Each(HasText(u8"nebyl nalezen")));
    // Failing to open must not leave an empty file at the path.
    EXPECT_FALSE(std::filesystem::exists(path));

    EXPECT_TRUE(Open("<Report/>"));
    EXPECT_EQ(document->PageSetup(), CsPageSetup());
}

TEST_F(LayoutXmlForm, DamagedXmlFailsWithAMessage) {
    // A page that nothing can be laid out on names the attribute to mend and its value.
    const std::pair<std::string, CString> cases[] = {
        {"", "a.xml"},
        {"<Report><RpDoc", "a.xml"},
        {"<Jiny/>", "a.xml"},
        {R"(<Report><RpDoc verze="9" Dilu="1"/></Report>)", u8"sizecx je 0, musí být aspoň 1."},
        {R"(<Report><RpDoc verze="9" sizecx="1800" Kopie="1"/></Report>)", u8"Dilu je 0, musí být aspoň 1."},
        {R"(<Report><RpDoc verze="9" Dilu="x" sizecx="1900"/></Report>)",
         u8"Hodnota 'x' (@Dilu) není platné číslo."},
        {R"(<Report><RpDoc verze="9" Dilu="1" sizecx="1900" LevyOkraj="70000"/></Report>)",
         u8"LevyOkraj je 70000, musí být od -65535 do 65535."},
        {R"(<Report><RpDoc verze="9" Dilu="1" sizecx="2000000000"/></Report>)", "sizecx je 2000000000"},
        {R"(<Report><RpDoc verze="9" Dilu="20" sizecx="60000"/></Report>)",
         u8"sizecx × Dilu je 1200000, smí být nejvýš 1000000."},
    };
    for (const auto& [xml, message] : cases) {
        SCOPED_TRACE(xml);
        EXPECT_FALSE(Open(xml));
        // Both checks expect exactly one message, so the file name and the cause have to stand in
        // the same one.
        EXPECT_THAT(prompts.messages, ElementsAre(HasText("a.xml")));
        EXPECT_THAT(prompts.messages, ElementsAre(HasText(message)));
        EXPECT_EQ(document->PageSetup(), CsPageSetup());
        EXPECT_EQ(ReadBytes(path), xml);
    }
    WriteBytes(path, "<Report><RpDoc");
    EXPECT_FALSE(ReadFileSummaryInfo(path));
}

TEST_F(LayoutXmlForm, NoExternalEntityIsRead) {
    WriteBytes(root.Tisk("secret"), "heslo");
    // The result of the open is ignored on purpose: the file may be refused or opened without the
    // entity. What counts is that the content of the other file does not turn up as the name of a
    // local variable.
    Open("<!DOCTYPE Report [<!ENTITY e SYSTEM 'file://" + root.Tisk("secret") + "'>]>" +
         R"(<Report><RpDoc verze="9" Dilu="1" sizecx="1900" recID="2"><LocalProm><P>&e;</P></LocalProm>)"
         "</RpDoc></Report>");
    EXPECT_EQ(document->GetItems().FindKey("#heslo"), -1);
}

TEST_F(LayoutXmlForm, ConvertingRenumbersOnlyTheFileAndRenamesOnlyItsName) {
    LayoutBuilder layout(root);
    CRpDoc& source = layout.Document();
    // The high counter separates the numbers in memory from those in the file. The section takes
    // 500 and the text 501, while the file has 2 for the text and 3 as its counter.
    source.Properties().selIDCounter = 500;
    layout.AddText(layout.AddSection(Item, 100), {0, 0, 400, -40}, "a");
    std::filesystem::create_directory(root.Tisk("rkv"));

    ASSERT_TRUE(OnSaveDocument(source, root.Tisk("rkv/a.rkv.xml")));
    // The rkv inside the file name becomes xml, but the folder that is also called rkv keeps its
    // name. The document takes over the path that was really written.
    const std::string written = root.Tisk("rkv/a.xml.xml");
    EXPECT_EQ(source.File().layoutPath, written);
    EXPECT_EQ(Query(written, "concat(//oText/oObj/@ID, ' ', //RpDoc/@SelIDCounter)"), "2 3");
    // Saving left the counter in memory alone, so the objects still being edited keep their IDs
    // and the next one is 502.
    EXPECT_EQ(source.TakeObjectId(), 502);
}

} // namespace
} // namespace kavina::test
