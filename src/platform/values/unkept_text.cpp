#include "platform/values/unkept_text.h"

#include "platform/values/cp1250.h"

#include <QChar>

namespace kavina {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

bool IsKept(char32_t character) {
    return character != kByteOrderMark && cp1250::FromUnicode(character).has_value();
}

} // namespace

std::optional<char32_t> FindUnkeptCharacter(std::string_view utf8) {
    constexpr char32_t kFirstOfFourBytes = 0x10000;
    constexpr char32_t kAfterUnicode = 0x110000;
    for (std::size_t index = 0; index < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[index]);
        if (lead < 0x80) {
            ++index;
            continue;
        }
        const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        const std::optional<char32_t> byte = kUnkeptByte + lead;
        if (length == 0 || index + length > utf8.size())
            return byte;
        char32_t character = lead & (0x7F >> length);
        for (std::size_t next = index + 1; next < index + length; ++next) {
            const auto unit = static_cast<unsigned char>(utf8[next]);
            if ((unit & 0xC0) != 0x80)
                return byte;
            character = character << 6 | (unit & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : kFirstOfFourBytes;
        if (character < least || QChar::isSurrogate(character) || character >= kAfterUnicode)
            return byte;
        if (!IsKept(character))
            return character;
        index += length;
    }
    return std::nullopt;
}

std::optional<char32_t> FindUnkeptCharacter(std::u16string_view utf16) {
    for (std::size_t index = 0; index < utf16.size(); ++index) {
        const char16_t unit = utf16[index];
        if (QChar::isHighSurrogate(unit) && index + 1 < utf16.size() &&
            QChar::isLowSurrogate(utf16[index + 1]))
            return QChar::surrogateToUcs4(unit, utf16[index + 1]);
        if (!IsKept(unit))
            return unit;
    }
    return std::nullopt;
}

} // namespace kavina
