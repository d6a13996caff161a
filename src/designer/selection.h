#pragma once

#include <span>
#include <vector>

namespace kavina {

class ClSekce;
class CoObj;
class CoSekce;
class CoText;

/// The objects selected in one view, which it does not own. The first is the primary one: the last that was
/// clicked, and what the others are aligned with. A section is only ever selected alone.
class CsSelection {
public:
    std::span<CoObj* const> GetObjects() const { return m_objects; }
    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    bool IsEmpty() const { return m_objects.empty(); }
    bool Contains(const CoObj& object) const;

    /// Each of these is null when there is none.
    CoObj* GetPrimary() const { return IsEmpty() ? nullptr : m_objects.front(); }
    CoSekce* GetSection() const;
    /// The only selected object, unless it is a section.
    CoObj* GetSingleObject() const;
    /// The highest object of a selection that lies in one section.
    CoObj* GetUppermost() const;

    /// Not empty, and not a section.
    bool HasObjects() const { return !IsEmpty() && !GetSection(); }
    /// Texts of every kind, barcodes too.
    std::vector<CoText*> GetTexts() const;
    /// Barcodes are not counted.
    int CountTexts() const;

    /// Makes the object the primary one.
    void Add(CoObj& object);
    bool Remove(const CoObj& object);
    void Clear() { m_objects.clear(); }

    /// Empties the selection and keeps its IDs, for when every object is about to be made anew.
    void SaveSelection();
    /// Selects those of them that exist, in the same order.
    void RestoreSelection(const ClSekce& sections);

private:
    std::vector<CoObj*> m_objects;
    std::vector<int> m_savedIds;
    bool m_savedSection = false;
};

} // namespace kavina
