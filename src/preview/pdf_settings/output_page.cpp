/*
 * Lets the user choose the output file's name, what happens to a file that already exists and what
 * follows once the new one is finished. DoDataExchange moves values between the controls and the
 * shared settings in both directions, while UpdateControls decides from the settings and not from
 * the widgets, so a save has to come before it. Handlers that change a setting themselves first
 * save the controls, then alter the settings, then load them back. A page opened for an export
 * offers fewer choices than one opened for the stored settings.
 */
#include "preview/pdf_settings/output_page.h"

#include "toolkit/files/file_dialog.h"
#include "toolkit/files/paths.h"
#include "widgets/application.h"

#include <QEvent>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

struct Placeholder {
    QStringView text;
    QStringView meaning;
};

// The menu shows the rows in this order. Only the text goes into the file name; the meaning is
// just shown beside it.
constexpr Placeholder kPlaceholders[] = {
    {u"<date>", u"Datum (rrr-mm-dd)"},
    {u"<time>", u"Čas (hh.mm.ss)"},
    {u"<company>", u"Název účetní jednotky"},
    {u"<ic>", u"IČ účetní jednotky"},
    {u"<docname>", u"Název sestavy při tisku"},
    {u"<title>", u"Doplněný název sestavy"},
    {u"<username>", u"Uživatelské jméno"},
    {u"<computername>", u"Název počítače"},
    {u"<personal>", u"Umístění osobních dokumentů"},
    {u"<desktop>", u"Uživatelská plocha"},
    {u"<env:TEMP>", u"Hodnota systémové proměnné TEMP"},
};

} // namespace

CdPdfSettingsCommon::CdPdfSettingsCommon(tsPdfExportSettings& settings, bool fromExport)
    : CdPdfSettingsBase(u8"Nastavení výstupu", settings), m_fromExport(fromExport) {
    // Each rectangle is left, top, width and height. The group {7, 36, 295, 67} ends at 36 + 67 =
    // 103, which encloses the four choices from 50 to 96 and leaves a gap before the next group at
    // 106.
    AddControls({
        {Static::Label, u8"Název souboru", {7, 7, 58, 12}},
        {m_fileName, {67, 7, 191, 12}},
        {m_browse, "...", {262, 7, 18, 12}},
        {m_placeholders, "<>", {284, 7, 18, 12}},
        {m_alwaysAsk, u8"Vždy se dotázat na název souboru", {67, 22, 191, 10}},
        {Static::Group, u8"Existující soubor", {7, 36, 295, 67}},
        {m_overwrite[0], u8"Přepsat existující soubor", {14, 50, 150, 10}},
        {m_overwrite[1], u8"Připojit k existujícímu souboru", {14, 62, 150, 10}},
        {m_overwrite[2], u8"Dotázat se, pokud soubor existuje", {14, 74, 150, 10}},
        {m_overwrite[3], u8"Nikdy nepřepisovat", {14, 86, 150, 10}},
        {m_beforeFirst, u8"Kam připojit", {170, 61, 60, 12}},
        {Static::Group, u8"Hotový soubor", {7, 106, 295, 54}},
        {m_fileAction[0], u8"Automaticky otevřít", {14, 120, 150, 10}},
        {m_fileAction[1], u8"Dotázat se, zda otevřít", {14, 132, 150, 10}},
        {m_fileAction[2], u8"Pouze zobrazit oznámení", {14, 144, 150, 10}},
        {m_openFolder, u8"Otevřít složku s PDF souborem", {170, 120, 128, 10}},
        {m_openSettings, u8"Otevřít dialog nastavení před exportem", {7, 164, 200, 10}},
    });
    // The stored flag is the item's value and not its row: the start is row 0 but carries true,
    // which Item turns into 1.
    FillCombo(m_beforeFirst, {Item(StringId::MergeAtStart, true), Item(StringId::MergeAtEnd, false)});
    // The two boxes are only hidden. DoDataExchange still exchanges them, so their settings pass
    // through the page.
    if (fromExport) {
        m_alwaysAsk.hide();
        m_openSettings.hide();
    }

    m_fileName.installEventFilter(this);
    // The signal comes from the user's clicks and not from buttons checked by code, so a load does
    // not trigger another save.
    connect(&m_overwrite, &QButtonGroup::idClicked, this, [this] { OnEdited(); });
    connect(&m_alwaysAsk, &QCheckBox::clicked, this, &CdPdfSettingsCommon::OnAlwaysAsk);
    connect(&m_browse, &QPushButton::clicked, this, [this] { RunUserAction([this] { Browse(); }); });
    connect(&m_placeholders, &QPushButton::clicked, this, &CdPdfSettingsCommon::ShowPlaceholders);
}

