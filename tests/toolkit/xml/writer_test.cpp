/*
 * Checks how a node or document is turned into text: the effect of the writer's settings, and the
 * canonical forms compared with the output of xmllint. A writer is a set of options that can be
 * changed between two writes.
 */
#include "support/program.h"
#include "toolkit/support/xml.h"
#include "toolkit/xml/writer.h"

#include <sstream>

namespace kavina::test {
namespace {

using namespace CsXml;

TEST(XmlWriter, SettingsShapeTheOutput) {
    // The declaration of p stands on r, above the node being written, so the writer has to add it
    // to a.
    const NodePtr node = XmlFrom(u8"<r xmlns:p='urn:p'><a><p:b>č</p:b></a></r>")->SelectSingleNode("//a");
    EXPECT_EQ(
        CsXmlWriter().WriteToString(node),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a xmlns:p=\"urn:p\">\n  <p:b>\xC4\x8D</p:b>\n</a>\n");

    CsXmlWriter writer{.standalone = true, .indent = false, .encoding = "Windows-1250", .version = 1.1};
    const CString body = u8"<a xmlns:p=\"urn:p\"><p:b>č</p:b></a>\n";
    EXPECT_EQ(writer.WriteToString(node),
              "<?xml version=\"1.1\" encoding=\"Windows-1250\" standalone=\"yes\"?>\n" + body);
    writer.omitDeclaration = true;
    EXPECT_EQ(writer.WriteToString(node), body);

    writer.encoding = "UTF-16";
    std::vector<std::uint8_t> wide;
    writer.WriteToByteArray(node, wide);
    // Two bytes of byte order mark, then two for each character of the body, since none needs a
    // surrogate pair. The declaration is still left out from the step before.
    EXPECT_EQ(std::ssize(wide), 2 + 2 * body.GetLength());

    std::istringstream input;
    // A buffer over an input stream takes no output, so writing to it has to throw.
    CsInputStreamBuffer readOnly(input);
    EXPECT_THAT([&] { writer.SerializeXml(node, readOnly); }, FailsWith(enOperation::SerializeXml));
}

TEST(XmlWriter, CanonicalFormsEqualThoseOfXmllint) {
    // The unused namespace tells inclusive from exclusive form; the attribute order, the tab
    // reference and the CDATA section are things canonical form rewrites.
    const std::string bytes =
        "<?xml version='1.0' encoding='Windows-1250'?>\n<!--top-->\n"
        "<r xmlns:unused='urn:u' xmlns:p='urn:p' z='1' a='&#9;\xE8'>\n <p:e/><![CDATA[<]]></r>";
    const DocumentPtr document = CsXmlDocument::Create();
    // Must come before the load, or the white space between the nodes could be lost and the bytes
    // would differ.
    document->SetPreserveWhiteSpace(true);
    document->LoadFromString(bytes);
    for (const auto& [mode, option] : {std::pair(enCanonicalMode::Inclusive10, "--c14n"),
                                       {enCanonicalMode::Exclusive10, "--exc-c14n"},
                                       {enCanonicalMode::Inclusive11, "--c14n11"}}) {
        const CsXmlWriter writer{.indent = false, .canonical = true, .canonicalMode = mode};
        EXPECT_EQ(writer.WriteToString(document).Bytes(),
                  OutputOf({"xmllint", option, "-"}, {.input = bytes}));
    }
    // Canonical XML does not allow relative namespace URIs.
    EXPECT_THAT([] { CsXmlWriter{.canonical = true}.WriteToString(XmlFrom("<a xmlns='relative'/>")); },
                FailsWith(enOperation::SerializeXml, enResult::BadContent));
}

} // namespace
} // namespace kavina::test
