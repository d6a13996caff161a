#pragma once

#include "kavina/cstring.h"

namespace kavina {

enum class enTextEncoding { Binary, Ansi, Ascii, Utf8Bom, Utf8, Utf16LeBom, Utf16Le, Utf16BeBom, Utf16Be };

/// Guesses how a text is encoded: by its byte-order mark, then by whether it is valid UTF-8, then by the
/// line breaks and zero bytes of UTF-16. Any other text with a zero byte is binary.
class CsTextEncodingDetector {
public:
    /// The share of zero bytes at odd or even places above which a text is UTF-16, and the share that the
    /// other places must stay below. A value outside 1 to 99 is ignored.
    void SetUtf16Threshold(int percent);
    void SetStrayNulThreshold(int percent);

    enTextEncoding Detect(std::string_view bytes) const;

private:
    enTextEncoding DetectByZeroBytes(std::string_view bytes) const;

    int m_utf16Threshold = 70;
    int m_strayNulThreshold = 10;
};

int GetBomLength(enTextEncoding encoding);

constexpr int kCodePageUnknown = -1;

/// kCodePageAnsi, kCodePageUtf8 or kCodePageUnknown.
int DetectCodePage(const CString& text);

} // namespace kavina
