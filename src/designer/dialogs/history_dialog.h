#pragma once

#include "kavina/date_time.h"
#include "widgets/dialogs/dialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace kavina {

/// "Historie sestav": asks for some days and some layouts of a folder, and collects their changes.
class CdDateRange : public CsDialog {
public:
    CdDateRange();
    ~CdDateRange() override;

    /// After OK.
    const CString& GetResult() const { return m_result; }

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Files that are listed again stay selected.
    void FillList();
    std::vector<CString> GetSelectedPaths() const;

    COleDateTime m_from;
    COleDateTime m_to;
    CString m_folder;
    std::vector<CString> m_paths; ///< One for each row of the list.
    CString m_result;

    QLineEdit m_fromEdit;
    QLineEdit m_toEdit;
    QLineEdit m_folderEdit;
    QListWidget m_layoutList;
};

/// "KAVINA - seznam úprav": a text to read and copy.
class CdEdit : public CsDialog {
public:
    explicit CdEdit(CString text);

private:
    void DoDataExchange(CDataExchange& dx) override;

    CString m_text;
    QPlainTextEdit m_textEdit;
};

/// Runs both dialogs, and gives the text that was shown. Nothing when the first was cancelled.
std::optional<CString> ShowLayoutHistory();

} // namespace kavina
