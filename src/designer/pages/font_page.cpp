/*
 * Edits the font, alignment, line and cell settings of the selected texts, together with a live
 * preview. Transfer moves them between the members and the objects, WriteSample and ReadSample do
 * the same with the preview text, and DoDataExchange serves the controls. Several font settings
 * are derived from the stored LOGFONT and are written back only when changed, so details that the
 * page cannot show survive. ApplySwitchRules keeps dependent switches consistent, and
 * UpdateControls disables those that do not apply.
 */
#include "designer/pages/font_page.h"

#include "objects/text/markup.h"
#include "platform/values/number_text.h"
#include "platform/values/scope.h"
#include "resources/strings.h"
#include "widgets/application.h"
#include "widgets/controls/spin_edit.h"

#include <QApplication>
#include <QTimer>

#include <cmath>

namespace kavina {
namespace {

// The two bits add up to the row in the style combo: 0 regular, 1 italic, 2 bold, 3 bold italic.
// The texts given to m_styleCombo must keep that order.
constexpr int kItalicStyle = 1;
constexpr int kBoldStyle = 2;
constexpr int kFullTurn = 360;
constexpr int kTenthsPerDegree = 10;

/// Transfers a setting that is derived from the stored values, and gives it when it was changed. Only then
/// may they be written, because they hold more than the page shows.
template <typename T>
std::optional<T> TransferDerived(CsTransfer transfer, CsMixed<T>& setting, const T& present) {
    // Loading does not alter the local value, so the result is empty and callers write nothing.
    T value = present;
    transfer(setting, value);
    return value == present ? std::nullopt : std::optional(value);
}

int SnapToQuarterTurn(int degrees) {
    constexpr int kQuarter = 90;
    // Rounds to the nearest quarter: 44 gives 0, 45 gives 90, and 315 gives 360, which becomes 0.
    // The cap turns anything above a full turn into 0 and keeps the addition from overflowing;
    // negative input gives 0 as well.
    const int snapped = (std::min(degrees, kFullTurn) + kQuarter / 2) / kQuarter * kQuarter;
    return snapped < 0 || snapped >= kFullTurn ? 0 : snapped;
}

void ScaleBox(CRect& box, int newHeight, int oldHeight) {
    // An old height of 0 gives no ratio to scale by.
    if (oldHeight == 0 || newHeight == oldHeight)
        return;
    // The top left corner stays in place. A box 200 wide whose font grows from 100 to 150 becomes
    // 300 wide.
    box.right = box.left + MulDiv(box.right - box.left, newHeight, std::abs(oldHeight));
    box.bottom = box.top + MulDiv(box.bottom - box.top, newHeight, std::abs(oldHeight));
}

} // namespace

CFormatDlg::CFormatDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, u8"Písmo") {
    AddFontControls();
    AddLayoutControls();
    AddPreview();
    for (QCheckBox* box : {&m_growsBox, &m_wordBreakBox})
        OnClick(*box, [this] { ApplySwitchRules(); });
    OnClick(m_formattedBox, [this] {
        ApplySwitchRules();
        // The sample still being formatted tells a real switch-off from a box that was already
        // clear.
        if (m_formatted.Is(false) && Sheet().GetSample()->TextSettings().formatted)
            Sheet().OnMarkupSwitchedOff();
    });
    // Shows the snapped angle once typing is finished: 100 turns into 90.
    connect(&m_rotationEdit, &QLineEdit::editingFinished, this, [this] {
        if (m_rotation.IsCommon())
            m_rotationEdit.setText(QString::number(m_rotation.GetOr(0)));
    });
}

bool CFormatDlg::OnKillActive() {
    const bool left = CObjPropertyPage::OnKillActive();
    // A refusal with the focus in this box has already told the user about it. The flag keeps the
    // check queued by the focus loss from telling it again.
    m_cellCountTold = !left && m_cellCountEdit.hasFocus();
    return left;
}

