/*
 * Draws an EAN symbol with its optional add-on: first the bars from the encoded modules, then the
 * digits from the text. Positions come from a table of nominal measures for the short or the long
 * symbol and are scaled to the size class and the output units. A frame object then maps them into
 * the box, so that the same code serves turned symbols. The module sequence must have the layout
 * of EncodeEan, because guards and add-on are recognised by module number alone.
 */
#include "objects/barcode/symbol_frame.h"
#include "platform/graphics/dc.h"

#include <algorithm>

namespace kavina {

namespace {

/// Hundredths of a millimetre at the nominal size, from the symbol's top left corner.
struct EanMeasures {
    int modules;
    int firstCentreGuard; ///< The modules at which the bars of that guard may start.
    int lastCentreGuard;
    // The nominal module is 33 wide: 95 * 33 = 3135 and 67 * 33 = 2211.
    int modulesWidth;
    int mainOrigin;
    // In the long symbol the first add-on module is number 95, so it lies at 594 + 3135 = 3729,
    // which is 231 past the main symbol's end at 363 + 3135 = 3498.
    int addOnOrigin; ///< Its modules go on counting from the main symbol's.
    int barBottom;
    int guardBottom;
    // Lies between barBottom and guardBottom, so the digits stand between the longer guard bars.
    int digitsTop;
    int digitWidth;
    int leftDigitsStart;
    int rightDigitsEnd;
    int addOnDigitsStart;
};

// The centre guard takes modules 45 to 49, of which 46 and 48 are dark. Including the light ones
// does no harm, as only dark runs are looked up.
constexpr EanMeasures kEan13{95, 45, 49, 3135, 363, 594, 2318, 2483, 2351, 220, 495, 3366, 3779};
// Here the range names just the two dark modules, 32 and 34, of the guard at 31 to 35.
constexpr EanMeasures kEan8{67, 32, 34, 2211, 231, 429, 1856, 2021, 1889, 214, 363, 2310, 2673};
constexpr int kEndGuardModules = 3;
constexpr int kLeadingDigitEnd = 198;
constexpr int kAddOnBarTop = 341;
constexpr int kAddOnDigitsTop = 33;
constexpr int kAddOnDigitsBottom = 308;
constexpr int kNominalFontHeight = 100;

class EanPainter {
public:
    // Keeps references to the device context and the symbol, so both must outlive the painter.
    EanPainter(CDC& dc, const CsBarcodeSymbol& symbol, CsEanKind kind)
        : m_dc(dc), m_symbol(symbol), m_kind(kind), m_measures(kind.IsShort() ? kEan8 : kEan13),
          m_nominal(kind.GetSize(kNominalEanSize)), m_size(kind.GetSize(symbol.settings.sizeClass)),
          m_frame(symbol, {symbol.Scale() * m_size.cx / 10, symbol.Scale() * m_size.cy / 10}) {}

    void DrawBars() const {
        const BarSequence& modules = m_symbol.sequence;
        const int count = static_cast<int>(modules.size());
        const int width = X(m_measures.modulesWidth);
        // The correction depends on the width of one module in output units.
        const int correction = m_symbol.GetBarCorrection(width / m_measures.modules);
        for (int first = 0, end = 0; first < count; first = end) {
            const bool isAddOn = first >= m_measures.modules;
            // Ends a run at the last main module, since the add-on is placed from another origin.
            const int limit = isAddOn ? count : std::min(count, m_measures.modules);
            while (end < limit && modules[end] == modules[first])
                ++end;
            if (!modules[first])
                continue;
            const int origin = X(isAddOn ? m_measures.addOnOrigin : m_measures.mainOrigin);
            // A run is judged by its first module. The add-on has no longer guard bars.
            const int bottom = !isAddOn && IsGuard(first) ? m_measures.guardBottom : m_measures.barBottom;
            // Both edges are scaled from the full width, so rounding does not add up. With 200
            // units for 95 modules, module 94 starts at 198; whole modules of 2 units would put it
            // at 188.
            m_frame.DrawBar(m_dc, origin + MulDiv(width, first, m_measures.modules),
                            origin + MulDiv(width, end, m_measures.modules),
                            m_frame.Between(isAddOn ? Y(kAddOnBarTop) : 0, Y(bottom)), correction);
        }
    }

