/*
 * Turns laid-out rows into a BIFF8 workbook inside a compound file. The cells of a row go to a
 * spool file at once, while row records and merged spans stay in memory until the sheet ends.
 * Formats and shared texts are collected across the sheets, so the final stream can be put
 * together only in Finish(), which writes the workbook's own records and then copies the sheets
 * from the spool. The constructor opens the first sheet, AddRows() opens another when rows no
 * longer fit, and Finish() closes the last one and must be the last call.
 */
#include "output/spreadsheet/cell_number.h"
#include "output/spreadsheet/writers.h"
#include "output/spreadsheet/xls_formats.h"
#include "platform/graphics/units.h"
#include "platform/storage/compound_file.h"
#include "platform/system/file_writer.h"
#include "platform/system/spool_file.h"
#include "platform/values/narrow.h"
#include "toolkit/text/format.h"
#include "toolkit/text/text.h"

#include <algorithm>

namespace kavina {

using biff::Record;
using biff::RecordType;

namespace {

constexpr int kMostRows = 65'536;
constexpr int kLongestText = 32'767;
constexpr int kTwipsPerInch = 1440;
constexpr int kTallestRow = 8180;
/// A column's width counts 256ths of a digit of the default font.
constexpr int kWidthUnitsPerInch = 3450;
constexpr int kWidestColumn = 255 * 256;

enum class Substream { Workbook = 0x0005, Sheet = 0x0010 };

void AppendBegin(std::string& stream, Substream kind) {
    constexpr int kBiff8 = 0x0600;
    constexpr int kBuild = 0x0DBB;
    constexpr int kYear = 1996;
    Record(RecordType::BeginOfFile)
        .Words({kBiff8, static_cast<int>(kind), kBuild, kYear})
        .Dword(0)
        .Dword(6)
        .AppendTo(stream);
}

// The number keeps the names of continued sheets apart, and the wanted name is cut to leave room
// for it: for index 1 the suffix " (2)" takes 4 of the 31 characters and leaves 27.
CString SheetName(const CString& wanted, int index) {
    constexpr int kLongest = 31;
    const CString name = CsText::ReplaceChars(CsText::RemoveControlChars(wanted), "[]:*?/\\'", "_").Trimmed();
    const CString suffix = index == 0 ? CString() : FormatText(" (%d)", index + 1);
    return (name.IsEmpty() ? "List" : name).Left(kLongest - suffix.GetLength()) + suffix;
}

/// The sheets wait in a temporary file, each as its cells, then its head with the rows, then its tail: the
/// workbook needs the formats and the shared strings of them all before the first sheet.
class XlsWriter final : public ISheetWriter {
public:
    explicit XlsWriter(const SheetSetup& setup) : m_setup(setup) { StartSheet(); }

    void AddRows(const std::vector<SheetRow>& rows) override {
        // A band that does not fit in what is left of the sheet starts on a new one: with 65,530
        // rows taken, a band of 10 does so. The check in the loop splits a band that is longer
        // than a whole sheet.
        if (m_sheet.rowCount + std::ssize(rows) > kMostRows)
            StartSheet();
        for (const SheetRow& row : rows) {
            if (m_sheet.rowCount == kMostRows)
                StartSheet();
            AddRow(row);
        }
    }

    void Finish(CsFileWriter& file) override {
        // Nothing has closed the last sheet yet, and the offsets below need its sizes.
        EndSheet();
        constexpr int kUtf16 = 1200;
        std::string stream;
        AppendBegin(stream, Substream::Workbook);
        Record(RecordType::CodePage).Words({kUtf16}).AppendTo(stream);
        // Place and size, scroll bars and tabs, the first sheet shown and selected, the width of the tabs.
        Record(RecordType::Window1).Words({0, 0, 24'000, 14'000, 0x0038, 0, 0, 1, 600}).AppendTo(stream);
        m_formats.AppendTo(stream);

        std::string end;
        Record(RecordType::EndOfFile).AppendTo(end);
        std::vector<std::uint64_t> offsets;
        // Counted from the end of the sheet list, where the shared strings and the end record come
        // before the first sheet. If those take 900 and 4 bytes, the first offset is 904.
        std::uint64_t rest = m_strings.GetSize() + end.size();
        for (const SpooledSheet& sheet : m_sheets) {
            offsets.push_back(rest);
            rest += sheet.head.size + sheet.cells.size + sheet.tail.size;
        }
        // The list of sheets stands before them and holds their offsets, so its own length counts.
        stream += ListSheets(offsets, stream.size() + ListSheets(offsets, 0).size());

        CsCompoundFileWriter workbook(file.File());
        workbook.BeginStream("Workbook");
        const auto write = [&workbook](std::string_view bytes) { workbook.Write(bytes); };
        write(stream);
        m_strings.WriteTo(write);
        write(end);
        for (const SpooledSheet& sheet : m_sheets) {
            for (const Part& part : {sheet.head, sheet.cells, sheet.tail})
                m_spool.Read(part.offset, part.size, write);
        }
        workbook.Finish();
    }

private:
    // Both ends are included and count from 0: a cell in row 3 and column 2 that spans two rows
    // and three columns gives 3, 4, 2, 4.
    struct Span {
        int firstRow;
        int lastRow;
        int firstColumn;
        int lastColumn;
    };

