#include "toolkit/graphics/symbol_fonts.h"

#include <QString>

#include <string_view>

using namespace std::string_view_literals;

namespace kavina::gdi {
namespace {

constexpr std::uint32_t kFirst = 0x20;
constexpr std::uint32_t kLast = 0xFE;
/// Wide text puts a symbol font's byte at U+F000 on.
constexpr std::uint32_t kWideSymbols = 0xF000;

/// From 0x20 to 0xFE; 0 where the encoding is empty.
using Encoding = std::u16string_view; ///< All in the Basic Multilingual Plane.

/// The Symbol font's encoding in Unicode, as its makers publish it: the pieces of tall brackets and braces,
/// the extenders and the serif and sans-serif forms of ®, © and ™ are in the private area, where the
/// installed Symbol font has them. The faces that have Unicode's later codes for the pieces draw them
/// thicker, and their pieces do not meet.
constexpr Encoding kSymbol =
    u" !∀#∃%&∋()∗+,−./"                 // 0x20
    u"0123456789:;<=>?"                 // 0x30
    u"≅ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟ"                 // 0x40
    u"ΠΘΡΣΤΥςΩΞΨΖ[∴]⊥_"                 // 0x50
    u"\uF8E5αβχδεφγηιϕκλμνο"            // 0x60: the radical's extender first
    u"πθρστυϖωξψζ{|}∼\0"                // 0x70
    u"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0" // 0x80
    u"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0" // 0x90
    u"€ϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓"                 // 0xA0
    u"°±″≥×∝∂•÷≠≡≈…\uF8E6\uF8E7↵"       // 0xB0: the arrows' extenders
    u"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉"                 // 0xC0
    u"∠∇\uF6DA\uF6D9\uF6DB∏√⋅¬∧∨⇔⇐⇑⇒⇓"  // 0xD0: serif ®, © and ™
    // 0xE0: sans-serif ®, © and ™; the top, extender and bottom of (, [ and {, its middle, and the
    // extender of a brace.
    u"◊〈\uF8E8\uF8E9\uF8EA∑\uF8EB\uF8EC\uF8ED\uF8EE\uF8EF\uF8F0\uF8F1\uF8F2\uF8F3\uF8F4"
    // 0xF0: the integral's pieces, and the same of ), ] and }.
    u"\0〉∫⌠\uF8F5⌡\uF8F6\uF8F7\uF8F8\uF8F9\uF8FA\uF8FB\uF8FC\uF8FD\uF8FE"sv;
static_assert(kSymbol.size() == kLast - kFirst + 1);

/// The codes of the "MT Extra" font that Unicode has a character for. Its accents stand on their own, each
/// drawn over the letter by a text of its own, so they are the spacing forms; its pieces of horizontal
/// braces have no character.
constexpr Encoding kMtExtra = u" \0\0ˋˆ˜˙\0\0\0\0\0\0\0\0\0"      // 0x20
                              u"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0" // 0x30
                              u"\0\0\0∐ƛ\0\0\0\0∩\0…⋯⋮⋰⋱"         // 0x40
                              u"\0∵\0\0\0∪\0\0\0\0\0\0\0\0\0\0"   // 0x50
                              u"‵↦↕⇕"sv;                          // 0x60
static_assert(kMtExtra.size() == 0x64 - kFirst);

const Encoding* EncodingOf(std::string_view face) {
    const QString name = QString::fromUtf8(face.data(), static_cast<qsizetype>(face.size())).trimmed();
    if (name.compare(u"Symbol", Qt::CaseInsensitive) == 0)
        return &kSymbol;
    if (name.compare(u"MT Extra", Qt::CaseInsensitive) == 0)
        return &kMtExtra;
    return nullptr;
}

} // namespace

bool HasOwnEncoding(std::string_view face) {
    return EncodingOf(face) != nullptr;
}

std::optional<std::string> OwnEncodingCharacter(std::string_view face, std::uint32_t code) {
    const Encoding* encoding = EncodingOf(face);
    if (code >= kWideSymbols && code <= kWideSymbols + 0xFF)
        code -= kWideSymbols;
    if (!encoding || code > 0xFF)
        return std::nullopt;
    if (code < kFirst || code - kFirst >= encoding->size() || (*encoding)[code - kFirst] == 0)
        return std::string();
    return QString(QChar((*encoding)[code - kFirst])).toStdString();
}

std::vector<FontCharsetCharacter> DecodeFontText(std::string_view bytes, std::string_view face, int charset) {
    if (!HasOwnEncoding(face))
        return DecodeFontCharset(bytes, charset);
    std::vector<FontCharsetCharacter> characters;
    characters.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); ++at)
        characters.push_back(
            {OwnEncodingCharacter(face, static_cast<std::uint8_t>(bytes[at])).value_or(""), at, 1});
    return characters;
}

} // namespace kavina::gdi
