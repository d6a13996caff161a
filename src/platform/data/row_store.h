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

/// The rows of one result: written once, then read in any order. Memory holds one block of rows. A result
/// that needs more goes to a private temporary file, whose failures throw CsDaoException.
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
    void Finish();

    int GetRowCount() const { return m_rowCount; }

    /// Both stay valid until a cell of another row is asked for.
    const Cell& GetCell(int row, int column) const;
    std::string_view GetText(const Cell& cell) const { return {m_texts.data() + cell.offset, cell.length}; }

private:
    struct Overflow;

    void WriteBlock();
    void ReadBlockOf(int row) const;

    std::size_t m_columnCount = 0;
    int m_rowCount = 0;
    std::unique_ptr<Overflow> m_overflow;

    // The block in memory.
    mutable std::vector<Cell> m_cells;
    mutable std::string m_texts;
    mutable int m_firstRow = 0;
    mutable int m_endRow = 0;
};

} // namespace kavina