bool CFormatDlg::eventFilter(QObject* watched, QEvent* event) {
    // After the focus has gone where it goes, and after any OnKillActive that this brings.
    if (watched == &m_cellCountEdit && event->type() == QEvent::FocusOut)
        QTimer::singleShot(0, this, [this] { RunUserAction([this] { CheckCellCount(); }); });
    // The filter only watches; the event goes on its usual way.
    return CObjPropertyPage::eventFilter(watched, event);
}

// Neither while the sheet is cancelling nor while a check of the whole page runs, which tells of it itself.
void CFormatDlg::CheckCellCount() {
    auto* sheet = dynamic_cast<CsDialog*>(GetSheet());
    // Clicking Cancel moves the focus to that button before the sheet starts cancelling, so the
    // focus is tested too. Otherwise a user who is leaving would get a complaint about the box.
    const bool cancelling =
        sheet && (sheet->IsCancelling() || QApplication::focusWidget() == &sheet->CancelButton());
    // The exchange stands first so that the flag is cleared on every call, even when another
    // condition ends the check.
    if (std::exchange(m_cellCountTold, false) || m_checkingCellCount || IsExchanging() || cancelling ||
        !m_cellCountEdit.isVisible() || !m_cellCountEdit.isEnabled())
        return;
    // Stays set while Refuse runs, so a check set off by a focus change in the meantime returns at
    // once.
    const CsScopedValue checking(m_checkingCellCount, true);
    // A separate save that reads this one box, so errors in other controls do not come up here.
    CDataExchange dx(Exchange::Save);
    DDX_LetterCount(dx, m_cellCountEdit, m_cellCount);
    if (dx.GetFailedControl())
        Refuse(m_cellCountEdit, dx.GetMessage());
}

void CFormatDlg::AddFontControls() {
    AddControls({
        {Static::Label, u8"&Písmo:", {7, 5, 100, 10}},
        {m_faceCombo, {7, 16, 186, 12}, Anchor::Wide},
        {Static::Label, u8"Ře&z písma:", {199, 5, 74, 10}, Anchor::TopRight},
        {m_styleCombo, {199, 16, 76, 12}, Anchor::TopRight},
        {Static::Label, "Ve&likost:", {281, 5, 44, 10}, Anchor::TopRight},
        {m_sizeCombo, {281, 16, 44, 12}, Anchor::TopRight},
        {Static::Label, "&Skript:", {7, 32, 86, 10}},
        {m_scriptCombo, {7, 43, 86, 12}},
        {Static::Label, "&Barva:", {99, 32, 94, 10}},
        {m_colorCombo, {99, 43, 94, 12}},
        {m_strikeOutBox, u8"Př&eškrtnuté", {199, 44, 62, 10}, Anchor::TopRight},
        {m_underlineBox, u8"Po&dtržené", {267, 44, 58, 10}, Anchor::TopRight},
    });
    FillComboTexts(m_styleCombo, {u8"obyčejné", u8"kurzíva", u8"tučné", u8"tučná kurzíva"});
    m_sizeCombo.LimitText(4);
}

void CFormatDlg::AddLayoutControls() {
    AddControls({
        {Static::Group, u8"Zarovnání", {7, 62, 76, 102}, Anchor::Tall},
        {m_alignmentRadios[0], "&Vlevo", {14, 77, 60, 10}},
        {m_alignmentRadios[1], u8"Na &střed", {14, 90, 60, 10}},
        {m_alignmentRadios[2], "Vp&ravo", {14, 103, 60, 10}},

        {Static::Group, u8"Řádky", {89, 62, 124, 102}, Anchor::All},
        {m_growsBox, u8"Př&idávat řádky", {96, 77, 110, 10}},
        {m_keepWholeBox, u8"Nestránkovat", {106, 90, 100, 10}},
        {m_wordBreakBox, "Zala&movat", {96, 103, 110, 10}},
        {m_forceBreakBox, u8"Zalomit na šířku pole", {106, 116, 100, 10}},
        {m_formattedBox, u8"Formátovaný text", {96, 129, 110, 10}},

        {Static::Group, u8"Okénka", {219, 62, 106, 102}, Anchor::RightTall},
        {m_inCellsBox, u8"Do okének", {226, 77, 90, 10}, Anchor::TopRight},
        {Static::Label, u8"délka/výplň", {226, 91, 48, 12}, Anchor::TopRight},
        {m_cellCountEdit, {276, 91, 20, 12}, Anchor::TopRight},
        {m_cellFillerEdit, {300, 91, 18, 12}, Anchor::TopRight},
        {Static::Label, u8"Otočení", {226, 106, 48, 12}, Anchor::TopRight},
        {m_rotationEdit, {276, 106, 26, 12}, Anchor::TopRight},
        {Static::Unit, u8"°", {305, 106, 10, 12}, Anchor::TopRight},
    });
    // Two digits limit the count to 99.
    m_cellCountEdit.setMaxLength(2);
    m_cellCountEdit.installEventFilter(this);
    m_cellFillerEdit.setMaxLength(1);
}

