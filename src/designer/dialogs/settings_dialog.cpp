/*
 * Lets the user edit the designer settings and carries an accepted result to its destinations.
 * EditDesignerSettings collects the starting values, from the view and its document or else from
 * the stored settings, and runs CdSettings on them. The controls and m_settings meet in
 * DoDataExchange, which Browse also triggers while the dialog is open. After OK the result is
 * saved first and then handed to the view, its document and the database connection.
 */
#include "designer/dialogs/settings_dialog.h"

#include "designer/view.h"
#include "engine/data/data_binding.h"
#include "engine/data/default_database.h"
#include "engine/document.h"
#include "engine/document_data.h"
#include "kavina/prompts.h"
#include "widgets/application.h"

namespace kavina {
namespace {

// Both steps count tenths of a millimetre, as the unit labels show, so 5 to 500 means 0.5 mm to 50
// mm.
constexpr int kMinStep = 5;
constexpr int kMaxStep = 500;
constexpr int kMinFontSize = 7;
constexpr int kMaxFontSize = 72;
constexpr int kMaxFaceLength = 31;

CsDesignerSettings SettingsOf(const CRpView& view) {
    const CRpDoc& document = view.GetDocument();
    return {document.Data().GetDatabase().GetName(),
            {view.GetGridStep(), view.GetCursorStep()},
            document.PrintOptions()};
}

} // namespace

CdSettings::CdSettings(CsDesignerSettings settings, CString rootFolder, QWidget* parent)
    : CsDialog(u8"Nastavení", {280, 210}, parent), m_settings(std::move(settings)),
      m_rootFolder(std::move(rootFolder)) {
    AddControls({
        {Static::Label, u8"Databáze", {7, 7, 58, 12}},
        {m_databaseEdit, {68, 7, 183, 12}},
        {m_browseButton, "&...", {255, 7, 18, 12}},
        {Static::Label, u8"Mřížka", {7, 26, 58, 12}},
        {m_gridSpin, {68, 26, 40, 12}},
        {Static::Unit, u8"× 0,1 mm", {112, 26, 50, 12}},
        {Static::Label, "Krok kurzoru", {7, 41, 58, 12}},
        {m_cursorSpin, {68, 41, 40, 12}},
        {Static::Unit, u8"× 0,1 mm", {112, 41, 50, 12}},
        {Static::Label, u8"Výchozí písmo", {7, 60, 58, 12}},
        {m_faceCombo, {68, 60, 135, 12}},
        {Static::Label, "Velikost", {210, 60, 35, 12}},
        {m_sizeEdit, {247, 60, 26, 12}},
        {Static::Group, "Tisk", {7, 79, 266, 103}},
        {m_copiesCheck, u8"Ovladač tiskárny podporuje kopie", {14, 93, 252, 10}},
        {m_blackCheck, u8"Barvy převést na černou", {14, 105, 252, 10}},
        {m_setPaperCheck, u8"Nastavit formát papíru na ovladač tiskárny", {14, 117, 252, 10}},
        {Static::Label, u8"Menší formáty:", {14, 138, 66, 10}},
        {m_placementRadios[0], u8"tisknout vpravo nahorů", {84, 138, 182, 10}},
        {m_placementRadios[1], u8"tisknout vpravo na střed", {84, 150, 182, 10}},
        {m_placementRadios[2], u8"tisknout vlevo dolů", {84, 162, 182, 10}},
    });
    AddOkCancel();
    connect(&m_browseButton, &QPushButton::clicked, this, [this] { RunUserAction([this] { Browse(); }); });
}

// Font names are removed from the end backwards, because removing an item shifts the ones after it
// and a forward loop would skip some. The list has to be complete before the current face is
// looked up in it.
void CdSettings::OnInitDialog() {
    m_faceCombo.EnumFontFamiliesEx();
    m_faceCombo.setEditable(false);
    // A layout could not store a longer name.
    for (int index = m_faceCombo.count() - 1; index >= 0; --index)
        if (m_faceCombo.itemText(index).size() > kMaxFaceLength)
            m_faceCombo.removeItem(index);
    // The current face may be missing on this computer, or the loop may just have dropped it. The
    // combo is not editable, so without its own item that face could not be shown or kept.
    if (const QString face = m_settings.options.font.face.ToQString(); m_faceCombo.findText(face) < 0)
        m_faceCombo.insertItem(0, face);
}

void CdSettings::DoDataExchange(CDataExchange& dx) {
    CsPrintOptions& options = m_settings.options;
    DDX_Path(dx, m_databaseEdit, m_settings.database);
    DDX_Int(dx, m_gridSpin, m_settings.steps.grid, kMinStep, kMaxStep);
    DDX_Int(dx, m_cursorSpin, m_settings.steps.cursor, kMinStep, kMaxStep);
    DDX_CBString(dx, m_faceCombo, options.font.face);
    DDX_Int(dx, m_sizeEdit, options.font.points, kMinFontSize, kMaxFontSize);
    DDX_Check(dx, m_copiesCheck, options.copies);
    DDX_Check(dx, m_blackCheck, options.blackColor);
    DDX_Check(dx, m_setPaperCheck, options.setPaper);
    // One field holds the choice among three positions, so the order of the radio buttons is part
    // of its meaning.
    DDX_Radio(dx, m_placementRadios, options.centerPaper);
}

void CdSettings::Browse() {
    // Takes over what has been typed so far, so that the file chooser gets the path now in the
    // edit and not the one from the last exchange.
    UpdateData(Exchange::SaveValid);
    if (const auto path = ChooseDatabaseFile(m_rootFolder, m_settings.database)) {
        m_settings.database = *path;
        // Only the path goes back to the controls. A cancelled choice changes nothing here.
        CDataExchange load(Exchange::Load);
        DDX_Path(load, m_databaseEdit, m_settings.database);
    }
}

void EditDesignerSettings(CRpView* view, const CString& rootFolder) {
    CdSettings dialog(view ? SettingsOf(*view) : CsDesignerSettings::FromSettings(), rootFolder,
                      view ? view->GetWidget() : nullptr);
    if (!dialog.DoModal())
        return;
    const CsDesignerSettings& settings = dialog.GetSettings();
    // A failed save is reported but does not stop the function: an open view still gets the new
    // values.
    if (!settings.Save())
        GetPrompts().ShowMessage(u8"Nastavení se nepodařilo uložit.", MessageIcon::Exclamation);
    if (view) {
        view->SetSteps(settings.steps);
        view->GetDocument().PrintOptions() = settings.options;
        SwitchDatabase(view->GetDocument(), settings.database);
    }
}

} // namespace kavina
