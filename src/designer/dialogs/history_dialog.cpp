/*
 * Runs two dialogs in turn: the first takes a range of days and some layouts of a folder, the
 * second shows the text collected from them. Leaving the folder edit stores the path and lists the
 * folder again, with `m_paths` kept in step with the rows. OK gathers the changes of the selected
 * layouts into `m_result`, which `ShowLayoutHistory` shows and returns.
 */
#include "designer/dialogs/history_dialog.h"

#include "engine/summary/change_history.h"
#include "platform/system/settings.h"
#include "toolkit/dates.h"
#include "toolkit/files/file_info.h"
#include "toolkit/files/file_search.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"
#include "widgets/application.h"

#include <QEvent>

#include <algorithm>

namespace kavina {
namespace {

CString GetLayoutFolder() {
    const CString& root = GetHostEnvironment().rootDir;
    // The host's root folder comes first; the registry is read when that is empty.
    return JoinPath(root.IsEmpty() ? ReadRegistryString(kSettingsKey, "RootDir") : root, "Tisk");
}

// On saving, `date` changes only if the text gives a real date, whose time of day is dropped.
// Otherwise it keeps its old value and the exchange fails at this edit.
void DDX_Date(CDataExchange& dx, QLineEdit& edit, COleDateTime& date) {
    CString text = date.Format();
    DDX_Text(dx, edit, text);
    if (!dx.IsSaving())
        return;
    if (const COleDateTime typed = GetDateOnly(COleDateTime::ParseDateTime(text)); IsNonZeroDate(typed))
        date = typed;
    else
        dx.Fail(edit, "Zadejte datum.");
}

} // namespace

// `m_to` copies `m_from`, which is declared before it, so both start on the same day even if
// midnight passes in between.
CdDateRange::CdDateRange()
    : CsDialog("Historie sestav", {260, 210}), m_from(GetToday()), m_to(m_from), m_folder(GetLayoutFolder()) {
    AddControls({
        {Static::Label, "Od data", {7, 7, 44, 12}},
        {m_fromEdit, {54, 7, 60, 12}},
        {Static::Label, "Do data", {128, 7, 36, 12}},
        {m_toEdit, {167, 7, 60, 12}},
        {Static::Heading, u8"Vyhledat změny sestav", {7, 27, 246, 10}},
        {Static::Label, u8"v adresáři", {7, 39, 44, 12}},
        {m_folderEdit, {54, 39, 199, 12}, Anchor::Wide},
        {m_layoutList, {7, 55, 246, 127}, Anchor::All},
    });
    AddOkCancel();
    m_layoutList.setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_folderEdit.installEventFilter(this);
    FillList();
}

CdDateRange::~CdDateRange() {
    // The edit may lose the focus when the list is gone already.
    m_folderEdit.removeEventFilter(this);
}

void CdDateRange::DoDataExchange(CDataExchange& dx) {
    DDX_Date(dx, m_fromEdit, m_from);
    DDX_Date(dx, m_toEdit, m_to);
    DDX_Path(dx, m_folderEdit, m_folder);
    // Equal dates are accepted and mean a single day.
    if (dx.IsSaving() && m_from > m_to)
        dx.Fail(m_fromEdit, u8"První datum je větší než druhé.");
}

bool CdDateRange::OnOK() {
    if (!CsDialog::OnOK())
        return false;
    const CWaitCursor wait;
    m_result = CollectLayoutChanges(GetSelectedPaths(), m_from, m_to);
    return true;
}

bool CdDateRange::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_folderEdit && event->type() == QEvent::FocusOut) {
        // Exchanges the path alone, so leaving the folder edit does not check dates that are still
        // half typed.
        CDataExchange save(Exchange::SaveValid);
        DDX_Path(save, m_folderEdit, m_folder);
        FillList();
    }
    return CsDialog::eventFilter(watched, event);
}

void CdDateRange::FillList() {
    // Must come before the clearing, because it reads both the rows and `m_paths`.
    const std::vector<CString> selected = GetSelectedPaths();
    m_layoutList.clear();
    m_paths.clear();
    // A folder that cannot be listed gives an empty list.
    for (const FolderEntry& entry : ListFolder(m_folder, "*.rkv").value_or(std::vector<FolderEntry>())) {
        if (entry.isFolder || IsReadOnlyFile(entry.path))
            continue;
        // Path and row are added together. Skipped entries add neither, so a row number is also an
        // index into `m_paths`.
        m_paths.push_back(entry.path);
        auto* row = new QListWidgetItem(entry.name.ToQString(), &m_layoutList);
        row->setSelected(std::ranges::find(selected, entry.path) != selected.end());
    }
}

std::vector<CString> CdDateRange::GetSelectedPaths() const {
    std::vector<CString> paths;
    for (int row = 0; row < m_layoutList.count(); ++row)
        if (m_layoutList.item(row)->isSelected())
            paths.push_back(m_paths[row]);
    return paths;
}

CdEdit::CdEdit(CString text) : CsDialog(u8"KAVINA - seznam úprav", {340, 220}), m_text(std::move(text)) {
    AddControls({{m_textEdit, {7, 7, 326, 185}, Anchor::All}});
    AddButtons({&OkButton()});
    m_textEdit.setReadOnly(true);
    m_textEdit.setTabChangesFocus(true);
    m_textEdit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CdEdit::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_textEdit, m_text);
}

std::optional<CString> ShowLayoutHistory() {
    CdDateRange range;
    if (!range.DoModal())
        return std::nullopt;
    CdEdit(range.GetResult()).DoModal();
    return range.GetResult();
}

} // namespace kavina
