#pragma once

#include "kavina/spreadsheet.h"
#include "preview/event_pump.h"
#include "widgets/controls/radio_group.h"
#include "widgets/dialogs/dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <array>

namespace kavina {

/// "Export tiskové sestavy". It runs the export itself, and ends with OK once the file is written and handed
/// to the desktop. After a failure it stays open; "Storno" stops a running export and closes it.
class CdExport : public CsDialog {
public:
    CdExport(tsSpreadsheetSettings proposed, SpreadsheetRun run);
    ~CdExport() override;

    void reject() override;

private:
    enum class State { Choosing, Running, Stopping };
    static constexpr std::size_t kOptionCount = 5;

    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnOK() override;

    void ApplyType();
    void MakeUniqueFileName();
    void Browse();
    void SetState(State state);
    bool ShowProgress(const SpreadsheetProgress& progress);
    void ResetProgress();
    void OpenFile();

    tsSpreadsheetSettings m_settings;
    SpreadsheetRun m_run;
    State m_state = State::Choosing;
    CsEventPump m_pump;

    QLineEdit m_file;
    QPushButton m_browse;
    QLabel m_fileTitle;
    CsRadioGroup m_type{5};
    std::array<QCheckBox, kOptionCount> m_options;
    QLabel m_status;
    QProgressBar m_stepProgress;
    QProgressBar m_overallProgress;
};

} // namespace kavina
