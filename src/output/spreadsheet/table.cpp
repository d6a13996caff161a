/*
 * Lays the bands of a page out as rows of cells and hands them to the writer. Lines and fills
 * still open from the bands above join a band's own and are cut at its height; RowsOf then finds
 * the row edges, and BandCells fills the cells. Texts must go in before borders and fills, because
 * a conflict may add rows that need them too, and spans come last, when the occupied cells are
 * known. Cells point to the band's texts, so the band must outlive its rows.
 */
#include "output/spreadsheet/table.h"

#include <algorithm>

namespace kavina {

namespace {

/// Texts whose tops are within 2 mm share a row; a line makes a row of its own only 3 mm from any other.
constexpr int kTextClearance = 100;
constexpr int kLineClearance = 150;
constexpr int kNarrowRow = 50;

CsGridLines RowsOf(const SheetBand& band, const std::vector<SheetLine>& lines,
                   const std::vector<SheetFill>& fills) {
    std::set<int> tops;
    for (const SheetText& text : band.texts)
        tops.insert(text.rect.top);
    // Keeps the bottom edge more than the clearance below the last text's top: a band 200 high
    // with a text at 500 gets 601.
    const int lowest = tops.empty() ? 0 : *tops.rbegin() + kTextClearance + 1;

    CsGridLines rows({0, std::max(band.height, lowest)});
    // A margin above the first text is no row, so that a record stays one row.
    if (!tops.empty() && *tops.begin() <= kLineClearance)
        std::erase_if(tops, [first = *tops.begin()](int top) { return top <= first + kTextClearance; });
    // With tops at 40, 120 and 300, the first two have been dropped and their texts fall in the
    // row that starts at 0; only 300 makes an edge. Texts split the band before lines and fills,
    // which need a wider clearance.
    for (const int top : tops)
        rows.Split(top, kTextClearance);
    const auto split = [&rows](const CRect& rect) {
        rows.Split(rect.top, kLineClearance);
        rows.Split(rect.bottom, kLineClearance);
    };
    for (const SheetLine& line : lines)
        split(line.rect);
    for (const SheetFill& fill : fills)
        split(fill.rect);
    return rows;
}

/// The rows of one band while they are filled. Each row of the band's grid may have conflict rows under it.
class BandCells {
public:
    BandCells(const CsGridLines& columns, CsGridLines rows) : m_columns(columns), m_grid(std::move(rows)) {
        for (int row = 0; row < m_grid.GetCellCount(); ++row)
            m_rows.push_back({NewRow(row, false)});
    }

    /// False for a conflict.
    bool Place(const SheetText& text, ConflictRule rule) {
        const int row = RowOf(text);
        const int column = std::min(m_columns.Before(text.rect.left), m_columns.GetCellCount() - 1);
        std::vector<SheetRow>& layers = m_rows[row];
        auto free =
            std::ranges::find_if(layers, [&](const SheetRow& layer) { return !layer.cells[column].text; });
        const bool fits = free == layers.begin();
        // Under KeepFirst a text that does not fit is dropped; an empty one is dropped under
        // either rule and is no conflict. Otherwise a third text for one cell goes to the second
        // conflict row, and the result is still false although it was placed.
        if (!fits && (rule == ConflictRule::KeepFirst || text.text.IsEmpty()))
            return text.text.IsEmpty();
        if (free == layers.end())
            free = layers.insert(free, NewRow(row, true));
        free->cells[column].text = &text;
        return fits;
    }

    // An edge between two cells is kept on one of them: the bottom of the row above, or the right
    // of the column before. At the grid's own top and left edges, the first row or column takes it
    // on its outer side.
    void AddBorder(const SheetLine& line) {
        const int left = m_columns.Before(line.rect.left);
        const int right = m_columns.Before(line.rect.right);
        const int top = m_grid.Nearest(line.rect.top);
        const int bottom = m_grid.Nearest(line.rect.bottom);
        if (line.rect.top == line.rect.bottom) {
            // The last layer takes the line, so that it runs beneath the conflict rows and not
            // between them.
            SheetRow& row = top > 0 ? m_rows[top - 1].back() : m_rows.front().front();
            for (int column = left; column < right; ++column)
                row.cells[column].borders[top > 0 ? kBottomSide : kTopSide] = line.border;
            return;
        }
        for (int row = top; row < bottom; ++row) {
            for (SheetRow& layer : m_rows[row])
                layer.cells[std::max(left - 1, 0)].borders[left > 0 ? kRightSide : kLeftSide] = line.border;
        }
    }

    // A fill whose opposite edges snap to the same grid line colours nothing; where fills overlap,
    // the later one wins.
    void AddFill(const SheetFill& fill) {
        const int left = m_columns.Nearest(fill.rect.left);
        const int right = m_columns.Nearest(fill.rect.right);
        for (int row = m_grid.Nearest(fill.rect.top); row < m_grid.Nearest(fill.rect.bottom); ++row) {
            for (SheetRow& layer : m_rows[row]) {
                for (int column = left; column < right; ++column)
                    layer.cells[column].fill = fill.color;
            }
        }
    }

