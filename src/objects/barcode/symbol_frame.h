#pragma once

#include "objects/barcode/encoders.h"
#include "objects/barcode/symbology.h"

namespace kavina {

class CDC;
struct LOGFONT;

/// An encoded barcode and the place where it is drawn.
struct CsBarcodeSymbol {
    CsBarcodeSettings settings; ///< Never `EanByLength`.
    const CString& text;
    const BarSequence& sequence;
    CRect box;
    bool printing; ///< Lengths are in print units, and the bar width is corrected.

    /// Units for each layout unit.
    int Scale() const;
    /// Along and across the reading direction.
    CSize BoxSize() const;
    /// What each bar gains in width; it leaves the narrowest at least one unit.
    int GetBarCorrection(int narrowBar) const;
};

/// These draw every bar as a black rectangle. An EAN has the size of its class and shows its digits in the
/// given face and the selected colour; other symbols stretch over the box, and an unknown one draws nothing.
void DrawEan(CDC& dc, const CsBarcodeSymbol& symbol, CsEanKind kind, const LOGFONT& font);
void DrawLinear(CDC& dc, const CsBarcodeSymbol& symbol);

/// The part of the frame's height that a rectangle takes, as distances from the frame's base.
struct CsSymbolBand {
    int near;
    int far;
};

/// A symbol's own coordinates: x runs in the reading direction and y from the top edge to the base. The
/// frame is centred along its box and stands on the box's edge; a box too low for it cuts its top off.
class CsSymbolFrame {
public:
    CsSymbolFrame(const CsBarcodeSymbol& symbol, CSize size);

    /// Both edges hold their distance from the nearer edge of the frame.
    CsSymbolBand Between(int top, int bottom) const { return {m_size.cy - bottom, m_top - top}; }
    /// These keep their height in a frame that is cut.
    CsSymbolBand FromTop(int top, int bottom) const { return {m_top - bottom, m_top - top}; }
    CsSymbolBand FromBase(int top, int bottom) const { return {m_size.cy - bottom, m_size.cy - top}; }

    CRect MapSymbolRect(int from, int to, CsSymbolBand band) const;
    void DrawBar(CDC& dc, int from, int to, CsSymbolBand band, int correction) const;

private:
    CRect m_box;
    enBarcodeOrientation m_orientation;
    CSize m_size;
    int m_start;
    int m_top;
};

} // namespace kavina
