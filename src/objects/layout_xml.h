#pragma once

#include "toolkit/xml/base_xml.h"

#include <map>

namespace kavina {

class IObjectDocument;

/// A layout as XML, for one load or one save; see `CsBaseXML`. A new one is storing.
///
///     void CoRamec::XmlExchange(CsRPdocXML& xml, const XmlElement& at) {
///         xml.ExchangeObject(at, "oRamec", [&](const XmlElement& element) {
///             CoObj::XmlExchange(xml, xml.PartElement(element, "oObj"));
///             xml.Exchange(element, "vSekciPopis", m_endCaption);
///         });
///     }
class CsRPdocXML final : public CsBaseXML {
public:
    CString GetNamespace() const override;
    CString GetSchemaFile() const override;

    /// The document that is written or read; not owned. Null while only the summary is read.
    IObjectDocument* GetDocument() const { return m_layout; }
    void SetDocument(IObjectDocument* document) { m_layout = document; }

    /// The "RpDoc" elements of the root; a layout is read from the first.
    std::vector<XmlElement> GetRpDocNodes() const;

    /// Storing: fills a new element and hands it to `AppendObjectElement`. Loading: reads `at` itself.
    void ExchangeObject(const XmlElement& at, const CString& name,
                        const std::function<void(const XmlElement&)>& exchange);

    /// False when the element is dropped: duplicates are checked, the container is the object list of a
    /// section, and it already holds an element that differs only in its ID.
    bool AppendObjectElement(const XmlElement& container, const XmlElement& element);
    void SetCheckDuplicates(bool check) { m_checkDuplicates = check; }

    /// Renumbering gives the objects in the file the IDs 1, 2, 3 and so on; the live ones keep theirs.
    void SetRenumberIDs(bool renumber) { m_renumberIds = renumber; }
    /// An object's attribute "ID". The ID 0 is stored without one, so the first object that lacks it reads
    /// as 0; IDs are unique, so any other such object, which was written by hand, takes a fresh ID: the next
    /// one that `ReserveIds` set aside, else one from the document.
    void ExchangeID(const XmlElement& element, int& id);
    /// Before loading: the fresh IDs must be above 0 and above every "ID" under `root`. The objects that lack
    /// one take theirs in the order of the file from a block that is set aside here, so that they do not
    /// depend on how many fields the loading makes meanwhile for the items that the data knows.
    void ReserveIds(const XmlElement& root, int& counter);
    /// The document's attribute "SelIDCounter". Store it after the last object.
    void ExchangeIDCounter(const XmlElement& element, int& counter) const;

    /// When something was dropped or names an unknown item, lists it in "<layout>_Dupl.xml" and shows that
    /// file to the user. False when there was nothing to list; throws CsFileException when the file could
    /// not be written.
    bool WriteDuplicateReport(const CString& layoutPath) const;

private:
    /// What was noticed among the elements of one container, by their markup.
    struct Findings {
        XmlElement container;
        std::map<CString, int> counts;
    };

    CString GetNamespaceDeclaration() const override;
    void CreateEmptyDocument(CsXml::CsXmlDocument& document) const override;
    bool AcceptsRoot(const CsXml::CsXmlElement& root) const override;
    std::map<CString, int>& CountsOf(const XmlElement& container);

    IObjectDocument* m_layout = nullptr;
    bool m_checkDuplicates = false;
    bool m_renumberIds = false;
    int m_nextId = 1;
    bool m_zeroIdRead = false;
    /// The block that `ReserveIds` set aside: the next ID and the end.
    int m_nextReservedId = 0;
    int m_reservedEnd = 0;
    std::vector<Findings> m_findings;
};

} // namespace kavina
