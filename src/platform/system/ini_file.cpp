/*
 * Reads ini text into sections of lines and writes it back. Each line keeps its original text
 * beside the key and value taken from it: lookups use the parsed parts, while saving joins the
 * texts, so lines that were not set keep their wording. Lines before the first heading go to a
 * preamble that lookups do not search. Setting a value rewrites the text of one line, adding the
 * line or its section where missing. The line end and encoding noticed on reading decide how the
 * bytes are written.
 */
#include "platform/system/ini_file.h"

#include <charconv>

namespace kavina {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool IsQuoted(const CString& value) {
    // At least two characters, so that a lone quote is not taken for its own partner.
    return value.GetLength() >= 2 && (value[0] == '"' || value[0] == '\'') &&
           value[value.GetLength() - 1] == value[0];
}

CString Unquote(const CString& value) {
    return IsQuoted(value) ? value.Mid(1, value.GetLength() - 2) : value;
}

CString OnOneLine(CString text) {
    // The pair goes first, so that it becomes one space and not two.
    text.Replace("\r\n", " ");
    text.Replace('\r', ' ');
    text.Replace('\n', ' ');
    return text;
}

/// Wraps round at 32 bits, so that a colour written as an unsigned number keeps its bits.
int LeadingNumber(CString text) {
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+')
        text.Delete(0);
    const bool hexadecimal = text.Left(2).EqualsNoCase("0x");
    const std::string_view digits = text.View().substr(hexadecimal ? 2 : 0);
    std::uint64_t value = 0;
    // For an unsigned value from_chars takes neither a sign nor "0x", hence the steps above. It
    // stops at the first other character, so "12px" gives 12. Without digits, or past 64 bits, the
    // value stays 0. "0xFFFFFFFF" comes out as -1.
    std::from_chars(digits.data(), digits.data() + digits.size(), value, hexadecimal ? 16 : 10);
    return static_cast<int>(negative ? -value : value);
}

template <typename Range, typename Item>
auto* FindByName(Range& items, CString Item::*member, const CString& name) {
    // An empty name finds nothing; otherwise it would match comments and blank lines, whose key is
    // empty.
    const CString wanted = name.Trimmed();
    const auto found = std::ranges::find_if(
        items, [&](const Item& item) { return !wanted.IsEmpty() && (item.*member).EqualsNoCase(wanted); });
    return found == items.end() ? nullptr : &*found;
}

} // namespace

CsIniFile CsIniFile::Parse(const CString& text) {
    CsIniFile file;
    // Text with mixed line ends is saved with "\r\n" throughout.
    if (text.Contains('\n') && !text.Contains("\r\n"))
        file.m_lineEnd = "\n";

    for (int start = 0; start < text.GetLength();) {
        const int found = text.Find('\n', start);
        const int end = found < 0 ? text.GetLength() : found;
        Line line{text.Mid(start, end - start).TrimmedRight("\r")};
        start = end + 1;

        const CString content = line.text.Trimmed();
        if (content[0] == '[') {
            const int close = content.Find(']');
            file.m_sections.push_back({(close < 0 ? content : content.Left(close)).Mid(1).Trimmed()});
        } else if (const int equals = content.Find('='); equals > 0 && content[0] != ';') {
            line.key = content.Left(equals).Trimmed();
            line.value = Unquote(content.Mid(equals + 1).Trimmed());
        }
        // A heading has added its section by now, so it becomes that section's first line, which
        // SetString relies on.
        if (file.m_sections.empty())
            file.m_preamble.push_back(std::move(line.text));
        else
            file.m_sections.back().lines.push_back(std::move(line));
    }
    return file;
}

CsIniFile CsIniFile::FromBytes(std::string_view bytes) {
    const CString text = CString::FromSettingsBytes(bytes);
    CsIniFile file = Parse(text);
    // Code page text is saved byte for byte, so a difference here means that UTF-8 was decoded.
    // Plain ASCII shows none and counts as code page text.
    file.m_utf8 = text.View() != bytes;
    file.m_byteOrderMark = file.m_utf8 && bytes.starts_with(kUtf8ByteOrderMark);
    return file;
}

CsIniFile CsIniFile::Load(const CString& path) {
    return FromBytes(TryReadWholeFile(path, kIniFileLimit).value_or(""));
}

CsIniFile CsIniFile::LoadForUpdate(const CString& path) {
    try {
        return FromBytes(ReadWholeFile(path, kIniFileLimit));
    } catch (const CsFileException& error) {
        if (error.GetCause() != std::errc::no_such_file_or_directory)
            throw;
        return {};
    }
}

const CsIniFile::Section* CsIniFile::FindSection(const CString& name) const {
    return FindByName(m_sections, &Section::name, name);
}

std::optional<CString> CsIniFile::Find(const CString& section, const CString& key) const {
    const Section* found = FindSection(section);
    const Line* line = found ? FindByName(found->lines, &Line::key, key) : nullptr;
    return line ? std::optional(line->value) : std::nullopt;
}

CString CsIniFile::GetString(const CString& section, const CString& key, const CString& fallback) const {
    // A key that is present with an empty value gives that empty text, not the fallback; GetInt
    // differs here.
    return Find(section, key).value_or(fallback);
}

int CsIniFile::GetInt(const CString& section, const CString& key, int fallback) const {
    const CString value = GetString(section, key).Trimmed();
    return value.IsEmpty() ? fallback : LeadingNumber(value);
}

void CsIniFile::SetString(const CString& section, const CString& key, const CString& value) {
    const CString sectionName = OnOneLine(section).Trimmed();
    Section* target = FindByName(m_sections, &Section::name, sectionName);
    if (!target)
        target = &m_sections.emplace_back(Section{sectionName, {Line{'[' + sectionName + ']'}}});

    const CString keyName = OnOneLine(key).Trimmed();
    Line* line = FindByName(target->lines, &Line::key, keyName);
    if (!line) {
        // Before the blank lines that part this section from the next; the heading ends the search.
        auto position = target->lines.end();
        while (std::prev(position)->text.Trimmed().IsEmpty())
            --position;
        line = &*target->lines.insert(position, Line{.key = keyName});
    }
    line->value = OnOneLine(value);
    // Reading trims a value and strips one pair of quotes, so a value with outer spaces or quotes
    // of its own gets an extra pair to lose.
    const bool needsQuotes = IsQuoted(line->value) || line->value != line->value.Trimmed();
    // The key keeps the case it has in the file, but spaces round "=" go: setting 2 turns "Key =
    // 1" into "Key=2".
    line->text = line->key + '=' + (needsQuotes ? '"' + line->value + '"' : line->value);
}

void CsIniFile::SetInt(const CString& section, const CString& key, int value) {
    SetString(section, key, std::to_string(value));
}

// The last line gets a line end too, even if the text read had none.
CString CsIniFile::ToText() const {
    CString text;
    for (const CString& line : m_preamble)
        text += line + m_lineEnd;
    for (const Section& section : m_sections) {
        for (const Line& line : section.lines)
            text += line.text + m_lineEnd;
    }
    return text;
}

bool CsIniFile::Save(const CString& path, const FileWriterOptions& options) const {
    if (!m_utf8)
        return TryWriteWholeFile(path, ToText().View(), options);
    std::string bytes(m_byteOrderMark ? kUtf8ByteOrderMark : std::string_view());
    bytes += ToText().ToUtf8();
    return TryWriteWholeFile(path, bytes, options);
}

} // namespace kavina
