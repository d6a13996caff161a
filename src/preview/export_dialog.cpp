/*
 * Lets the user choose a file, a type and options, and runs the spreadsheet export inside the open
 * dialog. OnOK calls the export directly; the export calls ShowProgress, which pumps events, and a
 * cancel handled there reaches reject. While an export runs, reject only sets the state to
 * Stopping, ShowProgress then returns false, and OnOK closes the dialog after the export has
 * returned. The controls and m_settings are kept alike through UpdateData, and m_state decides
 * what may be edited.
 */
#include "preview/export_dialog.h"

#include "output/spreadsheet/export_file.h"
#include "platform/system/native_path.h"
#include "platform/system/process.h"
#include "preview/print/elided_text.h"
#include "resources/strings.h"
#include "toolkit/files/file_dialog.h"
#include "toolkit/files/paths.h"
#include "toolkit/reporting.h"
#include "toolkit/text/format.h"
#include "widgets/application.h"

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

struct OptionBox {
    // A member pointer lets one table serve both the options that a type offers and the values
    // that the user has set.
    bool tsSpreadsheetOptions::*option;
    const char8_t* caption;
    int top;
};

// No type has both the second and the third, so they share a place.
constexpr OptionBox kOptions[] = {
    {&tsSpreadsheetOptions::noRepeatedPageHeaders, u8"&Neopakovat hlavičky stránek", 51},
    {&tsSpreadsheetOptions::exportEmptyTexts, u8"Exportovat prázdné texty", 63},
    {&tsSpreadsheetOptions::narrowEmptyRows, u8"Zúžit řádky s prázdným vyplněním stránky", 63},
    {&tsSpreadsheetOptions::showConflicts, u8"Zobrazit &konfliktní překrývající se texty", 75},
    {&tsSpreadsheetOptions::nonBreakingSpaces, u8"Použít pevné &mezery ( &&nbsp; )", 87},
};

} // namespace

CdExport::CdExport(tsSpreadsheetSettings proposed, SpreadsheetRun run)
    : CsDialog(u8"Export tiskové sestavy", {320, 202}), m_settings(std::move(proposed)),
      m_run(std::move(run)) {
    // The header sizes the array of check boxes without seeing the table, so this keeps the two in
    // step.
    static_assert(std::size(kOptions) == kOptionCount);
    AddControls({
        {Static::Label, u8"Výstupní &soubor:", {7, 7, 66, 12}},
        {m_file, {75, 7, 216, 12}},
        {m_browse, "...", {295, 7, 18, 12}},
        {m_fileTitle, {76, 22, 215, 10}},
        {Static::Group, u8"Formát", {7, 37, 112, 79}},
        {m_type[0], "MS E&xcel 2003 (htm)", {14, 51, 100, 10}},
        {m_type[1], "MS Excel  97 (xls)", {14, 63, 100, 10}},
        {m_type[2], "&HTML", {14, 75, 100, 10}},
        {m_type[3], "HTML 3.2", {14, 87, 100, 10}},
        {m_type[4], "HTML 2.0", {14, 99, 100, 10}},
        {Static::Group, "Volby", {126, 37, 187, 79}},
    });
    for (std::size_t index = 0; index < kOptionCount; ++index)
        AddControls({{m_options[index], kOptions[index].caption, {133, kOptions[index].top, 175, 10}}});
    AddControls({
        {m_status, {7, 122, 306, 10}},
        {m_stepProgress, {7, 133, 306, 10}},
        {Static::Label, u8"Celkový průběh:", {7, 149, 306, 10}},
        {m_overallProgress, {7, 160, 306, 10}},
    });
    OkButton().setText(u"&Export"_s);
    AddOkCancel();
    m_stepProgress.setTextVisible(false);
    m_overallProgress.setTextVisible(false);
    ResetProgress();

    connect(&m_file, &QLineEdit::editingFinished, this, &CdExport::ApplyType);
    connect(&m_browse, &QPushButton::clicked, this, [this] { RunUserAction([this] { Browse(); }); });
    // The signal comes from a user's click, not from loading the settings. The name is fitted to
    // the new type first, because the numbering must work on the name that will be written.
    connect(&m_type, &QButtonGroup::idClicked, this, [this] {
        ApplyType();
        MakeUniqueFileName();
    });
}

CdExport::~CdExport() {
    // The edit may lose the focus when the other controls are gone.
    m_file.disconnect(this);
}

void CdExport::DoDataExchange(CDataExchange& dx) {
    DDX_Path(dx, m_file, m_settings.file);
    DDX_Radio(dx, m_type, m_settings.type);
    for (std::size_t index = 0; index < kOptionCount; ++index)
        DDX_Check(dx, m_options[index], m_settings.options.*kOptions[index].option);
    // Only the name part counts: a path such as "D:\Out\" fails just like an empty one.
    if (GetFileNameOfPath(m_settings.file).IsEmpty())
        dx.Fail(m_file, u8"Zadejte název výstupního souboru.");
}

