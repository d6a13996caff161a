/*
 * Edits the document part of the PDF export settings: description, opening view, version, PDF/A
 * and images. OnInitDialog fills the combos with items that carry the setting's value, and
 * DoDataExchange selects and reads them by that value, so they must be filled before settings are
 * loaded into them. UpdateControls then enables fields by what the settings hold, not by the
 * controls.
 */
#include "preview/pdf_settings/document_page.h"

#include "resources/strings.h"

namespace kavina {

namespace {

// Versions are numbered from 0, so the combo gets eight entries.
constexpr int kNewestVersion = 7;

} // namespace

CdPdfSettingsDocument::CdPdfSettingsDocument(tsPdfExportSettings& settings)
    : CdPdfSettingsBase("Dokument", settings) {
    AddControls({
        {Static::Label, "Autor", {7, 7, 76, 12}},
        {m_author, {85, 7, 105, 12}},
        {m_useUser, u8"Použít aktuálního uživatele", {194, 8, 112, 10}},
        {Static::Label, u8"Název", {7, 22, 76, 12}},
        {m_title, {85, 22, 105, 12}},
        {m_useReportName, u8"Použít název sestavy", {194, 23, 112, 10}},
        {Static::Label, u8"Předmět", {7, 37, 76, 12}},
        {m_subject, {85, 37, 217, 12}},
        {Static::Label, u8"Klíčová slova", {7, 52, 76, 12}},
        {m_keywords, {85, 52, 217, 12}},
        {Static::Line, "", {7, 70, 295, 2}},
        {Static::Label, u8"Počáteční zvětšení", {7, 78, 76, 12}},
        {m_zoom, {85, 78, 125, 12}},
        {m_thumbnails, u8"Zobrazovat náhledy", {214, 79, 88, 10}},
        {Static::Label, u8"Úroveň kompatibility", {7, 93, 76, 12}},
        {m_version, {85, 93, 125, 12}},
        {m_pdfA, "PDF/A", {7, 109, 76, 10}},
        {m_pdfAVersion, "Druh PDF/A", {85, 108, 125, 12}},
        {Static::Line, "", {7, 126, 295, 2}},
        {Static::Label, u8"Komprese obrázků", {7, 134, 76, 12}},
        {m_compression, {85, 134, 125, 12}},
        {Static::Label, u8"Kvalita obrázků", {7, 149, 76, 12}},
        {m_resolution, {85, 149, 125, 12}},
    });
    // These two boxes switch the author and title edits on and off. The PDF/A box is not among
    // them because OnPdfA calls OnEdited itself.
    FollowClicks({&m_useUser, &m_useReportName});
    // The clicked signal comes from the user alone. Loading stored settings that have PDF/A on
    // therefore does not change their version.
    connect(&m_pdfA, &QCheckBox::clicked, this, &CdPdfSettingsDocument::OnPdfA);
}

void CdPdfSettingsDocument::OnInitDialog() {
    using enum StringId;
    using Kind = tsPdfExportSettings::enPdfAVersion;
    FillCombo(m_zoom, {Item(PdfZoomDefault, PdfZoom::ViewerDefault), Item(PdfZoomWidth, PdfZoom::FitWidth),
                       Item(PdfZoomPage, PdfZoom::FitPage)});
    std::vector<ComboItem> versions;
    // The texts must have consecutive numbers from PdfVersion10 on: version 3 takes the text at
    // PdfVersion10 + 3.
    for (int version = 0; version <= kNewestVersion; ++version)
        versions.push_back(Item(PdfVersion10 + version, version));
    FillCombo(m_version, versions);
    // The order here is only the order on the screen. It can change freely, since items are found
    // by their value and not by position.
    FillCombo(m_pdfAVersion, {Item(PdfA1a, Kind::A1a), Item(PdfA2a, Kind::A2a), Item(PdfA3a, Kind::A3a),
                              Item(PdfA1b, Kind::A1b), Item(PdfA2b, Kind::A2b), Item(PdfA3b, Kind::A3b)});
    FillCombo(m_compression, {Item(PdfImagesJpeg, PdfImageCompression::Jpeg),
                              Item(PdfImagesPng, PdfImageCompression::Lossless)});
    // The value is the resolution itself, so 300 is stored for the second item.
    FillCombo(m_resolution, {Item(PdfQuality600Dpi, 600), Item(PdfQuality300Dpi, 300),
                             Item(PdfQuality150Dpi, 150), Item(PdfQuality90Dpi, 90)});
}

// The same bindings serve loading and saving, and dx decides the direction, so a new control needs
// one line here.
void CdPdfSettingsDocument::DoDataExchange(CDataExchange& dx) {
    tsPdfExportSettings& settings = GetSettings();
    DDX_Text(dx, m_author, settings.Author);
    DDX_Check(dx, m_useUser, settings.UseKvUser);
    DDX_Text(dx, m_title, settings.Title);
    DDX_Check(dx, m_useReportName, settings.UseReportName);
    DDX_Text(dx, m_subject, settings.Subject);
    DDX_Text(dx, m_keywords, settings.Keywords);
    DDX_CBItemData(dx, m_zoom, settings.Zoom);
    DDX_Check(dx, m_thumbnails, settings.Thumbnails);
    DDX_CBItemData(dx, m_version, settings.PdfVersion);
    // Despite its name this flag turns PDF/A on as a whole, and PdfAVersion holds the kind: A3a is
    // stored with this flag set as well.
    DDX_Check(dx, m_pdfA, settings.PdfA1b);
    DDX_CBItemData(dx, m_pdfAVersion, settings.PdfAVersion);
    DDX_CBItemData(dx, m_compression, settings.ImageCompression);
    DDX_CBItemData(dx, m_resolution, settings.ImageResolution);
}

void CdPdfSettingsDocument::UpdateControls() {
    const tsPdfExportSettings& settings = GetSettings();
    // A disabled edit keeps its text, which is there again when the box is cleared.
    m_author.setEnabled(!settings.UseKvUser);
    m_title.setEnabled(!settings.UseReportName);
    // With PDF/A on, the version is not open to choice and the kind is; with it off, the other way
    // round.
    m_version.setEnabled(!settings.PdfA1b);
    m_pdfAVersion.setEnabled(settings.PdfA1b);
}

void CdPdfSettingsDocument::OnPdfA(bool checked) {
    // The version is selected before OnEdited, so that the edit it reports already includes it.
    // Clearing the box leaves the newest version selected and does not bring back the earlier one.
    if (checked)
        SelectComboItemByData(m_version, kNewestVersion);
    OnEdited();
}

} // namespace kavina
