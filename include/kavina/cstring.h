#pragma once

#include "kavina/export.h"

#include <compare>
#include <iosfwd>
#include <string>
#include <string_view>

class QString;

namespace kavina {

/// Text as bytes in code page 1250, which is what layouts, formulas and data hold. It may contain
/// zero bytes.
///
/// A `char` text is taken as bytes of that code page, so a literal with Czech letters is written
/// u8"Částka" and is converted. A character that the code page lacks becomes "?", a line or paragraph
/// separator a line break, and a control character SUB.
/// Positions are `int`, -1 means "not found", and positions outside the text are clamped.
class KAVINA_API CString {
public:
    CString() = default;
    CString(const char* bytes) : m_bytes(bytes) {}
    CString(std::string bytes) : m_bytes(std::move(bytes)) {}
    CString(const char8_t* utf8);
    CString(std::nullptr_t) = delete;
    explicit CString(std::string_view bytes) : m_bytes(bytes) {}
    explicit CString(char byte, int count = 1);

    static CString FromUtf8(std::string_view utf8);
    /// The text of a settings or configuration file: UTF-8 when its bytes are well-formed UTF-8 that holds
    /// more than ASCII, with or without a byte order mark, as editors write it; else code page 1250.
    static CString FromSettingsBytes(std::string_view bytes);
    static CString FromQString(const QString& text);
    std::string ToUtf8() const;
    QString ToQString() const;

    const std::string& Bytes() const { return m_bytes; }
    std::string_view View() const { return m_bytes; }
    const char* CStr() const { return m_bytes.c_str(); }
    auto begin() const { return m_bytes.begin(); }
    auto end() const { return m_bytes.end(); }

    int GetLength() const { return static_cast<int>(m_bytes.size()); }
    bool IsEmpty() const { return m_bytes.empty(); }

    /// Zero outside the text, so a scanner may look ahead without a check.
    char operator[](int index) const { return index >= 0 && index < GetLength() ? m_bytes[index] : '\0'; }

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    /// An empty search text matches nothing.
    int Find(const CString& text, int start = 0) const;
    int Find(char byte, int start = 0) const;
    int FindOneOf(const CString& bytes, int start = 0) const;
    int ReverseFind(char byte) const;
    bool Contains(const CString& text) const { return Find(text) >= 0; }
    bool Contains(char byte) const { return Find(byte) >= 0; }
    bool StartsWith(const CString& text) const { return m_bytes.starts_with(text.m_bytes); }
    bool EndsWith(const CString& text) const { return m_bytes.ends_with(text.m_bytes); }

    /// Order is by unsigned byte, never by language. Case follows the code page, so "č" equals "Č".
    friend bool operator==(const CString&, const CString&) = default;
    friend std::strong_ordering operator<=>(const CString&, const CString&) = default;
    int CompareNoCase(const CString& other) const;
    bool EqualsNoCase(const CString& other) const;

    [[nodiscard]] CString Upper() const;
    [[nodiscard]] CString Lower() const;

    static constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
    [[nodiscard]] CString Trimmed(std::string_view bytes = kWhiteSpace) const;
    [[nodiscard]] CString TrimmedLeft(std::string_view bytes = kWhiteSpace) const;
    [[nodiscard]] CString TrimmedRight(std::string_view bytes = kWhiteSpace) const;

    void Clear() { m_bytes.clear(); }
    /// Throws std::out_of_range outside the text.
    void SetAt(int index, char byte) { m_bytes.at(index) = byte; }
    void Insert(int index, const CString& text);
    void Delete(int index, int count = 1);

    /// These return the number of changes. Inserted text is not searched again.
    int Replace(const CString& from, const CString& to);
    int Replace(char from, char to);
    int Remove(char byte);

    CString& operator+=(const CString& text);
    CString& operator+=(char byte);
    friend CString operator+(CString left, const CString& right) { return std::move(left += right); }
    friend CString operator+(CString left, char right) { return std::move(left += right); }
    friend CString operator+(char left, const CString& right) { return CString(left) + right; }

private:
    std::size_t Clamp(int position) const;

    std::string m_bytes;
};

/// Writes the text as UTF-8.
KAVINA_API std::ostream& operator<<(std::ostream& stream, const CString& text);

} // namespace kavina

template <>
struct std::hash<kavina::CString> {
    std::size_t operator()(const kavina::CString& text) const noexcept {
        return std::hash<std::string>{}(text.Bytes());
    }
};
