/*
 * Writes layouts as XML, reads them back and compares the result, using a fake document that can
 * also store itself as an archive. One test makes the round trip and compares archives, one reads
 * XML written by hand, and one stores in print backup mode, where the printed result takes the
 * place of the source. Loading replaces the document's sections, so the tests fetch their objects
 * again from the document afterwards.
 */
#include "objects/field/field.h"
#include "objects/line.h"
#include "objects/support/fake_document.h"
#include "platform/support/prompts.h"

namespace kavina::test {
namespace {

using testing::HasSubstr;
using testing::Not;

TEST(XmlForms, ALayoutComesBackFromXmlWithTheSameArchive) {
    FakeDocument document;
    const int name = document.AddItem("FA.Firma");
    CoSekce& header = document.AddSection(enSectionKind::GroupHeader, 300, 2);
    header.Settings().condition = {true, name};
    header.Settings().printOnNextPage = true;
    header.SetGroupField(std::make_unique<CoField>(CRect(0, 0, 10, -10), document));
    header.GetGroupField()->SetItem(name);

    auto& text = document.Add<CoText>(header, {10, -10, 900, -200});
    // The source mixes quotes, tags, a line break, an ampersand and accented letters, which must
    // all survive XML escaping. The empty cellFiller has to be written out, because a text without
    // that attribute reads back as "0".
    text.TextSettings() = {.source = u8"Příliš <B>\"žluťoučký\"</B>\r\n<:FA.Firma:> & syn",
                           .hasFields = true,
                           .formatted = true,
                           .wordBreak = false,
                           .cellFiller = ""};
    text.Condition() = {true, name};
    text.SetLogFont({.lfHeight = 120, .lfEscapement = 900, .lfItalic = 255, .lfFaceName = "Times New Roman"});
    text.SetSampleContent();
    auto& line = document.Add<CoLinka>(header, {0, 0, 500, -250});
    line.SetOblique(true);
    // The end of the line names its section by caption.
    line.End() = {header.Settings().caption, -250};
    auto& frame = document.Add<CoRamec>(document.AddSection(enSectionKind::Custom, 100), {5, -5, 50, -50});
    frame.Style().shape = enObjShape::RoundRect;

    // XML leaves out settings that are not in use: the size of square corners, an unused symbol.
    for (const auto& section : document.sections) {
        // A std::function lets the lambda pass itself on to the children. It captures itself by
        // reference, so it must not outlive this pass of the loop.
        const std::function<void(CoObj&)> dropUnused = [&dropUnused](CoObj& object) {
            if (object.Style().shape != enObjShape::RoundRect)
                object.Style().corner = {};
            if (auto* field = dynamic_cast<CoField*>(&object))
                field->Format().number.ownSymbol.Clear();
            object.ForEachChild(dropUnused);
        };
        dropUnused(*section);
        // The section and its objects are visited separately; clearing a setting twice does no
        // harm.
        std::ranges::for_each(section->GetObjects(), [&](const auto& object) { dropUnused(*object); });
    }
    // The archive is taken after the clearing and before loading, or the two archives would
    // differ.
    const std::string before = document.Store();
    document.LoadXml(document.StoreXml());
    EXPECT_EQ(document.Store(), before);
    // The archive comparison does not show which section a field points to, so the links to the
    // new section are checked here and below.
    EXPECT_EQ(document.sections[0].GetGroupField()->GetSection(), &document.sections[0]);
    const auto& read = dynamic_cast<CoText&>(document.sections[0].GetObjects()[0]);
    EXPECT_EQ(read.Fields().GetHead().GetSection(), &document.sections[0]);
}

TEST(XmlForms, ReadsHandWrittenElementsAndSkipsAnUnknownOne) {
    FakeDocument document;
    // Catches the messages of loading, so that the test can read them.
    RecordedPrompts prompts;
    document.LoadXml(
        R"(<Report><RpDoc><FontList><Font FaceName="Arial" Height="90" Quality="2"/></FontList><lSekce>
        <oSekce nKod="65535" Skryt="1"><oObj><pos r="1900" b="-200"/></oObj><lObj>
            <oSparkle/>
            <oText strData="Hello" IndexFont="7" nAlignment="1"><oObj ID="4" Pen="3"><pos l="5" r="90" b="-40"/></oObj></oText>
            <oLinka bSikmo="1"><oRamec nPositionSpodek="-30" vSekciPopis="End"><oObj Shape="4"/></oRamec></oLinka>
        </lObj></oSekce></lSekce></RpDoc></Report>)");
    // The unknown element costs one message, and its siblings are still read.
    ASSERT_EQ(prompts.messages.size(), 1U);
    EXPECT_TRUE(prompts.messages[0].Contains("oSparkle"));

    const CoSekce& section = document.sections.GetHead();
    // Whole settings are compared, so those that the XML does not give must keep their defaults.
    EXPECT_EQ(section.Settings(), (CsSectionSettings{.kind = enSectionKind::Custom, .hidden = true}));
    EXPECT_EQ(section.Pos(), CRect(0, -215, 1900, -200));
    ASSERT_EQ(section.GetObjects().GetCount(), 2);
    const auto& text = dynamic_cast<CoText&>(section.GetObjects()[0]);
    EXPECT_EQ(text.GetDisplayText(), "Hello");
    EXPECT_EQ(text.Pos(), CRect(5, 0, 90, -40));
    // The pen attribute is not the width itself: 3 reads as a width of 6.
    EXPECT_EQ(text.GetPenWidth(), 6);
    EXPECT_EQ(text.TextSettings().cellFiller, "0");
    // Index 7 has no match in a list of one font, and the text still gets that font. The expected
    // quality is zero although the element gives 2.
    EXPECT_EQ(text.GetFontEntry().GetLogFont(), (LOGFONT{.lfHeight = 90, .lfFaceName = "Arial"}));
    // The line is object 1, so the unknown element left no gap in the list.
    EXPECT_EQ(dynamic_cast<CoLinka&>(section.GetObjects()[1]).End().caption, "End");
}

TEST(XmlForms, APrintBackupHoldsTheDisplayTextAndTheOpenEdges) {
    FakeDocument document;
    CoSekce& section = document.AddSection(enSectionKind::Item, 100);
    document.Add<CoText>(section, {0, 0, 90, -40}).SetDisplayText("Printed");
    document.Add<CoRamec>(section, {0, 0, 90, -40}).Edges().top = false;
    // The mode must be on for both storing and loading.
    document.modes.printBackup = true;

    const CString xml = document.StoreXml();
    // The source attribute is left out, so the text read back can come from the stored display
    // text alone.
    EXPECT_THAT(xml.Bytes(), Not(HasSubstr("strData")));
    document.LoadXml(xml);
    const ClObj& objects = document.sections.GetHead().GetObjects();
    EXPECT_EQ(dynamic_cast<CoText&>(objects[0]).GetDisplayText(), "Printed");
    EXPECT_FALSE(dynamic_cast<CoRamec&>(objects[1]).Edges().top);
    // The closed bottom edge shows that the edges are stored one by one.
    EXPECT_TRUE(dynamic_cast<CoRamec&>(objects[1]).Edges().bottom);
}

} // namespace
} // namespace kavina::test
