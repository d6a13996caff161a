#pragma once

#include "kavina/cstring.h"
#include "kavina/geometry.h"

#include <vector>

namespace kavina {

class CDC;

/// The numbers of both are stored in layouts.
enum class QRcodeLevel { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class QRcodeEncoding { Numeric = 0, Alphanumeric = 1, Byte = 2 };

/// The modules of one QR symbol.
class CsQRCode {
public:
    /// A version is a minimum, and 0 lets the text decide. Both give false, and leave no symbol, when the
    /// text is empty or fits no version.
    bool EncodeText(const CString& text, int version, QRcodeLevel level);
    /// Takes the bytes as they are, not as UTF-8. What the mode cannot hold goes in byte mode.
    bool EncodeBinary(const CString& text, int version, QRcodeLevel level, QRcodeEncoding encoding);

    bool HasSymbol() const { return m_width > 0; }

    /// The largest square that the rectangle holds, quiet zone included, made of filled rectangles.
    void DrawQRcode(CDC& dc, const CRect& rect, int quietZone, COLORREF background, COLORREF ink) const;

    /// Of the largest version; 0 for an unknown level or mode.
    static int GetQRcodeCharCapacity(QRcodeLevel level, QRcodeEncoding encoding);
    /// Makes the text ASCII, so that a checksum of it holds in any encoding.
    static CString ModifyDataSafe(const CString& text);

private:
    int m_width = 0;
    std::vector<bool> m_dark; ///< Row by row from the top.
};

} // namespace kavina
