#pragma once

#include "kavina/variant.h"
#include "platform/data/field_info.h"

namespace kavina {

class CiVzorec;
class CRpRecordset;

enum class ItemKind {
    None = 0, ///< What CaProm::GetKind says of an index that names no item.
    Field = 1,
    LocalVariable = 2,
    Predefined = 3,
    Formula = 4,
    Unknown = 5, ///< The marker that stands for every name that nothing resolves.
};

/// Something that a layout prints by name: a database column, a variable or a named formula.
struct CiProm {
    static constexpr int kNoField = -3;
    /// As `predefinedId`: `value` was set by the host or cached, and no rule applies any longer.
    static constexpr int kFixedValue = -1;
    /// Characters assumed of a text whose length nobody knows.
    static constexpr int kDefaultTextSize = 15;

    static CiProm LocalVariable(const CString& name);
    static CiProm Formula(const CString& name, CiVzorec& formula);
    static CiProm UnknownMarker();

    ItemKind kind = ItemKind::Unknown;
    CString label; ///< Shown to the user; the name of a local variable or a formula.
    CString group; ///< Its heading in the designer's list; the table of a column.
    /// What layouts store: "Table.Column", "#Variable" or "@Formula". While the item is in a CaProm, only
    /// CaProm::Replace may change it.
    CString key;
    DataType type = DataType::Text;
    int size = kDefaultTextSize;
    bool hasCaption = false; ///< The label is a real caption, not a bare name.
    bool transient = false;  ///< A component brought it in; it is not saved with the layout.

    CRpRecordset* dataSet = nullptr; ///< Of a column; not owned.
    int fieldIndex = kNoField;       ///< Within the data set.
    CString description;             ///< The table that a column really comes from.

    int predefinedId = 0; ///< What the host knows a predefined variable by.
    COleVariant value;    ///< Of a variable.

    CiVzorec* formula = nullptr; ///< Not owned.
};

/// Of a local variable or a formula.
CString MakeItemKey(ItemKind kind, const CString& name);

} // namespace kavina
