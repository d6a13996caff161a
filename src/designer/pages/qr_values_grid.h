#pragma once

#include "designer/pages/grid.h"
#include "objects/qr/qr_data.h"

namespace kavina {

/// The values of payment codes, a row for each that the type takes. It shows those of the last code that was
/// loaded, and stores only those that the user has changed.
class CsQrValuesGrid : public CHGrid {
public:
    CsQrValuesGrid();

    void Load(const CaQrData& values) { m_values = m_loaded = values; }
    void Store(CaQrData& values) const;
    const CaQrData& GetValues() const { return m_values; }
    void ShowType(enQrType type);
    void RenameItem(const CString& key, const CString& newKey);

    bool IsOnValue() const;
    /// Both are for the current row.
    CString GetValue() const;
    void SetValue(const CString& value);

private:
    CaQrData m_loaded;
    CaQrData m_values;
    std::vector<CString> m_keyOfRow;
};

} // namespace kavina
