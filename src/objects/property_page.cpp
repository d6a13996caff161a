/*
 * Passes objects to the pages of a property sheet, finding each page's slot by its enumerator.
 * Pages are set and exclusions marked first; loading and storing then go through the same slots.
 */
#include "objects/property_page.h"

namespace kavina {

namespace {

std::size_t IndexOf(ObjectPage kind) {
    // The slot array is sized by Condition, so that enumerator has to stay the last one.
    return static_cast<std::size_t>(kind);
}

} // namespace

void ObjectPageSet::SetPage(ObjectPage kind, IPropertyPage& page) {
    // Just the address is kept, so the page must outlive its use through this set.
    m_slots[IndexOf(kind)].page = &page;
}

bool ObjectPageSet::IsExcluded(ObjectPage kind) const {
    return m_slots[IndexOf(kind)].excluded;
}

void ObjectPageSet::Exclude(std::initializer_list<ObjectPage> kinds) {
    for (const ObjectPage kind : kinds)
        m_slots[IndexOf(kind)].excluded = true;
}

void ObjectPageSet::Load(ObjectPage kind, CoObj& object) {
    if (IPropertyPage* page = m_slots[IndexOf(kind)].page)
        page->LoadFromObject(object);
}

void ObjectPageSet::LoadIfFree(ObjectPage kind, CoObj& object) {
    if (!IsExcluded(kind))
        Load(kind, object);
}

void ObjectPageSet::Store(ObjectPage kind, CoObj& object) {
    if (IPropertyPage* page = m_slots[IndexOf(kind)].page)
        page->StoreToObject(object);
}

void ObjectPageSet::StoreIfFree(ObjectPage kind, CoObj& object) {
    if (!IsExcluded(kind))
        Store(kind, object);
}

} // namespace kavina
