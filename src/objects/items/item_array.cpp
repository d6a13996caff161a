/*
 * Keeps items in a deque, where the position is the index, beside a map from each key to the first
 * index that has it. `Add` extends the map and `Reindex` rebuilds it, both without overwriting, so
 * that among equal keys the lowest index wins, as in the linear searches. A key changed through
 * `operator[]` would leave the map out of date.
 */
#include "objects/items/item_array.h"

#include "platform/values/narrow.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {
namespace {

int IndexOfFirst(const std::deque<CiProm>& items, auto matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

} // namespace

CiProm& CaProm::operator[](int index) {
    if (!IsValidIndex(index))
        throw CsRangeException();
    return m_items[index];
}

const CiProm& CaProm::operator[](int index) const {
    if (!IsValidIndex(index))
        throw CsRangeException();
    return m_items[index];
}

int CaProm::FindKey(const CString& key) const {
    const auto found = m_indexOfKey.find(key);
    return found == m_indexOfKey.end() ? -1 : found->second;
}

int CaProm::Find(const CString& label, ItemKind kind) const {
    return IndexOfFirst(m_items,
                        [&](const CiProm& item) { return item.kind == kind && item.label == label; });
}

int CaProm::CountKind(ItemKind kind, bool includeTransient) const {
    return static_cast<int>(std::ranges::count_if(m_items, [&](const CiProm& item) {
        return item.kind == kind && (includeTransient || !item.transient);
    }));
}

// Nothing is reserved: two calls without an `Add` between them return the same key.
CString CaProm::MakeUniqueKey(const CString& key, const CString& suffix) const {
    if (FindKey(key) < 0)
        return key;
    CString candidate = FormatText("%s_%s", key, suffix);
    for (int number = 1; FindKey(candidate) >= 0; ++number)
        candidate = FormatText("%s_%s(%d)", key, suffix, number);
    return candidate;
}

int CaProm::Add(CiProm item) {
    const int index = GetSize();
    // The key is read from the stored element, since `item` has been moved from.
    m_indexOfKey.try_emplace(m_items.emplace_back(std::move(item)).key, index);
    return index;
}

int CaProm::GetUnknownItem() {
    const int index =
        IndexOfFirst(m_items, [](const CiProm& item) { return item.kind == ItemKind::Unknown; });
    return index >= 0 ? index : Add(CiProm::UnknownMarker());
}

void CaProm::Replace(int index, CiProm item) {
    (*this)[index] = std::move(item);
    // A full rebuild is needed because a later item may share the old key: if 2 and 5 had it, 5
    // must now be found.
    Reindex();
}

int CaProm::RemoveFormulaVariable(const CiVzorec* formula) {
    const int index = IndexOfFirst(m_items, [&](const CiProm& item) {
        return item.kind == ItemKind::Formula && item.formula == formula;
    });
    if (index >= 0)
        Remove(index);
    return index;
}

void CaProm::DeleteLayoutItems() {
    // Erasing closes the gaps: of a column, a formula and a predefined variable, the last moves
    // from index 2 to 1.
    std::erase_if(m_items, [](const CiProm& item) {
        return item.kind != ItemKind::Field && item.kind != ItemKind::Predefined;
    });
    Reindex();
}

void CaProm::DeleteAll() {
    m_items.clear();
    m_indexOfKey.clear();
}

void CaProm::Reindex() {
    m_indexOfKey.clear();
    for (int index = 0; index < GetSize(); ++index)
        m_indexOfKey.try_emplace(m_items[index].key, index);
}

} // namespace kavina