    /// The sheet being filled. Its cells go to the spool at once.
    struct Sheet {
        int rowCount = 0;
        // Row records, kept back because they stand in the head, which is spooled after the cells.
        std::string rows;
        // Where this sheet's cells begin in the spool.
        std::uint64_t cells = 0;
        std::vector<Span> spans;
    };

    struct Part {
        std::uint64_t offset = 0;
        std::uint64_t size = 0;
    };

    struct SpooledSheet {
        Part head;
        Part cells;
        Part tail;
    };

    // The constructor's call finds no sheet to end. The spool's size is taken after EndSheet(), so
    // the new cells start behind the old sheet's tail.
    void StartSheet() {
        if (m_started)
            EndSheet();
        m_started = true;
        m_sheet = {.cells = m_spool.GetSize()};
    }

    void EndSheet() {
        // The size of the cells has to be taken before the head goes into the same spool.
        SpooledSheet spooled{.cells = {m_sheet.cells, m_spool.GetSize() - m_sheet.cells}};
        std::string bytes;
        AppendHead(bytes);
        bytes += m_sheet.rows;
        spooled.head = Spool(bytes);
        bytes.clear();
        AppendTail(bytes);
        spooled.tail = Spool(bytes);
        m_sheets.push_back(spooled);
    }

    Part Spool(std::string_view bytes) {
        const Part part{m_spool.GetSize(), bytes.size()};
        m_spool.Write(bytes);
        return part;
    }

    void AddRow(const SheetRow& row) {
        constexpr int kOwnHeight = 0x0140;
        const int index = m_sheet.rowCount++;
        const int height = std::clamp(MulDiv(row.height, kTwipsPerInch, kPrintUnitsPerInch), 2, kTallestRow);
        Record(RecordType::Row)
            .Words(
                {index, 0, m_setup.columns.GetCellCount(), height, 0, 0, kOwnHeight, CsXlsFormats::kDefault})
            .AppendTo(m_sheet.rows);

        m_cells.clear();
        for (int column = 0; column < std::ssize(row.cells); ++column) {
            const SheetCell& cell = row.cells[column];
            // The test does not look at `covered`, so a covered cell that has a border or a fill
            // gets its record too.
            if (cell.text || cell.borders != SheetBorders{} || cell.fill)
                MakeCell(index, column, cell).AppendTo(m_cells);
            // A span that would run off the sheet is cut at its last row: from row 65,534 with a
            // rowSpan of 4 it ends at 65,535.
            if (cell.rowSpan > 1 || cell.columnSpan > 1)
                m_sheet.spans.push_back({index, std::min(index + cell.rowSpan, kMostRows) - 1, column,
                                         column + cell.columnSpan - 1});
        }
        m_spool.Write(m_cells);
    }

    // A text that reads as a number is stored by its value, an empty one as a blank that still
    // carries its format, and the rest as an index into the shared strings.
    Record MakeCell(int row, int column, const SheetCell& cell) {
        const std::optional<SheetNumber> number = cell.text ? ReadSheetNumber(*cell.text) : std::nullopt;
        // The text format keeps a text such as "=1+1" a text also after someone edits its cell. It would
        // show a long one as "###".
        const bool isLong = cell.text && cell.text->text.GetLength() > 255;
        const int format = m_formats.Enter(cell.text ? &cell.text->style : nullptr,
                                           number   ? number->format
                                           : isLong ? "General"
                                                    : "@",
                                           cell.borders, cell.fill);
        if (number)
            return Record(RecordType::Number).Words({row, column, format}).Double(number->value);
        if (!cell.text || cell.text->text.IsEmpty())
            return Record(RecordType::Blank).Words({row, column, format});
        if (cell.text->text.GetLength() > kLongestText)
            throw CsException(u8"Text delší než 32 767 znaků se nevejde do buňky sešitu.");
        return Record(RecordType::SharedLabel)
            .Words({row, column, format})
            .Dword(m_strings.Enter(cell.text->text));
    }

