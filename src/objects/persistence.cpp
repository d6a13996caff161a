/*
 * Helpers that objects use to store references to items and files. Items are kept by key in both
 * the archive and the XML form, and turned back into indexes of the current document on loading.
 */
#include "objects/persistence.h"

#include "objects/items/item_array.h"
#include "objects/layout_xml.h"
#include "objects/object_document.h"
#include "platform/storage/archive.h"
#include "toolkit/files/paths.h"

#include <algorithm>

namespace kavina {

IObjectDocument& DocumentOf(const CArchive& archive) {
    auto* document = archive.GetContext<IObjectDocument>();
    if (!document)
        archive.Fail();
    return *document;
}

const CString& GetItemKey(const IObjectDocument& document, int item) {
    return document.GetItems()[item].key;
}

int FindItemByKey(IObjectDocument& document, const CString& key) {
    return key.IsEmpty() ? 0 : document.GetPromIndex(key);
}

void SerializeOptionalItem(CArchive& archive, int& item, bool used) {
    IObjectDocument& document = DocumentOf(archive);
    const CaProm& items = document.GetItems();
    if (archive.IsStoring())
        return archive.WriteString(items.IsValidIndex(item) ? items[item].key : CString());
    // The key is read even when the item is not used, since the fields after it depend on the
    // archive's position. An unused one is looked up directly, and a negative result becomes item
    // 0.
    const CString key = archive.ReadString();
    item = used ? FindItemByKey(document, key) : std::max(items.FindKey(key), 0);
}

void ExchangeOptionalItem(CsRPdocXML& xml, const XmlElement& element, int& item, bool used) {
    IObjectDocument& document = *xml.GetDocument();
    CString key = xml.IsStoring() && used ? GetItemKey(document, item) : CString();
    xml.Exchange(element, "prom", key);
    if (xml.IsLoading())
        item = used ? FindItemByKey(document, key) : 0;
}

bool IsBareName(const CString& path) {
    // A forward slash counts just in first place, so "a/b.bmp" is still a bare name.
    return path.FindOneOf("\\:") < 0 && path[0] != '/';
}

CString GetSuppliedFolder(const IObjectDocument& document) {
    return JoinPath(document.GetRootFolder(), "Tisk");
}

} // namespace kavina
