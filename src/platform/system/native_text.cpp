/*
 * Walks native text character by character and turns each into one code page byte where that can
 * be undone exactly, else into escapes; the way back replaces the escapes and encodes the other
 * bytes as UTF-8. Both directions must agree on which bytes are escaped, or native names would not
 * survive the round trip.
 */
#include "platform/system/native_text.h"

#include "platform/values/cp1250.h"

#include <charconv>

namespace kavina {

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
constexpr std::size_t kEscapeLength = 3;

bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < kFirstNonAscii;
}

bool IsReserved(char byte) {
    return kReservedInPathText.find(byte) != std::string_view::npos;
}

/// The byte of the code page whose UTF-8 form is exactly this sequence.
std::optional<char> ToCodePage(std::string_view sequence) {
    const CString converted = CString::FromUtf8(sequence);
    // Converting back exposes malformed or substituted input. The escape mark itself is refused,
    // as in path text it would begin an escape.
    if (converted.GetLength() != 1 || converted[0] == kPathEscape || converted.ToUtf8() != sequence)
        return std::nullopt;
    return converted[0];
}

std::optional<char> ReadEscape(std::string_view text) {
    if (text.size() < kEscapeLength || text[0] != kPathEscape)
        return std::nullopt;
    unsigned char value = 0;
    const char* end = text.data() + kEscapeLength;
    const auto byte = std::from_chars(text.data() + 1, end, value, 16).ptr == end ? char(value) : '\0';
    // Bad digits have become a zero byte, refused here like other unreserved ASCII. After the
    // mark, "C4" gives that byte and "3A" a colon, but "2E" gives no dot.
    return !IsAscii(byte) || IsReserved(byte) ? std::optional(byte) : std::nullopt;
}

void AppendEscape(CString& text, char byte) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    // Where char is signed, a high byte would otherwise give negative indexes.
    const auto value = static_cast<unsigned char>(byte);
    text += kPathEscape;
    text += kDigits[value / 16];
    text += kDigits[value % 16];
}

} // namespace

CString FromNativeText(std::string_view native, EscapeReserved escapeReserved) {
    CString text;
    while (!native.empty()) {
        const char first = native.front();
        std::size_t length = 1;
        std::optional<char> byte;
        if (!IsAscii(first)) {
            // Each character of the code page takes two or three bytes, as its lead byte tells.
            length = static_cast<unsigned char>(first) < 0xE0 ? 2 : 3;
            byte = ToCodePage(native.substr(0, length));
        } else if (escapeReserved == EscapeReserved::No || !IsReserved(first)) {
            byte = first;
        }
        if (byte)
            text += *byte;
        else
            AppendEscape(text, first);
        // A failed sequence gives up only its first byte, and the next is tried afresh: the four
        // bytes F0 9F 98 80 become four escapes.
        native.remove_prefix(byte ? length : 1);
    }
    return text;
}

std::string ToNativeText(const CString& text) {
    std::string native;
    for (std::string_view rest = text.View(); !rest.empty();) {
        const std::optional<char> escaped = ReadEscape(rest);
        if (escaped)
            native += *escaped;
        else if (IsAscii(rest.front()))
            native += rest.front();
        else
            native += CString(rest.front()).ToUtf8();
        rest.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return native;
}

} // namespace kavina
