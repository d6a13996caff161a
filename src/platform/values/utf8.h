#pragma once

#include <optional>
#include <string_view>

namespace kavina {

struct Utf8Character {
    char32_t code;
    std::size_t length; ///< In bytes.
};

/// The character that `utf8` begins with. Nothing where its first bytes are no well-formed character: a
/// stray or missing continuation byte, an overlong form, a surrogate, or a code beyond U+10FFFF.
inline std::optional<Utf8Character> ReadUtf8Character(std::string_view utf8) {
    constexpr char32_t kSurrogates = 0xD800;
    constexpr char32_t kAfterSurrogates = 0xE000;
    constexpr char32_t kFirstOfFourBytes = 0x10000;
    constexpr char32_t kAfterUnicode = 0x110000;
    if (utf8.empty())
        return std::nullopt;
    const auto lead = static_cast<unsigned char>(utf8.front());
    if (lead < 0x80)
        return Utf8Character{lead, 1};
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || length > utf8.size())
        return std::nullopt;
    char32_t code = lead & (0x7F >> length);
    for (std::size_t next = 1; next < length; ++next) {
        const auto unit = static_cast<unsigned char>(utf8[next]);
        if ((unit & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (unit & 0x3F);
    }
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : kFirstOfFourBytes;
    if (code < least || (code >= kSurrogates && code < kAfterSurrogates) || code >= kAfterUnicode)
        return std::nullopt;
    return Utf8Character{code, length};
}

} // namespace kavina