void CdExport::UpdateControls() {
    const bool choosing = m_state == State::Choosing;
    // Options that the chosen type does not offer are hidden, but their values stay in m_settings
    // and show again with a type that has them.
    const tsSpreadsheetOptions offered = SpreadsheetOptionsOf(m_settings.type);
    for (std::size_t index = 0; index < kOptionCount; ++index) {
        m_options[index].setVisible(offered.*kOptions[index].option);
        m_options[index].setEnabled(choosing);
    }
    m_file.setEnabled(choosing);
    m_browse.setEnabled(choosing);
    m_type.SetEnabled(choosing);
    OkButton().setEnabled(choosing);
    m_fileTitle.setText(m_fileTitle.fontMetrics().elidedText(
        PathForDisplay(GetFileNameOfPath(m_settings.file)), Qt::ElideMiddle, m_fileTitle.width()));
}

void CdExport::ApplyType() {
    // Disabling the edit or loading it can end its editing and lead back here. The test keeps a
    // running export's settings unchanged and stops the exchange from nesting.
    if (m_state != State::Choosing || IsExchanging())
        return;
    UpdateData(Exchange::SaveValid);
    // The qualified name is needed because this method hides the free function. An empty name is
    // left empty for the check in DoDataExchange to find.
    if (!GetFileNameOfPath(m_settings.file).IsEmpty())
        m_settings.file = kavina::ApplyType(m_settings.file, m_settings.type);
    UpdateData(Exchange::Load);
}

void CdExport::MakeUniqueFileName() {
    if (!GetFileNameOfPath(m_settings.file).IsEmpty())
        m_settings.file = NumberExportFile(m_settings.file);
    UpdateData(Exchange::Load);
}

void CdExport::Browse() {
    UpdateData(Exchange::SaveValid);
    // A cancelled file dialog gives no choice, and the path stays as it was.
    if (const std::optional<FileChoice> choice = ShowFileDialog(MakeExportFileRequest(m_settings))) {
        m_settings.file = choice->path;
        UpdateData(Exchange::Load);
    }
}

bool CdExport::OnOK() {
    // Events are handled during the export, so this may be called again while it runs; the state
    // test turns such a call away.
    if (m_state != State::Choosing || !UpdateData(Exchange::Save))
        return false;
    SetState(State::Running);
    const bool written =
        ReportingErrors([this] { return m_run(m_settings, std::bind_front(&CdExport::ShowProgress, this)); });
    if (written) {
        OpenFile();
        return true;
    }

    // This must be read before SetState overwrites it. Going back to Choosing also matters for the
    // reject below, which closes the dialog in that state only.
    const bool stopped = m_state == State::Stopping;
    SetState(State::Choosing);
    ResetProgress();
    if (stopped)
        reject();
    else
        m_file.setFocus();
    return false;
}

// The export is still on the call stack while it runs, so the dialog cannot close yet and the wish
// is only noted.
void CdExport::reject() {
    if (m_state == State::Choosing)
        CsDialog::reject();
    else
        m_state = State::Stopping;
}

void CdExport::SetState(State state) {
    // The state is set before the controls are updated, since disabling the file edit may call
    // ApplyType, which looks at it.
    m_state = state;
    UpdateControls();
    // The next progress report then handles events at once, so the changed controls are painted
    // without waiting out the slice.
    m_pump.MakeDue();
}

bool CdExport::ShowProgress(const SpreadsheetProgress& progress) {
    SetElidedText(m_status,
                  FormatText("%s %s %d / %d ...", progress.step, LoadResString(StringId::SectionPage),
                             progress.page, progress.pageCount));
    // With a maximum of 0 the bar would turn into a busy indicator, so a count of zero becomes 1.
    m_stepProgress.setMaximum(std::max(progress.pageCount, 1));
    m_stepProgress.setValue(progress.page);
    m_overallProgress.setMaximum(std::max(progress.total, 1));
    m_overallProgress.setValue(progress.done);
    // Events come before the state is read, so a cancel handled in this very call already stops
    // the export.
    m_pump.Pump();
    return m_state == State::Running;
}

void CdExport::ResetProgress() {
    m_status.setText(u"Průběh exportu:"_s);
    m_stepProgress.setValue(0);
    m_overallProgress.setValue(0);
}

void CdExport::OpenFile() {
    m_status.setText(u"Otevírám vygenerovaný soubor..."_s);
    // The text is painted at once because no events are handled before the desktop is asked to
    // open the file.
    m_status.repaint();
    // A file that cannot be opened is still a finished export: the user is told, and OnOK ends the
    // dialog with success.
    if (!OpenWithDesktop(m_settings.file))
        GetPrompts().ShowMessage(
            FormatText(u8"Soubor '%s' byl vytvořen, ale nelze ho otevřít.", m_settings.file),
            MessageIcon::Exclamation);
}

} // namespace kavina
