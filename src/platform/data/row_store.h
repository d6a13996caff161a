#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kavina {

/// One stored value. Every cell has the same size, so a column is found by its index alone.
struct Cell {
    enum class Kind : std::uint32_t { Null, Integer, Real, Text };

    Kind kind = Kind::Null;
    std::uint32_t length = 0; ///< Of a text.
    union {
        std::int64_t integer = 0;
        double real;
        std::size_t offset; ///< Of a text, within its block.
    };
};

/// The rows of one result: appended one by one, and read in any order meanwhile. Memory holds the block
/// being written and one block read back: a result that needs more goes to a private temporary file, whose
/// failures throw CsDaoException.
class CsRowStore {
public:
    CsRowStore();
    ~CsRowStore();

    /// Forgets all rows but keeps the memory.
    void Reset(int columnCount);

    /// A row is added cell by cell.
    void Add(const Cell& cell) { m_cells.push_back(cell); }
    void AddText(std::string_view text);
    void EndRow();

    int GetRowCount() const { return m_rowCount; }

    /// Both stay valid until a cell of another row is asked for, or a row is added.
    const Cell& GetCell(int row, int column) const;
    std::string_view GetText(int row, const Cell& cell) const;

private:
    struct Overflow;

    void WriteBlock();
    void ReadBlockOf(int row) const;

    std::size_t m_columnCount = 0;
    int m_rowCount = 0;
    std::unique_ptr<Overflow> m_overflow;

    // The rows from m_firstNewRow on, not yet written to the file.
    std::vector<Cell> m_cells;
    std::string m_texts;
    int m_firstNewRow = 0;

    // A block read back from the file.
    mutable std::vector<Cell> m_readCells;
    mutable std::string m_readTexts;
    mutable int m_firstReadRow = 0;
    mutable int m_endReadRow = 0;
};

} // namespace kavina
