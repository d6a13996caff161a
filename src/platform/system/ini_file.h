#pragma once

#include "platform/system/file_writer.h"

#include <cstdint>
#include <vector>

namespace kavina {

/// The most that an ini file may hold: each of its lines takes far more memory than its bytes.
inline constexpr std::uint64_t kIniFileLimit = std::uint64_t{4} << 20;

/// An ini file, held in memory. Its bytes are read as `CString::FromSettingsBytes` reads them, and a save
/// writes them as they were read: UTF-8, with the byte order mark if there was one, or code page 1250.
///
/// Sections and keys are compared without case, and the first of two equal ones counts. A line that
/// starts with ";" is a comment; elsewhere ";", "," and "\" are ordinary. A value is trimmed and loses one
/// pair of enclosing quotes. Saving keeps every line that was not set.
class CsIniFile {
public:
    CsIniFile() = default;
    static CsIniFile Parse(const CString& text);
    /// The bytes of a file.
    static CsIniFile FromBytes(std::string_view bytes);

    /// A file that cannot be read, or holds more than kIniFileLimit, is an empty one, so every key gives its
    /// default.
    static CsIniFile Load(const CString& path);
    /// For a file that is to be saved again: a missing one is empty, but one that exists and cannot be
    /// read, or holds more than kIniFileLimit, throws CsFileException, lest its other keys be lost.
    static CsIniFile LoadForUpdate(const CString& path);

    std::optional<CString> Find(const CString& section, const CString& key) const;
    CString GetString(const CString& section, const CString& key, const CString& fallback = {}) const;
    /// The value's leading decimal or "0x" number, or 0 when it has none. The fallback stands for a
    /// missing or empty value.
    int GetInt(const CString& section, const CString& key, int fallback = 0) const;

    /// The value reads back exactly, except that a line break in it becomes a space.
    void SetString(const CString& section, const CString& key, const CString& value);
    void SetInt(const CString& section, const CString& key, int value);

    CString ToText() const;
    [[nodiscard]] bool Save(const CString& path,
                            const FileWriterOptions& options = {.followLink = true}) const;

private:
    struct Line {
        CString text;
        CString key; ///< Empty for a comment or a blank line.
        CString value;
    };
    struct Section {
        CString name;
        std::vector<Line> lines; ///< The heading is the first.
    };

    const Section* FindSection(const CString& name) const;

    std::vector<CString> m_preamble;
    std::vector<Section> m_sections;
    CString m_lineEnd = "\r\n";
    bool m_utf8 = false;
    bool m_byteOrderMark = false;
};

} // namespace kavina
