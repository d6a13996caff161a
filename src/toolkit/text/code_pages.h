#pragma once

#include "kavina/cstring.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Conversion between code pages. Here, and only here, a CString may hold bytes of a page other than 1250.
/// A character that the target lacks becomes "?".
namespace kavina {

constexpr int kCodePageAnsi = 0; ///< The same as 1250.
constexpr int kCodePageOemUs = 437;
constexpr int kCodePageOemLatin1 = 850;
constexpr int kCodePageOemLatin2 = 852;
constexpr int kCodePageCentralEurope = 1250;
constexpr int kCodePageLatin1 = 28591;
constexpr int kCodePageLatin2 = 28592;
constexpr int kCodePageUtf8 = 65001;

/// True for the pages above.
bool IsAllowedCodePage(int codePage);

/// The text comes back unchanged when either page is not allowed.
CString ConvertCodePage(const CString& text, int target, int source);
CString ToUtf8(const CString& text);
CString FromUtf8(const CString& text);

/// Empty when the page is not allowed.
std::u16string ToWideChars(const CString& text, int codePage);

/// The character of an escape such as "\u269", whose number is decimal; empty for any other text.
CString UnicodeEscapeToChar(const CString& text, int codePage);

/// A character of text in the character set of a Windows font (its `lfCharSet`): its UTF-8, and the bytes
/// that it took from `first` on.
struct FontCharsetCharacter {
    std::string utf8;
    std::size_t first = 0;
    std::size_t bytes = 1;
};

/// Text in a Windows font's character set, character by character: 238 and DEFAULT_CHARSET (1) are code page
/// 1250, as this system's own text; ANSI (0) is 1252, and the others their own pages (GB2312 936,
/// Shift-JIS 932 and so on). A byte that its page lacks becomes "?".
std::vector<FontCharsetCharacter> DecodeFontCharset(std::string_view bytes, int charset);

/// Opens the decoders of every character set that DecodeFontCharset knows, so that a copy of the process
/// can decode without loading them.
void PrepareFontCharsets();

/// False unless the text is hexadecimal digits only. Digits beyond the value's width are lost.
bool HexToByte(const CString& text, std::uint8_t& value);
bool HexToWord(const CString& text, std::uint16_t& value);

} // namespace kavina
