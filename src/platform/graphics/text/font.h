#pragma once

#include "platform/graphics/text/font_face.h"
#include "platform/graphics/text/log_font.h"

namespace kavina {

/// A resolved font, the same on every device. Lengths are in print units (0.02 mm).
///
/// Making one from a LOGFONT looks its face up by name, and the first use of a face reads its file;
/// copying is trivial. So make it when text is first measured, and keep it.
class CFont {
public:
    /// 12-point Arial, which is not resolved unless it is used.
    CFont();
    explicit CFont(const LOGFONT& font);

    const FontFace& GetFace() const;

    /// The height of the em.
    double GetSize() const { return m_size; }

    /// Tenths of a degree clockwise, from 0 to 3599.
    int GetEscapement() const { return m_escapement; }
    bool IsUnderlined() const { return m_underline; }
    bool IsStruckOut() const { return m_strikeOut; }

    /// Print units for each design unit of the face.
    double GetScale() const;
    double GetAscent() const;
    double GetDescent() const;
    int GetLineHeight() const;

    /// Design advances, summed and then rounded once.
    int GetWidth(std::string_view text) const;

private:
    const FontFace* m_face = nullptr;
    double m_size;
    int m_escapement = 0;
    bool m_underline = false;
    bool m_strikeOut = false;
};

} // namespace kavina
