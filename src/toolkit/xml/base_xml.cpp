/*
 * Holds one XML document and moves values between it and program objects, in the direction set by
 * m_storing. A document comes in through LoadFile or LoadXml, and Keep holds it only if it was
 * parsed and its root is accepted. The Exchange methods then read or write the same names, so one
 * routine describes both directions. Loading a document does not change the direction, which
 * starts as storing; a caller that wants to read values must call SetStoring(false) first. Without
 * a document the writers give null elements, while reading from a null element mostly throws.
 */
#include "toolkit/xml/base_xml.h"

#include "kavina/variant.h"
#include "platform/graphics/brush.h"
#include "platform/system/file_error.h"
#include "platform/values/number_text.h"
#include "resources/strings.h"
#include "toolkit/files/file_info.h"
#include "toolkit/xml/document.h"
#include "toolkit/xml/value_text.h"

namespace kavina {

namespace {

using namespace CsXml;

XmlElement FirstChild(const XmlElement& parent, const CString& name) {
    // A missing parent is an error, but a missing child is not: it gives null, which ReadXmlRect
    // and ReadXmlLogBrush take as "leave the value alone".
    if (!parent)
        throw CsXmlException(enOperation::SelectSingleElement, enResult::NoNode, {},
                             u8"Chybí element (" + name + ").");
    const std::vector<XmlElement> children = parent->GetChildElements(name);
    return children.empty() ? nullptr : children.front();
}

/// Empty for a type whose value is not stored.
CString VariantValueText(const COleVariant& value) {
    constexpr const char* kTrueAsUnsigned = "65535";
    switch (value.GetType()) {
    case VarType::I1:
    case VarType::I2:
    case VarType::I4:
    case VarType::I8:
    case VarType::UI1:
    case VarType::UI2:
    case VarType::UI4:
    case VarType::UI8: return value.ToText().value();
    case VarType::R4:
    case VarType::R8:
    case VarType::Date: return ShortestToText(value.ToDouble().value());
    case VarType::Currency: return FormatXmlCurrency(value.ToCurrency().value());
    case VarType::Bool: return value.ToBool().value() ? kTrueAsUnsigned : "0";
    // A text ends up here, so AddVariantElement writes its type without a value.
    default: return {};
    }
}

} // namespace

bool CsBaseXML::LoadFile(const CString& path) {
    // The old document goes first, so that no failure below, the exception included, leaves it in
    // place.
    m_document.reset();
    if (!FileExists(path))
        throw CsFileException(std::errc::no_such_file_or_directory, path);
    const DocumentPtr document = CsXmlDocument::Create();
    return Keep(document, document->Load(path));
}

bool CsBaseXML::LoadXml(const CString& text) {
    m_document.reset();
    if (text.IsEmpty())
        return Keep(MakeEmptyDocument(), true);
    const DocumentPtr document = CsXmlDocument::Create();
    return Keep(document, document->LoadXml(text));
}

DocumentPtr CsBaseXML::MakeEmptyDocument() const {
    DocumentPtr document = CsXmlDocument::Create();
    CreateEmptyDocument(*document);
    return document;
}

bool CsBaseXML::Keep(DocumentPtr document, bool loaded) {
    // The root is looked at only after a successful load, since the test dereferences it.
    if (loaded && AcceptsRoot(*document->GetDocumentElement())) {
        // Set before the document is handed out, so that XPath queries on it can use the prefixes.
        document->SetPropertyString("SelectionNamespaces", GetNamespaceDeclaration());
        m_document = std::move(document);
        m_loadError.Clear();
        return true;
    }
    const CString reason =
        loaded ? u8"Neočekávaný kořenový element '" + document->GetDocumentElement()->GetTagName() + "'."
               : document->GetParseError().Describe();
    m_loadError = reason + '\n' + LoadResString(StringId::SchemaValidationFailed);
    return false;
}

void CsBaseXML::SaveFile(const CString& path) const {
    if (m_document && !path.IsEmpty())
        m_document->Save(path);
}

std::string CsBaseXML::GetFileBytes() const {
    CString bytes;
    if (m_document)
        m_document->SaveToString(bytes);
    return bytes.Bytes();
}

CString CsBaseXML::GetXml() const {
    return m_document ? m_document->GetXml() : CString();
}

CString CsBaseXML::Transform(const CString& xml, const CString& stylesheetPath) {
    // Turns a failed load into an exception with the parser's description, as there is no
    // m_loadError in a static method.
    const auto require = [](bool loaded, const CsXmlDocument& document) {
        if (!loaded)
            throw CsXmlException(enOperation::Load, enResult::BadContent, {},
                                 document.GetParseError().Describe());
    };
    CsXmlDocument source;
    require(source.LoadXml(xml), source);
    const DocumentPtr stylesheet = CsXmlDocument::Create();
    stylesheet->SetPreserveWhiteSpace(true);
    require(stylesheet->Load(stylesheetPath), *stylesheet);
    return source.TransformNode(stylesheet);
}

int CsBaseXML::ExchangeInt(const XmlElement& element, const CString& name, int value,
                           int defaultValue) const {
    if (IsLoading())
        return ReadXmlInt(element, '@' + name, value) ? value : defaultValue;
    // SetXmlAttributeInt would not do here, because it drops zeros. With a default of 5 a value of
    // 0 must be written, or it would be read back as 5.
    if (element && value != defaultValue)
        element->SetAttributeInt(name, value);
    return value;
}

void CsBaseXML::Exchange(const XmlElement& element, const CString& name, double& value,
                         double defaultValue) const {
    if (IsLoading()) {
        // A missing attribute has already set the value to 0 here, so the default has to be put in
        // afterwards.
        if (!ReadXmlDouble(element, '@' + name, value))
            value = defaultValue;
    } else if (element && value != defaultValue) {
        element->SetAttribute(name, ShortestToText(value));
    }
}

void CsBaseXML::Exchange(const XmlElement& element, const CString& name, CString& value,
                         const CString& defaultValue) const {
    // An empty text that differs from its default is written as an empty attribute, and the reader
    // keeps it empty instead of taking the default.
    if (IsLoading())
        ReadXmlStringWithDefault(element, '@' + name, value, defaultValue);
    else if (element && value != defaultValue)
        element->SetAttribute(name, value);
}

void CsBaseXML::Exchange(const XmlElement& parent, const CString& name, CRect& rect) {
    // The child is added even if all sides are 0. A null parent means the root when storing, but
    // makes FirstChild throw when loading.
    if (IsStoring())
        AddRectElement(parent, name, rect);
    else
        ReadXmlRect(FirstChild(parent, name), rect);
}

void CsBaseXML::Exchange(const XmlElement& parent, const CString& name, LOGBRUSH& brush) {
    if (IsStoring())
        AddLogBrushElement(parent, name, brush);
    else
        ReadXmlLogBrush(FirstChild(parent, name), brush);
}

XmlElement CsBaseXML::OwnElement(const XmlElement& at, const CString& name) {
    return IsStoring() ? AddElement(at, name) : at;
}

XmlElement CsBaseXML::ChildElement(const XmlElement& parent, const CString& name) {
    return IsStoring() ? AddElement(parent, name) : FirstChild(parent, name);
}

XmlElement CsBaseXML::PartElement(const XmlElement& element, const CString& name) const {
    // Nothing is added when storing, because the XmlExchange that gets this element makes its own
    // child with OwnElement. Adding one here as well would nest the name twice.
    return IsStoring() ? element : FirstChild(element, name);
}

std::vector<XmlElement> CsBaseXML::Children(const XmlElement& parent, const CString& name) {
    // Unlike FirstChild this accepts a null parent, so a loop over the children of an absent
    // element simply does not run.
    return parent ? parent->GetChildElements(name) : std::vector<XmlElement>();
}

XmlElement CsBaseXML::AddElement(const XmlElement& parent, const CString& name, const CString& text) {
    XmlElement element = CreateElement(name, text);
    if (element)
        Append(parent, element);
    return element;
}

XmlElement CsBaseXML::AddRectElement(const XmlElement& parent, const CString& name, const CRect& rect) {
    XmlElement element = AddElement(parent, name);
    // The setters ignore a null element, so this needs no test for a missing document.
    SetXmlAttributeInt(element, "l", rect.left);
    SetXmlAttributeInt(element, "r", rect.right);
    SetXmlAttributeInt(element, "t", rect.top);
    SetXmlAttributeInt(element, "b", rect.bottom);
    return element;
}

XmlElement CsBaseXML::AddLogBrushElement(const XmlElement& parent, const CString& name,
                                         const LOGBRUSH& brush) {
    XmlElement element = AddElement(parent, name);
    SetXmlAttributeInt(element, "Style", static_cast<int>(brush.lbStyle));
    // The unsigned value is written as a signed number with the same bits: 4294967295 is stored as
    // -1, and ReadUnsigned restores it.
    SetXmlAttributeInt(element, "Color", static_cast<int>(brush.lbColor));
    SetXmlAttributeInt(element, "Hatch", static_cast<int>(brush.lbHatch));
    return element;
}

XmlElement CsBaseXML::AddVariantElement(const XmlElement& parent, const COleVariant& value) {
    // The parent is tested here because AddElement would take null as the root and put the variant
    // there.
    XmlElement element = parent ? AddElement(parent, "V") : nullptr;
    if (element)
        element->SetAttributeInt("vt", static_cast<int>(value.GetType()));
    SetXmlAttributeString(element, "v", VariantValueText(value));
    return element;
}

XmlElement CsBaseXML::CreateElement(const CString& name, const CString& text) {
    // This null is what AddElement passes on when no document is held, without calling Append.
    if (!m_document)
        return nullptr;
    XmlElement element = m_document->CreateElement(name);
    element->AppendTextNode(text);
    return element;
}

XmlElement CsBaseXML::GetRoot() const {
    return m_document ? m_document->GetDocumentElement() : nullptr;
}

void CsBaseXML::Append(const XmlElement& parent, const XmlElement& element) {
    const XmlElement container = parent ? parent : GetRoot();
    // Neither a parent nor a root is there to take the element, for example when a derived class
    // calls this before a load.
    if (!container)
        throw CsXmlException(enOperation::AppendChild, enResult::NoNode);
    container->AppendChild(element);
    // The line break goes into the container after the element, not into the element, so the
    // element's own text stays as it was.
    container->AppendTextNode("\r\n");
}

} // namespace kavina
