/*
 * Paints a small page with lines of mock text and the watermark over or under them. Each paint
 * reads the settings afresh, so a change needs only an update of the widget. The font is built
 * first, because the width of the text in it decides where the watermark's centre lies.
 */
#include "preview/pdf_settings/watermark_preview.h"

#include "objects/font_table.h"
#include "output/pdf/watermark.h"
#include "platform/graphics/qt_color.h"
#include "widgets/layout/dpi.h"

#include <QPainter>

namespace kavina {

namespace {

// In design units.
constexpr int kLineMargin = 8;
constexpr int kLinePitch = 5;
constexpr int kWatermarkMargin = 5;

QFont SampleFont(const tsPdfExportSettings& settings) {
    constexpr double kLinePixelsPerPoint = 1.666;
    const LOGFONT described = GetWatermarkFont(settings);
    // The height is brought back to points and then to pixels. A height of 12 times
    // kFontHeightPerPoint gives 12 * 1.666 = 19.992, cut to 19.
    const int lineHeight = static_cast<int>(described.lfHeight * kLinePixelsPerPoint / kFontHeightPerPoint);
    QFont font(described.lfFaceName.ToQString());
    font.setBold(settings.Bold);
    font.setItalic(settings.Italic);
    font.setUnderline(settings.Underline);
    // Qt sizes a font by its em, which is less than its line.
    font.setPixelSize(lineHeight);
    // Scales the em so that the whole line gets the wanted height: if 20 pixels produce a line of
    // 25, the em becomes 20 * 20 / 25 = 16. The inner limit prevents a division by zero, and the
    // outer one keeps the size valid for Qt.
    font.setPixelSize(std::max(1, lineHeight * lineHeight / std::max(1, QFontMetrics(font).height())));
    return font;
}

} // namespace

void CsWmPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // What is painted later covers what is there, so the lines go first when the watermark is in
    // front and last when it is behind.
    if (m_settings.ToForeground)
        DrawTextLines(painter);
    DrawWatermark(painter);
    if (!m_settings.ToForeground)
        DrawTextLines(painter);
    painter.setPen(palette().color(QPalette::Mid));
    // An outline of one pixel reaches one pixel beyond the given width and height, so without the
    // reduction its right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CsWmPreview::DrawTextLines(QPainter& painter) const {
    const CsDPI& dpi = CsDPI::Instance();
    const int margin = dpi.ScaleX(kLineMargin);
    const int pitch = dpi.ScaleY(kLinePitch);
    // Unscaled, the lines lie at 8, 13, 18 and so on, stopping short of the bottom by at least a
    // pitch. The scaled pitch must stay above 0, or the loop would not end.
    for (int y = dpi.ScaleY(kLineMargin); y < height() - pitch; y += pitch)
        painter.fillRect(margin, y, width() - 2 * margin, dpi.ScaleY(1), Qt::black);
}

void CsWmPreview::DrawWatermark(QPainter& painter) const {
    const QString text = m_settings.Text.ToQString();
    const QFont font = SampleFont(m_settings);
    const PageRect page{0, 0, static_cast<double>(width()), static_cast<double>(height())};
    const PagePoint centre = PlaceWatermark(m_settings, page, QFontMetricsF(font).horizontalAdvance(text),
                                            CsDPI::Instance().ScaleXF(kWatermarkMargin));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(ToQColor(m_settings.Color));
    // Moving the origin before turning makes the text rotate about its own centre; the other way
    // round, the centre would swing about the widget's corner.
    painter.translate(centre.x, centre.y);
    painter.rotate(m_settings.Rotation);
    // The tiny rectangle only marks the origin. Centred and unclipped, the text spreads evenly to
    // both sides of it.
    painter.drawText(QRectF(-1, -1, 2, 2), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    // The lines and the frame may be drawn after this and need the unrotated coordinates.
    painter.restore();
}

} // namespace kavina
