/*
 * Asks, in a wizard of one page, whether a user's copy of a replaced report stays in use or
 * becomes a custom report. The selected radio button is exchanged with a bool, which GetChoice
 * turns into a LayoutUpdate for the caller.
 */
#include "designer/dialogs/update_wizard.h"

#include "toolkit/text/format.h"

namespace kavina {
namespace {

constexpr const char8_t* kTitle = u8"Aktualizace sestavy";

} // namespace

CwAktualPage::CwAktualPage(const CString& reportName) : CsWizardPageCommonBase(kTitle, {330, 116}) {
    SetHeaderTexts(FormatText(u8"Nový originál sestavy '%s'", reportName), {});
    const CString explanation =
        FormatText(u8"Aktualizací programu byla originální tisková sestava '%s' nahrazena novou verzí.\n"
                   u8"Starší verze sestavy měla vytvořenou uživatelskou náhradu originálu.",
                   reportName);
    AddControls({
        {Static::Note, explanation, {7, 7, 316, 34}},
        {Static::Heading, u8"Vyberte z následujících možností:", {7, 45, 316, 10}},
        {m_choiceRadios[0], u8"Nadále používat uživatelskou náhradu originálu", {14, 60, 309, 10}},
        {m_choiceRadios[1],
         u8"Z uživatelské náhrady originálu vytvořit uživatelskou sestavu",
         {14, 73, 309, 10}},
        {Static::Note, u8"Více informací naleznete v nápovědě programu.", {7, 98, 316, 10}},
    });
}

LayoutUpdate CwAktualPage::GetChoice() const {
    return m_makeCustomReport ? LayoutUpdate::MakeCustomReport : LayoutUpdate::KeepUserCopy;
}

void CwAktualPage::DoDataExchange(CDataExchange& dx) {
    // The first button stands for false and the second for true, so swapping them in the
    // constructor would reverse the answer.
    DDX_Radio(dx, m_choiceRadios, m_makeCustomReport);
}

void CwAktualPage::OnSetActive() {
    // This is the only page, so there is nothing to go back to.
    HideWizardButtons(WizardButtons::Back);
    CsWizardPageCommonBase::OnSetActive();
}

CdAktual::CdAktual(const CString& reportName)
    : CsWizardCommonBase(kTitle, "pictures/wizard-watermark.svg", "pictures/wizard-header.svg"),
      m_page(reportName) {
    // The page is a member and is therefore destroyed before the wizard base that it is added to.
    AddPage(m_page);
}

} // namespace kavina
