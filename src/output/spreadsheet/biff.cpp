/*
 * Builds the byte records of a workbook and the table of its shared strings. A Record gathers its
 * body field by field, low byte first, and AppendTo sets the type and the length before it.
 * CsSharedStrings fills one record at a time. Continue keeps the first in memory, since its two
 * counts are known last, and spools the later ones. WriteTo therefore belongs after the last
 * Enter: it passes the first record, the spool and the record still open, in that order.
 */
#include "output/spreadsheet/biff.h"

#include "platform/values/cp1250.h"

#include <bit>

namespace kavina::biff {

namespace {

constexpr int kWideCharacters = 1;

} // namespace

Record& Record::Byte(int value) {
    m_body += static_cast<char>(value);
    return *this;
}

Record& Record::Words(std::initializer_list<int> values) {
    // Byte keeps the low eight bits, so 0x0809 goes out as 09 08.
    for (const int value : values)
        Byte(value).Byte(value >> 8);
    return *this;
}

Record& Record::Dword(std::uint32_t value) {
    return Words({static_cast<int>(value & 0xFFFF), static_cast<int>(value >> 16)});
}

Record& Record::Double(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return Dword(static_cast<std::uint32_t>(bits)).Dword(static_cast<std::uint32_t>(bits >> 32));
}

Record& Record::Characters(std::string_view text) {
    for (const char character : text)
        Words({cp1250::ToUnicode(character)});
    return *this;
}

Record& Record::ShortString(const CString& text) {
    return Byte(text.GetLength()).Byte(kWideCharacters).Characters(text.View());
}

Record& Record::String(const CString& text) {
    return Words({text.GetLength()}).Byte(kWideCharacters).Characters(text.View());
}

void Record::AppendTo(std::string& stream) const {
    stream += Record(m_type).Words({static_cast<int>(m_type), static_cast<int>(m_body.size())}).m_body;
    stream += m_body;
}

void Record::SetDword(std::size_t at, std::uint32_t value) {
    for (std::size_t index = 0; index < 4; ++index)
        m_body.at(at + index) = static_cast<char>(value >> (8 * index));
}

CsSharedStrings::CsSharedStrings(std::size_t remembered)
    : m_remembered(remembered), m_record(Record(RecordType::SharedStrings).Dword(0).Dword(0)) {}

std::uint32_t CsSharedStrings::Enter(const CString& text) {
    // Roughly what an entry of the map takes.
    constexpr std::size_t kEntryCost = 80;
    ++m_uses;
    if (const auto known = m_known.find(text); known != m_known.end())
        return known->second;
    // A text that the budget cannot hold is not remembered, yet a shorter one may be later: with
    // 100 bytes left, 30 characters need 110 and 10 need 90.
    if (m_remembered >= kEntryCost + text.GetLength()) {
        m_remembered -= kEntryCost + text.GetLength();
        m_known.emplace(text, m_count);
    }

    // Two bytes of length, the width byte and one character, so that a string's head is never
    // split between records.
    constexpr std::size_t kHeadAndOneCharacter = 5;
    if (m_record.GetRoom() < kHeadAndOneCharacter)
        Continue();
    m_record.Words({text.GetLength()});
    // Each piece of a string repeats the byte that tells the width of its characters.
    for (std::string_view rest = text.View();; Continue()) {
        // Whole characters only: a fresh record holds the width byte and 4111 of them, and one
        // byte stays unused.
        const std::string_view piece = rest.substr(0, m_record.Byte(kWideCharacters).GetRoom() / 2);
        m_record.Characters(piece);
        rest.remove_prefix(piece.size());
        if (rest.empty())
            break;
    }
    return m_count++;
}

void CsSharedStrings::Continue() {
    if (!m_first) {
        m_first = std::move(m_record);
    } else {
        std::string bytes;
        m_record.AppendTo(bytes);
        m_rest.Write(bytes);
    }
    m_record = Record(RecordType::Continue);
}

std::uint64_t CsSharedStrings::GetSize() const {
    constexpr std::size_t kHead = 4;
    return (m_first ? kLongestRecord - m_first->GetRoom() + kHead : 0) + m_rest.GetSize() +
           (kLongestRecord - m_record.GetRoom() + kHead);
}

void CsSharedStrings::WriteTo(const std::function<void(std::string_view)>& write) {
    // With no record set aside, the open one is the first and is written here alone.
    Record& first = m_first ? *m_first : m_record;
    first.SetDword(0, m_uses);
    first.SetDword(4, m_count);
    std::string bytes;
    first.AppendTo(bytes);
    write(bytes);
    m_rest.ReadAll(write);
    if (m_first) {
        bytes.clear();
        m_record.AppendTo(bytes);
        write(bytes);
    }
}

} // namespace kavina::biff
