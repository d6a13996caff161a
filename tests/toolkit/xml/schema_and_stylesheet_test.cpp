/*
 * Checks schema validation and stylesheet transformation against the command-line tools xmllint
 * and xsltproc, then checks what parsing, validating and transforming must not reach. Schema and
 * Stylesheet wrap short bodies into complete documents, which go to the library as parsed
 * documents or through files in a temporary folder. The XmlSafety tests share a secret file and a
 * listening port, and after each of them TearDown confirms that nobody connected.
 */
#include "support/files.h"
#include "support/listener.h"
#include "support/program.h"
#include "toolkit/support/xml.h"

namespace kavina::test {
namespace {

using namespace CsXml;
using testing::HasSubstr;
using testing::Not;
using Op = enOperation;

// The body must write schema elements with the prefix x, the only one bound here. The attributes
// go into the start tag as they are, so a target namespace and its declaration can be passed
// together.
std::string Schema(const std::string& attributes, const std::string& body) {
    return "<x:schema xmlns:x='http://www.w3.org/2001/XMLSchema' " + attributes + ">" + body + "</x:schema>";
}

// Top-level elements come before the template for the root, as s:import must precede its siblings.
// The prefix for XSLT elements is s.
std::string Stylesheet(const std::string& top, const std::string& rootTemplate) {
    return "<s:stylesheet version='1.0' xmlns:s='http://www.w3.org/1999/XSL/Transform'>" + top +
           "<s:template match='/'>" + rootTemplate + "</s:template></s:stylesheet>";
}

TEST(XmlSchema, TwoSchemasOnOneDocumentAgreeWithXmllint) {
    const TempFolder folder;
    // This file has no target namespace. When item.xsd includes it, Count takes on urn:item, which
    // is why the unprefixed type='Count' there resolves through the default namespace.
    WriteBytes(folder / "some dir/types.xsd",
               Schema("", "<x:simpleType name='Count'><x:restriction base='x:int'/></x:simpleType>"));
    WriteBytes(folder / "some dir/item.xsd",
               Schema("targetNamespace='urn:item' xmlns='urn:item'",
                      "<x:include schemaLocation='types.xsd'/><x:element name='n' type='Count'/>"));
    // The wildcard is strict by default, so whatever stands inside order needs a declaration in
    // urn:item. The two schemas therefore have to work together to judge one document.
    const std::string order =
        Schema("", "<x:element name='order'><x:complexType><x:sequence><x:any namespace='urn:item'/>"
                   "</x:sequence></x:complexType></x:element>");
    WriteBytes(folder / "order.xsd", order);
    // Joins the two schemas for xmllint, which is given a single file. The space in the folder
    // name has to be written as %20 here, because a schemaLocation is a URI.
    WriteBytes(folder / "both.xsd",
               Schema("", "<x:include schemaLocation='order.xsd'/>"
                          "<x:import namespace='urn:item' schemaLocation='some%20dir/item.xsd'/>"));

    CsXmlDocument document;
    CsXmlSchemaCollection schemas;
    // The collection is attached while still empty. One schema then goes in through the collection
    // and one through the document, and the length of 2 shows that both use the same collection.
    document.SetSchemas(schemas);
    schemas.Add("", XmlFrom(order));
    document.AddSchema("urn:item", folder / "some dir/item.xsd");
    ASSERT_EQ(schemas.GetLength(), 2);

    for (const auto& [count, valid] : {std::pair("3", true), {"three", false}}) {
        const std::string text = "<order>\n<n xmlns='urn:item'>" + std::string(count) + "</n></order>";
        const ProgramResult lint =
            RunProgram({"xmllint", "--noout", "--schema", folder / "both.xsd", "-"}, {.input = text});
        EXPECT_EQ(lint.exitCode == 0, valid) << lint.errors;
        // The same text is judged twice: with validation on, the load itself fails, and with it
        // off the load succeeds and Validate gives the verdict.
        document.SetValidateOnParse(true);
        EXPECT_EQ(document.LoadXml(text), valid);
        document.SetValidateOnParse(false);
        ASSERT_TRUE(document.LoadXml(text));
        const CsXmlParseError verdict = document.Validate();
        EXPECT_EQ(verdict.GetErrorCode() == 0, valid);
        EXPECT_EQ(verdict.GetLine(), valid ? 0 : 2);
        // The reason is compared with what xmllint printed, so the wording of the messages is tied
        // to the installed tool.
        EXPECT_THAT(lint.errors, HasSubstr(verdict.GetReason().ToUtf8()));
    }

    EXPECT_THAT([&] { schemas.Add("urn:x", folder / "missing.xsd"); }, FailsWith(Op::SchemaCollection));
    EXPECT_THAT([&] { schemas.Add("", XmlFrom(Schema("", "<x:element name='a' type='none'/>"))); },
                FailsWith(Op::SchemaCollection));
    // The schema in order.xsd has no target namespace, so adding it under urn:wrong is a mismatch
    // and throws.
    EXPECT_THAT([&] { document.AddSchema("urn:wrong", folder / "order.xsd"); }, FailsWith(Op::AddSchema));
    // Only the schema without a namespace goes, and urn:item moves up to index 0.
    schemas.Remove("");
    ASSERT_EQ(schemas.GetLength(), 1);
    EXPECT_EQ(schemas.GetNamespaceURI(0), "urn:item");
    // Declarations on nested elements are collected too: urn:b stands on the inner b, after urn:p
    // of the root.
    EXPECT_EQ(XmlFrom("<a xmlns:p='urn:p'><b xmlns='urn:b'/></a>")->GetNamespaces().GetNamespaceURI(1),
              "urn:b");
}

TEST(XmlSchema, AnInternalDtdIsCheckedOnceAllowed) {
    const CString dtd = "<!DOCTYPE a [<!ELEMENT a (#PCDATA)><!ENTITY e 'text'>]>";
    CsXmlDocument document;
    // A DTD is refused until ProhibitDTD is switched off, even one that lies wholly inside the
    // document.
    EXPECT_FALSE(document.LoadXml(dtd + "<a/>"));
    EXPECT_THAT(document.GetParseError().GetReason().Bytes(), HasSubstr("DTD"));
    document.SetPropertyBool("ProhibitDTD", false);
    // This is well-formed, but a may hold only text. The load fails without validation having been
    // asked for, so the check against the DTD is on by default.
    EXPECT_FALSE(document.LoadXml(dtd + "<a><b/></a>"));
    ASSERT_TRUE(document.LoadXml(dtd + "<a>&e;</a>"));
    EXPECT_EQ(document.GetDocTypeName(), "a");
    EXPECT_EQ(document.GetDocumentElement()->GetText(), "text");
}

TEST(XmlStylesheet, TextDocumentAndFileAgreeWithXsltproc) {
    const TempFolder folder;
    WriteBytes(folder / "data.xml", "<r><i n='2'>\xC4\x8D</i><i n='3'>a</i></r>");
    WriteBytes(folder / "item.xsl",
               Stylesheet("<s:template match='i'><li><s:value-of select='.'/></li></s:template>", ""));
    // The import has a relative address, so the stylesheet must be loaded from its file for
    // item.xsl to be found beside it.
    WriteBytes(
        folder / "main.xsl",
        Stylesheet("<s:import href='item.xsl'/><s:output encoding='Windows-1250' omit-xml-declaration='no'/>",
                   "<ul sum='{sum(//@n)}'><s:apply-templates select='r/i'/></ul>"));
    CsXmlDocument data;
    const DocumentPtr stylesheet = CsXmlDocument::Create();
    ASSERT_TRUE(data.Load(folder / "data.xml") && stylesheet->Load(folder / "main.xsl"));

    // The sum attribute adds the n values, 2 + 3 = 5. The string result is searched for this text
    // because an XML declaration comes first.
    const CString expected = u8"<ul sum=\"5\"><li>č</li><li>a</li></ul>";
    EXPECT_THAT(data.TransformNode(stylesheet).Bytes(), HasSubstr(expected.Bytes()));
    const DocumentPtr output = CsXmlDocument::Create();
    data.TransformNodeToObject(stylesheet, output);
    EXPECT_EQ(output->GetDocumentElement()->GetXml(), expected);
    // Unlike the string, the file has to match the output of xsltproc byte for byte, including the
    // Windows-1250 encoding.
    data.TransformNodeToFile(stylesheet, folder / "out.xml");
    EXPECT_EQ(ReadBytes(folder / "out.xml"),
              OutputOf({"xsltproc", folder / "main.xsl", folder / "data.xml"}));

    // Capturing must begin before the failing transformations and end after them: their messages
    // belong in the exceptions, and nothing may be printed.
    testing::internal::CaptureStderr();
    // Three kinds of failure: an XPath expression that does not parse, a stylesheet that stops
    // itself, and a call to a template that does not exist.
    for (const char* broken : {"<s:value-of select='(('/>", "<s:message terminate='yes'>stop</s:message>",
                               "<s:call-template name='none'/>"})
        EXPECT_THAT([&] { data.TransformNode(XmlFrom(Stylesheet("", broken))); },
                    FailsWith(Op::TransformNode));
    // Here output holds the ul result of the transformation above, which is no stylesheet.
    EXPECT_THAT([&] { data.TransformNodeToFile(output, folder / "out.xml"); },
                FailsWith(Op::TransformNodeToFile));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

/// A file that must stay unread, and a port that must stay uncalled.
class XmlSafety : public testing::Test {
protected:
    void SetUp() override {
        WriteBytes(m_secret, "SECRET");
        WriteBytes(m_folder / "secret.dtd", "<!ENTITY e 'SECRET'>");
    }

    void TearDown() override { EXPECT_FALSE(m_listener.WasCalled()); }

    // The order matters, because members are initialised as declared: m_secret is built from
    // m_folder and m_remote from m_listener.
    const TempFolder m_folder;
    const std::string m_secret = m_folder / "secret.txt";
    const Listener m_listener;
    const std::string m_remote = m_listener.Url();
};

TEST_F(XmlSafety, ADocumentPullsNothingIn) {
    CsXmlDocument document;
    // Both switches are opened, so what keeps external content out below is not merely a default
    // setting.
    document.SetPropertyBool("ProhibitDTD", false);
    document.SetResolveExternals(true);
    for (const std::string& location : {m_secret, m_folder / "secret.dtd", m_remote}) {
        // An entity that itself points outside is referenced, and the load fails as a whole.
        EXPECT_FALSE(document.LoadXml("<!DOCTYPE a [<!ENTITY e SYSTEM '" + location + "'>]><a>&e;</a>"));
        // Here the external part is a DTD or a parameter entity, and e would be declared only in
        // it. The document still loads, since an unread external part makes an undeclared entity
        // no error of form, but the secret must not show up.
        for (const std::string& dtd : {"SYSTEM '" + location + "' [<!ELEMENT a ANY>]",
                                       "[<!ENTITY % p SYSTEM '" + location + "'>%p;]"}) {
            ASSERT_TRUE(document.LoadXml("<!DOCTYPE a " + dtd + "><a>&e;</a>"))
                << document.GetParseError().Describe();
            // The verdict does not matter; the call is made because validating could fetch the DTD
            // that parsing left alone.
            document.Validate();
            EXPECT_THAT((document.GetText() + document.GetXml()).Bytes(), Not(HasSubstr("SECRET")));
        }
    }
    EXPECT_FALSE(document.Load(m_remote));
    EXPECT_THAT(document.GetParseError().GetReason().Bytes(), HasSubstr(m_remote));
}

TEST_F(XmlSafety, AnEntityBombIsRefused) {
    std::string entities = "<!ENTITY e0 'boom'>";
    // Each level refers ten times to the one below, so e9 stands for 10^9 copies of boom,
    // 4,000,000,000 characters from a very short text. It is tried in content and in an attribute
    // value.
    for (int level = 1; level <= 9; ++level) {
        entities += "<!ENTITY e" + std::to_string(level) + " '";
        for (int copy = 0; copy < 10; ++copy)
            entities += "&e" + std::to_string(level - 1) + ';';
        entities += "'>";
    }
    CsXmlDocument document;
    document.SetPropertyBool("ProhibitDTD", false);
    EXPECT_FALSE(document.LoadXml("<!DOCTYPE a [" + entities + "]><a>&e9;</a>"));
    EXPECT_FALSE(document.LoadXml("<!DOCTYPE a [" + entities + "]><a b='&e9;'/>"));
}

TEST_F(XmlSafety, SchemasAndStylesheetsNeitherCallOutNorWriteNorExpandExternalEntities) {
    const std::string leaky = m_folder / "leaky.xml";
    WriteBytes(leaky, "<!DOCTYPE a [<!ENTITY e SYSTEM '" + m_secret + "'>]><a>&e;</a>");
    const DocumentPtr data = XmlFrom("<a/>");
    // Covers a remote import, a remote document(), a local file whose entity leads to the secret,
    // and an attempt to create a file. The transformation has to throw, not carry on without the
    // piece it could not get.
    for (const std::string& stylesheet : {
             Stylesheet("<s:import href='" + m_remote + "'/>", ""),
             Stylesheet("", "<s:copy-of select=\"document('" + m_remote + "')\"/>"),
             Stylesheet("", "<s:copy-of select=\"document('" + leaky + "')\"/>"),
             Stylesheet("", "<s:document href='" + m_folder / "written" + "' method='text'>x</s:document>"),
         })
        EXPECT_THAT([&] { data->TransformNode(XmlFrom(stylesheet)); }, FailsWith(Op::TransformNode))
            << stylesheet;
    EXPECT_FALSE(std::filesystem::exists(m_folder / "written"));

    EXPECT_THAT([&] { data->AddSchema("", m_remote); }, FailsWith(Op::AddSchema));
    // The schema itself is local and only its import is remote. Adding it must fail instead of
    // skipping the import.
    const DocumentPtr importing =
        XmlFrom(Schema("", "<x:import namespace='urn:r' schemaLocation='" + m_remote + "'/>"));
    EXPECT_THAT([&] { CsXmlSchemaCollection().Add("", importing); }, FailsWith(Op::SchemaCollection));
}

} // namespace
} // namespace kavina::test
