/*
 * Turns a LOGFONT into a face pointer and a size, and scales the face's design units to print
 * units. The measuring methods go through GetFace, so a default font resolves its face only when
 * it is first measured or drawn.
 */
#include "platform/graphics/text/font.h"

#include "platform/graphics/text/font_resolver.h"
#include "platform/graphics/units.h"

#include <cmath>

namespace kavina {
namespace {

constexpr double kDefaultPoints = 12;
constexpr int kFullTurn = 3600;

// The sign is ignored and zero means the default: 120, -120 and 0 all give 12 points.
double SizeOf(int tenthsOfPoint) {
    return (tenthsOfPoint == 0 ? kDefaultPoints : std::abs(tenthsOfPoint / 10.0)) * kPrintUnitsPerPoint;
}

const FontFace& DefaultFace() {
    static const FontFace& face = ResolveFont({.lfFaceName = "Arial"});
    return face;
}

} // namespace

CFont::CFont() : m_size(SizeOf(0)) {}

// The remainder keeps the sign of the escapement, so a full turn is added and reduced again: -900
// becomes 2700, and 3600 becomes 0.
CFont::CFont(const LOGFONT& font)
    : m_face(&ResolveFont(font)), m_size(SizeOf(font.lfHeight)),
      m_escapement((font.lfEscapement % kFullTurn + kFullTurn) % kFullTurn),
      m_underline(font.lfUnderline != 0), m_strikeOut(font.lfStrikeOut != 0) {}

const FontFace& CFont::GetFace() const {
    return m_face ? *m_face : DefaultFace();
}

double CFont::GetScale() const {
    return m_size / GetFace().unitsPerEm;
}

double CFont::GetAscent() const {
    return GetFace().ascent * GetScale();
}

double CFont::GetDescent() const {
    return GetFace().descent * GetScale();
}

int CFont::GetLineHeight() const {
    return ToCoordinate((GetFace().ascent + GetFace().descent) * GetScale());
}

int CFont::GetWidth(std::string_view text) const {
    return ToCoordinate(static_cast<double>(GetFace().Advance(text)) * GetScale());
}

} // namespace kavina
