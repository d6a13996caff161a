#pragma once

#include "objects/items/item.h"

#include <deque>
#include <unordered_map>

namespace kavina {

/// The items of a document. Report objects hold an item's index, so while a layout is loaded no index ever
/// moves: items are appended, and one that is removed leaves an unknown-item marker in its place.
///
/// Keys and labels are compared exactly; a search gives the first match, or -1.
class CaProm {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    bool IsValidIndex(int index) const { return index >= 0 && index < GetSize(); }

    /// Both throw CsRangeException for an index that names no item. Adding items leaves references valid.
    CiProm& operator[](int index);
    const CiProm& operator[](int index) const;
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    int FindKey(const CString& key) const;
    int Find(const CString& label, ItemKind kind) const;
    ItemKind GetKind(int index) const { return IsValidIndex(index) ? m_items[index].kind : ItemKind::None; }
    int CountKind(ItemKind kind, bool includeTransient) const;

    /// The key itself when it is free, else the first free of "key_suffix", "key_suffix(1)" and so on.
    CString MakeUniqueKey(const CString& key, const CString& suffix) const;

    /// Returns the new item's index.
    int Add(CiProm item);
    /// The marker's index; it is added when there is none.
    int GetUnknownItem();
    void Replace(int index, CiProm item);
    /// Whatever still holds the index then refers to the unknown item.
    void Remove(int index) { Replace(index, CiProm::UnknownMarker()); }
    /// Removes the formula's item and returns its index, or -1.
    int RemoveFormulaVariable(const CiVzorec* formula);

    /// These two move indexes, so they are for a document that holds no objects. The first keeps what the
    /// data binding made: columns and predefined variables.
    void DeleteLayoutItems();
    void DeleteAll();

private:
    void Reindex();

    std::deque<CiProm> m_items;
    std::unordered_map<CString, int> m_indexOfKey;
};

} // namespace kavina