    // Spans reach only to the right and down, so a row can be moved out as soon as its own texts
    // are spread. The object is spent afterwards.
    std::vector<SheetRow> Finish() && {
        std::vector<SheetRow> rows;
        for (int row = 0; row < std::ssize(m_rows); ++row) {
            for (SheetRow& layer : m_rows[row]) {
                for (int column = 0; column < std::ssize(layer.cells); ++column) {
                    if (layer.cells[column].text)
                        Spread(layer, row, column);
                }
            }
            std::ranges::move(m_rows[row], std::back_inserter(rows));
        }
        return rows;
    }

private:
    SheetRow NewRow(int row, bool conflict) const {
        return {m_grid.GetSize(row), conflict, std::vector<SheetCell>(m_columns.GetCellCount())};
    }

    int RowOf(const SheetText& text) const {
        return std::min(m_grid.Before(text.rect.top), m_grid.GetCellCount() - 1);
    }

    static bool IsFree(const SheetCell& cell) { return !cell.text && !cell.covered; }

    // Widens first, then deepens by whole stretches of that width, since a span must be a
    // rectangle. A text in column 1 that reaches edge 4 takes columns 2 and 3 if they are free;
    // another text in column 3 stops it after 2.
    void Spread(SheetRow& layer, int row, int column) {
        SheetCell& cell = layer.cells[column];
        const int right = m_columns.Before(cell.text->rect.right);
        while (column + cell.columnSpan < right && IsFree(layer.cells[column + cell.columnSpan]))
            layer.cells[column + cell.columnSpan++].covered = true;

        // No span runs through conflict rows.
        const int bottom = m_rows[row].size() > 1 ? row : m_grid.Nearest(cell.text->rect.bottom);
        for (int below = row + 1; below < bottom && m_rows[below].size() == 1; ++below, ++cell.rowSpan) {
            const auto cells = std::span(m_rows[below].front().cells).subspan(column, cell.columnSpan);
            if (!std::ranges::all_of(cells, IsFree))
                break;
            for (SheetCell& other : cells)
                other.covered = true;
        }
    }

    const CsGridLines& m_columns;
    CsGridLines m_grid;
    // One entry for each row of the grid: the row itself comes first, then the conflict rows under
    // it.
    std::vector<std::vector<SheetRow>> m_rows;
};

/// Takes out of `open` what lies in a band of this height, and moves the rest up to the next band's top.
template <typename Piece>
std::vector<Piece> CutAt(std::vector<Piece>& open, int height) {
    std::vector<Piece> inside;
    std::vector<Piece> below;
    for (const Piece& piece : open) {
        const CRect& rect = piece.rect;
        const bool level = rect.top == rect.bottom;
        // A level line on the lower edge stays in this band; a piece with some height that starts
        // there belongs wholly to the next.
        if (level ? rect.top <= height : rect.top < height) {
            inside.push_back(piece);
            inside.back().rect.bottom = std::min(rect.bottom, height);
        }
        if (rect.bottom > height) {
            // At a height of 300, a piece from 200 to 500 leaves 200 to 300 inside and goes on as
            // 0 to 200.
            below.push_back(piece);
            below.back().rect = {rect.left, std::max(rect.top - height, 0), rect.right, rect.bottom - height};
        }
    }
    open = std::move(below);
    return inside;
}

} // namespace

void CsSheetTable::AddPage(const std::vector<SheetBand>& bands, ISheetWriter& writer) {
    std::vector<SheetLine> openLines;
    std::vector<SheetFill> openFills;
    for (const SheetBand& band : bands) {
        openLines.insert(openLines.end(), band.lines.begin(), band.lines.end());
        openFills.insert(openFills.end(), band.fills.begin(), band.fills.end());
        // Skipped bands are cut as well, so that what runs through them reaches the next band
        // measured from its top. What is still open after the last band is dropped with the page.
        const std::vector<SheetLine> lines = CutAt(openLines, band.height);
        const std::vector<SheetFill> fills = CutAt(openFills, band.height);
        if (!band.skipped && (band.height > 0 || !band.texts.empty()))
            writer.AddRows(LayOut(band, lines, fills));
    }
}

std::vector<SheetRow> CsSheetTable::LayOut(const SheetBand& band, const std::vector<SheetLine>& lines,
                                           const std::vector<SheetFill>& fills) {
    BandCells cells(m_columns, RowsOf(band, lines, fills));
    // An empty text never takes the place of another.
    for (const bool empty : {false, true}) {
        for (const SheetText& text : band.texts) {
            // The flag is not reset here, so one conflict on an earlier page still counts after
            // later ones.
            if (text.text.IsEmpty() == empty && !cells.Place(text, m_rule))
                m_conflicts = true;
        }
    }
    for (const SheetLine& line : lines)
        cells.AddBorder(line);
    for (const SheetFill& fill : fills)
        cells.AddFill(fill);

    std::vector<SheetRow> rows = std::move(cells).Finish();
    if (band.narrow && band.texts.empty()) {
        for (SheetRow& row : rows)
            row.height = std::min(row.height, kNarrowRow);
    }
    return rows;
}

} // namespace kavina
