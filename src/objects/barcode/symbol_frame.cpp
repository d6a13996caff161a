/*
 * Places a symbol in its box and draws its bars, in coordinates where y grows upwards. DrawBar
 * widens a bar by the correction, and MapSymbolRect turns the result to the orientation and clips
 * it, so callers can work in the reading direction alone.
 */
#include "objects/barcode/symbol_frame.h"

#include "objects/document_modes.h"
#include "platform/graphics/dc.h"

#include <algorithm>

namespace kavina {

int CsBarcodeSymbol::Scale() const {
    return printing ? kPrintScale : 1;
}

CSize CsBarcodeSymbol::BoxSize() const {
    const CSize size{box.Width(), -box.Height()};
    return settings.IsTurned() ? CSize{size.cy, size.cx} : size;
}

int CsBarcodeSymbol::GetBarCorrection(int narrowBar) const {
    // Authors tuned their corrections with dots of 600 dpi standing for print units.
    constexpr int kDotsPerInch = 600;
    constexpr int kMicrometresPerInch = 25400;
    // A correction of 100 micrometres gives 2 units and -100 gives -2, but with a narrow bar of 2
    // it stops at -1, so that one unit is left.
    return printing ? std::max(MulDiv(settings.correction, kDotsPerInch, kMicrometresPerInch), 1 - narrowBar)
                    : 0;
}

CsSymbolFrame::CsSymbolFrame(const CsBarcodeSymbol& symbol, CSize size)
    : m_box(symbol.box), m_orientation(symbol.settings.orientation), m_size(size),
      m_start((symbol.BoxSize().cx - size.cx) / 2), m_top(std::min(size.cy, symbol.BoxSize().cy)) {}

CRect CsSymbolFrame::MapSymbolRect(int from, int to, CsSymbolBand band) const {
    from += m_start;
    to += m_start;
    CRect rect;
    if (m_orientation == enBarcodeOrientation::Horizontal)
        rect = {m_box.left + from, m_box.bottom + band.far, m_box.left + to, m_box.bottom + band.near};
    else if (m_orientation == enBarcodeOrientation::ReadsUpward)
        rect = {m_box.right - band.far, m_box.bottom + to, m_box.right - band.near, m_box.bottom + from};
    else
        rect = {m_box.left + band.near, m_box.top - from, m_box.left + band.far, m_box.top - to};

    // A band whose far edge lies below its near one collapses to nothing here instead of turning
    // inside out.
    rect.top = std::min(rect.top, m_box.top);
    rect.bottom = std::min(std::max(rect.bottom, m_box.bottom), rect.top);
    rect.right = std::max(rect.right, rect.left);
    return rect;
}

void CsSymbolFrame::DrawBar(CDC& dc, int from, int to, CsSymbolBand band, int correction) const {
    // An odd correction is split unevenly but in full: 3 moves the start by 1 and the end by 2.
    const CRect bar = MapSymbolRect(from - correction / 2, to + correction - correction / 2, band);
    if (bar.Width() != 0 && bar.Height() != 0)
        dc.FillSolidRect(bar, kBlack);
}

} // namespace kavina
