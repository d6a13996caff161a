#pragma once

#include "kavina/prompts.h"
#include "widgets/controls/radio_group.h"
#include "widgets/dialogs/wizard.h"

namespace kavina {

class CwAktualPage : public CsWizardPageCommonBase {
public:
    explicit CwAktualPage(const CString& reportName);

    LayoutUpdate GetChoice() const;

private:
    void DoDataExchange(CDataExchange& dx) override;
    void OnSetActive() override;

    bool m_makeCustomReport = false;
    CsRadioGroup m_choiceRadios{2};
};

/// "Aktualizace sestavy": what is to become of a user's copy of a layout that an update has replaced.
class CdAktual : public CsWizardCommonBase {
public:
    explicit CdAktual(const CString& reportName);

    /// After Finish.
    LayoutUpdate GetChoice() const { return m_page.GetChoice(); }

private:
    CwAktualPage m_page;
};

} // namespace kavina
