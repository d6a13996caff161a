#pragma once

#include "platform/data/field_info.h"

#include <unordered_map>
#include <vector>

namespace kavina {

/// A column as an engine describes it, before any value is known.
struct ResultColumn : CsDaoFieldInfo {
    enum class Typing {
        Declared,    ///< `type` holds.
        WideInteger, ///< Long when all values fit, else double.
        FromValues,  ///< Nothing is declared.
    };

    Typing typing = Typing::Declared;

    /// The type of a decimal column with that many places.
    static DataType DecimalType(int places);
};

/// "table.name", or whichever of the two is not empty.
CString JoinQualifiedName(const CString& table, const CString& name);

/// The columns of a statement; all its results share them. Columns that have one name, ignoring case, are
/// renamed "Table.Column".
class CsResultColumns {
public:
    explicit CsResultColumns(std::vector<ResultColumn> columns);

    int GetCount() const { return static_cast<int>(m_columns.size()); }
    const ResultColumn& operator[](int index) const { return m_columns[index]; }

    /// Ignores case, and also knows the first column by the name it had. -1 when there is none.
    int Find(const CString& name) const;

private:
    std::vector<ResultColumn> m_columns;
    std::unordered_map<CString, int> m_byUpperName;
};

} // namespace kavina
