/*
 * Draws text as glyph runs whose glyph numbers and positions come from the FontFace tables, so the
 * painted text keeps the widths that the layout measured. Draw works out the pixel size, places
 * the glyphs, gets a raw font from FontFor and paints at once or, for turned text and synthetic
 * styles, through a transformed painter. Loaded fonts are cached by the address of their face,
 * which must therefore stay the same and valid.
 */
#include "platform/graphics/text/glyph_painter.h"

#include "platform/graphics/gui_application.h"
#include "platform/graphics/qt_color.h"
#include "platform/graphics/text/font_face.h"

#include <QFile>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

namespace kavina {
namespace {

constexpr int kLoadedPixelSize = 100;
constexpr double kSmallestPixelSize = 0.5;
constexpr double kLargestPixelSize = 16'000;

/// Qt embeds a font in a print job only if it found the file by name itself; any other it sends as
/// outlines, which makes the job large and its text unsearchable. So ask for the same file by name.
QRawFont Embeddable(const FontFace& face, const QRawFont& fromFile) {
    QFont font(QString::fromStdString(face.family));
    font.setPixelSize(kLoadedPixelSize);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QRawFont named = QRawFont::fromFont(font);
    // The header holds the checksum of the whole file.
    return named.isValid() && named.fontTable("head") == fromFile.fontTable("head") ? named : fromFile;
}

// Positions are relative to the run's origin and come from the exact sum of advances, so rounding
// does not build up. With advances of 500 and 250, an em of 1000 and 20 pixels, the third glyph
// starts at 15.
QGlyphRun PlaceGlyphs(std::string_view text, const FontFace& face, double pixelSize) {
    QList<quint32> glyphs;
    QList<QPointF> positions;
    glyphs.reserve(std::ssize(text));
    positions.reserve(std::ssize(text));
    double advance = 0;
    for (const char byte : text) {
        glyphs.append(face.glyphs[static_cast<unsigned char>(byte)]);
        positions.emplace_back(advance * pixelSize / face.unitsPerEm, 0);
        advance += face.Advance(byte);
    }
    QGlyphRun run;
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    return run;
}

// The run must already have its raw font, since the outlines are taken from it at that font's
// pixel size.
QPainterPath OutlinesOf(const QGlyphRun& run) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    QPainterPath path;
    for (qsizetype i = 0; i < glyphs.size(); ++i)
        path.addPath(run.rawFont().pathForGlyph(glyphs[i]).translated(positions[i]));
    return path;
}

} // namespace

CsGlyphPainter::CsGlyphPainter(QPainter& painter) : m_painter(painter) {
    // Qt's font classes need a QGuiApplication, so this comes before any font is loaded.
    EnsureGuiApplication();
}

// Works with two caches: m_files holds a face as loaded, and m_sizes holds copies set to a pixel
// size. A new size of a known face thus reads no file. The returned reference stays valid because
// a map does not move its elements.
const QRawFont& CsGlyphPainter::FontFor(const FontFace& face, double pixelSize) {
    const auto [sized, isNewSize] = m_sizes.try_emplace({&face, pixelSize});
    if (!isNewSize)
        return sized->second;
    const auto [file, isNewFile] = m_files.try_emplace(&face);
    if (isNewFile) {
        file->second.loadFromFile(QFile::decodeName(face.file.c_str()), kLoadedPixelSize,
                                  QFont::PreferNoHinting);
        // The painter must be active by now, because paintEngine() is null otherwise. The choice
        // is made once for a face and carries over to its later sizes.
        if (m_painter.paintEngine()->type() == QPaintEngine::Pdf)
            file->second = Embeddable(face, file->second);
    }
    // The size is set on a copy, so the font in m_files keeps the size at which it was loaded.
    sized->second = file->second;
    sized->second.setPixelSize(pixelSize);
    return sized->second;
}

void CsGlyphPainter::Draw(std::string_view text, const TextPlacement& placement, double scale) {
    const FontFace& face = *placement.face;
    const double pixelSize = placement.size * scale;
    // Checked before any font is loaded: a size of 2 print units at a scale of 0.2 is 0.4 pixels,
    // and nothing is drawn.
    if (pixelSize < kSmallestPixelSize || pixelSize > kLargestPixelSize)
        return;
    QGlyphRun run = PlaceGlyphs(text, face, pixelSize);
    run.setRawFont(FontFor(face, pixelSize));
    const QColor color = ToQColor(placement.color);
    const QPointF origin(placement.origin.x * scale, placement.origin.y * scale);
    // Glyph runs are painted in the pen's colour.
    m_painter.setPen(color);
    if (placement.escapement == 0 && !face.syntheticBold && !face.syntheticItalic)
        return m_painter.drawGlyphRun(origin, run);

    // Qt applies the last transformation to the glyphs first: they are sheared along the baseline,
    // then turned about the origin, then moved into place. Another order would slant turned text
    // in the wrong direction.
    m_painter.save();
    m_painter.translate(origin);
    // With y pointing down, positive angles turn clockwise, as the escapement does: 900 is a
    // quarter turn.
    m_painter.rotate(placement.escapement / 10.0);
    // The factor is negative because y is negative above the baseline: a point 10 pixels up moves
    // 2 to the right.
    if (face.syntheticItalic)
        m_painter.shear(-kSyntheticSlant, 0);
    m_painter.drawGlyphRun({}, run);
    // The stroke is centred on the outline, so at 100 pixels a pen 3 wide thickens the glyph by
    // 1.5 on either side.
    if (face.syntheticBold)
        m_painter.strokePath(OutlinesOf(run), QPen(color, pixelSize * kSyntheticBoldStroke));
    m_painter.restore();
}

} // namespace kavina
