#pragma once

#include "toolkit/xml/document.h"

#include <gmock/gmock.h>

namespace kavina::test {

/// The test fails when the text does not load.
CsXml::DocumentPtr XmlFrom(const CString& text);

/// Matches a function that throws `CsXmlException` with these codes.
inline auto FailsWith(CsXml::enOperation operation, CsXml::enResult result = CsXml::enResult::Failed) {
    using CsXml::CsXmlException;
    return testing::Throws<CsXmlException>(
        testing::AllOf(testing::Property(&CsXmlException::GetOperation, operation),
                       testing::Property(&CsXmlException::GetResult, result)));
}

} // namespace kavina::test
