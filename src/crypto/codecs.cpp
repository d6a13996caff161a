#include "kavina/crypto/codecs.h"

#include <cstdint>

namespace kavina {

namespace {

constexpr int kByteBits = 8;
constexpr int kBase64Bits = 6;
constexpr int kBase32Bits = 5;
constexpr int kHexBits = 4;

constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string_view DigitsOf(Base32Alphabet alphabet) {
    switch (alphabet) {
    case Base32Alphabet::Standard: return "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    case Base32Alphabet::ExtendedHex: return "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    }
    return {};
}

/// Cuts values of `fromBits` into values of `toBits`, most significant bits first. Bits left over are
/// dropped.
std::string Regroup(std::string_view values, int fromBits, int toBits) {
    std::string result;
    std::uint32_t pending = 0;
    int pendingBits = 0;
    for (const unsigned char value : values) {
        pending = pending << fromBits | value;
        for (pendingBits += fromBits; pendingBits >= toBits; pendingBits -= toBits)
            result += static_cast<char>(pending >> (pendingBits - toBits) & ((1U << toBits) - 1));
    }
    return result;
}

std::size_t DigitCount(std::size_t byteCount, int bits) {
    return (byteCount * kByteBits + bits - 1) / bits;
}

std::string ToDigits(std::string_view bytes, int bits, std::string_view digits) {
    // The added zero byte fills up the last digit.
    std::string text = Regroup(std::string(bytes) + '\0', kByteBits, bits);
    text.resize(DigitCount(bytes.size(), bits));
    for (char& value : text)
        value = digits[value];
    return text;
}

std::size_t Base64Value(char character) {
    switch (character) {
    case '-':
    case '.': return kBase64.find('+');
    case '_':
    case ',': return kBase64.find('/');
    default: return kBase64.find(character);
    }
}

std::size_t Base64Length(std::size_t byteCount, bool padding) {
    return padding ? (byteCount + 2) / 3 * 4 : DigitCount(byteCount, kBase64Bits);
}

} // namespace

CsBase64Encoder& CsBase64Encoder::SetUrlSafe(bool urlSafe) {
    m_urlSafe = urlSafe;
    return *this;
}

CsBase64Encoder& CsBase64Encoder::SetPadding(bool padding) {
    m_padding = padding;
    return *this;
}

CsBase64Encoder& CsBase64Encoder::SetLineLength(std::size_t characters) {
    m_lineLength = characters;
    return *this;
}

CsBase64Encoder& CsBase64Encoder::SetLineSeparator(const CString& separator) {
    m_lineSeparator = separator;
    return *this;
}

std::size_t CsBase64Encoder::GetEncodedLength(std::size_t byteCount) const {
    const std::size_t characters = Base64Length(byteCount, m_padding);
    const std::size_t breaks = m_lineLength > 0 && characters > 0 ? (characters - 1) / m_lineLength : 0;
    return characters + breaks * m_lineSeparator.Bytes().size();
}

CString CsBase64Encoder::Encode(std::string_view bytes) const {
    std::string digits = ToDigits(bytes, kBase64Bits, m_urlSafe ? kBase64Url : kBase64);
    digits.resize(Base64Length(bytes.size(), m_padding), '=');
    if (m_lineLength == 0)
        return digits;

    std::string lines;
    lines.reserve(GetEncodedLength(bytes.size()));
    for (std::size_t start = 0; start < digits.size(); start += m_lineLength) {
        if (start > 0)
            lines += m_lineSeparator.Bytes();
        lines.append(digits, start, m_lineLength);
    }
    return lines;
}

CString Base64Encode(std::string_view bytes, std::size_t lineLength) {
    return CsBase64Encoder().SetLineLength(lineLength).Encode(bytes);
}

std::string Base64Decode(const CString& text) {
    std::string values;
    for (const char character : text) {
        if (const std::size_t value = Base64Value(character); value != std::string_view::npos)
            values += static_cast<char>(value);
    }
    return values.size() % 4 == 1 ? std::string() : Regroup(values, kBase64Bits, kByteBits);
}

std::size_t Base32EncodedLength(std::size_t byteCount) {
    return DigitCount(byteCount, kBase32Bits);
}

CString Base32Encode(std::string_view bytes, Base32Alphabet alphabet) {
    const std::string_view digits = DigitsOf(alphabet);
    return digits.empty() ? std::string() : ToDigits(bytes, kBase32Bits, digits);
}

std::optional<std::string> Base32Decode(const CString& text, Base32Alphabet alphabet) {
    const std::string_view digits = DigitsOf(alphabet);
    if (digits.empty() || text.IsEmpty())
        return std::nullopt;
    std::string values;
    for (const char character : text.Upper()) {
        const std::size_t value = digits.find(character);
        values += static_cast<char>(value == std::string_view::npos ? 0 : value);
    }
    return Regroup(values, kBase32Bits, kByteBits);
}

CString Base32DecodeText(const CString& text, Base32Alphabet alphabet) {
    const CString decoded = Base32Decode(text, alphabet).value_or("");
    return decoded[0] == '\0' ? CString() : decoded;
}

CString FormatBytesAsHex(std::string_view bytes, bool upperCase, const CString& separator) {
    const CString digits = ToDigits(bytes, kHexBits, upperCase ? "0123456789ABCDEF" : "0123456789abcdef");
    CString text;
    for (int i = 0; i < digits.GetLength(); i += 2)
        text += digits.Mid(i, 2) + separator;
    return text.TrimmedRight(separator.View());
}

} // namespace kavina