    // Takes the font by value because it changes the height and the angle.
    void DrawDigits(LOGFONT font) const {
        font.lfHeight = MulDiv(kNominalFontHeight, m_size.cy, m_nominal.cy);
        font.lfEscapement = Escapement();
        m_dc.SelectObject(CFont(font));

        const CsSymbolBand below = m_frame.FromBase(Y(m_measures.digitsTop), Y(m_nominal.cy));
        const int width = m_measures.digitWidth;
        // 13 digits split into 1 leading, 6 left and 6 right; 8 digits into 4 and 4 with none
        // leading. The add-on's digits follow in the text from index length.
        const int half = m_kind.length / 2;
        const int leading = m_kind.length % 2;
        if (leading > 0)
            DrawCells(0, leading, kLeadingDigitEnd - width, width, below);
        DrawCells(leading, half, m_measures.leftDigitsStart, width, below);
        // The right half is set from its end: in the long symbol it starts at 3366 - 6 * 220 =
        // 2046.
        DrawCells(leading + half, half, m_measures.rightDigitsEnd - half * width, width, below);
        DrawCells(m_kind.length, m_kind.addOn, m_measures.addOnDigitsStart, CsEanKind::kAddOnDigitWidth,
                  m_frame.FromTop(Y(kAddOnDigitsTop), Y(kAddOnDigitsBottom)));
    }

private:
    // Hundredths at nominal size become output units in one rounding. At the nominal class and
    // scale 1, 3135 gives 314.
    int X(int nominal) const { return MulDiv(m_symbol.Scale() * m_size.cx, nominal, 10 * m_nominal.cx); }
    int Y(int nominal) const { return MulDiv(m_symbol.Scale() * m_size.cy, nominal, 10 * m_nominal.cy); }

    // For 95 modules these are 0 to 2, 45 to 49 and 92 to 94.
    bool IsGuard(int module) const {
        return module < kEndGuardModules || module >= m_measures.modules - kEndGuardModules ||
               (module >= m_measures.firstCentreGuard && module <= m_measures.lastCentreGuard);
    }

    // In tenths of a degree, as LOGFONT expects.
    int Escapement() const {
        constexpr int kUpward = 2700;
        constexpr int kDownward = 900;
        if (!m_symbol.settings.IsTurned())
            return 0;
        return m_symbol.settings.orientation == enBarcodeOrientation::ReadsUpward ? kUpward : kDownward;
    }

    void DrawCells(int firstDigit, int count, int start, int width, CsSymbolBand band) const {
        for (int i = 0; i < count; ++i) {
            const CString digit = m_symbol.text.Mid(firstDigit + i, 1);
            // Neighbouring cells compute their common edge from the same number, so no gap or
            // overlap arises from rounding.
            CRect cell = m_frame.MapSymbolRect(X(start + i * width), X(start + (i + 1) * width), band);
            if (cell.Width() == 0 || cell.Height() == 0)
                continue;
            // A turned digit pivots about its top left point; these shifts bring it back to the middle.
            const CSize extent = m_dc.GetTextExtent(digit);
            // DrawText centres the digit, so moving one edge of the cell moves it by half as much.
            // An extent of 10 by 20 shifts the left edge by -10 and the digit by -5.
            if (m_symbol.settings.orientation == enBarcodeOrientation::ReadsUpward) {
                cell.left += extent.cx - extent.cy;
                cell.bottom -= extent.cy + extent.cx;
            } else if (m_symbol.settings.IsTurned()) {
                cell.right += extent.cx + extent.cy;
                cell.bottom += extent.cx - extent.cy;
            }
            // DT_VCENTER takes effect only together with DT_SINGLELINE.
            m_dc.DrawText(digit, cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }

    CDC& m_dc;
    const CsBarcodeSymbol& m_symbol;
    CsEanKind m_kind;
    const EanMeasures& m_measures;
    CSize m_nominal;
    CSize m_size;
    // Declared after m_size, from which the constructor computes the frame's extent.
    CsSymbolFrame m_frame;
};

} // namespace

void DrawEan(CDC& dc, const CsBarcodeSymbol& symbol, CsEanKind kind, const LOGFONT& font) {
    // Restores the font that DrawDigits selects.
    const CsSavedDC saved(dc);
    const EanPainter painter(dc, symbol, kind);
    painter.DrawBars();
    painter.DrawDigits(font);
}

} // namespace kavina
