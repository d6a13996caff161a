/*
 * Holds one working copy of the format settings, m_values, between the selected fields or the
 * sample on one side and the controls on the other. Transfer, WriteSample and ReadSample all pass
 * through TransferFormat, while DoDataExchange hands parts of the copy to ExchangeNumber and
 * ExchangeLetters.
 */
#pragma once

#include "designer/pages/object_page.h"

namespace kavina {

/// "Formát": how fields print numbers, dates, texts and truth values. A group of controls is live when some
/// selected field can use it, and only such fields take its values.
class CCisloDlg : public CObjPropertyPage {
public:
    explicit CCisloDlg(CObjPropertySheet& sheet);

private:
    struct Number {
        // Both are combo rows, not amounts: roundAt 4 means "0,01".
        CsMixed<int> decimals, roundAt;
        CsMixed<RoundingKind> rounding;
        CsMixed<bool> hideZero, groupThousands, spaceBeforeSymbol;
        CsMixed<CString> thousandsSeparator, decimalSeparator, ownSymbol;
        CsMixed<CurrencySymbol> symbol;
    };
    struct Letters {
        CsMixed<bool> whole;
        CsMixed<int> first, last;
        CsMixed<CString> translationKey;
    };
    // Being one struct, it lets KeepSampleValues save and restore everything by plain assignment,
    // and lets DoDataExchange swap in a blank for an unused group.
    struct Values {
        Number number;
        Letters letters;
        CsMixed<int> dateMask;
        CsMixed<CString> trueText, falseText;
    };

    void Transfer(CsTransfer transfer, CoObj& object) override;
    void WriteSample(CoText& sample) override;
    void ReadSample(CoField& sample) override;
    std::function<void()> KeepSampleValues() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;

    void AddNumberControls();
    void AddOtherControls();
    void TransferFormat(CsTransfer transfer, CsFieldFormat& format, FormatCategory category);
    void ExchangeNumber(CDataExchange& dx, Number& number);
    void ExchangeLetters(CDataExchange& dx, Letters& letters);
    void UpdateNumberControls();
    bool Has(FormatCategory category) const;
    // Stricter than Has: whatever is live is also shown.
    bool IsLive(FormatCategory group) const;

    Values m_values;

    QComboBox m_decimalsCombo, m_roundAtCombo, m_roundingCombo, m_dateCombo;
    QCheckBox m_hideZeroBox, m_groupBox, m_spaceBox, m_wholeBox;
    QLineEdit m_thousandsEdit, m_pointEdit, m_symbolEdit;
    QLineEdit m_firstEdit, m_lastEdit, m_keyEdit, m_trueEdit, m_falseEdit;
    // Buttons 0, 1 and 2 are none, standard and own; DDX_Radio exchanges the choice as a
    // CurrencySymbol.
    CsRadioGroup m_symbolRadios{3};
};

} // namespace kavina
