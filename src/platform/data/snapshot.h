#pragma once

#include "kavina/variant.h"
#include "platform/data/result_columns.h"
#include "platform/data/row_store.h"

#include <map>
#include <optional>

namespace kavina {

/// The result of a query, whole or as far as it has been read. Every engine hands over its values as it has
/// them, and they are given their column's type here, so all engines agree. A value that does not fit throws
/// CsDaoException.
///
/// A column that declares no type takes one from all its values. While the result is incomplete it has the
/// type of those read so far, which `UpdateTypes` settles; `TypesChanged` tells when a later value changed
/// one after that.
class CsSnapshot {
public:
    /// Begin, then the values row by row and column by column, then Finish.
    void Begin(std::shared_ptr<const CsResultColumns> columns);
    void AddNull();
    void AddInteger(std::int64_t value);
    void AddReal(double value);
    /// Code page 1250. Also a number with a decimal point, or an ISO date, for a column of that type.
    /// `unkept` is the first character that the text lost on its way into the code page; reading the value
    /// tells it to a `CsUnkeptTextWatch`.
    void AddText(std::string_view text, std::optional<char32_t> unkept = std::nullopt);
    /// A column of the type Binary takes only nulls: its values are not read.
    void AddBinary();
    void Finish();
    bool IsComplete() const { return m_complete; }

    /// The values read so far decide the types of the columns that declare none.
    void UpdateTypes();
    bool TypesChanged() const { return m_typesChanged; }

    int GetRowCount() const { return m_rows.GetRowCount(); }
    int GetColumnCount() const { return m_columns->GetCount(); }
    const CsResultColumns& GetColumns() const { return *m_columns; }

    /// The row and the column must exist.
    CsDaoFieldInfo GetFieldInfo(int column) const;
    COleVariant GetValue(int row, int column) const;

private:
    /// What the values of a column without a fixed type have been so far.
    struct ValuesSeen {
        bool longs = false;
        bool otherNumbers = false;
        bool dates = false;
        bool otherTexts = false;

        DataType ChooseType(ResultColumn::Typing typing) const;
    };

    const ResultColumn& Column() const { return (*m_columns)[m_nextColumn]; }
    void AddCell(const Cell& cell);
    void AddTextCell(std::string_view text);
    void NextColumn();
    [[noreturn]] void Refuse(const CString& value) const;

    std::shared_ptr<const CsResultColumns> m_columns;
    std::vector<DataType> m_types;
    std::vector<ValuesSeen> m_seen;
    CsRowStore m_rows;
    /// By row and column: the few texts that lost a character.
    std::map<std::pair<int, int>, char32_t> m_unkept;
    int m_nextColumn = 0;
    bool m_complete = false;
    bool m_typesChanged = false;
};

} // namespace kavina
