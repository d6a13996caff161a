#pragma once

#include "kavina/cstring.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// The property-set stream of a compound file, in the published format MS-OLEPS.
namespace kavina {

/// A format or class id, in the byte order of the stream.
using FormatId = std::array<std::uint8_t, 16>;

/// The types that have a name in the code. Other numbers pass through.
enum class enPropertyType : std::uint32_t {
    Empty = 0,
    Int16 = 2,
    Int32 = 3,
    Text = 30,
    WideText = 31,
    FileTime = 64
};

/// One typed value.
class CProperty {
public:
    /// `value` is the stored form, without the type word and the padding.
    CProperty(std::uint32_t id, enPropertyType type, std::string value)
        : m_id(id), m_type(type), m_value(std::move(value)) {}
    static CProperty FromText(std::uint32_t id, const CString& text);
    /// `type` is `Int16`, `Int32` or `FileTime`.
    static CProperty FromNumber(std::uint32_t id, enPropertyType type, std::uint64_t number);

    std::uint32_t GetId() const { return m_id; }
    enPropertyType GetType() const { return m_type; }
    const std::string& GetValue() const { return m_value; }

    /// Nothing for a value of another type. Numbers come unsigned.
    std::optional<CString> AsText() const;
    std::optional<std::uint64_t> AsNumber() const;

private:
    std::uint32_t m_id;
    enPropertyType m_type;
    std::string m_value;
};

/// Properties in the order in which they came, and the dictionary of their names, which is written last.
/// A property that is damaged or of an unsupported type is left out, on reading and on writing.
class CPropertySection {
public:
    explicit CPropertySection(const FormatId& formatId) : m_formatId(formatId) {}

    const FormatId& GetFormatId() const { return m_formatId; }
    const std::vector<CProperty>& GetProperties() const { return m_properties; }

    /// Null when the id is absent. Valid until the section changes.
    const CProperty* Get(std::uint32_t id) const;
    void Set(CProperty property);
    void Remove(std::uint32_t id);
    /// The names stay.
    void RemoveAll() { m_properties.clear(); }

    /// Names are kept in lower case. False when the name is taken.
    bool SetName(std::uint32_t id, const CString& name);

    /// `bytes` start at the section. False when its table is cut short.
    [[nodiscard]] bool ReadFromStream(std::string_view bytes);
    std::string WriteToStream() const;

private:
    void ReadDictionary(std::string_view bytes);
    std::string WriteDictionary() const;

    FormatId m_formatId;
    std::vector<CProperty> m_properties;
    std::map<CString, std::uint32_t> m_names;
    CString m_name;
};

class CPropertySet {
public:
    void SetClassID(const FormatId& classId) { m_classId = classId; }
    void SetFormatVersion(std::uint16_t version) { m_formatVersion = version; }
    void SetOSVersion(std::uint32_t version) { m_osVersion = version; }

    /// The section of that format, made if there is none. Valid until a section is added or removed.
    CPropertySection& AddSection(const FormatId& formatId);
    const CPropertySection* GetSection(const FormatId& formatId) const;
    void RemoveAll() { m_sections.clear(); }

    /// Replaces the content; a damaged section is left out. False, with nothing changed, when the header
    /// or the table of sections is damaged.
    [[nodiscard]] bool ReadFromStream(std::string_view bytes);
    std::string WriteToStream() const;

private:
    /// Platform 2, version 10.0: other readers expect that platform.
    static constexpr std::uint32_t kDefaultOsVersion = 0x0002'000A;

    std::uint16_t m_formatVersion = 0;
    std::uint32_t m_osVersion = kDefaultOsVersion;
    FormatId m_classId{};
    std::vector<CPropertySection> m_sections;
};

} // namespace kavina
