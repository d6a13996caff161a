/*
 * Checks the XML document wrapper from building a tree through saving and loading to typed
 * reading. An invoice holding each kind of value is saved in two encodings, checked byte for byte
 * and by xmllint, and read back. The other tests cover failed saves and loads, white space, the
 * declaration, named properties and conversion errors. Failures are matched by the operation and
 * result codes of the exception, so those codes are part of what is tested.
 */
#include "kavina/variant.h"
#include "support/files.h"
#include "support/program.h"
#include "toolkit/support/xml.h"
#include "toolkit/xml/value_text.h"
#include "toolkit/xml/writer.h"

#include <sstream>

namespace kavina::test {
namespace {

using namespace CsXml;
using testing::HasSubstr;
using testing::StartsWith;
using Op = enOperation;

const COleDateTime kMoment(2024, 3, 1, 8, 30, 5);
// Both parts carry the minus: three and a half hours west is -210 minutes, written as -03:30.
const COleDateTimeSpan kWest(0, -3, -30, 0);
// The scaled number counts ten-thousandths, so this is -1234567.8901.
const COleCurrency kAmount = COleCurrency::FromScaled(-12'345'678'901);

DocumentPtr MakeInvoice(const CString& encoding) {
    DocumentPtr document = CsXmlDocument::Create();
    document->AddXmlDeclaration(1.0, encoding);
    const ElementPtr root = document->AppendChildElement("f:Faktura");
    root->SetAttribute("xmlns:f", "urn:faktura");
    // Quotes, a line end, a tab and markup characters all need care in an attribute. After
    // loading, the CR LF pair has become a single line feed, but the tab is still a tab.
    root->SetAttribute("note", u8"Příliš \"žluťoučký\"\r\nkůň\t<&>");
    // The text mixes three line ends and a control character. After a save and a load CR LF is a
    // line feed, the lone carriage return survives and the \x01 is gone.
    root->AppendChildString(u8"f:Název", u8"Účet & <daň>\r\ndruhý\nřádek\r\x01");
    root->AppendChildFloat("float", 12.5, 2);
    root->AppendChildInt("int", -7);
    root->AppendChildDate("date", kMoment);
    root->AppendChildTime("time", kMoment);
    root->AppendChildDateTime("moment", kMoment);
    root->AppendChildDateTimeZone("zoned", kMoment, kWest);
    root->AppendChildCurrency("amount", kAmount);
    root->AppendChildBool("bool", true);
    return document;
}

TEST(XmlDocument, EveryValueSurvivesASaveInEitherEncoding) {
    const TempFolder folder;
    // The second string holds the bytes of "kůň" in that encoding, which shows that the file is
    // really written in the encoding it declares.
    for (const auto& [encoding, word] :
         {std::pair("Windows-1250", "k\xF9\xF2"), {"UTF-8", "k\xC5\xAF\xC5\x88"}}) {
        SCOPED_TRACE(encoding);
        MakeInvoice(encoding)->Save(folder / "a.xml");
        const std::string bytes = ReadBytes(folder / "a.xml");
        EXPECT_THAT(bytes, StartsWith("<?xml version=\"1.0\" encoding=\"" + std::string(encoding) +
                                      "\"?>\n<f:Faktura"));
        EXPECT_THAT(bytes, HasSubstr(word));
        EXPECT_THAT(bytes,
                    HasSubstr("<float>12.5</float><int>-7</int><date>2024-03-01</date><time>08:30:05</time>"
                              "<moment>2024-03-01T08:30:05</moment><zoned>2024-03-01T08:30:05-03:30</zoned>"
                              "<amount>-1234567.8901</amount><bool>true</bool>"));
        // A second, independent parser must accept the file without even a warning.
        const ProgramResult lint = RunProgram({"xmllint", "--noout", folder / "a.xml"});
        EXPECT_EQ(lint.exitCode, 0);
        EXPECT_EQ(lint.errors, "");

        CsXmlDocument loaded;
        // The file uses the prefix f, the query x. Selection goes by the namespace URI, so only
        // that has to agree, and the prefix must be registered before the query.
        loaded.AddSelectionNamespace("x", "urn:faktura");
        ASSERT_TRUE(loaded.Load("file://" + folder / "a.xml"));
        const ElementPtr root = loaded.SelectSingleElement("/x:Faktura");
        ASSERT_TRUE(root);
        EXPECT_EQ(root->GetAttribute("note"), u8"Příliš \"žluťoučký\"\nkůň\t<&>");
        EXPECT_EQ(root->GetString(u8"x:Název"), u8"Účet & <daň>\ndruhý\nřádek\r");
        EXPECT_EQ(root->GetFloat("float"), 12.5);
        EXPECT_EQ(root->GetInt("int"), -7);
        EXPECT_EQ(root->GetShort("int"), -7);
        EXPECT_EQ(root->GetDate("date"), COleDateTime(2024, 3, 1));
        // The file holds 08:30:05; the missing zero comes from Format.
        EXPECT_EQ(root->GetTime("time").Format(), "8:30:05");
        EXPECT_EQ(root->GetDateTime("moment"), kMoment);
        // The local time comes back unshifted, with its offset as a separate value.
        EXPECT_EQ(root->GetDateTimeZone("zoned").first, kMoment);
        EXPECT_EQ(root->GetDateTimeZone("zoned").second.GetTotalMinutes(), -210);
        EXPECT_EQ(root->GetCurrency("amount"), kAmount);
        EXPECT_TRUE(root->GetBool("bool"));
    }
}

TEST(XmlDocument, ATextIsCodePage1250AndBytesNameTheirOwnEncoding) {
    for (const CString encoding : {"UTF-8", "Windows-1250", "ISO-8859-2", "UTF-16"}) {
        SCOPED_TRACE(encoding);
        // In memory the text is in code page 1250 whatever the declaration says; the named
        // encoding applies only to the bytes in the stream. The letters š and ž have other codes
        // in ISO-8859-2, so mixing the two up would show.
        const CString text = "<?xml version=\"1.0\" encoding=\"" + encoding + u8"\"?>\n<a b=\"š\">ž</a>";
        std::stringstream stream;
        XmlFrom(text)->SaveToStream(stream);
        CsXmlDocument loaded;
        loaded.LoadFromStream(stream);
        EXPECT_EQ(loaded.GetXml(), text);
    }
}

TEST(XmlDocument, AFailedSaveKeepsTheOldFile) {
    const TempFolder folder;
    WriteBytes(folder / "a.xml", "old");
    const DocumentPtr inText = XmlFrom("<a/>");
    // The tree accepts the control character; only writing it out fails.
    inText->GetDocumentElement()->AppendTextNode("bell\a");
    const DocumentPtr inAttribute = XmlFrom("<a/>");
    inAttribute->GetDocumentElement()->SetAttribute("b", "\x1B");
    const DocumentPtr unknownEncoding = XmlFrom("<a/>");
    unknownEncoding->AddXmlDeclaration(1.0, "no-such-code");
    // A character reference can replace a letter in text but not in a name, so this element cannot
    // be written in US-ASCII.
    const DocumentPtr nameOutsideEncoding = XmlFrom(u8"<?xml version='1.0' encoding='US-ASCII'?><ž/>");

    // The last document has no root element, which also makes the save fail.
    for (const DocumentPtr& document :
         {inText, inAttribute, unknownEncoding, nameOutsideEncoding, CsXmlDocument::Create()})
        EXPECT_THAT([&] { document->Save(folder / "a.xml"); }, FailsWith(Op::Save));
    EXPECT_THAT([&] { CsXmlWriter().WriteToString(inText); }, FailsWith(Op::SerializeXml));
    // A zero character is refused at once, unlike the escape character above, which fails only on
    // saving.
    EXPECT_THAT([&] { inText->GetDocumentElement()->SetAttribute("b", CString('\0')); },
                FailsWith(Op::SetAttribute));
    {
        // The limit makes the write fail partway. The inner block ends it before the file is read
        // again.
        const FileSizeLimit fullDisk(10);
        EXPECT_THAT([&] { MakeInvoice("UTF-8")->Save(folder / "a.xml"); }, FailsWith(Op::Save));
    }
    EXPECT_EQ(ReadBytes(folder / "a.xml"), "old");
    // No partly written file may stay beside the old one.
    EXPECT_EQ(folder.Files().size(), 1u);
}

TEST(XmlDocument, MalformedTextGivesAReasonAndAPlaceAndPrintsNothing) {
    const DocumentPtr document = XmlFrom("<old/>");
    // Capturing starts before the first bad input and ends after the last, so anything the parser
    // prints in between fails the test.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(document->LoadXml(u8"<a>\n<b>čaj</c>\n</a>"));
    // Copied here because the loads below replace the document's own error.
    const CsXmlParseError error = document->GetParseError();
    EXPECT_THAT([&] { document->LoadFromString("<a>"); }, FailsWith(Op::Load, enResult::BadContent));
    // Bytes without a declaration are read as UTF-8, where F8 is not valid.
    EXPECT_THAT([&] { document->LoadFromString("<a>\xF8</a>"); }, FailsWith(Op::Load, enResult::BadContent));
    EXPECT_THAT([&] { document->SelectNodes("//a["); }, FailsWith(Op::SelectNodes));
    EXPECT_THAT([&] { document->SelectNodes("nothing()"); }, FailsWith(Op::SelectNodes));
    EXPECT_FALSE(document->LoadXml(""));
    EXPECT_FALSE(document->Load("/no/such/file.xml"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_NE(error.GetErrorCode(), 0);
    EXPECT_THAT(error.GetReason().Bytes(), HasSubstr("mismatch"));
    EXPECT_EQ(error.GetLine(), 2);
    EXPECT_EQ(error.GetSrcText(), u8"<b>čaj</c>");
    // A failed load leaves the document empty and does not bring back the earlier tree.
    EXPECT_FALSE(document->HasChildNodes());
    EXPECT_TRUE(document->LoadXml("<a/>"));
    EXPECT_EQ(document->GetParseError().GetErrorCode(), 0);
}

TEST(XmlDocument, WhiteSpaceAloneIsDroppedUnlessPreserved) {
    const CString text =
        "<a>\n <b> x </b> <c xml:space='preserve'> </c><d> <![CDATA[<1]]> <![CDATA[2]]> </d></a>";
    const DocumentPtr document = XmlFrom(text);
    // The blanks between elements and at both ends of d are dropped. The blank in c stays because
    // of xml:space, and so does the one between the two CDATA sections.
    EXPECT_EQ(document->GetText(), " x  <1 2");
    document->SetPreserveWhiteSpace(true);
    ASSERT_TRUE(document->LoadXml(text));
    EXPECT_EQ(document->GetText(), "\n  x    <1 2 ");
}

TEST(XmlDocument, TheDeclarationIsSavedOnceAndMetFirst) {
    const DocumentPtr document = XmlFrom("<a/>");
    EXPECT_EQ(document->GetFirstChild()->GetNodeName(), "a");
    document->AddXmlDeclaration("version='1.0' standalone='yes'");
    // The second declaration replaces the first, so standalone is missing from the saved text.
    document->AddXmlDeclaration();
    document->AddProcessingInstruction("print", "copies='2'");
    CString bytes;
    document->SaveToString(bytes);
    EXPECT_EQ(bytes, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a/>\n<?print copies='2'?>\n");

    // With a declaration in the tree, steps that would reach it are refused: first child, child
    // list and the root's previous sibling. Before it was added, the first child was the root.
    const auto meetsOther = FailsWith(Op::WrapDomNode, enResult::Refused);
    EXPECT_THAT([&] { document->GetFirstChild(); }, meetsOther);
    EXPECT_THAT([&] { document->GetChildNodes(); }, meetsOther);
    EXPECT_THAT([&] { document->GetDocumentElement()->GetPreviousSibling(); }, meetsOther);
    EXPECT_THAT([&] { document->AddXmlDeclaration("nonsense"); }, FailsWith(Op::AddProcessingInstruction));
}

TEST(XmlDocument, PropertiesByName) {
    CsXmlDocument document;
    document.AddSelectionNamespace("a", "urn:a");
    // The list is trimmed before each entry is added, so only the first entry alone opens with a space.
    EXPECT_EQ(document.GetPropertyString("SelectionNamespaces"), " xmlns:a='urn:a'");
    document.AddSelectionNamespace("b", "urn:b");
    EXPECT_THAT([&] { document.AddSelectionNamespace("", "urn:c"); },
                FailsWith(Op::AddSelectionNamespace, enResult::Refused));
    // The entry d is not a namespace declaration, so the whole list is refused, including the
    // valid c, and the earlier entries stay.
    EXPECT_THAT([&] { document.SetSelectionNamespaces("xmlns:c='urn:c' d='urn:d'"); },
                FailsWith(Op::SetSelectionNamespaces, enResult::Refused));
    EXPECT_EQ(document.GetPropertyString("SelectionNamespaces"), "xmlns:a='urn:a' xmlns:b='urn:b'");
    EXPECT_THAT([&] { document.SetPropertyLong("Colour", 1); }, FailsWith(Op::SetProperty));

    // The root counts as level one, so a/b fits and a/b/c does not.
    document.SetPropertyLong("MaxElementDepth", 2);
    EXPECT_TRUE(document.LoadXml("<a><b/></a>"));
    EXPECT_FALSE(document.LoadXml("<a><b><c/></b></a>"));
}

TEST(XmlValues, TextForms) {
    // The second number is the most decimals written: trailing zeros go, but one place stays, so
    // 100 with 2 gives "100.0". Zero leaves out the point, and -1 gives six significant digits, so
    // 1234.5678 becomes "1234.57".
    const std::tuple<double, int, const char*> cases[] = {
        {2.5, 3, "2.5"}, {100, 2, "100.0"},       {100, 0, "100"},
        {0, 2, "0.0"},   {1.5e20, -1, "1.5e+20"}, {1234.5678, -1, "1234.57"}};
    for (const auto& [value, decimals, text] : cases)
        EXPECT_EQ(FormatXmlFloat(value, decimals), text);
}

TEST(XmlValues, MissingNodesAndBadTexts) {
    const ElementPtr root = XmlFrom("<a n=' 12 ' big='40000' upper='TRUE' spaced=' 1' comma='1,5'>"
                                    "<day>2023-02-30T00:00:00</day></a>")
                                ->GetDocumentElement();
    // Integers may have blanks around them. A boolean ignores case but not blanks, so ' 1' reads
    // as false instead of failing.
    EXPECT_EQ(root->GetInt("@n"), 12);
    EXPECT_TRUE(root->GetBool("@upper"));
    EXPECT_FALSE(root->GetBool("@spaced"));

    int untouched = 5;
    // A missing node gives false, a malformed value throws, and in both cases the variable keeps
    // its old value.
    EXPECT_FALSE(root->TryGetInt("@missing", untouched));
    EXPECT_THAT([&] { root->TryGetInt("@comma", untouched); }, FailsWith(Op::ReadTypedValue));
    EXPECT_EQ(untouched, 5);
    EXPECT_THAT([&] { root->GetBool("@missing"); }, FailsWith(Op::ReadTypedValue, enResult::Refused));
    // The text has the right form, but 30 February does not exist.
    EXPECT_THAT([&] { root->GetDateTime("day"); }, FailsWith(Op::ReadTypedValue, enResult::Refused));
    EXPECT_THAT([&] { root->GetFloat("@comma"); }, FailsWith(Op::ReadTypedValue));
    // 40000 is above 32767, the largest short.
    EXPECT_THAT([&] { root->GetShort("@big"); }, FailsWith(Op::ReadTypedValue));
    // Writing to a node that does not exist is refused; it is not created.
    EXPECT_THAT([&] { root->SetString("x", "missing"); }, FailsWith(Op::WriteValueText, enResult::Refused));

    root->SetFloat(0.5, "@n", 2);
    EXPECT_EQ(root->GetAttribute("n"), "0.5");
}

} // namespace
} // namespace kavina::test
