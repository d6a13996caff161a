#pragma once

#include "platform/graphics/canvas.h"

#include <QRawFont>

#include <map>

class QPainter;

namespace kavina {

/// Paints runs of text glyph by glyph at the engine's own positions, so Qt neither shapes nor hints them.
/// The painter must outlive it.
class CsGlyphPainter {
public:
    explicit CsGlyphPainter(QPainter& painter);

    /// `scale` is in the painter's units for each print unit.
    void Draw(std::string_view text, const TextPlacement& placement, double scale);

private:
    const QRawFont& FontFor(const FontFace& face, double pixelSize);

    QPainter& m_painter;
    std::map<const FontFace*, QRawFont> m_files;
    std::map<std::pair<const FontFace*, double>, QRawFont> m_sizes;
};

} // namespace kavina