void CFormatDlg::Transfer(CsTransfer transfer, CoObj& object) {
    auto& text = static_cast<CoText&>(object);
    CsTextSettings& settings = text.TextSettings();
    Sheet().OfferSample(text);
    // Remembered before the transfer overwrites it. Only a text that really goes from formatted to
    // plain has its markup converted; one that was plain before keeps its source untouched.
    const bool wasFormatted = settings.formatted;
    TransferSettings(transfer, settings);
    if (wasFormatted && !settings.formatted) {
        settings.source = MarkupToEditableText(settings.source);
        settings.hasTags = false;
    }

    const LOGFONT before = text.GetLogFont();
    LOGFONT font = before;
    // Uses the cell switch just transferred, so the settings must go first. Loading reads the
    // rotation of every text, but storing writes it only to texts in cells.
    TransferFont(transfer, font, settings.inCells || transfer.IsLoading());
    if (font == before)
        return;
    text.SetLogFont(font);
    // The box grows or shrinks with the font height; a change of face or style alone leaves it as
    // it is.
    ScaleBox(text.Pos(), font.lfHeight, before.lfHeight);
}

void CFormatDlg::WriteSample(CoText& sample) {
    TransferSettings(CsTransfer::ToSample, sample.TextSettings());
    // The sample's font is kept by the sheet. Passing false leaves the rotation out of the
    // preview.
    TransferFont(CsTransfer::ToSample, Sheet().SampleFont(), false);
}

void CFormatDlg::ReadSample(CoField& sample) {
    TransferSettings(CsTransfer::FromSample, sample.TextSettings());
}

std::function<void()> CFormatDlg::KeepSampleValues() {
    // Builds a tuple of values. Merely keeping the result of TextSettingValues would not preserve
    // the old settings if it refers to the members, as the assignment below needs. The returned
    // function uses the page and must not outlive it.
    const auto copy = [](const auto&... values) { return std::tuple(values...); };
    return [this, kept = std::apply(copy, TextSettingValues())] { TextSettingValues() = kept; };
}

void CFormatDlg::TransferSettings(CsTransfer transfer, CsTextSettings& settings) {
    transfer(m_alignment, settings.alignment);
    transfer(m_grows, settings.grows);
    transfer(m_keepWhole, settings.keepWhole);
    transfer(m_wordBreak, settings.wordBreak);
    transfer(m_forceBreak, settings.forceBreak);
    transfer(m_formatted, settings.formatted);
    transfer(m_inCells, settings.inCells);
    transfer(m_cellCount, settings.cellCount);
    transfer(m_cellFiller, settings.cellFiller);
    transfer.Last(m_color, settings.color);
}

