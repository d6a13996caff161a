/*
 * Paints the section captions and the rulers in client pixels, from layout positions that the
 * view's geometry converts. DrawSectionStrips() goes through the sections in sight and gives each
 * its block, its caption and, if it is high enough, a vertical ruler. DrawRuler() adds the
 * horizontal one and has to come later, because the strips are filled from the very top of the
 * window. Both kinds of ruler are built in the same order, box, tint for the primary object,
 * scale, since each step paints over the one before.
 */
#include "designer/painting/margin_painter.h"

#include "designer/painting/view_painter.h"
#include "designer/view.h"
#include "engine/document.h"
#include "engine/model/layout.h"

#include <QPainter>

namespace kavina {
namespace {

// In layout units, of which 100 make a centimetre: four ticks of 25 lead from one number to the
// next.
constexpr int kTickStep = 25;
constexpr int kTicksPerNumber = 4;
constexpr int kLongTick = 5;
constexpr int kMediumTick = 4;
constexpr int kShortTick = 2;
constexpr int kNumberPixels = 10;
constexpr int kCaptionPixels = 12;
constexpr int kSmallestCaptionPixels = 9;
constexpr int kCaptionIndent = 8;
constexpr int kRulerInset = 5;
// In layout units, not pixels, so zooming does not change which sections have a ruler.
constexpr int kLowestRuledSection = 20;

QFont WithPixelSize(QFont font, int pixels) {
    font.setPixelSize(pixels);
    return font;
}

} // namespace

// The font is copied here because drawing replaces the painter's own; every size is made from this
// copy. Painter and view are held by reference and must outlive this object.
CsMarginPainter::CsMarginPainter(QPainter& painter, const CRpView& view)
    : m_painter(painter), m_view(view), m_geometry(view.GetGeometry()), m_font(painter.font()) {}

QRect CsMarginPainter::GetPrimaryRect() const {
    // The null rectangle has no extent, so the rulers' intersections with it tint nothing. The
    // marks thus also vanish while the view is inactive.
    if (!m_view.IsActive() || !m_view.Selected().HasObjects())
        return {};
    const CoObj& object = *m_view.Selected().GetPrimary();
    return ToQRect(m_geometry.LayoutToClient(object.Pos() + object.GetOrigin()));
}

void CsMarginPainter::DrawSectionStrips() const {
    const int height = m_geometry.GetClientSize().cy;
    if (m_geometry.HasRulers())
        m_painter.fillRect(0, 0, m_geometry.GetStripMarkerRight(), height, m_colors.face);
    for (const auto& section : m_view.GetDocument().Layout().Sections()) {
        const CRect band = m_geometry.LayoutToClient(section->GetBand());
        // A block starts half a strip above its section's band, so a section that begins just
        // below the window can still show part of its block. The allowance of a whole strip covers
        // that.
        if (band.bottom >= 0 && band.top - m_geometry.ToPixels(CoSekce::kStripHeight) <= height)
            DrawBand(*section);
    }
    if (m_geometry.HasRulers())
        DrawSplitter();
}

void CsMarginPainter::DrawBand(const CoSekce& section) const {
    // The block reaches from the middle of the strip above to the middle of the section's own.
    constexpr int kHalfStrip = CoSekce::kStripHeight / 2;
    const CRect band = m_geometry.LayoutToClient(section.GetBand() + CSize{0, kHalfStrip});
    const int right = m_geometry.HasRulers() ? m_geometry.GetStripMarkerRight() : band.left - 1;
    const int left = m_geometry.HasRulers() ? 0 : band.left - m_geometry.GetSectionStripWidth();
    const QRect block(left, band.top, right - left, band.Height());

    const bool selected = m_view.IsActive() && m_view.Selected().GetSection() == &section;
    // The first row is left free for the edge line that the section above draws at its own
    // band.bottom.
    m_painter.fillRect(block.adjusted(0, 1, 0, 0), selected ? m_colors.accentTint : m_colors.face);
    m_painter.fillRect(left, band.bottom, block.width(), 1, m_colors.edge);

    const int textRight = m_geometry.HasRulers() ? m_geometry.GetStripMarkerLeft() : right;
    // The caption stays in sight for as long as its section does.
    const int textTop = std::max(band.top + 1, m_geometry.HasRulers() ? CsViewGeometry::kRulerHeight : 0);
    DrawCaption(section,
                QRect(QPoint(left + kCaptionIndent, textTop), QPoint(textRight - 1, block.bottom())));
    if (m_geometry.HasRulers() && section.GetHeight() >= kLowestRuledSection)
        DrawSectionRuler(section);
}

// Only whole lines, each shortened to fit: the tip has the rest.
void CsMarginPainter::DrawCaption(const CoSekce& section, const QRect& box) const {
    const QStringList lines = section.GetToolTipText().ToQString().split(u'\n');
    const QString caption = lines.front().simplified();
    int pixels = kCaptionPixels;
    const auto fits = [&](const QFontMetrics& metrics) {
        return metrics.horizontalAdvance(caption) <= box.width() && metrics.height() <= box.height();
    };
    // Shrinks from 12 pixels to 9 at the least, until the first line fits whole. At 9 it is drawn
    // anyway and elided if need be; the further lines have no say in the size.
    while (pixels > kSmallestCaptionPixels && !fits(QFontMetrics(WithPixelSize(m_font, pixels))))
        --pixels;
    m_painter.setFont(WithPixelSize(m_font, pixels));
    const QFontMetrics metrics = m_painter.fontMetrics();
    // The room below the baseline may be missing, but with less than the ascent the letters
    // themselves would be cut.
    if (metrics.ascent() > box.height())
        return;

    constexpr int kTopPadding = 4;
    // In a box of 40 pixels with lines of 14, two of three lines are shown, and the 12 pixels left
    // over give a padding of min(4, 6) = 4. A box of 12 still shows one line, moved by (12 - 14) /
    // 2 = -1. The upper bound is at least 1, as split() never returns an empty list here.
    const int shown = std::clamp<int>(box.height() / metrics.height(), 1, static_cast<int>(lines.size()));
    int y = box.top() + std::min(kTopPadding, (box.height() - shown * metrics.height()) / 2);
    for (int line = 0; line < shown; ++line, y += metrics.height()) {
        m_painter.setPen(line == 0 ? m_colors.text : m_colors.faintText);
        m_painter.drawText(box.left(), y + metrics.ascent(),
                           metrics.elidedText(lines[line].simplified(), Qt::ElideMiddle, box.width()));
    }
}

void CsMarginPainter::DrawSectionRuler(const CoSekce& section) const {
    const int top = m_geometry.LayoutToClient(section.GetOrigin()).y;
    const int bottom = m_geometry.LayoutToClient(section.GetOrigin() - CSize{0, section.GetHeight()}).y;
    const int left = m_geometry.GetStripMarkerLeft() + 2;
    const QRect box(left, top, m_geometry.GetStripMarkerRight() - 4 - left, bottom - top);
    DrawRulerBox(box);
    const QRect primary = GetPrimaryRect();
    m_painter.fillRect(box & QRect(box.left(), primary.top(), box.width(), primary.height()),
                       m_colors.accentTint);
    DrawScale(box, Qt::Vertical, top);
}

void CsMarginPainter::DrawSplitter() const {
    const QRect bar = ToQRect(m_geometry.GetSplitterRect());
    m_painter.fillRect(bar.adjusted(0, 0, -4, 0), m_colors.face);
    m_painter.fillRect(bar.adjusted(bar.width() - 4, 0, 0, 0), m_colors.desk);
    m_painter.fillRect(bar.left(), bar.top(), 1, bar.height(), m_colors.edge);
    // QRect::right() is left + width - 1, so this is the first of the four desk-coloured columns.
    m_painter.fillRect(bar.right() - 3, bar.top(), 1, bar.height(), m_colors.edge);
    for (const int offset : {-5, 0, 5})
        m_painter.fillRect(bar.left() + 3, bar.center().y() + offset, 2, 2, m_colors.faintText);
}

void CsMarginPainter::DrawRuler() const {
    const QRect band(0, 0, m_geometry.GetClientSize().cx, CsViewGeometry::kRulerHeight);
    m_painter.fillRect(band, m_colors.face);
    m_painter.fillRect(0, band.bottom(), band.width(), 1, m_colors.edge);
    m_painter.setFont(WithPixelSize(m_font, kNumberPixels));
    m_painter.setPen(m_colors.faintText);
    m_painter.drawText(QRect(m_geometry.GetStripMarkerLeft(), 0, band.height(), band.height()),
                       Qt::AlignVCenter, QStringLiteral("cm"));

    m_painter.save();
    // Keeps a ruler that is scrolled to the left out of the corner with the "cm". The clip begins
    // half a number early, so that a number centred on the strip's end is not cut.
    m_painter.setClipRect(band.adjusted(m_geometry.GetSectionStripWidth() - kNumberPixels / 2, 0, 0, 0));
    const int left = m_geometry.LayoutToClient(CPoint()).x;
    const int width = m_geometry.ToPixels(m_view.GetDocument().GetDesignArea().Width());
    const QRect box(left, kRulerInset, width, band.height() - 2 * kRulerInset - 1);
    // The box is a little wider, so that its edge does not cross the zero.
    DrawRulerBox(box.adjusted(-4, 0, 0, 0));
    const QRect primary = GetPrimaryRect();
    m_painter.fillRect(box & QRect(primary.left(), box.top(), primary.width(), box.height()),
                       m_colors.accentTint);
    DrawScale(box, Qt::Horizontal, left);
    m_painter.restore();
}

void CsMarginPainter::DrawRulerBox(const QRect& box) const {
    m_painter.fillRect(box.adjusted(-1, -1, 1, 1), m_colors.edge);
    m_painter.fillRect(box, m_colors.ruler);
}

void CsMarginPainter::DrawScale(const QRect& box, Qt::Orientation orientation, int start) const {
    const bool horizontal = orientation == Qt::Horizontal;
    const CSize client = m_geometry.GetClientSize();
    const int end = horizontal ? box.right() : box.bottom();
    // Numbers are centred on their position, so one that lies slightly outside the window can
    // still reach into it; hence the margin of 10 pixels at both ends.
    const int lastVisible = std::min(end, (horizontal ? client.cx : client.cy) + kNumberPixels);
    // At one pixel per unit and a start of -260, this gives (260 - 10) / 25 = tick 10, which lies
    // at -10.
    const int firstVisible = m_geometry.ToLayoutLength(-start - kNumberPixels) / kTickStep;
    // A rectangle centred on the ruler's middle line.
    const auto cell = [&](int along, int length, int breadth) {
        return horizontal ? QRect(along - length / 2, box.center().y() + 1 - breadth / 2, length, breadth)
                          : QRect(box.center().x() + 1 - breadth / 2, along - length / 2, breadth, length);
    };

    m_painter.setFont(WithPixelSize(m_font, kNumberPixels));
    m_painter.setPen(m_colors.text);
    // The vertical scale leaves out its 0. The loop ends only at the break, once a tick lies past
    // `lastVisible`.
    for (int tick = std::max(firstVisible, horizontal ? 0 : 1);; ++tick) {
        const int along = start + m_geometry.ToPixels(tick * kTickStep);
        if (along > lastVisible)
            break;
        const bool numbered = tick % kTicksPerNumber == 0;
        // A number that would stick out past the end of the ruler is replaced by a long tick.
        if (numbered && along + kNumberPixels / 2 <= end) {
            m_painter.drawText(cell(along, 4 * kNumberPixels, 4 * kNumberPixels), Qt::AlignCenter,
                               QString::number(tick / kTicksPerNumber));
            continue;
        }
        // Zoomed out, a tick would touch the number beside it.
        const bool twoDigits = (tick + 2) / kTicksPerNumber >= 10;
        // Odd ticks are one step from the nearest number, the half-centimetre ones two. Two digits
        // need more room only horizontally, where they lie along the ruler. If a step is 9 pixels,
        // tick 37 beside the 9 stays (9 >= 8), but tick 39 beside the 10 is dropped (9 < 11).
        const int fromNumber = m_geometry.ToPixels((tick % 2 == 0 ? 2 : 1) * kTickStep);
        if (!numbered && fromNumber < (twoDigits && horizontal ? kNumberPixels + 1 : kNumberPixels - 2))
            continue;
        const int half = numbered ? kLongTick : tick % 2 == 0 ? kMediumTick : kShortTick;
        // The breadths 9, 7 and 3 are odd, so a tick reaches equally far to both sides of the
        // middle line.
        m_painter.fillRect(cell(along, 1, 2 * half - 1), m_colors.faintText);
    }
}

} // namespace kavina
