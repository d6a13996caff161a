/*
 * Tests by a round trip through `CString` whether a text survives, and finds the first thing lost,
 * for the message. Characters and stray bytes share one `char32_t`: the bytes lie in the surrogate
 * range, which valid UTF-8 never yields.
 */
#include "text_codes.h"

#include "kavina/cstring.h"

#include <QList>
#include <QString>

#include <stdexcept>

namespace kavina::host {
namespace {

bool IsKept(std::string_view utf8) {
    return CString::FromUtf8(utf8).ToUtf8() == utf8;
}

/// The first character or byte of `utf8` that the code page does not keep; `utf8` must hold one.
char32_t FirstUnkept(std::string_view utf8) {
    while (!utf8.empty()) {
        const auto lead = static_cast<unsigned char>(utf8.front());
        // The lead byte gives the length: `ž` is C5 BE, and C5 means 2. A stray continuation byte
        // counts as 1, and a sequence cut off by the end is shortened below.
        const std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string_view sequence = utf8.substr(0, std::min(length, utf8.size()));
        if (sequence == "\xEF\xBB\xBF")
            return 0xFEFF; // which Qt drops
        const QString text = QString::fromUtf8(sequence.data(), std::ssize(sequence));
        // Qt replaces what it cannot decode, so the bytes come back changed: FF is reported as
        // 0xDCFF.
        if (text.toUtf8().toStdString() != sequence)
            return kUnkeptByte + lead;
        if (!IsKept(sequence))
            return text.toUcs4().front();
        utf8.remove_prefix(sequence.size());
    }
    return kUnkeptByte;
}

} // namespace

bool IsByte(char32_t character) {
    // Starts at 0x80, because a lower byte is valid UTF-8 by itself.
    return character >= kUnkeptByte + 0x80 && character <= kUnkeptByte + 0xFF;
}

std::string CodeOf(char32_t character) {
    if (IsByte(character))
        return "\\x" + QString::number(character - kUnkeptByte, 16).toUpper().toStdString();
    const bool wide = character > 0xFFFF;
    return (wide ? "\\U" : "\\u") +
           QString::number(character, 16).rightJustified(wide ? 8 : 4, u'0').toUpper().toStdString();
}

void RequireLibraryText(std::string_view utf8, std::string_view option) {
    if (IsKept(utf8))
        return;
    const char32_t unkept = FirstUnkept(utf8);
    throw std::runtime_error(
        std::string(option) + ": " +
        (IsByte(unkept) ? "obsahuje bajt " + CodeOf(unkept) + ", který není znakem UTF-8"
                        : "obsahuje znak " + CodeOf(unkept) + ", který kódová stránka 1250 nepojme"));
}

} // namespace kavina::host
