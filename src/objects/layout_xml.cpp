/*
 * Moves a layout's objects to and from XML elements. When storing, `ExchangeObject` lets the
 * callback fill a new element before it is appended, because `AppendObjectElement` looks for
 * duplicates by comparing finished markup. What it notices collects per container in `m_findings`,
 * from which `WriteDuplicateReport` makes its list. IDs are numbered afresh from `m_nextId` when
 * storing with renumbering; when loading, missing ones come from the block of `ReserveIds`, which
 * therefore has to run before the first `ExchangeID`.
 */
#include "objects/layout_xml.h"

#include "objects/items/item.h"
#include "objects/object_document.h"
#include "platform/system/file_writer.h"
#include "platform/system/process.h"
#include "platform/values/narrow.h"
#include "toolkit/files/paths.h"
#include "toolkit/text/escaping.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"
#include "toolkit/xml/document.h"

#include <limits>
#include <utility>

namespace kavina {

namespace {

/// The count of an element that names an unknown item. Other counts tell how many copies were dropped.
constexpr int kNamesUnknownItem = -1;

const CString& UnknownItemLabel() {
    static const CString label = CiProm::UnknownMarker().label;
    return label;
}

/// The blank before the name keeps "GroupID" from passing for "ID".
CString StripXmlAttribute(CString markup, const CString& name) {
    const CString opening = ' ' + name + "=\"";
    // Removes the first match only, from the blank to the closing quote: `<a ID="7" x="1">`
    // becomes `<a x="1">`. Elements whose later IDs differ thus remain different.
    if (const int start = markup.Find(opening); start >= 0)
        markup.Delete(start, markup.Find('"', start + opening.GetLength()) + 1 - start);
    return markup;
}

/// The element that a list belongs to.
CsXml::NodePtr OwnerOf(const XmlElement& container) {
    // A section owns itself and a list belongs to its parent; a container without a parent stands
    // for itself.
    const CsXml::NodePtr parent = container->GetParentNode();
    return parent && container->GetTagName() != "oSekce" ? parent : container;
}

/// Elsewhere an element's position is its index, so none may go.
bool HoldsObjectsOfSection(const XmlElement& container) {
    return container->GetTagName() == "lObj" && OwnerOf(container)->GetNodeName() == "oSekce";
}

// Gives an empty line for a count of 0, an element met just once, and for an unknown item whose
// owner is neither a section nor the document.
CString ReportLine(const XmlElement& container, const CString& markup, int count) {
    const CsXml::NodePtr owner = OwnerOf(container);
    const CString name = owner->GetNodeName();
    CString caption;
    if (name == "oSekce")
        ReadXmlString(owner, "@strPopis", caption);
    if (count > 0)
        return FormatText(u8R"(<d popis = "%s : %s -&gt; počet duplicit : %d ">%s</d>)", name,
                          CsText::XmlEscape(caption), count, markup);
    if (count == kNamesUnknownItem && (name == "oSekce" || name == "RpDoc"))
        return FormatText(R"(<n popis = "%s : %s -&gt; %s ">%s</n>)", name, CsText::XmlEscape(caption),
                          UnknownItemLabel(), markup);
    return {};
}

} // namespace

CString CsRPdocXML::GetNamespace() const {
    return "http://brelandix.example/schema/" + GetSchemaFile();
}

CString CsRPdocXML::GetSchemaFile() const {
    return "Report.xsd";
}

CString CsRPdocXML::GetNamespaceDeclaration() const {
    return "xmlns:rkv= '" + GetNamespace() + '\'';
}

void CsRPdocXML::CreateEmptyDocument(CsXml::CsXmlDocument& document) const {
    document.AddXmlDeclaration(1.0, "Windows-1250");
    const XmlElement root = document.AppendChildElement("rkv:Report");
    root->SetAttribute("xmlns:rkv", GetNamespace());
    root->SetAttribute("xmlns:xsd", "http://www.w3.org/2001/XMLSchema");
}

bool CsRPdocXML::AcceptsRoot(const CsXml::CsXmlElement& root) const {
    const CString name = root.GetTagName();
    // Any prefix is accepted, and none: without a colon Find gives -1, and Mid(0) is the whole
    // name.
    return name.Mid(name.Find(':') + 1) == "Report";
}

std::vector<XmlElement> CsRPdocXML::GetRpDocNodes() const {
    return Children(GetRoot(), "RpDoc");
}

void CsRPdocXML::ExchangeObject(const XmlElement& at, const CString& name,
                                const std::function<void(const XmlElement&)>& exchange) {
    const XmlElement element = IsStoring() ? CreateElement(name) : at;
    exchange(element);
    if (IsStoring())
        AppendObjectElement(at, element);
}

bool CsRPdocXML::AppendObjectElement(const XmlElement& container, const XmlElement& element) {
    bool duplicate = false;
    if (m_checkDuplicates && container && element) {
        const CString markup = element->GetXml();
        if (HoldsObjectsOfSection(container)) {
            // The first of equal elements enters with 0 and each later one adds 1, so three copies
            // end at 2, the number dropped.
            const auto [entry, isNew] = CountsOf(container).try_emplace(StripXmlAttribute(markup, "ID"), 0);
            duplicate = !isNew;
            // The entry may hold -1 if the first element had no ID, as its full markup is then the
            // same key; raising it to 0 first keeps the count right.
            if (duplicate)
                entry->second = std::max(entry->second, 0) + 1;
        }
        if (!duplicate && markup.Contains(UnknownItemLabel()))
            CountsOf(container)[markup] = kNamesUnknownItem;
    }
    // A dropped element has already used a number, so the counter steps back: after dropping the
    // object numbered 5, the next one gets 5.
    if (!duplicate)
        Append(container, element);
    else if (m_renumberIds)
        --m_nextId;
    return !duplicate;
}

// Containers are matched by node identity. The reference holds only until another container is
// added, since the vector may then move its entries.
std::map<CString, int>& CsRPdocXML::CountsOf(const XmlElement& container) {
    for (Findings& findings : m_findings)
        if (findings.container->IsSameNode(*container))
            return findings.counts;
    return m_findings.emplace_back(Findings{.container = container}).counts;
}

void CsRPdocXML::ExchangeID(const XmlElement& element, int& id) {
    if (IsStoring()) {
        if (m_renumberIds)
            SetXmlAttributeInt(element, "ID", m_nextId++);
        else
            Exchange(element, "ID", id);
        return;
    }
    // Without a document there is nobody to give out IDs, so every missing one reads as 0.
    if (ReadXmlInt(element, "@ID", id))
        return;
    // The ID 0 goes without the attribute; any other object without one was written by hand.
    if (!std::exchange(m_zeroIdRead, true) || !m_layout)
        id = 0;
    else if (m_nextReservedId < m_reservedEnd)
        id = m_nextReservedId++;
    else
        id = m_layout->TakeObjectId();
}

void CsRPdocXML::ReserveIds(const XmlElement& root, int& counter) {
    counter = std::max(counter, 1);
    // An object's ID is an attribute of its element "oObj".
    std::int64_t unnumbered = 0;
    const std::function<void(const XmlElement&)> visit = [&](const XmlElement& element) {
        // The largest int has no successor, so the counter stops there instead of overflowing.
        if (int id = 0; ReadXmlInt(element, "@ID", id))
            counter = std::max(counter, id == std::numeric_limits<int>::max() ? id : id + 1);
        else if (const CString tag = element->GetTagName(); tag == "oObj" || tag.EndsWith(":oObj"))
            ++unnumbered;
        for (const XmlElement& child : Children(element))
            visit(child);
    };
    visit(root);
    // The first of them reads as 0.
    m_nextReservedId = counter;
    // With IDs 4 and 9, a low counter and three objects lacking one, the block is 10 and 11 and
    // the counter becomes 12. The sum is made in 64 bits and then limited to int.
    m_reservedEnd = Saturate<int>(counter + std::max<std::int64_t>(unnumbered - 1, 0));
    counter = m_reservedEnd;
}

void CsRPdocXML::ExchangeIDCounter(const XmlElement& element, int& counter) const {
    // By then `m_nextId` is one past the last number given: 4 after three objects.
    if (IsStoring() && m_renumberIds)
        SetXmlAttributeInt(element, "SelIDCounter", m_nextId);
    else
        Exchange(element, "SelIDCounter", counter);
}

bool CsRPdocXML::WriteDuplicateReport(const CString& layoutPath) const {
    CString lines;
    int dropped = 0;
    for (const auto& [container, counts] : m_findings) {
        for (const auto& [markup, count] : counts) {
            lines += ReportLine(container, markup, count);
            // The mark for an unknown item must not lower the total: counts of 2, -1 and 1 give 3.
            dropped += std::max(count, 0);
        }
    }
    if (lines.IsEmpty())
        return false;

    const CString path = RemoveFileExtension(layoutPath) + "_Dupl.xml";
    const CString report = FormatText(
        R"(<?xml version="1.0" encoding="Windows-1250" ?><dupl pocetdupl="%d">%s</dupl>)", dropped, lines);
    WriteWholeFile(path, report.View());
    OpenWithDesktop(path);
    return true;
}

} // namespace kavina
