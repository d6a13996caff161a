/*
 * Edits the watermark's text, font, colour and position beside a live preview. OnInitDialog fills
 * the lists and connects the signals last, after which an edit runs OnEdited, which saves the
 * controls into the shared settings. That save passes through DoDataExchange, which also asks the
 * preview to repaint from the same settings. The order inside the exchange matters, because the
 * outline flag decides whether the stroke width is read.
 */
#include "preview/pdf_settings/watermark_page.h"

#include "platform/values/number_text.h"
#include "resources/strings.h"
#include "widgets/icons.h"

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

// A COLORREF keeps red in its lowest byte, so 0x000080 is a dark red and 0x800000 a dark blue, the
// reverse of the usual web notation.
constexpr COLORREF kColors[] = {0, 0x7F7F7F, 0x000080, 0x800000, 0x008000};
// Limits the typed size to four characters, so 9999 is the largest.
constexpr int kSizeDigits = 4;

void MakeStyleButton(QToolButton& button, std::string_view icon, const QString& tip) {
    button.setCheckable(true);
    button.setIcon(LoadIcon(icon));
    button.setToolTip(tip);
}

} // namespace

CdPdfSettingsWm::CdPdfSettingsWm(tsPdfExportSettings& settings)
    : CdPdfSettingsBase("Vodoznak", settings), m_preview(settings) {
    AddControls({
        {Static::Label, "Text", {7, 7, 62, 12}},
        {m_text, {71, 7, 129, 12}},
        {Static::Label, u8"Písmo", {7, 22, 62, 12}},
        {m_font, {71, 22, 92, 12}},
        {m_size, "Velikost", {166, 22, 34, 12}},
        {Static::Label, "Barva", {7, 37, 62, 12}},
        {m_color, {71, 37, 72, 12}},
        {m_bold, "B", {148, 36, 16, 14}},
        {m_italic, "I", {166, 36, 16, 14}},
        {m_underline, "U", {184, 36, 16, 14}},
        {m_outline, "Obrys", {71, 55, 72, 10}},
        {Static::Label, u8"Tloušťka obrysu", {7, 68, 62, 12}},
        {m_strokeWidth, {71, 68, 40, 12}},
        {Static::Line, "", {7, 87, 193, 2}},
        {Static::Label, u8"Otočení", {7, 96, 62, 12}},
        {m_rotation, {71, 96, 40, 12}},
        {Static::Unit, u8"°", {114, 96, 10, 12}},
        {Static::Label, "Hladina", {7, 111, 62, 12}},
        {m_level, {71, 111, 92, 12}},
        {Static::Label, u8"Vertikálně", {7, 126, 62, 12}},
        {m_vertical, {71, 126, 92, 12}},
        {Static::Label, u8"Horizontálně", {7, 141, 62, 12}},
        {m_horizontal, {71, 141, 92, 12}},
        {Static::Label, u8"Náhled:", {208, 7, 94, 12}},
        {m_preview, {208, 22, 94, 131}},
    });
    MakeStyleButton(m_bold, "bold", u"Tučné"_s);
    MakeStyleButton(m_italic, "italic", u"Kurzíva"_s);
    MakeStyleButton(m_underline, "underline", u"Podtržené"_s);
}

void CdPdfSettingsWm::OnInitDialog() {
    using enum StringId;
    using enum PdfPosition;
    for (COLORREF color : kColors)
        m_color.AddColor(color);
    m_color.AddCustomEntry(LoadResString(MoreColours));
    m_font.EnumFontFamiliesEx();
    m_size.EnumFontSizes("Arial");
    m_size.LimitText(kSizeDigits);
    // The flag becomes the item's value, 0 for behind and 1 for in front, which the exchange
    // relates to ToForeground.
    FillCombo(m_level, {Item(WatermarkBehind, false), Item(WatermarkInFront, true)});
    // Both directions share one enumeration: Start means the top here and the left in the
    // horizontal list.
    FillCombo(m_vertical,
              {Item(WatermarkTop, Start), Item(WatermarkMiddle, Center), Item(WatermarkBottom, End)});
    FillCombo(m_horizontal,
              {Item(WatermarkLeft, Start), Item(WatermarkCentre, Center), Item(WatermarkRight, End)});
    // Only now, or filling the lists would store the empty controls.
    FollowEdits();
}

void CdPdfSettingsWm::FollowEdits() {
    const auto edited = [this] { OnEdited(); };
    // The stroke width is not followed. The preview draws no outline, so the width can wait for
    // the next save.
    FollowClicks({&m_bold, &m_italic, &m_underline, &m_outline});
    connect(&m_text, &QLineEdit::textEdited, this, edited);
    connect(&m_rotation, &CsSpinEdit::Edited, this, edited);
    connect(&m_color, &CsSwatchComboBox::ColorChosen, this, edited);
    // This signal also fires when code changes the selection, as a load does. OnEdited ignores it
    // during an exchange, which keeps a load from saving controls that are only partly filled.
    for (QComboBox* combo :
         std::initializer_list<QComboBox*>{&m_font, &m_size, &m_level, &m_vertical, &m_horizontal})
        connect(combo, &QComboBox::currentTextChanged, this, edited);
}

void CdPdfSettingsWm::DoDataExchange(CDataExchange& dx) {
    tsPdfExportSettings& settings = GetSettings();
    DDX_Text(dx, m_text, settings.Text);
    DDX_CBString(dx, m_font, settings.Font);
    // The list works with text, so the size makes a round trip. On loading, 12 becomes "12" and
    // then 12 again, so the assignment needs no test of the direction.
    CString size = IntToText(settings.Size);
    DDX_CBString(dx, m_size, size);
    settings.Size = LeadingInt(size);
    DDX_ColorCombo(dx, m_color, settings.Color);
    DDX_Check(dx, m_bold, settings.Bold);
    DDX_Check(dx, m_italic, settings.Italic);
    DDX_Check(dx, m_underline, settings.Underline);
    // Must come before the stroke width, whose condition reads the flag just saved. With the
    // outline off, a save leaves the old width in the settings.
    DDX_Check(dx, m_outline, settings.Outline);
    // A complaint about a disabled edit could not be answered.
    if (dx.IsLoading() || settings.Outline)
        DDX_Int(dx, m_strokeWidth, settings.StrokeWidth);
    DDX_Int(dx, m_rotation, settings.Rotation);
    DDX_CBItemData(dx, m_level, settings.ToForeground);
    DDX_CBItemData(dx, m_vertical, settings.VertPosition);
    DDX_CBItemData(dx, m_horizontal, settings.HorizPosition);
    // Only schedules a repaint, which comes after the exchange has finished, so the preview does
    // not draw half-saved values.
    m_preview.update();
}

void CdPdfSettingsWm::UpdateControls() {
    // Reads the saved flag and not the box, so a click takes effect here only after OnEdited has
    // saved it.
    m_strokeWidth.setEnabled(GetSettings().Outline);
}

} // namespace kavina
