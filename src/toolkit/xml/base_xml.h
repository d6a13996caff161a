#pragma once

#include "toolkit/xml/attributes.h"

#include <type_traits>

namespace kavina {

/// An XML file on its way in or out, for the time of one load or save. Each persistent class has one
/// `XmlExchange` that serves both directions. It is handed the parent when storing and its own element
/// when loading:
///
///     void CiVzorec::XmlExchange(CsBaseXML& xml, const XmlElement& at) {
///         const XmlElement element = xml.OwnElement(at, "Vzorec");
///         xml.Exchange(element, "Nazev", m_name);
///     }
///
/// Failures are `CsXmlException`: a null element where one is needed, a text that is no number, a failed
/// save. Elements are found by name alone, so a default namespace does no harm.
class CsBaseXML {
public:
    virtual ~CsBaseXML() = default;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }
    void SetStoring(bool storing) { m_storing = storing; }

    virtual CString GetNamespace() const = 0;
    virtual CString GetSchemaFile() const { return {}; }

    /// A missing file throws CsFileException; opening never makes one. After any other failure no document
    /// is held and `GetLoadError` says why.
    [[nodiscard]] bool LoadFile(const CString& path);
    /// An empty text gives the empty document, which is where a save starts.
    [[nodiscard]] bool LoadXml(const CString& text);
    /// A message for the user.
    const CString& GetLoadError() const { return m_loadError; }
    /// Does nothing without a document or a path. The old file survives a failure.
    void SaveFile(const CString& path) const;
    /// What `SaveFile` writes; empty without a document.
    std::string GetFileBytes() const;

    CString GetXml() const;
    /// Runs the stylesheet in a file over an XML text.
    static CString Transform(const CString& xml, const CString& stylesheetPath);

    /// Two-way attributes. A value equal to its default is not written, and a missing attribute reads as
    /// the default. Integers of any width, `bool` and enumerations are stored as signed 32-bit numbers;
    /// reading does not check that an enumerator exists.
    template <typename T>
        requires std::is_integral_v<T> || std::is_enum_v<T>
    void Exchange(const XmlElement& element, const CString& name, T& value,
                  std::type_identity_t<T> defaultValue = {}) const {
        const int number =
            ExchangeInt(element, name, static_cast<int>(value), static_cast<int>(defaultValue));
        if (IsLoading())
            value = static_cast<T>(number);
    }
    void Exchange(const XmlElement& element, const CString& name, double& value,
                  double defaultValue = 0) const;
    void Exchange(const XmlElement& element, const CString& name, CString& value,
                  const CString& defaultValue = {}) const;
    /// These two are child elements. A missing one leaves the value as it is.
    void Exchange(const XmlElement& parent, const CString& name, CRect& rect);
    void Exchange(const XmlElement& parent, const CString& name, LOGBRUSH& brush);

    /// For an attribute that is written only under a condition, and always read.
    template <typename T>
    void ExchangeIf(bool written, const XmlElement& element, const CString& name, T& value) {
        if (written || IsLoading())
            Exchange(element, name, value);
    }

    /// Storing: a new child of `at`. Loading: `at` itself.
    XmlElement OwnElement(const XmlElement& at, const CString& name);
    /// Storing: a new child. Loading: the first child of that name, or null.
    XmlElement ChildElement(const XmlElement& parent, const CString& name);
    /// What to hand to the `XmlExchange` of a base class or a member whose element is `name`.
    /// Storing: `element` itself. Loading: its first child of that name, or null.
    XmlElement PartElement(const XmlElement& element, const CString& name) const;
    /// The children of that name, or all for "*". None for a null parent.
    static std::vector<XmlElement> Children(const XmlElement& parent, const CString& name = "*");

    /// Writers. A null parent means the root. Each appended element is followed by a line break.
    /// The result is null when no document is held.
    XmlElement AddElement(const XmlElement& parent, const CString& name, const CString& text = {});
    XmlElement AddRectElement(const XmlElement& parent, const CString& name, const CRect& rect);
    XmlElement AddLogBrushElement(const XmlElement& parent, const CString& name, const LOGBRUSH& brush);
    /// The element "V" with the type and, for a number, the value. A null parent takes nothing.
    XmlElement AddVariantElement(const XmlElement& parent, const COleVariant& value);
    /// Not yet appended.
    XmlElement CreateElement(const CString& name, const CString& text = {});

protected:
    /// The prefixes for XPath, as for `CsXmlDocument::SetSelectionNamespaces`.
    virtual CString GetNamespaceDeclaration() const = 0;
    virtual void CreateEmptyDocument(CsXml::CsXmlDocument& document) const = 0;
    /// Whether a document with this root is of this kind. A load refuses any other.
    virtual bool AcceptsRoot(const CsXml::CsXmlElement& root) const = 0;

    /// Null when no document is held.
    XmlElement GetRoot() const;
    void Append(const XmlElement& parent, const XmlElement& element);

private:
    int ExchangeInt(const XmlElement& element, const CString& name, int value, int defaultValue) const;
    CsXml::DocumentPtr MakeEmptyDocument() const;
    bool Keep(CsXml::DocumentPtr document, bool loaded);

    CsXml::DocumentPtr m_document;
    CString m_loadError;
    bool m_storing = true;
};

} // namespace kavina
