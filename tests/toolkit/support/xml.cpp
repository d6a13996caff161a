/*
 * Loads a text into a new XML document, reporting the parser's description on failure.
 */
#include "toolkit/support/xml.h"

namespace kavina::test {

CsXml::DocumentPtr XmlFrom(const CString& text) {
    CsXml::DocumentPtr document = CsXml::CsXmlDocument::Create();
    EXPECT_TRUE(document->LoadXml(text)) << document->GetParseError().Describe();
    return document;
}

} // namespace kavina::test
