#pragma once

#include "kavina/prompts.h"
#include "widgets/dialogs/dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace kavina {

/// "Převod políček databáze": asks which table takes the place of one that the report lacks: one of the
/// report's, or one that the user types.
class CdPrevod : public CsDialog {
public:
    explicit CdPrevod(const FieldConversionRequest& request);

    /// After OK. The table is empty when there was none to choose.
    const FieldConversion& GetConversion() const { return m_conversion; }

private:
    void DoDataExchange(CDataExchange& dx) override;

    FieldConversion m_conversion;

    QLabel m_columnLabel;
    QLabel m_tableLabel;
    QComboBox m_targetCombo;
    QCheckBox m_allFieldsCheck;
};

} // namespace kavina
