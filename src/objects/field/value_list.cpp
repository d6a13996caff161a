/*
 * Reads and writes a field's list of codes and looks up a code in it. The binary form wraps each
 * item in an archive object and the XML form makes an element of it; both keep the order, since
 * the first two positions have a fixed meaning. Loading adds to what is there, so the list has to
 * be empty beforehand for those positions to hold.
 */
#include "objects/field/value_list.h"

#include "platform/storage/archive.h"
#include "toolkit/archive_version.h"
#include "toolkit/xml/base_xml.h"

namespace kavina {
namespace {

/// An item in the object form of an archive.
struct StoredItem final : ISerializable {
    CiSezn item;

    void Serialize(CArchive& archive) override {
        ExchangeVersion(archive, 0);
        // This order is the stored one; it differs from that of the struct, where `text` precedes
        // `hostText`.
        archive.ExchangeLong(item.code);
        archive.ExchangeString(item.hostText);
        archive.ExchangeString(item.text);
        archive.ExchangeLong(item.listText);
    }
};

constexpr CsArchiveClass kListClasses[] = {ArchiveClass<StoredItem>("CiSezn")};

// On loading `at` is the item's element itself, on storing the list around it.
void ExchangeItem(CsBaseXML& xml, const XmlElement& at, CiSezn& item) {
    const XmlElement element = xml.OwnElement(at, "iSezn");
    xml.Exchange(element, "Num", item.code);
    xml.Exchange(element, "Kav", item.hostText);
    xml.Exchange(element, "Data", item.text);
    xml.Exchange(element, "indexTextu", item.listText);
}

} // namespace

int CaSezn::FindIndexByNum(int code) const {
    // Starts at index 2, since the first two items have code 0 by default and would answer a
    // search for 0. The result 1 also comes back when the list is too short to have that item.
    for (int index = kUnknownCodeItem + 1; index < std::ssize(items); ++index) {
        if (items[index].code == code)
            return index;
    }
    return kUnknownCodeItem;
}

void CaSezn::Serialize(CArchive& archive) {
    archive.AddClasses(kListClasses);
    ExchangeVersion(archive, 0);
    if (archive.IsLoading()) {
        for (std::size_t left = archive.ReadDwordCount(); left > 0; --left)
            items.push_back(archive.ReadRequiredObject<StoredItem>()->item);
        return;
    }
    archive.WriteDword(items.size());
    for (const CiSezn& item : items) {
        StoredItem stored;
        stored.item = item;
        archive.WriteObject(&stored);
    }
}

void CaSezn::XmlExchange(CsBaseXML& xml, const XmlElement& parent) {
    if (xml.IsLoading()) {
        for (const XmlElement& element : CsBaseXML::Children(xml.ChildElement(parent, "aSezn"), "iSezn"))
            ExchangeItem(xml, element, items.emplace_back());
    } else if (!items.empty()) {
        const XmlElement list = xml.ChildElement(parent, "aSezn");
        for (CiSezn& item : items)
            ExchangeItem(xml, list, item);
    }
}

} // namespace kavina
