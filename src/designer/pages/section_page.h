#pragma once

#include "designer/pages/object_page.h"
#include "designer/pages/section_order.h"
#include "objects/section.h"

#include <QListWidget>

#include <set>

namespace kavina {

/// "Sekce": all sections of the layout, their print switches and their order. Unlike the other pages it
/// changes the document at once, without saving undo states; after Cancel the caller goes back to the last.
class CSplitDlg : public CObjPropertyPage {
public:
    explicit CSplitDlg(CObjPropertySheet& sheet);
    ~CSplitDlg() override;

    bool HasChangedDocument() const { return m_changed; }

private:
    void Transfer(CsTransfer transfer, CoObj& object) override;
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnApply() override;

    void AddSwitches();
    void ConnectCommands();
    ClSekce& Sections() const;
    CoSekce& Current() const { return Sections().GetAtIndex(m_current); }
    void ExchangeSwitches(CDataExchange& dx, CsSectionSettings& settings);
    void Change(CoSekce& section, const CsSectionSettings& settings);
    /// The command gives the row to choose next, or nothing when it was not done.
    void OnCommand(QPushButton& button, std::function<std::optional<int>(CoSekce&)> command);
    void ChooseCondition();
    void FillList();

    int m_current = 0;
    bool m_changed = false;
    /// The sections whose condition names an item that someone chose: those printed conditionally when the
    /// page opened, and those given an item here. Any other section's item was never chosen.
    std::set<const CoSekce*> m_chosenConditions;

    QListWidget m_list;
    QPushButton m_upButton, m_downButton, m_insertButton, m_deleteButton, m_mergeButton;
    QPushButton m_insertGroupButton, m_deleteGroupButton, m_changeGroupButton, m_conditionButton;
    QCheckBox m_conditionalBox, m_hiddenBox, m_pageBeforeBox, m_pageAfterBox, m_bottomBox;
    QCheckBox m_withNextBox, m_withPreviousBox, m_noHeadersBox, m_repeatBox;
};

} // namespace kavina
