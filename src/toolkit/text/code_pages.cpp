/*
 * Converts text between code pages by way of Unicode: Decode turns bytes into a QString and Encode
 * turns that into bytes of the target. Both use the tables in kPages, and leave UTF-8 and the 1250
 * pages to the string classes. Font character sets take a separate path through iconv, whose
 * decoders are opened once, kept for the life of the process and shared under a mutex. The
 * hexadecimal and escape readers check their text before they convert it.
 */
#include "toolkit/text/code_pages.h"

#include "platform/values/number_text.h"
#include "toolkit/text/text.h"

#include <QString>

#include <iconv.h>

#include <array>
#include <cerrno>
#include <mutex>

namespace kavina {
namespace {

constexpr int kByteValues = 256;

struct SingleBytePage {
    int number;
    /// The characters of the last bytes. Those before them stand for the character of their own number.
    std::u16string_view lastCharacters;

    // The list always ends at byte 255, so its length fixes its start: 128 characters begin at
    // byte 128, 96 at byte 160.
    int GetFirstListed() const { return kByteValues - static_cast<int>(lastCharacters.size()); }
};

// The position of a character is its byte, so one inserted or left out shifts the others of its
// page. Each must fit one UTF-16 unit.
constexpr SingleBytePage kPages[] = {
    {kCodePageOemUs, u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
                     u"áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                     u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                     u"αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0"},
    {kCodePageOemLatin1, u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒ"
                         u"áíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
                         u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀"
                         u"ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0"},
    {kCodePageOemLatin2, u"ÇüéâäůćçłëŐőîŹÄĆÉĹĺôöĽľŚśÖÜŤťŁ×č"
                         u"áíóúĄąŽžĘę¬źČş«»░▒▓│┤ÁÂĚŞ╣║╗╝Żż┐"
                         u"└┴┬├─┼Ăă╚╔╩╦╠═╬¤đĐĎËďŇÍÎě┘┌█▄ŢŮ▀"
                         u"ÓßÔŃńňŠšŔÚŕŰýÝţ´\u00AD˝˛ˇ˘§÷¸°¨˙űŘř■\u00A0"},
    {kCodePageLatin1, u""},
    {kCodePageLatin2, u"\u00A0Ą˘Ł¤ĽŚ§¨ŠŞŤŹ\u00ADŽŻ°ą˛ł´ľśˇ¸šşťź˝žż"
                      u"ŔÁÂĂÄĹĆÇČÉĘËĚÍÎĎĐŃŇÓÔŐÖ×ŘŮÚŰÜÝŢß"
                      u"ŕáâăäĺćçčéęëěíîďđńňóôőö÷řůúűüýţ˙"},
};

// Null for UTF-8, for both numbers of page 1250 and for unknown pages, so callers check
// IsAllowedCodePage first.
const SingleBytePage* FindPage(int number) {
    const auto* found = std::ranges::find(kPages, number, &SingleBytePage::number);
    return found == std::end(kPages) ? nullptr : found;
}

QString Decode(const CString& text, int codePage) {
    const SingleBytePage* page = FindPage(codePage);
    if (!page)
        return codePage == kCodePageUtf8 ? QString::fromStdString(text.Bytes()) : text.ToQString();
    QString wide;
    // The bytes must be unsigned: as a signed char, those from 128 on would be negative and miss
    // the table.
    for (const unsigned char byte : text) {
        const int index = byte - page->GetFirstListed();
        wide += QChar(index < 0 ? char16_t{byte} : page->lastCharacters[index]);
    }
    return wide;
}

// The reverse of the lookup in Decode: in page 852 "ü" is the second listed character, so it
// becomes byte 129. A character at or above the first listed byte has to be in the table, even if
// its number would fit a byte.
char EncodeCharacter(char32_t character, const SingleBytePage& page) {
    if (static_cast<int>(character) < page.GetFirstListed())
        return static_cast<char>(character);
    const auto* found = std::ranges::find(page.lastCharacters, character);
    if (found == page.lastCharacters.end())
        return '?';
    return static_cast<char>(page.GetFirstListed() + (found - page.lastCharacters.begin()));
}

CString Encode(const QString& wide, int codePage) {
    const SingleBytePage* page = FindPage(codePage);
    if (!page)
        return codePage == kCodePageUtf8 ? CString(wide.toStdString()) : CString::FromQString(wide);
    CString text;
    // Going through UTF-32 makes a character outside the basic plane one "?" and not two, one for
    // each surrogate.
    for (const char32_t character : wide.toStdU32String())
        text += EncodeCharacter(character, *page);
    return text;
}

template <typename Value>
bool ReadHex(const CString& text, Value& value) {
    if (!CsText::IsHexDigitsOnly(text))
        return false;
    // Right keeps the last two digits for a byte and four for a word, so "1FF" read as a byte is
    // 255. The digit check above guarantees that the parse has a result to dereference.
    value = static_cast<Value>(*ParseInt(text.Right(2 * sizeof value), 16));
    return true;
}

} // namespace

bool IsAllowedCodePage(int codePage) {
    return codePage == kCodePageAnsi || codePage == kCodePageCentralEurope || codePage == kCodePageUtf8 ||
           FindPage(codePage);
}

CString ConvertCodePage(const CString& text, int target, int source) {
    // Equal pages return early, so the text is not decoded and no byte can turn into "?".
    if (target == source || !IsAllowedCodePage(target) || !IsAllowedCodePage(source))
        return text;
    return Encode(Decode(text, source), target);
}

namespace {

/// The pages of the character sets, which iconv knows by these names.
constexpr std::pair<int, const char*> kCharsetPages[] = {
    {0, "CP1252"},   {77, "MACINTOSH"}, {128, "CP932"},  {129, "CP949"},  {130, "JOHAB"},  {134, "CP936"},
    {136, "CP950"},  {161, "CP1253"},   {162, "CP1254"}, {163, "CP1258"}, {177, "CP1255"}, {178, "CP1256"},
    {186, "CP1257"}, {204, "CP1251"},   {222, "CP874"},  {255, "CP852"},
};

// The decoders lie in the order of kCharsetPages and are found by the same index. A descriptor
// carries conversion state, so two threads must not use one at once.
struct CharsetDecoders {
    std::mutex mutex;
    std::array<iconv_t, std::size(kCharsetPages)> decoders{};
};

CharsetDecoders& OpenCharsetDecoders() {
    // A static local is initialized once even when threads race for it. It is never deleted, so it
    // stays usable while the process shuts down.
    static CharsetDecoders* const opened = [] {
        auto* decoders =
            new CharsetDecoders; // NOLINT(cppcoreguidelines-owning-memory): for the process's life
        // A page that iconv does not know leaves iconv_t(-1) in its place, which DecodeFontCharset
        // handles like an unlisted set.
        for (std::size_t index = 0; index < std::size(kCharsetPages); ++index)
            decoders->decoders.at(index) = iconv_open("UTF-8", kCharsetPages[index].second);
        return decoders;
    }();
    return *opened;
}

} // namespace

void PrepareFontCharsets() {
    OpenCharsetDecoders();
}

std::vector<FontCharsetCharacter> DecodeFontCharset(std::string_view bytes, int charset) {
    std::vector<FontCharsetCharacter> characters;
    const auto* page = std::ranges::find(kCharsetPages, charset, &std::pair<int, const char*>::first);
    CharsetDecoders& decoders = OpenCharsetDecoders();
    const iconv_t decoder = page == std::end(kCharsetPages)
                                ? iconv_t(-1)
                                : decoders.decoders.at(page - std::begin(kCharsetPages));
    // Sets without a decoder, 1 and 238 among them, are read byte by byte as page 1250.
    if (decoder == iconv_t(-1)) {
        for (std::size_t at = 0; at < bytes.size(); ++at)
            characters.push_back({ToUtf8(CString(bytes.substr(at, 1))).Bytes(), at, 1});
        return characters;
    }
    const std::scoped_lock lock(decoders.mutex);
    constexpr std::size_t kLongest = 4; // Bytes of one character.
    for (std::size_t at = 0; at < bytes.size();) {
        std::array<char, 16> out{};
        std::size_t length = 1;
        std::size_t made = 0;
        // Tries one byte, then two, up to four, until they form a whole character. In Shift-JIS
        // 0x82 alone is incomplete, but 0x82 0xA0 gives one character of three UTF-8 bytes.
        for (; length <= kLongest && at + length <= bytes.size(); ++length) {
            // Clears the state that an earlier attempt may have left, since each attempt starts
            // again from the first byte.
            iconv(decoder, nullptr, nullptr, nullptr, nullptr);
            std::string in(bytes.substr(at, length));
            char* from = in.data();
            std::size_t fromLeft = in.size();
            char* to = out.data();
            std::size_t toLeft = out.size();
            const std::size_t result = iconv(decoder, &from, &fromLeft, &to, &toLeft);
            if (result != std::size_t(-1) && fromLeft == 0) {
                made = out.size() - toLeft;
                break;
            }
            // EINVAL means that the input ends inside a character, so one more byte may complete
            // it.
            if (errno != EINVAL)
                break; // Not the start of a character.
        }
        // Skips a single byte, so that a valid character right after a bad one is still found. A
        // lead byte at the end of the text also comes here.
        if (made == 0) {
            characters.push_back({"?", at, 1});
            ++at;
            continue;
        }
        characters.push_back({std::string(out.data(), made), at, length});
        at += length;
    }
    return characters;
}

CString ToUtf8(const CString& text) {
    return text.ToUtf8();
}

CString FromUtf8(const CString& text) {
    return CString::FromUtf8(text.View());
}

std::u16string ToWideChars(const CString& text, int codePage) {
    return IsAllowedCodePage(codePage) ? Decode(text, codePage).toStdU16String() : std::u16string();
}

CString UnicodeEscapeToChar(const CString& text, int codePage) {
    constexpr int kLongestEscape = 6;
    const CString digits = text.TrimmedLeft("\\u");
    if (!text.StartsWith("\\u") || text.GetLength() > kLongestEscape || !CsText::IsDigitsOnly(digits) ||
        !IsAllowedCodePage(codePage))
        return {};
    return Encode(QChar(LeadingInt(digits)), codePage);
}

bool HexToByte(const CString& text, std::uint8_t& value) {
    return ReadHex(text, value);
}

bool HexToWord(const CString& text, std::uint16_t& value) {
    return ReadHex(text, value);
}

} // namespace kavina
