#include "toolkit/text/encoding_detector.h"

#include "toolkit/text/code_pages.h"

#include <algorithm>

namespace kavina {
namespace {

using enum enTextEncoding;

struct ByteOrderMark {
    std::string_view bytes;
    enTextEncoding encoding;
};

constexpr ByteOrderMark kMarks[] = {
    {"\xFF\xFE", Utf16LeBom}, {"\xFE\xFF", Utf16BeBom}, {"\xEF\xBB\xBF", Utf8Bom}};

/// How many bytes follow this first byte of a UTF-8 sequence; -1 when a text cannot have it there.
int CountContinuationBytes(unsigned char lead) {
    if (lead == 0 || lead > 0xF4)
        return -1;
    if (lead >= 0xC2)
        return lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    return lead < 0x80 ? 0 : -1;
}

/// The buffer may be the start of a longer text, so a sequence that its end cuts is no fault.
enTextEncoding DetectUtf8(std::string_view bytes) {
    enTextEncoding encoding = Ascii;
    int pending = 0;
    for (const unsigned char byte : bytes) {
        if (pending > 0) {
            pending = (byte & 0xC0) == 0x80 ? pending - 1 : -1;
            encoding = Utf8;
        } else {
            pending = CountContinuationBytes(byte);
        }
        if (pending < 0)
            return Binary;
    }
    return encoding;
}

enTextEncoding DetectByLineBreaks(std::string_view bytes) {
    const auto isBreak = [](char low, char high) { return high == '\0' && (low == '\n' || low == '\r'); };
    bool littleEndian = false;
    bool bigEndian = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        littleEndian = littleEndian || isBreak(bytes[i], bytes[i + 1]);
        bigEndian = bigEndian || isBreak(bytes[i + 1], bytes[i]);
    }
    if (littleEndian == bigEndian)
        return Binary;
    return littleEndian ? Utf16Le : Utf16Be;
}

void SetPercent(int& field, int percent) {
    if (percent > 0 && percent < 100)
        field = percent;
}

} // namespace

void CsTextEncodingDetector::SetUtf16Threshold(int percent) {
    SetPercent(m_utf16Threshold, percent);
}

void CsTextEncodingDetector::SetStrayNulThreshold(int percent) {
    SetPercent(m_strayNulThreshold, percent);
}

enTextEncoding CsTextEncodingDetector::Detect(std::string_view bytes) const {
    for (const ByteOrderMark& mark : kMarks) {
        if (bytes.starts_with(mark.bytes))
            return mark.encoding;
    }
    if (const enTextEncoding encoding = DetectUtf8(bytes); encoding != Binary)
        return encoding;
    if (bytes.find('\0') == std::string_view::npos)
        return Ansi;
    const enTextEncoding encoding = DetectByLineBreaks(bytes);
    return encoding != Binary ? encoding : DetectByZeroBytes(bytes);
}

enTextEncoding CsTextEncodingDetector::DetectByZeroBytes(std::string_view bytes) const {
    const auto percentFrom = [&](std::size_t first) {
        double zeros = 0;
        for (std::size_t i = first; i < bytes.size(); i += 2)
            zeros += bytes[i] == '\0' ? 1 : 0;
        return 2 * 100 * zeros / static_cast<double>(bytes.size());
    };
    const double even = percentFrom(0);
    const double odd = percentFrom(1);
    if (even < m_strayNulThreshold && odd > m_utf16Threshold)
        return Utf16Le;
    return odd < m_strayNulThreshold && even > m_utf16Threshold ? Utf16Be : Binary;
}

int GetBomLength(enTextEncoding encoding) {
    const auto* mark = std::ranges::find(kMarks, encoding, &ByteOrderMark::encoding);
    return mark == std::end(kMarks) ? 0 : static_cast<int>(mark->bytes.size());
}

int DetectCodePage(const CString& text) {
    switch (CsTextEncodingDetector().Detect(text.View())) {
    case Ansi:
    case Ascii: return kCodePageAnsi;
    case Utf8:
    case Utf8Bom: return kCodePageUtf8;
    default: return kCodePageUnknown;
    }
}

} // namespace kavina
