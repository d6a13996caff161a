// The object form of CArchive. Classes and objects are numbered by one counter from 1, as they first appear.

#include "platform/storage/archive.h"
#include "platform/values/scope.h"

#include <algorithm>

namespace kavina {
namespace {

constexpr std::uint16_t kNullTag = 0;
constexpr std::uint16_t kNewClassTag = 0xFFFF;
// In a short tag this bit marks a class and the low 15 bits hold its number. 0xFFFF would be class
// 0x7FFF, but that number goes out in the long form, so it stays free to mean a new class.
constexpr std::uint16_t kClassBit = 0x8000;
constexpr std::uint16_t kLongTag = 0x7FFF; ///< A tag of 32 bits follows.
constexpr std::uint32_t kLongClassBit = 0x80000000;

const CsArchiveClass* FindClass(const std::vector<CsArchiveClasses>& tables, const auto& matches) {
    for (const CsArchiveClasses table : tables) {
        if (const auto found = std::ranges::find_if(table, matches); found != table.end())
            return &*found;
    }
    return nullptr;
}

} // namespace

void CArchive::AddClasses(CsArchiveClasses classes) {
    // Tables are told apart by the address of their rows, so adding the same table again changes
    // nothing.
    if (std::ranges::count(m_tables, classes.data(), &CsArchiveClasses::data) == 0)
        m_tables.push_back(classes);
}

void CArchive::ForgetObjects() {
    // The counter runs on over what is dropped: with first index 1 and three entries, the next
    // number is 4. A later reference to 1, 2 or 3 then fails in GetEntry instead of finding a
    // newer entry.
    m_firstIndex += static_cast<std::uint32_t>(m_entries.size());
    m_entries.clear();
    m_writtenClasses.clear();
}

std::uint32_t CArchive::AddEntry(Entry entry) {
    const std::size_t index = m_firstIndex + m_entries.size();
    // The top bit of a long tag is the class mark, so numbers must stay below it.
    if (index >= kLongClassBit)
        Fail(ArchiveError::BadIndex);
    m_entries.push_back(entry);
    return static_cast<std::uint32_t>(index);
}

const CArchive::Entry& CArchive::GetEntry(std::uint32_t index) const {
    // The first test also keeps the unsigned subtraction in the second from wrapping round.
    if (index < m_firstIndex || index - m_firstIndex >= m_entries.size())
        Fail(ArchiveError::BadIndex);
    return m_entries[index - m_firstIndex];
}

void CArchive::SerializeNested(const CsArchiveClass& type, ISerializable& object) {
    if (m_depth == kMaxDepth)
        Fail(ArchiveError::TooDeep);
    const CsScopedValue nested(m_depth, m_depth + 1);
    // The object takes its number before its fields are handled, so a field can refer back to the
    // object that holds it. Storing and loading both pass through here, which keeps their numbers
    // equal.
    AddEntry({&type, &object});
    object.Serialize(*this);
}

void CArchive::WriteTag(std::uint32_t index, bool isClass) {
    // Class 5 becomes 0x8005 and object 5 becomes 0x0005. Number 0x7FFF already needs the long
    // form: the word 0x7FFF, then 0x80007FFF for a class or 0x00007FFF for an object.
    if (index < kLongTag) {
        WriteWord(isClass ? index | kClassBit : index);
    } else {
        WriteWord(kLongTag);
        WriteDword(isClass ? index | kLongClassBit : index);
    }
}

const CsArchiveClass& CArchive::WriteClass(const std::type_info& type) {
    for (const WrittenClass& written : m_writtenClasses) {
        // Addresses make a quick test. A miss only writes the class by name again under a new
        // number, which ReadNewClass takes like the first.
        if (written.objectType == &type) {
            WriteTag(written.index, true);
            return *GetEntry(written.index).type;
        }
    }
    const CsArchiveClass* found =
        FindClass(m_tables, [&](const CsArchiveClass& row) { return *row.type == type; });
    if (!found)
        Fail(ArchiveError::BadClass);
    WriteWord(kNewClassTag);
    WriteWord(found->schema);
    WriteWord(found->name.size());
    WriteBytes(found->name);
    // A null object is what marks an entry as a class; ReadTag relies on it.
    m_writtenClasses.push_back({&type, AddEntry({found, nullptr})});
    return *found;
}

void CArchive::WriteObject(ISerializable* object) {
    // typeid gives the dynamic type, so the row is that of the most derived class. The first
    // object of a class uses two numbers, class 1 and object 2; the next one of that class is 3.
    if (object)
        SerializeNested(WriteClass(typeid(*object)), *object);
    else
        WriteWord(kNullTag);
}

void CArchive::WriteSharedObject(ISerializable* object) {
    // Sharing is rare, so a search here is cheaper than an index that every object would pay for.
    const auto found = std::ranges::find(m_entries.rbegin(), m_entries.rend(), object, &Entry::object);
    // Class entries hold a null object, so a null pointer could match one and must go to
    // WriteObject. For a match at position 1 of three entries, rend() - found is 2, which with
    // first index 1 gives number 2.
    if (!object || found == m_entries.rend())
        WriteObject(object);
    else
        WriteTag(m_firstIndex + static_cast<std::uint32_t>(m_entries.rend() - found) - 1, false);
}

const CsArchiveClass& CArchive::ReadNewClass() {
    ReadWord(); // The schema.
    const std::string_view name = View(ReadWord());
    const CsArchiveClass* found =
        FindClass(m_tables, [&](const CsArchiveClass& row) { return row.name == name; });
    if (!found)
        Fail(ArchiveError::BadClass);
    // Takes the number that WriteClass gave the class at the same point.
    AddEntry({found, nullptr});
    return *found;
}

/// A class for an object that follows, an earlier object with its class, or neither for null.
CArchive::Entry CArchive::ReadTag() {
    const std::uint16_t tag = ReadWord();
    if (tag == kNullTag)
        return {};
    // 0xFFFF has the class bit too, so it must be handled before the bits are split.
    if (tag == kNewClassTag)
        return {&ReadNewClass(), nullptr};
    const std::uint32_t classBit = tag == kLongTag ? kLongClassBit : kClassBit;
    const std::uint32_t value = tag == kLongTag ? ReadDword() : tag;
    const Entry entry = GetEntry(value & ~classBit);
    // The mark in the tag must agree with the entry: a class reference has to name a class, and an
    // object reference an object.
    if (((value & classBit) != 0) != (entry.object == nullptr))
        Fail(ArchiveError::BadIndex);
    return entry;
}

std::unique_ptr<ISerializable> CArchive::Create(const CsArchiveClass& type, KindTest isKindOf) const {
    std::unique_ptr<ISerializable> object = type.create();
    if (!object || !isKindOf(*object))
        Fail(ArchiveError::BadClass);
    return object;
}

std::unique_ptr<ISerializable> CArchive::ReadOwned(KindTest isKindOf) {
    std::unique_ptr<ISerializable> created;
    // A result without a new object is a reference to an earlier one, which already has an owner.
    // Null passes through as null.
    if (ReadShared(isKindOf, created) && !created)
        Fail(ArchiveError::BadIndex);
    return created;
}

ISerializable* CArchive::ReadShared(KindTest isKindOf, std::unique_ptr<ISerializable>& created) {
    const Entry entry = ReadTag();
    if (!entry.type)
        return nullptr;
    // An earlier object is judged by a fresh one of its class: bad data may name one that its reader dropped.
    auto object = Create(*entry.type, isKindOf);
    if (entry.object)
        return entry.object;
    // The caller gets the object only once its fields are read; if that throws, the object is
    // destroyed here.
    SerializeNested(*entry.type, *object);
    created = std::move(object);
    return created.get();
}

} // namespace kavina
