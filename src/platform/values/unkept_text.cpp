/*
 * Searches UTF-8 or UTF-16 from the front for the first character that code page 1250 cannot keep,
 * and gives nothing when the text runs out first.
 */
#include "platform/values/unkept_text.h"

#include "platform/values/cp1250.h"
#include "platform/values/utf8.h"

#include <QChar>

namespace kavina {
namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

bool IsKept(char32_t character) {
    return character != kByteOrderMark && cp1250::FromUnicode(character).has_value();
}

} // namespace

std::optional<char32_t> FindUnkeptCharacter(std::string_view utf8) {
    for (std::size_t index = 0; index < utf8.size();) {
        const std::optional<Utf8Character> character = ReadUtf8Character(utf8.substr(index));
        // A stray byte 0xE9 is told as 0xDCE9.
        if (!character)
            return kUnkeptByte + static_cast<unsigned char>(utf8[index]);
        if (!IsKept(character->code))
            return character->code;
        index += character->length;
    }
    return std::nullopt;
}

std::optional<char32_t> FindUnkeptCharacter(std::u16string_view utf16) {
    for (std::size_t index = 0; index < utf16.size(); ++index) {
        const char16_t unit = utf16[index];
        // A pair is reported without asking IsKept, since the code page has nothing beyond U+FFFF;
        // a lone surrogate goes on to the test as a single unit.
        if (QChar::isHighSurrogate(unit) && index + 1 < utf16.size() &&
            QChar::isLowSurrogate(utf16[index + 1]))
            return QChar::surrogateToUcs4(unit, utf16[index + 1]);
        if (!IsKept(unit))
            return unit;
    }
    return std::nullopt;
}

} // namespace kavina
