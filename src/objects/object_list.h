#pragma once

#include "toolkit/xml/attributes.h"

#include <memory>
#include <span>
#include <vector>

namespace kavina {

class CArchive;
class CoField;
class CoObj;
class CoSekce;
class CoText;
class CsRPdocXML;

/// Report objects in order, owned and never null. An object keeps its address for as long as it lives.
/// A copy of the list holds a `CreateRuntimeCopy` of each. Loading appends, and gives each object `owner` as
/// its parent.
template <typename T>
class CsObjectList {
public:
    CsObjectList();
    CsObjectList(const CsObjectList& other);
    CsObjectList(CsObjectList&&) noexcept;
    CsObjectList& operator=(CsObjectList&&) noexcept;
    ~CsObjectList();

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }
    int GetCount() const { return static_cast<int>(m_objects.size()); }
    bool IsEmpty() const { return m_objects.empty(); }
    /// Throws std::out_of_range outside the list.
    T& operator[](int index) const { return *m_objects.at(index); }
    T& GetHead() const { return (*this)[0]; }
    T& GetTail() const { return (*this)[GetCount() - 1]; }
    /// -1 when the object is not here.
    int IndexOf(const T* object) const;

    T& Add(std::unique_ptr<T> object);
    /// An index outside the list appends.
    T& InsertAt(int index, std::unique_ptr<T> object);
    /// Hands the object over; null when it is not here.
    std::unique_ptr<T> Take(const T* object);
    void Reserve(int count);
    void DeleteAll();

    void Serialize(CArchive& archive, CoObj* owner = nullptr);
    /// `parent` holds the list's element. An element that no class reads is skipped with a message.
    void XmlExchange(CsRPdocXML& xml, const XmlElement& parent, CoObj* owner = nullptr);

private:
    std::vector<std::unique_ptr<T>> m_objects;
};

extern template class CsObjectList<CoObj>;
extern template class CsObjectList<CoSekce>;
extern template class CsObjectList<CoText>;
extern template class CsObjectList<CoField>;

/// The objects of a section or component, lowest first.
class ClObj : public CsObjectList<CoObj> {
public:
    /// For the clipboard: writes the objects as a list would, but at their positions in the whole layout.
    static void StoreWithOrigin(CArchive& archive, std::span<CoObj* const> objects);

    /// Topmost first, equal ones in their order. Only texts and their subclasses, unless `allKinds`.
    static std::vector<CoObj*> CopySortedByTop(std::span<CoObj* const> objects, bool allKinds);

    std::vector<CoObj*> GetPointers() const;
};

/// The fields inserted in a text, or the hidden summaries of a field.
class ClField : public CsObjectList<CoField> {};

/// The texts that the items of a field's list may print.
class CaText : public CsObjectList<CoText> {};

} // namespace kavina
