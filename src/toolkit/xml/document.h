#pragma once

#include "toolkit/xml/buffer.h"
#include "toolkit/xml/element.h"
#include "toolkit/xml/parse_error.h"
#include "toolkit/xml/schema_collection.h"

namespace kavina::CsXml {

/// The way into `CsXml`: makes, loads, validates and saves a document. See "toolkit/xml/node.h".
class CsXmlDocument : public CsXmlContainerNode {
public:
    CsXmlDocument();
    explicit CsXmlDocument(std::shared_ptr<DomNode> dom) : CsXmlContainerNode(std::move(dom)) {}
    static DocumentPtr Create();

    /// A load replaces the content; one that fails leaves the document empty, and `GetParseError` says why.
    /// `location` is a path or a "file:" URL.
    [[nodiscard]] bool Load(const CString& location);
    /// `text` is in code page 1250 whatever its declaration says; that encoding serves the next save.
    [[nodiscard]] bool LoadXml(const CString& text);
    /// These take the bytes of a file, which name their own encoding, and throw when they do not parse.
    void LoadFromBuffer(CsBuffer& buffer);
    void LoadFromByteArray(const std::vector<std::uint8_t>& bytes);
    void LoadFromString(const CString& bytes);
    void LoadFromStream(std::istream& stream);
    CsXmlParseError GetParseError() const;
    /// The location of the last `Load`.
    CString GetUrl() const;

    /// Saves in the declared encoding, or else UTF-8. A CR LF loads back as LF. What could not be loaded
    /// again, such as a control character, fails the save, and the old file stays.
    void Save(const CString& path) const;
    void SaveToBuffer(CsBuffer& buffer) const;
    void SaveToByteArray(std::vector<std::uint8_t>& bytes) const;
    void SaveToString(CString& bytes) const;
    void SaveToStream(std::ostream& stream) const;

    /// On at first: a load checks the attached schemas and an internal DTD.
    bool GetValidateOnParse() const;
    void SetValidateOnParse(bool validate);
    /// Off at first: a load drops texts of white space alone, except under xml:space="preserve".
    bool GetPreserveWhiteSpace() const;
    void SetPreserveWhiteSpace(bool preserve);
    /// These two are only remembered: a load always ends before it returns and reads no second file.
    bool GetAsync() const;
    void SetAsync(bool async);
    bool GetResolveExternals() const;
    void SetResolveExternals(bool resolve);
    static constexpr int kReadyStateCompleted = 4;
    int GetReadyState() const;

    /// Properties by name: "ProhibitDTD" (on at first), "ValidateOnParse", "ResolveExternals",
    /// "MaxElementDepth", "MaxXMLSize" (in KiB; 0 is no limit of ours), "SelectionLanguage" (always "XPath")
    /// and "SelectionNamespaces". Another name fails.
    bool GetPropertyBool(const CString& name) const;
    int GetPropertyLong(const CString& name) const;
    CString GetPropertyString(const CString& name) const;
    void SetPropertyBool(const CString& name, bool value);
    void SetPropertyLong(const CString& name, int value);
    void SetPropertyString(const CString& name, const CString& value);

    /// Prefixes for XPath. They outlive a load.
    void AddSelectionNamespace(const CString& prefix, const CString& uri);
    /// `declarations` reads "xmlns:a='urn:a' xmlns:b='urn:b'".
    void SetSelectionNamespaces(const CString& declarations);

    /// Appends an instruction. The target "xml" instead sets the declaration, which is saved first and once.
    void AddProcessingInstruction(const CString& target, const CString& data);
    void AddXmlDeclaration(const CString& data);
    void AddXmlDeclaration(double version = 1.0, const CString& encoding = "UTF-8");

    /// The new node is not yet in the tree.
    ElementPtr CreateElement(const CString& name);
    AttributePtr CreateAttribute(const CString& name);
    std::shared_ptr<CsXmlText> CreateTextNode(const CString& text);

    /// Without a root, a wrapper that holds no node.
    ElementPtr GetDocumentElement() const;
    void SetDocumentElement(const ElementPtr& element);
    CString GetDocTypeName() const;

    void AddSchema(const CString& namespaceUri, const CString& location);
    void SetSchemas(const CsXmlSchemaCollection& schemas);
    /// The attached schemas, and the other namespaces that the document declares.
    CsXmlSchemaCollection GetNamespaces() const;
    /// Checks the attached schemas and an internal DTD. With neither, the document does not count as valid.
    CsXmlParseError Validate() const;
};

} // namespace kavina::CsXml
