/*
 * Turns the values an engine hands over into cells, and cells back into variants of the column's
 * type. The Add methods fill the columns in order, and NextColumn ends the row after the last one.
 * A declared column converts or refuses a value as it arrives. Other columns keep it nearly as it
 * came and note its sort in m_seen, from which UpdateTypes picks the type that GetValue applies on
 * reading. UpdateTypes or Finish must therefore run before GetFieldInfo or GetValue, which index
 * m_types.
 */
#include "platform/data/snapshot.h"

#include "kavina/dao_exception.h"
#include "platform/data/iso_date.h"
#include "platform/values/narrow.h"
#include "platform/values/number_text.h"
#include "platform/values/text_watch.h"

namespace kavina {

namespace {

using Typing = ResultColumn::Typing;

Cell IntegerCell(std::int64_t value) {
    return {.kind = Cell::Kind::Integer, .integer = value};
}

Cell RealCell(double value) {
    return {.kind = Cell::Kind::Real, .real = value};
}

std::optional<Cell> CellIf(bool fits, const Cell& cell) {
    return fits ? std::optional(cell) : std::nullopt;
}

bool IsText(DataType type) {
    return type == DataType::Text || type == DataType::Memo;
}

bool IsReal(DataType type) {
    return type == DataType::Single || type == DataType::Double;
}

// A declared column keeps truth values and integers as integers, money as ten-thousandths, and dates as days.

std::optional<Cell> FitInteger(DataType type, std::int64_t value) {
    switch (type) {
    // Both -1 and 1 are taken for true, and the number is kept; IntegerValue later reduces it to a
    // truth value.
    case DataType::Boolean: return CellIf(value >= -1 && value <= 1, IntegerCell(value));
    case DataType::Byte: return CellIf(std::in_range<std::uint8_t>(value), IntegerCell(value));
    case DataType::Integer: return CellIf(std::in_range<std::int16_t>(value), IntegerCell(value));
    case DataType::Long: return CellIf(std::in_range<std::int32_t>(value), IntegerCell(value));
    case DataType::Currency: {
        // An amount of 12 becomes 120000. On overflow `value` holds a wrapped number, which CellIf
        // then discards.
        const bool overflows = __builtin_mul_overflow(value, COleCurrency::kScale, &value);
        return CellIf(!overflows, IntegerCell(value));
    }
    // Single and Double take any integer. Types not listed, Date among them, take none.
    default: return CellIf(IsReal(type), RealCell(static_cast<double>(value)));
    }
}

std::optional<Cell> FitReal(DataType type, double value) {
    switch (type) {
    case DataType::Double: return RealCell(value);
    case DataType::Single:
        // Only the range is checked here. The cell keeps the double, and RealValue narrows it on
        // reading.
        return CellIf(std::abs(value) <= std::numeric_limits<float>::max(), RealCell(value));
    case DataType::Currency: {
        const COleCurrency amount = COleCurrency::FromDouble(value);
        return CellIf(amount.IsValid(), IntegerCell(amount.GetScaled()));
    }
    default:
        // A whole number goes through the integer ranges, so 3.0 fits a Long and 3.5 does not. NaN
        // is unequal to itself and is refused too.
        return value == std::trunc(value) ? FitInteger(type, TruncateToInt<std::int64_t>(value))
                                          : std::nullopt;
    }
}

std::optional<Cell> FitText(DataType type, std::string_view text) {
    if (type == DataType::Date) {
        const std::optional<COleDateTime> date = ParseIsoDate(text);
        return date ? std::optional(RealCell(date->GetDays())) : std::nullopt;
    }
    if (type == DataType::Currency) {
        // Parsed as a decimal and not as a double, so no binary rounding touches the amount:
        // "12.5" becomes 125000.
        const std::optional<Decimal96> number = Decimal96::Parse(text, '.');
        const auto scaled = number ? number->ToInteger(COleCurrency::kDecimals) : std::nullopt;
        return scaled ? std::optional(IntegerCell(*scaled)) : std::nullopt;
    }
    // All other types go through a double, so "1" suits a Boolean or a Byte and "1.5" does not.
    const std::optional<double> number = ParseDouble(CString(text));
    return number ? FitReal(type, *number) : std::nullopt;
}

int SizeOf(DataType type, int declaredSize) {
    switch (type) {
    case DataType::Boolean:
    case DataType::Byte: return 1;
    case DataType::Integer: return 2;
    case DataType::Long:
    case DataType::Single: return 4;
    case DataType::Currency:
    case DataType::Double:
    case DataType::Date: return 8;
    case DataType::Text: return declaredSize;
    default: return 0;
    }
}

COleVariant IntegerValue(DataType type, std::int64_t value) {
    switch (type) {
    case DataType::Boolean: return value != 0;
    case DataType::Byte: return static_cast<std::uint8_t>(value);
    case DataType::Integer: return static_cast<std::int16_t>(value);
    case DataType::Long: return static_cast<std::int32_t>(value);
    case DataType::Currency: return COleCurrency::FromScaled(value);
    // Such cells come from columns typed by their values: with 3 and 5000000000 the column turns
    // Double, though both are kept as integers.
    case DataType::Double: return static_cast<double>(value);
    // Integers in a text column, declared or chosen because of other values, are formatted only
    // now.
    default: return IntToText(value);
    }
}

COleVariant RealValue(DataType type, double value) {
    switch (type) {
    case DataType::Single: return static_cast<float>(value);
    case DataType::Double: return value;
    case DataType::Date: return COleDateTime(value);
    default: return ShortestToText(value);
    }
}

} // namespace

DataType CsSnapshot::ValuesSeen::ChooseType(Typing typing) const {
    // Nothing but text can show dates and numbers together, so a date and a 5 in one column make
    // it Memo.
    if (otherTexts || (dates && (longs || otherNumbers)))
        return DataType::Memo;
    if (dates)
        return DataType::Date;
    if (otherNumbers)
        return DataType::Double;
    // Here only longs or nulls were seen. A column of nulls alone becomes Long when it is a
    // WideInteger and Memo otherwise.
    return longs || typing == Typing::WideInteger ? DataType::Long : DataType::Memo;
}

void CsSnapshot::Begin(std::shared_ptr<const CsResultColumns> columns) {
    m_columns = std::move(columns);
    m_seen.assign(GetColumnCount(), {});
    m_rows.Reset(GetColumnCount());
    m_unkept.clear();
    m_nextColumn = 0;
    // Empty means that no types were settled yet, so the first UpdateTypes does not count as a
    // change.
    m_types.clear();
    m_complete = m_typesChanged = false;
}

void CsSnapshot::AddNull() {
    AddCell({});
}

void CsSnapshot::AddInteger(std::int64_t value) {
    const ResultColumn& column = Column();
    if (column.typing != Typing::Declared) {
        // Noted before AddCell, which moves m_nextColumn on.
        ValuesSeen& seen = m_seen[m_nextColumn];
        (std::in_range<std::int32_t>(value) ? seen.longs : seen.otherNumbers) = true;
        AddCell(IntegerCell(value));
    } else if (const auto cell = IsText(column.type) ? IntegerCell(value) : FitInteger(column.type, value)) {
        AddCell(*cell);
    } else {
        Refuse(IntToText(value));
    }
}

void CsSnapshot::AddReal(double value) {
    const ResultColumn& column = Column();
    std::optional<Cell> cell;
    if (column.typing == Typing::Declared) {
        cell = IsText(column.type) ? RealCell(value) : FitReal(column.type, value);
    } else {
        m_seen[m_nextColumn].otherNumbers = true;
        // A WideInteger column takes a real only when it is whole: 4e10 passes, 2.5 is refused.
        cell = CellIf(column.typing == Typing::FromValues || value == std::trunc(value), RealCell(value));
    }
    // FitReal lets NaN and infinity into a Double, so they are stopped here. Refuse does not
    // return, hence the cell exists below.
    if (!cell || !std::isfinite(value))
        Refuse(ShortestToText(value));
    AddCell(*cell);
}

void CsSnapshot::AddText(std::string_view text, std::optional<char32_t> unkept) {
    // Must come before the cell is added. The open row is not counted yet, so the count is its
    // index: the second column of the third row gets the key (2, 1).
    if (unkept)
        m_unkept.emplace(std::pair(GetRowCount(), m_nextColumn), *unkept);
    const ResultColumn& column = Column();
    if (column.typing == Typing::FromValues) {
        // A time alone is as likely to be a text that the statement formatted.
        const bool isDate = text.find('-') != std::string_view::npos && ParseIsoDate(text);
        // The text itself is stored even for a date, so the column can still become Memo and show
        // it as it was written.
        ValuesSeen& seen = m_seen[m_nextColumn];
        (isDate ? seen.dates : seen.otherTexts) = true;
        AddTextCell(text);
    } else if (column.typing == Typing::WideInteger) {
        const std::optional<std::int64_t> number = ParseInt64(CString(text));
        if (!number)
            Refuse(CString(text));
        // AddInteger both notes the value and moves to the next column, so nothing more is done
        // here.
        AddInteger(*number);
    } else if (IsText(column.type)) {
        AddTextCell(text);
    } else if (const std::optional<Cell> cell = FitText(column.type, text)) {
        AddCell(*cell);
    } else {
        Refuse(CString(text));
    }
}

void CsSnapshot::AddBinary() {
    // A column typed by its values takes a binary value as a null, which leaves its type open; any
    // other column refuses it.
    if (Column().typing != Typing::FromValues)
        Refuse(u8"(binární data)");
    AddNull();
}

void CsSnapshot::AddCell(const Cell& cell) {
    m_rows.Add(cell);
    NextColumn();
}

void CsSnapshot::AddTextCell(std::string_view text) {
    m_rows.AddText(text);
    NextColumn();
}

void CsSnapshot::NextColumn() {
    // The row counts, and can be read, only after its last column is filled.
    if (++m_nextColumn == GetColumnCount()) {
        m_nextColumn = 0;
        m_rows.EndRow();
    }
}

void CsSnapshot::Refuse(const CString& value) const {
    constexpr int kShownLength = 60;
    // Called before the column moves on, so Column() is the one at fault. The row number shown
    // starts at 1, and a long value is cut to 60 characters.
    throw CsDaoException(DaoError::ValueDoesNotFit, "Hodnota '" + value.Left(kShownLength) +
                                                        u8"' v záznamu " + IntToText(GetRowCount() + 1) +
                                                        u8" neodpovídá typu sloupce '" + Column().name +
                                                        "'.");
}

void CsSnapshot::Finish() {
    UpdateTypes();
    m_complete = true;
}

void CsSnapshot::UpdateTypes() {
    std::vector<DataType> types;
    for (int index = 0; index < GetColumnCount(); ++index) {
        const ResultColumn& column = GetColumns()[index];
        types.push_back(column.typing == Typing::Declared ? column.type
                                                          : m_seen[index].ChooseType(column.typing));
    }
    // Once set, it stays until Begin. Long after the first rows and Double after a later 2.5 is a
    // change.
    m_typesChanged = m_typesChanged || (!m_types.empty() && types != m_types);
    m_types = std::move(types);
}

CsDaoFieldInfo CsSnapshot::GetFieldInfo(int column) const {
    CsDaoFieldInfo info = GetColumns()[column];
    info.type = m_types[column];
    // The argument is still the declared size, which only Text keeps; Memo and other types without
    // a fixed size get 0.
    info.size = SizeOf(info.type, info.size);
    return info;
}

COleVariant CsSnapshot::GetValue(int row, int column) const {
    const Cell& cell = m_rows.GetCell(row, column);
    const DataType type = m_types[column];
    switch (cell.kind) {
    case Cell::Kind::Integer: return IntegerValue(type, cell.integer);
    case Cell::Kind::Real: return RealValue(type, cell.real);
    case Cell::Kind::Text:
        // Date is chosen only if every text seen up to then parsed as a date, so the result is
        // there for rows added before the types were settled.
        if (type == DataType::Date)
            return *ParseIsoDate(m_rows.GetText(row, cell));
        if (!m_unkept.empty())
            if (const auto unkept = m_unkept.find({row, column}); unkept != m_unkept.end())
                CsUnkeptTextWatch::Note(unkept->second);
        return CString(m_rows.GetText(row, cell));
    case Cell::Kind::Null: break;
    }
    return COleVariant::Null();
}

} // namespace kavina