void CdPdfSettingsCommon::DoDataExchange(CDataExchange& dx) {
    tsPdfExportSettings& settings = GetSettings();
    DDX_Check(dx, m_alwaysAsk, settings.AlwaysAsk);
    DDX_Path(dx, m_fileName, settings.FileName);
    DDX_Radio(dx, m_overwrite, settings.OverwriteMode);
    DDX_CBItemData(dx, m_beforeFirst, settings.BeforeFirst);
    DDX_Check(dx, m_openSettings, settings.OpenSettings);
    DDX_Radio(dx, m_fileAction, settings.FileAction);
    DDX_Check(dx, m_openFolder, settings.OpenPdfFolder);
}

void CdPdfSettingsCommon::UpdateControls() {
    using enum PdfOverwriteMode;
    const tsPdfExportSettings& settings = GetSettings();
    // The mode's number is the index of its button, so the order of the captions in the
    // constructor must match the enumeration, whose values must stay within 0 to 3.
    const auto offer = [&](PdfOverwriteMode mode, bool offered) {
        m_overwrite[static_cast<int>(mode)].setEnabled(offered && !settings.AlwaysAsk);
    };
    offer(Overwrite, true);
    offer(Append, true);
    offer(Ask, !m_fromExport);
    // For a single export only overwriting and appending remain. A batch export can also skip
    // existing files, but loses the choice to open the folder.
    offer(NeverOverwrite, !m_fromExport || settings.Batch);
    m_beforeFirst.setEnabled(!settings.AlwaysAsk && settings.OverwriteMode == Append);
    m_openFolder.setEnabled(!m_fromExport || !settings.Batch);
}

bool CdPdfSettingsCommon::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed on the name's edit alone, so the watched object needs no test. The
    // event is passed on, as the edit must still handle its focus.
    if (event->type() == QEvent::FocusIn)
        m_caretPlaced = true;
    return CdPdfSettingsBase::eventFilter(watched, event);
}

void CdPdfSettingsCommon::OnAlwaysAsk() {
    // The click is not in the settings yet. Without this save, the load below would put back the
    // old state of the box and drop other edits that were not saved.
    UpdateData(Exchange::SaveValid);
    GetSettings().OverwriteMode = PdfOverwriteMode::NeverOverwrite;
    UpdateData(Exchange::Load);
}

void CdPdfSettingsCommon::Browse() {
    UpdateData(Exchange::SaveValid);
    // A reference into the shared settings, so the assignment below changes them directly and the
    // load then shows the new name.
    CString& file = GetSettings().FileName;
    const std::optional<FileChoice> choice =
        ShowFileDialog({.purpose = FileRequest::Purpose::Save,
                        .folder = GetFolderOfPath(file),
                        .name = file.IsEmpty() ? CString(":pdf") : GetFileNameOfPath(file),
                        .filters = {{"PDF dokument (*.pdf)", "*.pdf"}}});
    // A cancelled dialog gives no choice and leaves the name as it was.
    if (choice) {
        file = choice->path;
        UpdateData(Exchange::Load);
    }
}

void CdPdfSettingsCommon::ShowPlaceholders() {
    QMenu menu(this);
    for (const Placeholder& placeholder : kPlaceholders) {
        const QString text = placeholder.text.toString();
        // The action keeps its own copy of the text, because the local one is gone when the loop
        // moves on and the action runs only later, inside exec.
        menu.addAction(text + u" - "_s + placeholder.meaning.toString(),
                       [this, text] { InsertPlaceholder(text); });
    }
    // exec returns once the menu has closed, so the menu can live on the stack.
    menu.exec(m_placeholders.mapToGlobal(m_placeholders.rect().bottomLeft()));
}

void CdPdfSettingsCommon::InsertPlaceholder(const QString& placeholder) {
    // An edit that never had the focus has no caret chosen by the user, so the text goes to the
    // end. A selection is dropped by moving the caret to its start, since insert would replace it:
    // with "bc" selected in "abc", adding "<ic>" gives "a<ic>bc".
    if (!m_caretPlaced)
        m_fileName.end(false);
    else if (m_fileName.hasSelectedText())
        m_fileName.setCursorPosition(m_fileName.selectionStart());
    m_fileName.insert(placeholder);
    // The focus event also sets m_caretPlaced, so a second placeholder follows the first. This
    // focus reason does not select the whole text, as tabbing into the edit would.
    m_fileName.setFocus(Qt::OtherFocusReason);
}

} // namespace kavina
