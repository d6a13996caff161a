/*
 * Holds the ordered, owning list of report objects and moves it to and from the binary archive and
 * the XML layout. Both loaders run the same cycle: the document hears that reading begins, a text
 * watch opens, the object reads itself, the watch's first finding is stored on it, and the
 * document hears that reading ended. Only then does the list take the object and set its parent,
 * so one whose reading throws never enters the list.
 */
#include "objects/object_list.h"

#include "objects/field/field.h"
#include "objects/layout_xml.h"
#include "objects/persistence.h"
#include "objects/section.h"
#include "platform/storage/archive.h"
#include "platform/values/scope.h"
#include "platform/values/text_watch.h"
#include "toolkit/error_processor.h"
#include "toolkit/text/format.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr int kVersion = 0;

struct XmlNames {
    const char* list;
    const char* element;
};

// Of the lists instantiated below, only that of CoObj uses these general names. Its "*" lets any
// child element through, and CreateFor then picks the class by the tag.
template <typename T>
constexpr XmlNames kXmlNames{"lObj", "*"};
template <>
constexpr XmlNames kXmlNames<CoSekce>{"lSekce", "oSekce"};
template <>
constexpr XmlNames kXmlNames<CoText>{"aText", "oText"};
template <>
constexpr XmlNames kXmlNames<CoField>{"lField", "oField"};

template <typename T>
std::unique_ptr<T> CreateFor(const XmlElement&) {
    return std::make_unique<T>();
}

// An unknown tag is reported and gives null, which XmlExchange skips, so one foreign element does
// not keep the other objects from loading.
template <>
std::unique_ptr<CoObj> CreateFor(const XmlElement& element) {
    auto object = CoObj::CreateFromXmlName(element->GetTagName());
    if (!object) {
        GetErrorProcessor()->MessageByText(
            FormatText(u8"Sestava obsahuje neznámý objekt „%s“, který byl vynechán.", element->GetTagName()));
    }
    return object;
}

} // namespace

template <typename T>
CsObjectList<T>::CsObjectList() = default;

template <typename T>
CsObjectList<T>::CsObjectList(const CsObjectList& other) {
    m_objects.reserve(other.m_objects.size());
    for (const auto& object : other)
        m_objects.push_back(RuntimeCopyOf(*object));
}

template <typename T>
CsObjectList<T>::CsObjectList(CsObjectList&&) noexcept = default;

template <typename T>
CsObjectList<T>& CsObjectList<T>::operator=(CsObjectList&&) noexcept = default;

template <typename T>
CsObjectList<T>::~CsObjectList() = default;

template <typename T>
int CsObjectList<T>::IndexOf(const T* object) const {
    const auto found = std::ranges::find(m_objects, object, &std::unique_ptr<T>::get);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

template <typename T>
T& CsObjectList<T>::Add(std::unique_ptr<T> object) {
    return *m_objects.emplace_back(std::move(object));
}

// With three objects, index 1 puts the new one before the second, while 3 and -1 both put it at
// the end.
template <typename T>
T& CsObjectList<T>::InsertAt(int index, std::unique_ptr<T> object) {
    return **m_objects.insert(index >= 0 && index < GetCount() ? begin() + index : end(), std::move(object));
}

template <typename T>
std::unique_ptr<T> CsObjectList<T>::Take(const T* object) {
    const int index = IndexOf(object);
    if (index < 0)
        return nullptr;
    // The pointer is moved out first, since erasing a slot that still owned the object would
    // destroy it.
    auto taken = std::move(m_objects[index]);
    m_objects.erase(begin() + index);
    return taken;
}

template <typename T>
void CsObjectList<T>::Reserve(int count) {
    m_objects.reserve(count);
}

template <typename T>
void CsObjectList<T>::DeleteAll() {
    m_objects.clear();
}

template <typename T>
void CsObjectList<T>::Serialize(CArchive& archive, CoObj* owner) {
    ExchangeVersion(archive, kVersion);
    if (archive.IsStoring()) {
        archive.WriteDword(m_objects.size());
        for (const auto& object : m_objects)
            archive.WriteObject(object.get());
        return;
    }
    auto* document = archive.GetContext<IObjectDocument>();
    for (std::size_t left = archive.ReadDwordCount(sizeof(std::uint16_t)); left > 0; --left) {
        if (document)
            document->BeginReadingObject();
        // A new watch for each object, opened before it is read, keeps one object's finding from
        // being recorded on the next.
        const CsUnkeptTextWatch watch;
        auto object = archive.ReadRequiredObject<T>();
        // Sections do not nest, though a section is an object.
        if (!std::is_same_v<T, CoSekce> && typeid(*object) == typeid(CoSekce))
            archive.Fail(ArchiveError::BadClass);
        object->SetUnkept(watch.GetFirst().value_or(0));
        if (document)
            document->EndReadingObject(*object);
        Add(std::move(object)).SetParent(owner);
    }
}

template <typename T>
void CsObjectList<T>::XmlExchange(CsRPdocXML& xml, const XmlElement& parent, CoObj* owner) {
    // An empty list leaves no element behind, except the list of sections, which is written even
    // when it holds none.
    if (xml.IsStoring() && IsEmpty() && !std::is_same_v<T, CoSekce>)
        return;
    const XmlElement list = xml.ChildElement(parent, kXmlNames<T>.list);
    if (xml.IsStoring()) {
        // Storing hands each object the list's element, while loading hands it the element that is
        // already its own.
        for (const auto& object : m_objects)
            object->XmlExchange(xml, list);
        return;
    }
    IObjectDocument* document = xml.GetDocument();
    for (const XmlElement& element : CsBaseXML::Children(list, kXmlNames<T>.element)) {
        if (auto object = CreateFor<T>(element)) {
            if (document)
                document->BeginReadingObject();
            const CsUnkeptTextWatch watch;
            object->XmlExchange(xml, element);
            object->SetUnkept(watch.GetFirst().value_or(0));
            if (document)
                document->EndReadingObject(*object);
            Add(std::move(object)).SetParent(owner);
        }
    }
}

// The members are defined in this file, so a list of another type links only if it is instantiated
// here as well.
template class CsObjectList<CoObj>;
template class CsObjectList<CoSekce>;
template class CsObjectList<CoText>;
template class CsObjectList<CoField>;

// Writes the version, count and objects just as Serialize does, so a list can read the result. A
// position is changed only while its object is written: with an origin at x 100, a left edge of 50
// is stored as 150 and is 50 again afterwards.
void ClObj::StoreWithOrigin(CArchive& archive, std::span<CoObj* const> objects) {
    ExchangeVersion(archive, kVersion);
    archive.WriteDword(objects.size());
    for (CoObj* object : objects) {
        const CsScopedValue absolute(object->Pos(), object->Pos() + object->GetOrigin());
        archive.WriteObject(object);
    }
}

std::vector<CoObj*> ClObj::CopySortedByTop(std::span<CoObj* const> objects, bool allKinds) {
    std::vector<CoObj*> sorted;
    std::ranges::copy_if(objects, std::back_inserter(sorted),
                         [allKinds](CoObj* object) { return allKinds || dynamic_cast<CoText*>(object); });
    // Layout y grows upwards, so the greater top stands higher: tops 300, 500, 300 come out as 500
    // and then the two 300s in their given order.
    std::ranges::stable_sort(sorted, std::greater{}, [](const CoObj* object) { return object->Pos().top; });
    return sorted;
}

std::vector<CoObj*> ClObj::GetPointers() const {
    std::vector<CoObj*> pointers;
    for (const auto& object : *this)
        pointers.push_back(object.get());
    return pointers;
}

} // namespace kavina
