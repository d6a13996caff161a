/*
 * Keeps the selected objects as bare pointers in a list without duplicates, and carries the
 * selection across a reload as ids. SaveSelection() has to run while the objects still exist;
 * RestoreSelection() then looks the ids up in the new sections.
 */
#include "designer/selection.h"

#include "objects/barcode/barcode.h"
#include "objects/section.h"

#include <algorithm>

namespace kavina {
namespace {

CoSekce* FindSectionById(const ClSekce& sections, int id) {
    const auto found = std::ranges::find(sections, id, &CoSekce::GetId);
    return found == sections.end() ? nullptr : found->get();
}

} // namespace

bool CsSelection::Contains(const CoObj& object) const {
    return std::ranges::find(m_objects, &object) != m_objects.end();
}

CoSekce* CsSelection::GetSection() const {
    return dynamic_cast<CoSekce*>(GetPrimary());
}

CoObj* CsSelection::GetSingleObject() const {
    // A section selected alone does not count as a single object and gives null.
    return GetCount() == 1 && !GetSection() ? GetPrimary() : nullptr;
}

CoObj* CsSelection::GetUppermost() const {
    CoObj* uppermost = GetPrimary();
    for (CoObj* object : m_objects) {
        if (object->GetSection() != uppermost->GetSection())
            return nullptr;
        // Larger values of `top` are higher up: -80 wins over -120. On a tie the object found
        // first stays.
        if (object->Pos().top > uppermost->Pos().top)
            uppermost = object;
    }
    return uppermost;
}

std::vector<CoText*> CsSelection::GetTexts() const {
    std::vector<CoText*> texts;
    for (CoObj* object : m_objects)
        if (auto* text = dynamic_cast<CoText*>(object))
            texts.push_back(text);
    return texts;
}

int CsSelection::CountTexts() const {
    // GetTexts() includes the CoKod objects, so this count can be smaller than its size.
    return static_cast<int>(std::ranges::count_if(
        GetTexts(), [](const CoText* text) { return !dynamic_cast<const CoKod*>(text); }));
}

void CsSelection::Add(CoObj& object) {
    // Adding an object again moves it to the front: A added to [B, A] gives [A, B].
    Remove(object);
    m_objects.insert(m_objects.begin(), &object);
}

bool CsSelection::Remove(const CoObj& object) {
    return std::erase(m_objects, &object) > 0;
}

void CsSelection::SaveSelection() {
    // A reload that fails empties the document a second time.
    if (IsEmpty())
        return;
    // Must be read before Clear(). One flag serves all the ids and decides whether they are looked
    // up as sections or as objects.
    m_savedSection = GetSection() != nullptr;
    m_savedIds.clear();
    for (const CoObj* object : m_objects)
        m_savedIds.push_back(object->GetId());
    Clear();
}

void CsSelection::RestoreSelection(const ClSekce& sections) {
    Clear();
    // The exchange uses up the ids, so a second call restores nothing. Ids that are no longer
    // found are skipped, and appending keeps the saved order, which Add() would reverse.
    for (const int id : std::exchange(m_savedIds, {})) {
        CoObj* object = m_savedSection ? FindSectionById(sections, id) : sections.FindObjectById(id);
        if (object && !Contains(*object))
            m_objects.push_back(object);
    }
}

} // namespace kavina
