// Drawing a text: in its box, as markup, or one character in each cell.

#include "objects/text/text.h"
#include "platform/graphics/dc.h"
#include "platform/graphics/text/paragraph.h"

#include <algorithm>
#include <limits>

namespace kavina {

namespace {

constexpr int kReadsDownward = 900;
constexpr int kReadsUpward = 2700;

// Any alignment other than Center and Right falls through to the left.
TextFormat FormatOf(TextAlignment alignment) {
    return alignment == TextAlignment::Center  ? DT_CENTER
           : alignment == TextAlignment::Right ? DT_RIGHT
                                               : DT_LEFT;
}

// A character cell, and the tick that parts it from the one before.
struct Cell {
    CRect box;
    CPoint tickFrom;
    CPoint tickTo;
};

// Cells follow each other in the direction of reading, and ticks stand on the side of the baseline.
Cell CellOf(const CRect& box, int escapement, int index, int count) {
    const int width = box.Width();
    // The y axis points up, so top exceeds bottom and Height() is negative; the sign is turned to
    // get a positive extent.
    const int height = -box.Height();
    // Edges are computed from the whole extent, not by adding up a rounded cell size, so
    // neighbours share an edge and the last cell ends exactly on the box: a width of 100 in three
    // cells gives edges at 0, 33, 67 and 100. The count must not be zero, which DrawCells rules
    // out.
    const auto part = [count](int extent, int cells) { return MulDiv(extent, cells, count); };
    CRect cell = box;
    switch (escapement) {
    case 0:
        cell.left = box.left + part(width, index);
        cell.right = box.left + part(width, index + 1);
        return {cell, {cell.left, box.bottom}, {cell.left, box.bottom + height / 3}};
    case kReadsUpward:
        cell.bottom = box.bottom + part(height, index);
        cell.top = box.bottom + part(height, index + 1);
        return {cell, {box.right, cell.bottom}, {box.right - width / 3, cell.bottom}};
    case kReadsDownward:
        cell.top = box.top - part(height, index);
        cell.bottom = box.top - part(height, index + 1);
        return {cell, {box.left, cell.top}, {box.left + width / 3, cell.top}};
    // Every other angle is laid out as upside down: cells run from right to left and ticks hang
    // from the top.
    default:
        cell.right = box.right - part(width, index);
        cell.left = box.right - part(width, index + 1);
        return {cell, {cell.right, box.top}, {cell.right, box.top - height / 3}};
    }
}

// Text is centred as if unrotated and then turned about its top left point. This rectangle makes it end up
// in the middle of the cell.
CRect CompensateRotation(CRect cell, int escapement, CSize text) {
    // Centring halves a change to one edge, so each edge moves by twice the wanted shift. For a
    // text 40 wide and 10 high, left moves by 30 and bottom by 50, which puts the text 15 further
    // right and 25 lower.
    if (escapement == kReadsUpward) {
        cell.left += text.cx - text.cy;
        cell.bottom -= text.cx + text.cy;
    } else if (escapement == kReadsDownward) {
        cell.right += text.cx + text.cy;
        cell.bottom += text.cx - text.cy;
    } else if (escapement != 0) {
        cell.right += 2 * text.cx;
        cell.bottom -= 2 * text.cy;
    }
    return cell;
}

} // namespace

void CoText::Draw(CDC& dc, CPoint origin, IObjectView* view) {
    // Pending fits change Pos(), so they must be applied before anything is drawn or the box is
    // taken from it.
    ApplyPendingFits();
    CoObj::Draw(dc, origin, view);

    const CRect box = Pos() + origin;
    const CsSavedDC saved(dc);
    SelectFont(dc);
    dc.SetTextColor(GetShownColor());
    dc.SetBkMode(BkMode::Transparent);
    // Markup wins over cells when both are set.
    if (IsMarkupShown()) {
        dc.DrawParagraphs(MakeParagraphs(), box, FormatOf(m_settings.alignment));
    } else if (m_settings.inCells) {
        // The corner marks are drawn for each cell, so the ones around the whole box are skipped.
        DrawCells(dc, box);
        return;
    } else {
        dc.DrawText(m_displayText, box, FormatOf(m_settings.alignment) | GetWrapping());
    }
    DrawCornerMarks(dc, box);
}

void CoText::DrawCells(CDC& dc, const CRect& box) const {
    const int count = std::min<int>(m_settings.cellCount, std::numeric_limits<std::uint16_t>::max());
    if (count < 1)
        return;
    const int escapement = m_font->GetLogFont().lfEscapement;
    const int length = m_displayText.GetLength();
    // Right alignment puts the last character in the last cell. With 5 cells, "123" starts at -2
    // and leaves two leading cells to the filler, while a text of 7 starts at 2 and loses its
    // first two characters.
    const int first = m_settings.alignment == TextAlignment::Right ? length - count : 0;
    dc.SelectObject(kBlackPen);
    for (int index = 0; index < count; ++index) {
        const Cell cell = CellOf(box, escapement, index, count);
        // The first cell has no neighbour before it. Ticks need a pen and corner marks need its
        // absence, so a row shows one or the other.
        if (index > 0 && Style().pen != PenWeight::None) {
            dc.MoveTo(cell.tickFrom);
            dc.LineTo(cell.tickTo);
        }
        const int position = first + index;
        const CString content =
            position >= 0 && position < length ? CString(m_displayText[position]) : m_settings.cellFiller;
        dc.DrawText(content, CompensateRotation(cell.box, escapement, dc.GetTextExtent(content)),
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        DrawCornerMarks(dc, cell.box);
    }
}

// Shows the designer a box that would be invisible.
void CoText::DrawCornerMarks(CDC& dc, const CRect& box) const {
    if (GetModes().IsPrinting() || Style().pen != PenWeight::None || Style().filled)
        return;
    constexpr int kLength = 10;
    const CPen previous = dc.SelectObject(CPen{.color = kRed});
    for (const auto& [x, inward] : {std::pair(box.left, kLength), std::pair(box.right, -kLength)}) {
        // Each corner is one stroke, from a point inside the horizontal edge through the corner
        // and along the vertical edge; the signs keep both arms within the box.
        for (const auto& [y, upward] : {std::pair(box.top, -kLength), std::pair(box.bottom, kLength)}) {
            dc.MoveTo({x + inward, y});
            dc.LineTo({x, y});
            dc.LineTo({x, y + upward});
        }
    }
    dc.SelectObject(previous);
}

} // namespace kavina
