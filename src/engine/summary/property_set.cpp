/*
 * Reads and writes a property set as bytes: a header, a table of sections, and in each section a
 * table of properties followed by their values. Values are kept in their stored form, and
 * CProperty converts them to texts and numbers on request. MeasureValue decides on both paths
 * whether a value is complete and supported. Section offsets count from the start of the stream
 * and property offsets from the start of their section, so a section can be written by itself and
 * then appended.
 */
#include "engine/summary/property_set.h"

#include "platform/storage/archive.h"

#include <QString>

namespace kavina {

namespace {

constexpr std::uint16_t kByteOrderMark = 0xFFFE;
constexpr std::uint32_t kDictionaryId = 0;
constexpr std::uint32_t kVectorFlag = 0x1000;
constexpr std::size_t kDword = 4;
// A format id of 16 bytes and an offset of 4.
constexpr std::size_t kSectionEntrySize = 20;
// An id and an offset, 4 bytes each.
constexpr std::size_t kPropertyEntrySize = 8;
constexpr std::size_t kLongestName = 255;

// Table entries may all point at the same bytes, so the stream's length does not bound the work.
constexpr std::size_t kMostSections = 16;
constexpr std::size_t kMostProperties = 4096;

/// How the values of a range of types are stored.
struct ValueForm {
    std::uint32_t firstType;
    std::uint32_t lastType;
    bool counted;     ///< A 32-bit count of units comes first.
    std::size_t size; ///< Of the value, or of a unit.
};

// Both ends of a range belong to it. A type outside all rows is unsupported, and its property is
// dropped.
constexpr ValueForm kValueForms[] = {
    {0, 0, false, 0},    // empty
    {2, 2, false, 2},    // 16-bit integer
    {3, 4, false, 4},    // 32-bit integer, single
    {5, 7, false, 8},    // double, currency, date
    {8, 8, true, 1},     // text
    {11, 11, false, 2},  // truth value
    {20, 20, false, 8},  // 64-bit integer
    {30, 30, true, 1},   // text
    {31, 31, true, 2},   // wide text
    {64, 64, false, 8},  // file time
    {65, 71, true, 1},   // blobs, names of streams, clipboard data
    {72, 72, false, 16}, // class id
    {73, 75, true, 1},
};

/// The length of the value that `bytes` start with. Nothing when it is unsupported or cut short.
std::optional<std::size_t> MeasureValue(enPropertyType type, std::string_view bytes) {
    // A vector has the type of its elements plus the flag: 0x101E is a vector of type 0x1E, which
    // is 30, text.
    const std::uint32_t element = static_cast<std::uint32_t>(type) & ~kVectorFlag;
    const auto* form = std::ranges::find_if(kValueForms, [&](const ValueForm& row) {
        return row.firstType <= element && element <= row.lastType;
    });
    if (form == std::end(kValueForms))
        return std::nullopt;
    try {
        CArchive in = CArchive::ForLoading(bytes);
        const bool isVector = element != static_cast<std::uint32_t>(type);
        // A vector starts with its number of elements, and each is then measured like a single
        // value. A wide text of 5 units takes 4 + 5 * 2 = 14 bytes.
        for (std::size_t left = isVector ? in.ReadDwordCount() : 1; left > 0; --left)
            in.ReadBytes(form->counted ? in.ReadDwordCount(form->size) * form->size : form->size);
        return in.GetPosition();
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

// `bytes` may run on to the end of the stream, past this property. The measured length cuts off
// the padding and whatever follows.
std::optional<CProperty> ReadProperty(std::uint32_t id, std::string_view bytes) {
    if (bytes.size() < kDword)
        return std::nullopt;
    const auto type = static_cast<enPropertyType>(CArchive::ForLoading(bytes).ReadDword());
    bytes.remove_prefix(kDword);
    const auto length = MeasureValue(type, bytes);
    return length ? std::optional(CProperty(id, type, std::string(bytes.substr(0, *length)))) : std::nullopt;
}

// The 0 for other types also tells AsNumber that the value is not a number.
std::size_t NumberSize(enPropertyType type) {
    switch (type) {
    case enPropertyType::Int16: return sizeof(std::uint16_t);
    case enPropertyType::Int32: return sizeof(std::uint32_t);
    case enPropertyType::FileTime: return sizeof(std::uint64_t);
    default: return 0;
    }
}

CString UpToZero(std::string_view bytes) {
    return CString(bytes.substr(0, bytes.find('\0')));
}

// An offset past the end gives an empty view, where substr alone would throw. ReadProperty then
// finds no type word and drops the entry.
std::string_view From(std::string_view bytes, std::size_t offset) {
    return bytes.substr(std::min(offset, bytes.size()));
}

void WriteId(CArchive& out, const FormatId& id) {
    for (const std::uint8_t byte : id)
        out.WriteByte(byte);
}

FormatId ReadId(CArchive& in) {
    FormatId id;
    for (std::uint8_t& byte : id)
        byte = in.ReadByte();
    return id;
}

} // namespace

CProperty CProperty::FromText(std::uint32_t id, const CString& text) {
    // The text ends at its first zero, and the stored count includes the terminator: "ab" is
    // stored as the count 3 and three bytes.
    const std::string terminated = UpToZero(text.View()).Bytes() + '\0';
    CArchive out = CArchive::ForStoring();
    out.WriteDword(terminated.size());
    out.WriteBytes(terminated);
    return {id, enPropertyType::Text, out.TakeBytes()};
}

CProperty CProperty::FromNumber(std::uint32_t id, enPropertyType type, std::uint64_t number) {
    CArchive out = CArchive::ForStoring();
    out.WriteInt64(static_cast<std::int64_t>(number));
    // The low bytes come first, so cutting the eight bytes short keeps the low part: 1250 as
    // `Int16` is E2 04. Another type would leave an empty value.
    return {id, type, out.TakeBytes().substr(0, NumberSize(type))};
}

std::optional<CString> CProperty::AsText() const {
    // Skips the count; the text ends at its first zero or with the value.
    const std::string_view text = From(m_value, kDword);
    if (m_type == enPropertyType::Text)
        return UpToZero(text);
    if (m_type != enPropertyType::WideText)
        return std::nullopt;
    QString wide;
    for (CArchive in = CArchive::ForLoading(text); in.GetBytesLeft() >= sizeof(char16_t);)
        wide += QChar(in.ReadWord());
    return UpToZero(CString::FromQString(wide).View());
}

std::optional<std::uint64_t> CProperty::AsNumber() const {
    if (NumberSize(m_type) == 0)
        return std::nullopt;
    // Filled up with zero bytes, not with the sign: a 16-bit FF FF comes back as 65535.
    std::string widened = m_value;
    widened.resize(sizeof(std::uint64_t));
    return static_cast<std::uint64_t>(CArchive::ForLoading(widened).ReadInt64());
}

const CProperty* CPropertySection::Get(std::uint32_t id) const {
    const auto found = std::ranges::find(m_properties, id, &CProperty::GetId);
    return found != m_properties.end() ? &*found : nullptr;
}

// Replacing in place keeps the property's position in the stream; only a new id goes to the end.
void CPropertySection::Set(CProperty property) {
    const auto found = std::ranges::find(m_properties, property.GetId(), &CProperty::GetId);
    if (found != m_properties.end())
        *found = std::move(property);
    else
        m_properties.push_back(std::move(property));
}

void CPropertySection::Remove(std::uint32_t id) {
    std::erase_if(m_properties, [id](const CProperty& property) { return property.GetId() == id; });
}

bool CPropertySection::SetName(std::uint32_t id, const CString& name) {
    // A name that exists keeps its first id.
    return m_names.try_emplace(name.Lower(), id).second;
}

bool CPropertySection::ReadFromStream(std::string_view bytes) {
    RemoveAll();
    try {
        CArchive table = CArchive::ForLoading(bytes);
        table.ReadDword(); // The section's size; the offsets say all that is needed.
        const std::size_t count = table.ReadDwordCount(kPropertyEntrySize);
        if (count > kMostProperties)
            return false;
        // Counts the bytes copied so far and ends the loop once they exceed the stream's length.
        // In a stream of 1000 bytes whose entries all point at one value of 900, the second copy
        // makes 1800 and no third is made.
        std::size_t taken = 0;
        std::string_view dictionary;
        for (std::size_t index = 0; index < count && taken <= bytes.size(); ++index) {
            const std::uint32_t id = table.ReadDword();
            const std::string_view stored = From(bytes, table.ReadDword());
            // The dictionary has no type word, so it is only remembered here and parsed after the
            // loop, wherever it stood in the table.
            if (id == kDictionaryId) {
                dictionary = stored;
            } else if (std::optional<CProperty> property = ReadProperty(id, stored)) {
                taken += property->GetValue().size();
                Set(std::move(*property));
            }
        }
        ReadDictionary(dictionary);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

void CPropertySection::ReadDictionary(std::string_view bytes) {
    try {
        CArchive in = CArchive::ForLoading(bytes);
        const std::uint32_t count = in.ReadDword();
        for (std::uint32_t index = 0; index < count; ++index) {
            const std::uint32_t id = in.ReadDword();
            const CString name = UpToZero(in.ReadBytes(in.ReadDwordCount()));
            // The first entry, under the dictionary's own id, holds the name of the section
            // itself.
            if (index == 0 && id == kDictionaryId)
                m_name = name;
            else
                SetName(id, name);
        }
    } catch (const CArchiveException&) {
        // The values are good without their names.
        return;
    }
}

std::string CPropertySection::WriteDictionary() const {
    CArchive out = CArchive::ForStoring();
    const auto writeEntry = [&out](std::uint32_t id, const CString& name) {
        const std::string stored = (name.Bytes() + '\0').substr(0, kLongestName);
        out.WriteDword(id);
        out.WriteDword(stored.size());
        out.WriteBytes(stored);
    };
    // One more than the names, for the section's own name, which ReadDictionary expects first.
    out.WriteDword(m_names.size() + 1);
    writeEntry(kDictionaryId, m_name);
    for (const auto& [name, id] : m_names)
        writeEntry(id, name);
    return out.TakeBytes();
}

std::string CPropertySection::WriteToStream() const {
    // Offsets count from the first value for now, because the table's length is known only when it
    // is clear which properties are written.
    std::vector<std::pair<std::uint32_t, std::size_t>> offsets;
    CArchive values = CArchive::ForStoring();
    for (const CProperty& property : m_properties) {
        const std::string& value = property.GetValue();
        // Id 0 belongs to the dictionary. An unsupported value measures as nothing, which differs
        // from every size, so it is skipped too.
        if (property.GetId() == kDictionaryId || MeasureValue(property.GetType(), value) != value.size())
            continue;
        offsets.emplace_back(property.GetId(), values.GetPosition());
        values.WriteDword(property.GetType());
        // Values are padded to a multiple of 4: 7 bytes get one zero, 8 get none.
        values.WriteBytes(value + std::string((kDword - value.size() % kDword) % kDword, '\0'));
    }
    offsets.emplace_back(kDictionaryId, values.GetPosition());
    values.WriteBytes(WriteDictionary());

    // The size and the count come first, then the table. With three entries it ends at 8 + 3 * 8 =
    // 32, which is added to each offset.
    const std::size_t tableEnd = 2 * kDword + offsets.size() * kPropertyEntrySize;
    CArchive out = CArchive::ForStoring();
    out.WriteDword(tableEnd + values.GetPosition());
    out.WriteDword(offsets.size());
    for (const auto& [id, offset] : offsets) {
        out.WriteDword(id);
        out.WriteDword(tableEnd + offset);
    }
    out.WriteBytes(values.GetBytes());
    return out.TakeBytes();
}

CPropertySection& CPropertySet::AddSection(const FormatId& formatId) {
    const auto found = std::ranges::find(m_sections, formatId, &CPropertySection::GetFormatId);
    return found != m_sections.end() ? *found : m_sections.emplace_back(formatId);
}

const CPropertySection* CPropertySet::GetSection(const FormatId& formatId) const {
    const auto found = std::ranges::find(m_sections, formatId, &CPropertySection::GetFormatId);
    return found != m_sections.end() ? &*found : nullptr;
}

bool CPropertySet::ReadFromStream(std::string_view bytes) {
    try {
        CArchive in = CArchive::ForLoading(bytes);
        if (in.ReadWord() != kByteOrderMark)
            return false;
        // Filled apart and moved into place only at the end, so a failure on the way leaves the
        // present content alone.
        CPropertySet read;
        read.m_formatVersion = in.ReadWord();
        read.m_osVersion = in.ReadDword();
        read.m_classId = ReadId(in);
        const std::size_t count = in.ReadDwordCount(kSectionEntrySize);
        if (count > kMostSections)
            return false;
        for (std::size_t index = 0; index < count; ++index) {
            CPropertySection section(ReadId(in));
            // The section gets the rest of the stream from its offset, not just its own bytes,
            // because its length is not known here.
            if (section.ReadFromStream(From(bytes, in.ReadDword())))
                read.m_sections.push_back(std::move(section));
        }
        *this = std::move(read);
        return true;
    } catch (const CArchiveException&) {
        return false;
    }
}

std::string CPropertySet::WriteToStream() const {
    CArchive out = CArchive::ForStoring();
    out.WriteWord(kByteOrderMark);
    out.WriteWord(m_formatVersion);
    out.WriteDword(m_osVersion);
    WriteId(out, m_classId);
    out.WriteDword(m_sections.size());

    // The header takes 28 bytes, so with one section the table ends, and the section starts, at
    // 48.
    const std::size_t tableEnd = out.GetPosition() + m_sections.size() * kSectionEntrySize;
    std::string sections;
    for (const CPropertySection& section : m_sections) {
        WriteId(out, section.GetFormatId());
        // Must come before the append: the length so far is where this section begins.
        out.WriteDword(tableEnd + sections.size());
        sections += section.WriteToStream();
    }
    out.WriteBytes(sections);
    return out.TakeBytes();
}

} // namespace kavina