void CFormatDlg::TransferFont(CsTransfer transfer, LOGFONT& font, bool inCells) {
    transfer(m_height, font.lfHeight);
    transfer(m_charSet, font.lfCharSet);
    if (const auto face = TransferDerived(transfer, m_face, font.lfFaceName)) {
        font.lfFaceName = *face;
        // Pitch and family described the old face. Left in place, they could steer font matching
        // away from the new one; 0 states no preference.
        font.lfPitchAndFamily = 0;
    }
    // Any nonzero flag counts as set, and its exact value stays unless the user changes the
    // setting.
    if (const auto struck = TransferDerived(transfer, m_strikeOut, font.lfStrikeOut != 0))
        font.lfStrikeOut = *struck;
    if (const auto underlined = TransferDerived(transfer, m_underline, font.lfUnderline != 0))
        font.lfUnderline = *underlined;
    // Any weight but the regular one counts as bold, so that "obyčejné" makes a light font regular.
    const int present = (font.lfWeight != FW_NORMAL ? kBoldStyle : 0) | (font.lfItalic ? kItalicStyle : 0);
    // A light italic of weight 300 shows as 3. Left alone it keeps its 300; choosing 1 makes the
    // weight FW_NORMAL, and choosing 2 makes it FW_BOLD without italics.
    if (const auto chosen = TransferDerived(transfer, m_style, present)) {
        font.lfWeight = *chosen & kBoldStyle ? FW_BOLD : FW_NORMAL;
        font.lfItalic = (*chosen & kItalicStyle) != 0;
    }
    if (!inCells)
        return;
    // LOGFONT counts tenths of a degree counter-clockwise, while the page counts whole degrees
    // clockwise. A stored 900 shows as 270, and an entered 90 is stored as 2700. The remainder
    // keeps 0 at 0 instead of 360.
    const auto reverse = [](int degrees) { return (kFullTurn - degrees) % kFullTurn; };
    if (const auto turn =
            TransferDerived(transfer, m_rotation, reverse(font.lfOrientation / kTenthsPerDegree)))
        font.lfEscapement = font.lfOrientation = reverse(*turn) * kTenthsPerDegree;
}

void CFormatDlg::OnInitDialog() {
    m_faceCombo.EnumFontFamiliesEx();
    // The offered sizes come from one fixed face, whatever face is chosen.
    m_sizeCombo.EnumFontSizes("Times New Roman");
    FillScripts();
    // Applied to the loaded values too, so that contradictory stored switches are settled before
    // the user first clicks.
    ApplySwitchRules();
}

// Text is always in code page 1250, so the script is only stored.
void CFormatDlg::FillScripts() {
    constexpr int kWestern = 0, kDefault = 1, kSymbol = 2;
    std::vector<ComboItem> scripts{{u8"Středoevropský", EASTEUROPE_CHARSET},
                                   {u8"Západní", kWestern},
                                   {u8"Výchozí", kDefault},
                                   {"Symbol", kSymbol}};
    const int stored = m_charSet.GetOr(EASTEUROPE_CHARSET);
    // A stored character set outside the four gets a row of its own, named by its number, so that
    // the combo can show it. Mixed sets fall back to the first row's value, which is listed.
    if (std::ranges::count(scripts, stored, &ComboItem::data) == 0)
        scripts.emplace_back(u8"Znaková sada " + IntToText(stored), stored);
    FillCombo(m_scriptCombo, scripts);
}

void CFormatDlg::ApplySwitchRules() {
    // Formatted text always wraps and cannot stand in cells.
    if (m_formatted.Is(true)) {
        m_wordBreak.Set(true);
        m_inCells.Set(false);
    }
    // Forced breaking refines plain word wrap, so it goes when either wrapping is off or the text
    // is formatted.
    if (m_formatted.Is(true) || m_wordBreak.Is(false))
        m_forceBreak.Set(false);
    // Keeping the text whole has a meaning only for one that may add lines.
    if (m_grows.Is(false))
        m_keepWhole.Set(false);
}

