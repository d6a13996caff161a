/*
 * Turns text into a QR symbol with libqrencode and paints it as filled rectangles. Both encoders
 * first refuse a text that is empty or too long for any symbol, then copy the library's symbol
 * into a width and a list of dark modules, which is the state that drawing reads. A failed call
 * clears both, so an earlier symbol does not survive it. Encoding must succeed before drawing, or
 * nothing is painted, not even the background.
 */
#include "objects/qr/qr_symbol.h"

#include "platform/graphics/dc.h"
#include "platform/values/scope.h"
#include "toolkit/text/text.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace kavina {

namespace {

using Symbol = std::unique_ptr<QRcode, CsFreeWith<QRcode_free>>;

constexpr int kWidestQuietZone = 100;

/// By mode and level.
constexpr int kCapacities[3][4] = {
    {7089, 5596, 3993, 3057}, {4296, 3391, 2420, 1852}, {2953, 2331, 1663, 1273}};

// The cast relies on both enums counting the four levels upwards from 0; the clamp brings a stray
// number to the nearest level.
QRecLevel LevelOf(QRcodeLevel level) {
    return static_cast<QRecLevel>(std::clamp(level, QRcodeLevel::Low, QRcodeLevel::VeryHigh));
}

int VersionOf(int version) {
    return std::clamp(version, 0, QRSPEC_VERSION_MAX);
}

Symbol EncodeInMode(const CString& bytes, int version, QRcodeLevel level, QRcodeEncoding encoding) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.CStr());
    QRencodeMode mode = encoding == QRcodeEncoding::Numeric        ? QR_MODE_NUM
                        : encoding == QRcodeEncoding::Alphanumeric ? QR_MODE_AN
                                                                   : QR_MODE_8;
    // The check gives 0 when the mode can hold all the bytes, so "12A" asked for as Numeric goes
    // in byte mode.
    if (QRinput_check(mode, bytes.GetLength(), data) != 0)
        mode = QR_MODE_8;
    const std::unique_ptr<QRinput, CsFreeWith<QRinput_free>> input(
        QRinput_new2(VersionOf(version), LevelOf(level)));
    if (!input || QRinput_append(input.get(), mode, bytes.GetLength(), data) != 0)
        return nullptr;
    return Symbol(QRcode_encodeInput(input.get()));
}

/// Lets the library choose the shortest mode for each stretch of the text.
Symbol EncodeMixed(const CString& bytes, int version, QRcodeLevel level) {
    // QRcode_encodeString takes a C string and would stop at the first zero byte.
    if (bytes.Contains('\0'))
        return EncodeInMode(bytes, version, level, QRcodeEncoding::Byte);
    return Symbol(QRcode_encodeString(bytes.CStr(), VersionOf(version), LevelOf(level), QR_MODE_8, true));
}

bool MayFit(const CString& text) {
    return !text.IsEmpty() && text.GetLength() <= kCapacities[0][0];
}

bool Take(const Symbol& symbol, int& width, std::vector<bool>& dark) {
    width = symbol ? symbol->width : 0;
    dark.clear();
    // The lowest bit of a library byte marks a dark module; the other bits are dropped.
    for (int i = 0; i < width * width; ++i)
        dark.push_back((symbol->data[i] & 1) != 0);
    return symbol != nullptr;
}

} // namespace

bool CsQRCode::EncodeText(const CString& text, int version, QRcodeLevel level) {
    return Take(MayFit(text) ? EncodeMixed(text.ToUtf8(), version, level) : nullptr, m_width, m_dark);
}

bool CsQRCode::EncodeBinary(const CString& text, int version, QRcodeLevel level, QRcodeEncoding encoding) {
    return Take(MayFit(text) ? EncodeInMode(text, version, level, encoding) : nullptr, m_width, m_dark);
}

void CsQRCode::DrawQRcode(CDC& dc, const CRect& rect, int quietZone, COLORREF background,
                          COLORREF ink) const {
    // Heights are negative because y grows upwards. A rectangle 100 wide and -200 high gives a
    // side of 100, and with its top at -100 the centred square starts at -150.
    const int side = std::min(rect.Width(), -rect.Height());
    if (!HasSymbol() || side <= 0)
        return;
    const int quiet = std::clamp(quietZone, 0, kWidestQuietZone);
    const CPoint corner{rect.left + (rect.Width() - side) / 2, rect.top + (rect.Height() + side) / 2};
    const auto at = [&](int column, int row) {
        // Each edge is computed from the whole side, so rounding does not add up and neighbours
        // share an edge: with a side of 100 and 29 modules, edges 4, 5 and 6 fall at 14, 17 and
        // 21.
        const int modules = m_width + 2 * quiet;
        return corner + CSize{MulDiv(side, quiet + column, modules), -MulDiv(side, quiet + row, modules)};
    };

    dc.FillSolidRect(rect, background);
    for (int row = 0; row < m_width; ++row) {
        const auto first = m_dark.begin() + row * m_width;
        const auto last = first + m_width;
        // Adjacent dark modules are painted as one rectangle: 1110100 gives columns 0 to 3 and 4
        // to 5, ends excluded.
        for (auto run = std::find(first, last, true); run != last;) {
            const auto end = std::find(run, last, false);
            dc.FillSolidRect(
                {at(static_cast<int>(run - first), row), at(static_cast<int>(end - first), row + 1)}, ink);
            run = std::find(end, last, true);
        }
    }
}

int CsQRCode::GetQRcodeCharCapacity(QRcodeLevel level, QRcodeEncoding encoding) {
    // A negative number becomes a huge unsigned one, so the single upper bound rejects it too.
    const auto mode = static_cast<std::size_t>(encoding);
    const auto row = static_cast<std::size_t>(level);
    return mode < std::size(kCapacities) && row < std::size(kCapacities[0]) ? kCapacities[mode][row] : 0;
}

CString CsQRCode::ModifyDataSafe(const CString& text) {
    std::string bytes = CsText::RemoveDiacritics(text).Bytes();
    // Each byte still above 127 becomes a space of its own, which keeps the length in bytes.
    std::ranges::replace_if(
        bytes, [](unsigned char byte) { return byte > 127; }, ' ');
    return bytes;
}

} // namespace kavina