    /// Up to the rows.
    void AppendHead(std::string& stream) const {
        constexpr int kA4 = 9;
        constexpr int kPortrait = 0x0002;
        const int columns = m_setup.columns.GetCellCount();

        AppendBegin(stream, Substream::Sheet);
        // Paper, scale, first page, pages wide and tall, flags, resolution; header and footer margins;
        // copies.
        Record(RecordType::PageSetup)
            .Words({kA4, 100, 1, 1, 0, m_setup.portrait ? kPortrait : 0, 600, 600})
            .Double(0.5)
            .Double(0.5)
            .Words({1})
            .AppendTo(stream);
        for (int column = 0; column < columns; ++column) {
            // An inch gives 3,450 units, so the cap of 65,280 is reached at nearly 19 inches.
            const int width =
                std::min(MulDiv(m_setup.columns.GetSize(column), kWidthUnitsPerInch, kPrintUnitsPerInch),
                         kWidestColumn);
            Record(RecordType::ColumnInfo)
                .Words({column, column, width, CsXlsFormats::kDefault, 0, 0})
                .AppendTo(stream);
        }
        Record(RecordType::Dimensions)
            .Dword(0)
            .Dword(m_sheet.rowCount)
            .Words({0, columns, 0})
            .AppendTo(stream);
    }

    /// After the cells.
    void AppendTail(std::string& stream) const {
        constexpr int kOrdinaryWindow = 0x00B6;
        constexpr int kShownAndSelected = 0x0600;
        constexpr int kSystemColor = 64;
        // The count and 1,026 spans of 8 bytes make 8,210 bytes, within the 8,224 that a BIFF8
        // record can hold. 2,000 spans become two records, of 1,026 and 974.
        constexpr std::size_t kSpansInRecord = 1026;

        // EndSheet() appends to m_sheets after this call, so the list is empty just for the first
        // sheet.
        const int window = kOrdinaryWindow | (m_sheets.empty() ? kShownAndSelected : 0);
        Record(RecordType::Window2).Words({window, 0, 0, kSystemColor, 0, 0, 0, 0, 0}).AppendTo(stream);
        for (std::span rest(m_sheet.spans); !rest.empty();) {
            const std::span spans = rest.first(std::min(rest.size(), kSpansInRecord));
            Record record = Record(RecordType::MergedCells).Words({static_cast<int>(spans.size())});
            for (const Span& span : spans)
                record.Words({span.firstRow, span.lastRow, span.firstColumn, span.lastColumn});
            record.AppendTo(stream);
            rest = rest.subspan(spans.size());
        }
        Record(RecordType::EndOfFile).AppendTo(stream);
    }

    // An offset takes a fixed four bytes, so a trial call with base 0 already gives the final
    // length. If the stream holds 5,000 bytes and the list takes 60, the base is 5,060 and an
    // offset of 904 becomes 5,964.
    std::string ListSheets(const std::vector<std::uint64_t>& offsets, std::size_t base) const {
        std::string list;
        for (int i = 0; i < std::ssize(offsets); ++i) {
            Record(RecordType::BoundSheet)
                .Dword(Narrow<std::uint32_t>(base + offsets[i]))
                .Words({0})
                .ShortString(SheetName(m_setup.name, i))
                .AppendTo(list);
        }
        return list;
    }

    SheetSetup m_setup;
    CsXlsFormats m_formats;
    biff::CsSharedStrings m_strings;
    CsSpoolFile m_spool;
    std::vector<SpooledSheet> m_sheets;
    Sheet m_sheet;
    bool m_started = false;
    std::string m_cells;
};

} // namespace

std::unique_ptr<ISheetWriter> MakeXlsWriter(const SheetSetup& setup) {
    return std::make_unique<XlsWriter>(setup);
}

} // namespace kavina