void CFormatDlg::DoDataExchange(CDataExchange& dx) {
    ExchangeFace(dx);
    DDX_CBIndex(dx, m_styleCombo, m_style);
    ExchangeSize(dx);
    DDX_CBItemData(dx, m_scriptCombo, m_charSet);
    DDX_CBColor(dx, m_colorCombo, m_color);
    DDX_Check3State(dx, m_strikeOutBox, m_strikeOut);
    DDX_Check3State(dx, m_underlineBox, m_underline);
    DDX_Radio(dx, m_alignmentRadios, m_alignment);
    DDX_Check3State(dx, m_growsBox, m_grows);
    DDX_Check3State(dx, m_keepWholeBox, m_keepWhole);
    DDX_Check3State(dx, m_wordBreakBox, m_wordBreak);
    DDX_Check3State(dx, m_forceBreakBox, m_forceBreak);
    DDX_Check3State(dx, m_formattedBox, m_formatted);
    DDX_Check3State(dx, m_inCellsBox, m_inCells);
    DDX_LetterCount(dx, m_cellCountEdit, m_cellCount);
    DDX_Text(dx, m_cellFillerEdit, m_cellFiller);
    ExchangeRotation(dx);
}

// A stored face stays even when it is not installed, but only a listed one can be chosen.
void CFormatDlg::ExchangeFace(CDataExchange& dx) {
    CString face = m_face.GetOr({});
    DDX_CBString(dx, m_faceCombo, face);
    // Equal text means a load or an untouched box. Returning here is what keeps a face that is not
    // installed.
    if (face == m_face.GetOr({}))
        return;
    // The match ignores case, and the setting takes the spelling from the list: "arial" becomes
    // "Arial". A name that is not listed is withdrawn, not stored.
    if (const int row = m_faceCombo.findText(face.ToQString(), Qt::MatchFixedString); row >= 0)
        m_face.Set(CString::FromQString(m_faceCombo.itemText(row)));
    else
        m_face.Withdraw();
}

void CFormatDlg::ExchangeSize(CDataExchange& dx) {
    constexpr double kMaxPoints = 9999;
    const double stored = static_cast<double>(m_height.GetOr(0)) / kFontHeightPerPoint;
    // Shown with a decimal comma, and empty when the heights are mixed.
    const CString shown = m_height.IsCommon() ? ShortestToText(stored, ',') : CString();
    CString text = shown;
    DDX_CBString(dx, m_sizeCombo, text);
    // Untouched text does not go back through the conversion, so the stored height cannot change
    // by rounding, and mixed heights stay mixed.
    if (text == shown)
        return;
    // Text that is not a number counts as 0 and fails the range test below. An empty box is caught
    // before that and withdraws the setting.
    const double points = ParseTypedNumber(text).value_or(0);
    if (text.Trimmed().IsEmpty())
        m_height.Withdraw();
    else if (points >= 1 && points <= kMaxPoints)
        m_height.Set(static_cast<int>(std::lround(points * kFontHeightPerPoint)));
    else
        dx.Fail(m_sizeCombo, LoadResString(StringId::EnterPositiveInteger));
}

void CFormatDlg::ExchangeRotation(CDataExchange& dx) {
    const CString shown = m_rotation.IsCommon() ? IntToText(m_rotation.GetOr(0)) : CString();
    CString text = shown;
    DDX_Text(dx, m_rotationEdit, text);
    // Emptying the box withdraws the rotation instead of setting it to 0, which would turn the
    // texts level.
    if (text.IsEmpty())
        m_rotation.Withdraw();
    else if (text != shown)
        m_rotation.Set(SnapToQuarterTurn(LeadingInt(text)));
}

void CFormatDlg::UpdateControls() {
    // A mixed formatted switch counts as plain here, so the related controls stay usable.
    const bool plain = !m_formatted.Is(true);
    EnableControls({&m_wordBreakBox, &m_inCellsBox}, plain);
    m_forceBreakBox.setEnabled(plain && m_wordBreak.Is(true));
    m_keepWholeBox.setEnabled(m_grows.Is(true));
    // MayBe keeps the cell inputs enabled for a mixed selection, where some texts are in cells.
    EnableControls({&m_cellCountEdit, &m_cellFillerEdit, &m_rotationEdit}, plain && m_inCells.MayBe(true));
    // The page's own preview is shown just for text that is not formatted.
    ShowPreview(plain);
}

} // namespace kavina
