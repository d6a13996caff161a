/*
 * Converts between Unicode and the single-byte code page 1250, and gives case and letter tests for
 * its bytes. One table of the upper 128 bytes is the source for both directions: decoding indexes
 * it, while encoding uses a reverse table built from it at compile time, or searches it for the
 * higher characters. The case tables are built through the same encoder, so at run time a case
 * change is a single lookup.
 */
#include "platform/values/cp1250.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string_view>

namespace kavina::cp1250 {

namespace {

constexpr char32_t kFirstHighByte = 0x80;

// clang-format off
constexpr std::array<char16_t, 128> kHighBytes = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};
// clang-format on

constexpr std::u16string_view kCapitals =
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZŠŚŤŽŹŁĄŞŻĽŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖŘŮÚŰÜÝŢ";
// Pairs with `kCapitals` by position, so both must have the same length and order; a letter added
// to one needs its partner at the same place in the other.
constexpr std::u16string_view kSmallLetters =
    u"abcdefghijklmnopqrstuvwxyzšśťžźłąşżľŕáâăäĺćçčéęëěíîďđńňóôőöřůúűüýţ";
constexpr char kSharpS = '\xDF';

/// Below it, a table gives the byte of each character; the few above are searched for.
constexpr char32_t kFirstSearched = 0x300;

// The position gives the byte: U+010C stands at index 72, so its byte is 0x80 + 72 = 0xC8.
constexpr std::optional<char> Search(char32_t character) {
    const auto* found = std::ranges::find(kHighBytes, character);
    if (found == kHighBytes.end())
        return std::nullopt;
    return static_cast<char>(kFirstHighByte + (found - kHighBytes.begin()));
}

/// The byte of each character from U+0080, or 0 for one that the code page lacks.
constexpr auto kLowBytes = [] {
    // Zero can stand for "lacking" because the bytes found by Search are all 0x80 or higher.
    std::array<unsigned char, kFirstSearched - kFirstHighByte> table{};
    for (char32_t character = kFirstHighByte; character < kFirstSearched; ++character)
        table[character - kFirstHighByte] = static_cast<unsigned char>(Search(character).value_or('\0'));
    return table;
}();

constexpr std::optional<char> Encode(char32_t character) {
    if (character < kFirstHighByte)
        return static_cast<char>(character);
    if (character >= kFirstSearched)
        return Search(character);
    // For U+0160 the index is 0x160 - 0x80 = 0xE0, where the table holds 0x8A.
    if (const unsigned char byte = kLowBytes[character - kFirstHighByte])
        return static_cast<char>(byte);
    return std::nullopt;
}

constexpr std::array<char, 256> MakeCaseTable(std::u16string_view from, std::u16string_view to) {
    std::array<char, 256> table{};
    // Every byte starts as its own counterpart, so digits, signs and letters without a pair come
    // through unchanged.
    std::iota(table.begin(), table.end(), 0);
    // The tables are constants, so a letter that the code page lacks stops the build here: its
    // empty result cannot be dereferenced at compile time.
    for (std::size_t i = 0; i < from.size(); ++i)
        table[static_cast<unsigned char>(*Encode(from[i]))] = *Encode(to[i]);
    return table;
}

constexpr auto kToUpper = MakeCaseTable(kSmallLetters, kCapitals);
constexpr auto kToLower = MakeCaseTable(kCapitals, kSmallLetters);

} // namespace

char16_t ToUnicode(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    // Byte 0x8A, for example, reads index 10 and gives U+0160.
    return code < kFirstHighByte ? code : kHighBytes[code - kFirstHighByte];
}

char FromUnicodeOrSubstitute(char32_t character) {
    constexpr char32_t kNextLine = 0x85;
    constexpr char32_t kLineSeparator = 0x2028;
    constexpr char32_t kParagraphSeparator = 0x2029;
    constexpr char32_t kAfterControls = 0xA0;
    constexpr char kSubstitute = '\x1A';
    if (const std::optional<char> byte = FromUnicode(character))
        return *byte;
    // Reached only for characters without a byte of their own. These three separate lines, so they
    // become a line feed and the text keeps its division.
    if (character == kNextLine || character == kLineSeparator || character == kParagraphSeparator)
        return '\n';
    // Below U+00A0 only control characters are left here, as ASCII is already encoded; U+0080
    // gives 0x1A, while a Greek letter gives a question mark.
    return character < kAfterControls ? kSubstitute : '?';
}

std::optional<char> FromUnicode(char32_t character) {
    return Encode(character);
}

void AppendUtf8(std::string& utf8, std::string_view bytes) {
    constexpr char16_t kFirstOfThreeBytes = 0x800;
    while (!bytes.empty()) {
        // A run of ASCII, which most texts are, goes in whole.
        const auto ascii = std::ranges::find_if(bytes, [](char byte) { return byte & '\x80'; });
        utf8.append(bytes.begin(), ascii);
        bytes.remove_prefix(ascii - bytes.begin());
        if (bytes.empty())
            return;
        // The byte is 0x80 or higher here, and so is its character, which therefore needs at least
        // two bytes in UTF-8. The table holds nothing above U+2122, so three are enough and no
        // surrogates arise.
        const char16_t unit = ToUnicode(bytes.front());
        bytes.remove_prefix(1);
        if (unit < kFirstOfThreeBytes) {
            // Byte 0xE8 is U+010D and becomes C4 8D.
            utf8 += static_cast<char>(0xC0 | (unit >> 6));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            // Byte 0x80 is U+20AC and becomes E2 82 AC.
            utf8 += static_cast<char>(0xE0 | (unit >> 12));
            utf8 += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
}

char ToUpper(char byte) {
    return kToUpper[static_cast<unsigned char>(byte)];
}

char ToLower(char byte) {
    return kToLower[static_cast<unsigned char>(byte)];
}

bool IsLetter(char byte) {
    // A letter is a byte that has two cases. The sharp s has no capital in the tables and maps to
    // itself both ways, so it is named separately.
    return ToUpper(byte) != ToLower(byte) || byte == kSharpS;
}

} // namespace kavina::cp1250
