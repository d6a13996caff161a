#pragma once

#include "kavina/prompts.h"
#include "widgets/controls/radio_group.h"
#include "widgets/dialogs/dialog.h"

#include <QListWidget>

namespace kavina {

/// "Nová sestava": the kind of a new layout and its data. Without a source OK is disabled.
class CRecordDlg : public CsDialog {
public:
    explicit CRecordDlg(std::vector<DataSource> sources);

    /// After OK.
    DataSourceChoice GetChoice() const;

private:
    std::vector<DataSource> m_sources; ///< In the order of the list.
    CsRadioGroup m_kindRadios{4};
    QListWidget m_sourceList;
};

} // namespace kavina
