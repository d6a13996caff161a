#pragma once

#include "kavina/error.h"

#include <cstdint>

namespace kavina::CsXml {

/// The operation that failed. The numbers appear in messages, so they never change.
enum class enOperation : std::int32_t {
    CreateDocument = 1,
    CreateElement = 2,
    SetText = 3,
    GetXml = 4,
    GetText = 5,
    ReadTypedValue = 6,
    Save = 7,
    AppendChild = 8,
    SelectSingleNode = 9,
    WrapDomNode = 10, ///< The result would be a comment, CDATA section, instruction or document type.
    GetNodeKind = 11,
    WriteValueText = 12,
    Cast = 13,
    AppendChildElement = 14,
    AppendTextNode = 15,
    SerializeXml = 16,
    SetAttribute = 17,
    GetAttributeNode = 18,
    GetTagName = 19,
    GetAttribute = 20,
    RemoveAttribute = 21,
    SetAttributeNode = 22,
    RemoveAttributeNode = 23,
    GetElementsByTagName = 24,
    GetName = 25,
    GetDocTypeName = 26,
    GetDocumentElement = 27,
    CreateAttribute = 28,
    AddProcessingInstruction = 29,
    SetDocumentElement = 30,
    SchemaCollection = 32,
    DocumentProperty = 33,
    GetNamespaces = 34,
    Validate = 36,
    SetProperty = 37,
    GetProperty = 38,
    SetSchemas = 39,
    Load = 40,
    GetNodeName = 41,
    GetParentNode = 42,
    GetChildNodes = 43,
    GetFirstChild = 44,
    GetLastChild = 45,
    GetPreviousSibling = 46,
    GetNextSibling = 47,
    NamedNodeMap = 48,
    GetAttributes = 49,
    InsertBefore = 50,
    ReplaceChild = 51,
    RemoveChild = 52,
    HasChildNodes = 53,
    GetOwnerDocument = 54,
    CloneNode = 55,
    GetNodeTypeString = 56,
    SelectNodes = 57,
    GetPrefix = 58,
    GetNamespaceURI = 59,
    TransformNodeToObject = 60,
    TransformNode = 61,
    CreateTextNode = 62,
    SetSelectionNamespaces = 63,
    AddSelectionNamespace = 64,
    GetStreamSize = 65,
    AddSchema = 66,
    SelectSingleElement = 67,
    TransformNodeToFile = 68,
};

enum class enResult : std::uint32_t {
    BadContent = 0,      ///< The bytes do not parse, or have no canonical form.
    Refused = 1,         ///< The wrapper's own check: a missing node, a wrong class, a bad prefix.
    NoNode = 0x80004003, ///< E_POINTER: the wrapper, or one passed to it, holds no node.
    Failed = 0x80004005, ///< E_FAIL: anything else; the description says what.
};

/// Every failure of `CsXml`. When one operation calls another, the inner one is named.
class CsXmlException : public CsException {
public:
    explicit CsXmlException(enOperation operation, enResult result = enResult::Refused, CString source = {},
                            CString description = {});

    enOperation GetOperation() const { return m_operation; }
    enResult GetResult() const { return m_result; }
    const CString& GetSource() const { return m_source; }
    const CString& GetDescription() const { return m_description; }

private:
    enOperation m_operation;
    enResult m_result;
    CString m_source;
    CString m_description;
};

} // namespace kavina::CsXml
