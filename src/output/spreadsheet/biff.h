#pragma once

#include "kavina/cstring.h"
#include "platform/system/spool_file.h"

#include <cstdint>
#include <unordered_map>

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
    /// Changes the field at a place in the body.
    void SetDword(std::size_t at, std::uint32_t value);

private:
    RecordType m_type;
    std::string m_body;
};

/// The table of shared strings, continued over as many records as it needs, which waits in a temporary
/// file while the cells enter its strings. A string that comes again takes the entry of its first
/// appearance while the strings remembered fit in `remembered` bytes of memory; past that, a string not
/// remembered takes an entry of its own each time it comes.
class CsSharedStrings {
public:
    static constexpr std::size_t kRemembered = 8 << 20;

    explicit CsSharedStrings(std::size_t remembered = kRemembered);

    /// The index of the entry, for one more use of it.
    std::uint32_t Enter(const CString& text);
    std::uint64_t GetSize() const;
    /// Passes the records in pieces.
    void WriteTo(const std::function<void(std::string_view)>& write);

private:
    void Continue();

    std::size_t m_remembered;
    std::unordered_map<CString, std::uint32_t> m_known;
    std::uint32_t m_count = 0;
    std::uint32_t m_uses = 0;
    /// The first record holds the counts, which are known last.
    std::optional<Record> m_first;
    Record m_record;
    CsSpoolFile m_rest;
};

} // namespace kavina::biff
