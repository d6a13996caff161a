#pragma once

#include <optional>
#include <string>
#include <string_view>

/// Code page 1250, from tables of our own so that no result depends on the process's locale.
/// Its five undefined bytes map to the control characters of the same number, so all 256 round-trip.
namespace kavina::cp1250 {

char16_t ToUnicode(char byte);
std::optional<char> FromUnicode(char32_t character);
/// The same, a character that the code page lacks becoming "?". A line or paragraph separator or a next
/// line (U+0085) becomes a line break instead, and any other control character SUB, so that neither passes
/// for a printable one.
char FromUnicodeOrSubstitute(char32_t character);
/// Appends the bytes as UTF-8.
void AppendUtf8(std::string& utf8, std::string_view bytes);

char ToUpper(char byte);
char ToLower(char byte);

/// Letters include the accented ones.
bool IsLetter(char byte);

constexpr bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

/// C0 and DEL.
constexpr bool IsControl(char byte) {
    return static_cast<unsigned char>(byte) < ' ' || byte == '\x7F';
}

constexpr bool IsSpace(char byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

} // namespace kavina::cp1250
