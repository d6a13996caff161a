#include "objects/persistence.h"

#include "objects/items/item_array.h"
#include "objects/object_document.h"
#include "platform/storage/archive.h"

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

} // namespace kavina
