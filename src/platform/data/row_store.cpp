/*
 * Stores rows as fixed-size cells plus one string of joined texts, and moves them to a temporary
 * file block by block once they grow large. EndRow closes a row and may write the block; GetCell
 * takes a row from the block being filled or brings its block back from the file. GetText relies
 * on the GetCell call before it, because a text offset means something only within the block of
 * its row.
 */
#include "platform/data/row_store.h"

#include "kavina/dao_exception.h"
#include "platform/system/file.h"
#include "platform/system/temporary.h"
#include "platform/values/narrow.h"

#include <algorithm>

namespace kavina {

namespace {

constexpr std::size_t kBlockBytes = 512 * 1024;

std::span<char> BytesOf(std::vector<Cell>& cells) {
    return {reinterpret_cast<char*>(cells.data()), cells.size() * sizeof(Cell)};
}

[[noreturn]] void ThrowFileError(const CsFileException& error) {
    throw CsDaoException(DaoError::Other,
                         u8"Výsledek dotazu nelze odložit do dočasného souboru. " + error.GetErrorMessage());
}

} // namespace

/// The blocks as they were in memory, one after another: only this process ever reads them.
struct CsRowStore::Overflow {
    struct Block {
        int firstRow;
        int endRow;
        std::size_t textBytes;
        std::uint64_t position;
    };

    explicit Overflow(const CsTempPath& path)
        : writer(path.Path(), CsFile::Mode::Append), reader(path.Path()) {}

    CsFile writer;
    CsFile reader;
    std::vector<Block> blocks;
};

CsRowStore::CsRowStore() = default;

CsRowStore::~CsRowStore() = default;

void CsRowStore::Reset(int columnCount) {
    m_columnCount = columnCount;
    // An empty read range makes GetCell ignore whatever the read buffers still hold.
    m_rowCount = m_firstNewRow = m_firstReadRow = m_endReadRow = 0;
    m_overflow.reset();
    m_cells.clear();
    m_texts.clear();
}

void CsRowStore::AddText(std::string_view text) {
    // The offset is the length before the text is appended, so the cell has to be added first.
    Add({.kind = Cell::Kind::Text, .length = Narrow<std::uint32_t>(text.size()), .offset = m_texts.size()});
    m_texts += text;
}

void CsRowStore::EndRow() {
    ++m_rowCount;
    // Checked only between rows, so a block holds whole rows and may exceed the limit by part of
    // its last one.
    if (BytesOf(m_cells).size() + m_texts.size() >= kBlockBytes)
        WriteBlock();
}

void CsRowStore::WriteBlock() {
    try {
        // The name goes at once, so not even a crash leaves the data behind.
        if (!m_overflow)
            m_overflow = std::make_unique<Overflow>(CsTempPath::NewFile("rows"));
        CsFile& file = m_overflow->writer;
        // The position is the file's length before this block is written, which is where its cells
        // begin; the texts follow them.
        m_overflow->blocks.push_back({m_firstNewRow, m_rowCount, m_texts.size(), file.GetLength()});
        const std::span<char> cells = BytesOf(m_cells);
        file.Write({cells.data(), cells.size()});
        file.Write(m_texts);
    } catch (const CsFileException& error) {
        ThrowFileError(error);
    }
    m_cells.clear();
    m_texts.clear();
    m_firstNewRow = m_rowCount;
}

void CsRowStore::ReadBlockOf(int row) const {
    // The first block whose end lies beyond the row. With blocks 0-100 and 100-250, row 100 is not
    // below the first end and so falls into the second.
    const auto& block = *std::ranges::upper_bound(m_overflow->blocks, row, {}, &Overflow::Block::endRow);
    // Emptied before the buffers change, so that a failed read does not leave a range that claims
    // half-read data.
    m_firstReadRow = m_endReadRow = 0;
    m_readCells.resize((block.endRow - block.firstRow) * m_columnCount);
    m_readTexts.resize(block.textBytes);
    try {
        CsFile& file = m_overflow->reader;
        file.Seek(block.position);
        if (file.Read(BytesOf(m_readCells)) != BytesOf(m_readCells).size() ||
            file.Read(m_readTexts) != m_readTexts.size())
            throw CsFileException(std::errc::io_error, file.GetPath());
    } catch (const CsFileException& error) {
        ThrowFileError(error);
    }
    m_firstReadRow = block.firstRow;
    m_endReadRow = block.endRow;
}

const Cell& CsRowStore::GetCell(int row, int column) const {
    // With m_firstNewRow 100 and three columns, row 102, column 1 is cell 2 * 3 + 1 = 7.
    if (row >= m_firstNewRow)
        return m_cells[(row - m_firstNewRow) * m_columnCount + column];
    if (row < m_firstReadRow || row >= m_endReadRow)
        ReadBlockOf(row);
    return m_readCells[(row - m_firstReadRow) * m_columnCount + column];
}

std::string_view CsRowStore::GetText(int row, const Cell& cell) const {
    const std::string& texts = row >= m_firstNewRow ? m_texts : m_readTexts;
    return {texts.data() + cell.offset, cell.length};
}

} // namespace kavina
