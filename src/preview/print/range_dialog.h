#pragma once

#include "kavina/print_choices.h"
#include "widgets/controls/radio_group.h"
#include "widgets/controls/spin_edit.h"
#include "widgets/dialogs/dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace kavina {

/// "Tisk z náhledu" and "Export do PDF": which pages, and how many times.
class CdPrint : public CsDialog {
public:
    struct Setup {
        /// What it opens with. Their `pdf` chooses the form, which for a PDF has no duplex.
        tsPrintChoices choices;
        int maxPage = 1;
        int currentPage = 1;
        bool copiesEnabled = true;
        CString printer;
        CString port; ///< Left out when it is the printer's name.
    };

    explicit CdPrint(const Setup& setup);

    /// After OK. The current page is a range of one.
    tsPrintChoices GetChoices() const;

private:
    enum class Range { All, CurrentPage, FromTo };

    void AddRows(const Setup& setup);
    void DoDataExchange(CDataExchange& dx) override;
    void OnRangeChosen(Range range);

    tsPrintChoices m_choices;
    Range m_range = Range::All;
    int m_maxPage;
    int m_currentPage;

    CsRadioGroup m_rangeRadios{3};
    CsRadioGroup m_oddEvenRadios{3};
    QLineEdit m_fromEdit;
    QLineEdit m_toEdit;
    CsSpinEdit m_copiesSpin;
    QComboBox m_duplexCombo;
    QLabel m_printerLabel;
    QLabel m_portLabel;
};

} // namespace kavina
