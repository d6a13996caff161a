#pragma once

#include "kavina/cstring.h"
#include "output/spreadsheet/catalogue.h"

#include <cstdint>

/// The records of an Excel 97 workbook (BIFF8).
namespace kavina::biff {

enum class RecordType : std::uint16_t {
    EndOfFile = 0x000A,
    Font = 0x0031,
    Continue = 0x003C,
    Window1 = 0x003D,
    CodePage = 0x0042,
    ColumnInfo = 0x007D,
    BoundSheet = 0x0085,
    Palette = 0x0092,
    PageSetup = 0x00A1,
    CellFormat = 0x00E0,
    MergedCells = 0x00E5,
    SharedStrings = 0x00FC,
    SharedLabel = 0x00FD,
    Dimensions = 0x0200,
    Blank = 0x0201,
    Number = 0x0203,
    Row = 0x0208,
    Window2 = 0x023E,
    Style = 0x0293,
    NumberFormat = 0x041E,
    BeginOfFile = 0x0809,
};

constexpr std::size_t kLongestRecord = 8224;

/// The body of one record, built field by field.
class Record {
public:
    explicit Record(RecordType type) : m_type(type) {}

    Record& Byte(int value);
    Record& Words(std::initializer_list<int> values);
    Record& Dword(std::uint32_t value);
    Record& Double(double value);
    /// The characters alone, as UTF-16.
    Record& Characters(std::string_view text);
    /// With a length of one byte, or of two.
    Record& ShortString(const CString& text);
    Record& String(const CString& text);

    std::size_t GetRoom() const { return kLongestRecord - m_body.size(); }
    void AppendTo(std::string& stream) const;

private:
    RecordType m_type;
    std::string m_body;
};

/// The table of shared strings, continued over as many records as it needs.
void AppendSharedStrings(std::string& stream, const CsCatalogue<CString>& strings, std::uint32_t uses);

} // namespace kavina::biff
