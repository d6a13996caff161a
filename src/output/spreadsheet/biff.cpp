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

void AppendSharedStrings(std::string& stream, const CsCatalogue<CString>& strings, std::uint32_t uses) {
    constexpr std::size_t kHeadAndOneCharacter = 5;
    Record record = Record(RecordType::SharedStrings).Dword(uses).Dword(strings.GetCount());
    const auto continueRecord = [&] {
        record.AppendTo(stream);
        record = Record(RecordType::Continue);
    };

    for (int i = 0; i < strings.GetCount(); ++i) {
        if (record.GetRoom() < kHeadAndOneCharacter)
            continueRecord();
        record.Words({strings[i].GetLength()});
        // Each piece of a string repeats the byte that tells the width of its characters.
        for (std::string_view rest = strings[i].View();; continueRecord()) {
            const std::string_view piece = rest.substr(0, record.Byte(kWideCharacters).GetRoom() / 2);
            record.Characters(piece);
            rest.remove_prefix(piece.size());
            if (rest.empty())
                break;
        }
    }
    record.AppendTo(stream);
}

} // namespace kavina::biff
