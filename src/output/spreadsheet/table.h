#pragma once

#include "output/spreadsheet/content.h"
#include "output/spreadsheet/grid.h"

#include <array>
#include <optional>

namespace kavina {

class CsFileWriter;

enum SheetSide { kLeftSide, kRightSide, kTopSide, kBottomSide };
using SheetBorders = std::array<SheetBorder, 4>;

struct SheetCell {
    const SheetText* text = nullptr; ///< In the band that the row was made from.
    int columnSpan = 1;
    int rowSpan = 1;
    bool covered = false; ///< Another cell's span reaches over it.
    SheetBorders borders;
    std::optional<COLORREF> fill;
};

struct SheetRow {
    int height = 0;
    bool conflict = false; ///< Holds the texts whose cells in the row above were taken.
    std::vector<SheetCell> cells;
};

/// Writes one file format.
class ISheetWriter {
public:
    virtual ~ISheetWriter() = default;

    /// The rows of one band; no span leaves them.
    virtual void AddRows(const std::vector<SheetRow>& rows) = 0;
    /// Writes the whole file.
    virtual void Finish(CsFileWriter& file) = 0;
};

enum class ConflictRule { KeepFirst, AddRow };

/// Lays bands out in rows. A text starts in the cell of its top left corner and spans the free cells that
/// it covers, so only two texts that start in one cell are a conflict.
class CsSheetTable {
public:
    CsSheetTable(const CsGridLines& columns, ConflictRule rule) : m_columns(columns), m_rule(rule) {}

    void AddPage(const std::vector<SheetBand>& bands, ISheetWriter& writer);
    bool ExistsKonflikty() const { return m_conflicts; }

private:
    std::vector<SheetRow> LayOut(const SheetBand& band, const std::vector<SheetLine>& lines,
                                 const std::vector<SheetFill>& fills);

    const CsGridLines& m_columns;
    ConflictRule m_rule;
    bool m_conflicts = false;
};

} // namespace kavina
