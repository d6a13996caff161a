#pragma once

#include "kavina/cstring.h"

#include <optional>

/// Bytes as text, after RFC 4648. Nothing here throws.
namespace kavina {

/// By default: the standard alphabet, padded, on one line.
class KAVINA_API CsBase64Encoder {
public:
    CsBase64Encoder& SetUrlSafe(bool urlSafe);
    CsBase64Encoder& SetPadding(bool padding);
    /// 0 means one line. No separator follows the last line.
    CsBase64Encoder& SetLineLength(std::size_t characters);
    CsBase64Encoder& SetLineSeparator(const CString& separator);

    /// Separators included.
    std::size_t GetEncodedLength(std::size_t byteCount) const;
    CString Encode(std::string_view bytes) const;

private:
    bool m_urlSafe = false;
    bool m_padding = true;
    std::size_t m_lineLength = 0;
    CString m_lineSeparator = "\r\n";
};

KAVINA_API CString Base64Encode(std::string_view bytes, std::size_t lineLength = 0);

/// Takes both alphabets and skips every other character. A text that leaves one character over in its
/// last group gives no bytes.
KAVINA_API std::string Base64Decode(const CString& text);

enum class Base32Alphabet { Standard = 0, ExtendedHex = 1 };

KAVINA_API std::size_t Base32EncodedLength(std::size_t byteCount);

/// Unpadded. Empty for an unknown alphabet.
KAVINA_API CString Base32Encode(std::string_view bytes, Base32Alphabet alphabet);

/// Ignores case; a character outside the alphabet counts as 0. Nothing for an empty text or an unknown
/// alphabet.
KAVINA_API std::optional<std::string> Base32Decode(const CString& text, Base32Alphabet alphabet);

/// The same for bytes that are a text: empty also when the first of them is zero.
KAVINA_API CString Base32DecodeText(const CString& text, Base32Alphabet alphabet);

KAVINA_API CString FormatBytesAsHex(std::string_view bytes, bool upperCase, const CString& separator = {});

} // namespace kavina
