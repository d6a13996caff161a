/*
 * Holds the page setup and the first-label dialog, which share a base with the working values and
 * the preview. Typing calls `Refresh`, which saves what is valid, counts the labels again and
 * repaints. Finishing an edit or clicking a choice calls `Settle`, which also brings the first
 * label within the count. OK checks that the report or at least one label fits before it lets the
 * dialog close.
 */
#include "designer/dialogs/page_setup_dialog.h"

#include "platform/values/narrow.h"
#include "platform/values/number_text.h"

#include <QPainter>

#include <algorithm>

namespace kavina {

namespace {

// Lengths are kept in tenths of a millimetre, while the controls show millimetres.
constexpr int kTenths = 10;
constexpr int kLongest = 500; // Millimetres.

struct PaperRow {
    const char8_t* caption;
    CSize portraitSize; ///< Millimetres.
    // The orientation set when the user picks this format. Without one, as for A5, the current
    // orientation stays.
    std::optional<Orientation> usual;
};

/// By the stored number of the format.
constexpr PaperRow kPapers[] = {
    {u8"A3", {297, 420}, Orientation::Landscape},
    {u8"A4", {210, 297}, Orientation::Portrait},
    {u8"A5", {148, 210}},
    {u8"vlastní"},
    {u8"obálka C5", {162, 230}, Orientation::Landscape},
    {u8"obálka C6", {115, 162}, Orientation::Landscape},
    {u8"obálka DL", {110, 220}, Orientation::Landscape},
    {u8"poštovní poukázka", {105, 240}, Orientation::Landscape},
    {u8"bal.dobír.poukázka", {192, 215}, Orientation::Portrait},
    {u8"balíková průvodka", {102, 190}, Orientation::Landscape},
    {u8"obálka B5", {176, 250}, Orientation::Landscape},
    {u8"obálka B6", {125, 176}, Orientation::Landscape},
};

/// Null for a size of the user's own, and for a number that names no format.
const PaperRow* FindPaper(PaperFormat format) {
    // The unsigned type turns a negative number into a huge one, so one comparison guards both
    // ends of the table.
    const auto index = static_cast<std::size_t>(format);
    return index < std::size(kPapers) && format != PaperFormat::Custom ? &kPapers[index] : nullptr;
}

// Keeps the stored tenths when they show the same whole millimetres: a stored 2103 stays for 210,
// while a stored 1480 gives way to 2100.
void SetMillimetres(int& tenths, int millimetres, int stored) {
    tenths = millimetres == stored / kTenths ? stored : millimetres * kTenths;
}

void ExchangeTenths(CDataExchange& dx, CsSpinEdit& spin, int& tenths, double min, double max) {
    double millimetres = static_cast<double>(tenths) / kTenths;
    DDX_Double(dx, spin, millimetres, min, max);
    // Rounded, because the product may lie just below the whole number and would then lose a tenth
    // when cut.
    tenths = RoundToInt(millimetres * kTenths);
}

/// A label, its spin and "mm", 92 wide.
std::vector<ControlRow> LengthRows(const CString& caption, CsSpinEdit& spin, int x, int y) {
    return {{Static::Label, caption, {x, y, 45, 12}},
            {spin, {x + 45, y, 32, 12}},
            {Static::Unit, "mm", {x + 78, y, 14, 12}}};
}

QPixmap DrawSheet(bool portrait, double ratio) {
    constexpr int kSide = 32;
    QPixmap picture(QSize(kSide, kSide) * ratio);
    // The pixmap has `ratio` times as many pixels, but with this set the drawing below still uses
    // a 32 by 32 square and stays sharp on dense screens.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QRect sheet = portrait ? QRect(6, 2, 20, 28) : QRect(2, 6, 28, 20);
    painter.setPen(Qt::darkGray);
    painter.setBrush(Qt::white);
    painter.drawRect(sheet);
    // The text lines stop short of the lower edge: five on the upright sheet, at 7 to 23, and
    // three on the wide one, at 11 to 19.
    for (int y = sheet.top() + 5; y < sheet.bottom() - 2; y += 4)
        painter.drawLine(sheet.left() + 4, y, sheet.right() - 3, y);
    return picture;
}

// The sheet's label counts are left out. The dialog keeps them in `m_storedCount`, and
// `UpdateControls` sets those of the page.
CsPageSetupValues ValuesOf(const LabelSheet& sheet) {
    return {.page = {.typSestavy = ReportKind::Labels,
                     .sizecx = sheet.labelWidth,
                     .strSirka = sheet.paperWidth,
                     .strVyska = sheet.paperHeight,
                     .dolniOkraj = sheet.bottomMargin,
                     .horniOkraj = sheet.topMargin,
                     .levyOkraj = sheet.leftMargin,
                     .stitMezerH = sheet.horizontalGap,
                     .stitMezerV = sheet.verticalGap,
                     .stitPrvni = sheet.firstLabel,
                     .stitSmer = sheet.fillDown ? LabelDirection::Down : LabelDirection::Across},
            .labelHeight = sheet.labelHeight};
}

} // namespace

// `m_values` is a copy, so nothing the user does here reaches the caller's values directly.
CsPageDialog::CsPageDialog(const CString& title, CSize size, const CsPageSetupValues& values, QWidget* parent)
    : CsDialog(title, size, parent), m_values(values) {}

void CsPageDialog::AddLabelOrder(int top) {
    AddControls({
        {Static::Group, u8"Tisknout štítky", {7, top, 198, 45}},
        {m_directionRadios[0], "vedle sebe", {14, top + 15, 70, 10}},
        {m_directionRadios[1], "pod sebe", {14, top + 27, 70, 10}},
        {Static::Label, u8"První štítek", {100, top + 14, 49, 12}},
        {m_firstSpin, {150, top + 14, 32, 12}},
    });
    connect(&m_directionRadios, &QButtonGroup::idClicked, this, &CsPageDialog::Settle);
    // While a number is being typed it is not limited yet; that waits until the edit is finished.
    connect(&m_firstSpin, &CsSpinEdit::Edited, this, &CsPageDialog::Refresh);
    connect(&m_firstSpin, &CsSpinEdit::editingFinished, this, &CsPageDialog::Settle);
}

void CsPageDialog::ExchangeLabelOrder(CDataExchange& dx) {
    DDX_Radio(dx, m_directionRadios, m_values.page.stitSmer);
    // 999 is only the outer bound. `UpdateControls` narrows the spin to the number of labels on
    // the page.
    DDX_Int(dx, m_firstSpin, m_values.page.stitPrvni, 1, 999);
}

// Saving comes first, because `UpdateControls` counts the labels from the saved values.
void CsPageDialog::Refresh() {
    UpdateData(Exchange::SaveValid);
    UpdateControls();
}

void CsPageDialog::Settle() {
    Refresh();
    LimitFirstLabel();
}

void CsPageDialog::UpdateControls() {
    if (HasLabels()) {
        const CSize count = CountLabels();
        m_values.page.stitX = count.cx;
        m_values.page.stitY = count.cy;
        // If no label fits, the range is still 1 to 1 and not empty.
        m_firstSpin.SetRange(1, std::max(MulDiv(count.cx, count.cy, 1), 1));
    }
    m_preview.update();
}

// Not while a size is being typed, when for a moment few labels may fit.
void CsPageDialog::LimitFirstLabel() {
    const int count = MulDiv(CountLabels().cx, CountLabels().cy, 1);
    // With 3 by 8 labels a first label of 30 becomes 24. A count of 0 changes nothing here, and
    // `OnOK` deals with it. Value and text are both set, since no exchange follows.
    if (count > 0 && m_values.page.stitPrvni > count) {
        m_values.page.stitPrvni = count;
        m_firstSpin.SetText(IntToText(count));
        m_preview.update();
    }
}

// Counts again from the values that OK has just saved, so the answer does not rest on an earlier
// refresh. False when no label fits in one of the directions.
bool CsPageDialog::TakeLabelCounts() {
    UpdateControls();
    LimitFirstLabel();
    return m_values.page.stitX > 0 && m_values.page.stitY > 0;
}

// `m_stored` keeps the page as it was given. It tells the kind of report while the controls are
// added, and later lets `ApplyFormat` recover the exact tenths of the paper size.
COkrajeDlg::COkrajeDlg(const CsPageSetupValues& values, QWidget* parent)
    : CsPageDialog(u8"Nastavení stránky", {350, values.page.typSestavy == ReportKind::Labels ? 264 : 197},
                   values, parent),
      m_stored(values.page) {
    AddPaperAndMargins();
    if (HasLabels()) {
        AddLabelSizes();
        AddLabelOrder(191);
    } else {
        AddControls({{Static::Group, "Sestava", {7, 135, 198, 34}},
                     {Static::Label, u8"Šířka sestavy", {14, 149, 52, 12}},
                     {m_widthSpin, {67, 149, 32, 12}},
                     {Static::Unit, "mm", {101, 149, 14, 12}}});
        // An envelope has no number of parts; its right margin is edited instead. `DoDataExchange`
        // makes the same distinction and must change together with this.
        if (m_stored.typSestavy != ReportKind::Envelope)
            AddControls(
                {{Static::Label, u8"Počet dílů", {122, 149, 43, 12}}, {m_partsSpin, {166, 149, 32, 12}}});
    }
    AddControls({{m_preview, {212, 7, 131, HasLabels() ? 229 : 162}}});
    AddOkCancel();

    for (CsSpinEdit* spin :
         {&m_paperWidthSpin, &m_paperHeightSpin, &m_topSpin, &m_leftSpin, &m_rightSpin, &m_bottomSpin,
          &m_widthSpin, &m_labelHeightSpin, &m_horizontalGapSpin, &m_verticalGapSpin}) {
        connect(spin, &CsSpinEdit::Edited, this, [this, spin] {
            // Must come before `Refresh`, whose exchange stores a length only for a spin found in
            // `m_typed`.
            m_typed.insert(spin);
            Refresh();
        });
        connect(spin, &CsSpinEdit::editingFinished, this, &COkrajeDlg::Settle);
    }
    connect(&m_formatCombo, &QComboBox::activated, this, &COkrajeDlg::OnFormatChosen);
    connect(&m_orientationRadios, &QButtonGroup::idClicked, this, [this] {
        // Saving brings the new orientation into the values, `ApplyFormat` turns the paper, and
        // loading shows the new size. Only then does `Settle` save again and count.
        UpdateData(Exchange::SaveValid);
        ApplyFormat();
        UpdateData(Exchange::Load);
        Settle();
    });
}

void COkrajeDlg::AddPaperAndMargins() {
    std::vector<CString> captions;
    // The row in the combo is the number of the format, so the captions must keep the order of
    // `kPapers`.
    for (const PaperRow& paper : kPapers)
        captions.emplace_back(paper.caption);
    FillComboTexts(m_formatCombo, captions);

    AddControls({{Static::Group, u8"Papír", {7, 7, 198, 66}},
                 {Static::Label, u8"Formát", {14, 21, 40, 12}},
                 {m_formatCombo, {59, 21, 139, 12}}});
    AddControls(LengthRows(u8"Šířka", m_paperWidthSpin, 14, 38));
    AddControls(LengthRows(u8"Výška", m_paperHeightSpin, 14, 53));
    AddControls({{m_orientationPicture, {112, 39, 26, 26}},
                 {m_orientationRadios[0], u8"na výšku", {142, 40, 56, 10}},
                 {m_orientationRadios[1], u8"na šířku", {142, 54, 56, 10}},
                 {Static::Group, "Okraje", {7, 79, 198, 50}}});
    AddControls(LengthRows(u8"Nahoře", m_topSpin, 14, 93));
    AddControls(LengthRows("Dole", m_bottomSpin, 14, 108));
    AddControls(LengthRows("Vlevo", m_leftSpin, 109, 93));
    if (m_stored.typSestavy == ReportKind::Envelope)
        AddControls(LengthRows("Vpravo", m_rightSpin, 109, 108));
}

void COkrajeDlg::AddLabelSizes() {
    m_widthSpin.SetRange(20, 100);
    AddControls({{Static::Group, u8"Štítek a mezery mezi štítky", {7, 135, 198, 50}}});
    AddControls(LengthRows(u8"Šířka štítku", m_widthSpin, 14, 149));
    AddControls(LengthRows(u8"Výška štítku", m_labelHeightSpin, 14, 164));
    AddControls(LengthRows(u8"Vodorovně", m_horizontalGapSpin, 109, 149));
    AddControls(LengthRows("Svisle", m_verticalGapSpin, 109, 164));
}

void COkrajeDlg::OnFormatChosen() {
    UpdateData(Exchange::SaveValid);
    // Choosing A3 on an upright page turns it to landscape, and `ApplyFormat` then makes it 420 by
    // 297 mm. The user may still change the orientation afterwards.
    if (const PaperRow* paper = FindPaper(m_values.page.strFormat))
        m_values.page.strOrient = paper->usual.value_or(m_values.page.strOrient);
    ApplyFormat();
    UpdateData(Exchange::Load);
    Settle();
}

void COkrajeDlg::ApplyFormat() {
    CsPageSetup& page = m_values.page;
    // For a size of the user's own there is no row, and both lengths stay as they are, also when
    // the orientation changes.
    if (const PaperRow* paper = FindPaper(page.strFormat)) {
        const auto [shorter, longer] = paper->portraitSize;
        const bool portrait = page.strOrient == Orientation::Portrait;
        SetMillimetres(page.strSirka, portrait ? shorter : longer, m_stored.strSirka);
        SetMillimetres(page.strVyska, portrait ? longer : shorter, m_stored.strVyska);
        // The format's size replaces what was typed.
        m_typed.erase(&m_paperWidthSpin);
        m_typed.erase(&m_paperHeightSpin);
    }
}

// A stored 2105 is shown as 210. Left alone, it stays 2105 on saving; once the user types in the
// spin, even the same 210 makes it 2100.
void COkrajeDlg::ExchangeLength(CDataExchange& dx, CsSpinEdit& spin, int CsPageSetup::*length, int min,
                                int max) {
    // The text shows whole millimetres, so only what the user has typed there may replace the tenths.
    int millimetres = m_values.page.*length / kTenths;
    DDX_Int(dx, spin, millimetres, min, max);
    if (dx.IsSaving() && m_typed.contains(&spin))
        m_values.page.*length = millimetres * kTenths;
}

// Serves both loading and saving. Each branch exchanges just the controls that the constructor
// adds for that kind of report.
void COkrajeDlg::DoDataExchange(CDataExchange& dx) {
    CsPageSetup& page = m_values.page;
    DDX_CBIndex(dx, m_formatCombo, page.strFormat);
    DDX_Radio(dx, m_orientationRadios, page.strOrient);
    ExchangeLength(dx, m_paperWidthSpin, &CsPageSetup::strSirka, 1, kLongest);
    ExchangeLength(dx, m_paperHeightSpin, &CsPageSetup::strVyska, 1, kLongest);
    ExchangeLength(dx, m_topSpin, &CsPageSetup::horniOkraj, 0, kLongest);
    ExchangeLength(dx, m_bottomSpin, &CsPageSetup::dolniOkraj, 0, kLongest);
    ExchangeLength(dx, m_leftSpin, &CsPageSetup::levyOkraj, 0, kLongest);
    ExchangeLength(dx, m_widthSpin, &CsPageSetup::sizecx, 1, kLongest);
    if (HasLabels()) {
        // These three lengths are exchanged with their decimals, so they need no record of what
        // was typed.
        ExchangeTenths(dx, m_labelHeightSpin, m_values.labelHeight, 1, 300);
        ExchangeTenths(dx, m_horizontalGapSpin, page.stitMezerH, 0, 50);
        ExchangeTenths(dx, m_verticalGapSpin, page.stitMezerV, 0, 50);
        ExchangeLabelOrder(dx);
    } else if (page.typSestavy == ReportKind::Envelope) {
        // Comes to 6553 mm, so the right margin may be far longer than the other lengths, which
        // end at `kLongest`.
        constexpr int kLongestStored = 0xFFFF / kTenths;
        ExchangeLength(dx, m_rightSpin, &CsPageSetup::pravyOkraj, 0, kLongestStored);
    } else {
        DDX_Int(dx, m_partsSpin, page.dilu, 1, 5);
    }
}

void COkrajeDlg::UpdateControls() {
    // For a named format the size follows from format and orientation, so it cannot be typed.
    const bool ownSize = m_values.page.strFormat == PaperFormat::Custom;
    m_paperWidthSpin.setEnabled(ownSize);
    m_paperHeightSpin.setEnabled(ownSize);
    m_orientationPicture.setPixmap(
        DrawSheet(m_values.page.strOrient == Orientation::Portrait, devicePixelRatio()));
    CsPageDialog::UpdateControls();
}

bool COkrajeDlg::OnOK() {
    if (!CsDialog::OnOK())
        return false;
    const CsPageSetup& page = m_values.page;
    if (!HasLabels()) {
        // An envelope has one area at the left margin and one at the right, both of the same
        // width, so the larger margin decides.
        const int margin = page.typSestavy == ReportKind::Envelope ? std::max(page.levyOkraj, page.pravyOkraj)
                                                                   : page.levyOkraj;
        // In the millimetres that the user sees.
        return page.strSirka / kTenths >= margin / kTenths + page.sizecx / kTenths ||
               Refuse(m_widthSpin, u8"Sestava se nevejde na zvolenou stránku.\nZmenšete šířku sestavy.");
    }
    if (TakeLabelCounts())
        return true;
    // `TakeLabelCounts` has just set both counts. If some labels fit across, the height is at
    // fault; otherwise the width is named, even when neither fits.
    if (page.stitX > 0)
        return Refuse(m_labelHeightSpin,
                      u8"Štítek se nevejde na zvolenou stránku.\nZmenšete výšku štítku nebo upravte okraje.");
    return Refuse(m_widthSpin,
                  u8"Štítek se nevejde na zvolenou stránku.\nZmenšete šířku štítku nebo upravte levý okraj.");
}

// The sheet's own counts are taken as at least 1 each way, even if it holds 0.
CdPrvniStitek::CdPrvniStitek(const LabelSheet& sheet)
    : CsPageDialog(u8"Nastavení štítků", {320, 150}, ValuesOf(sheet), nullptr),
      m_storedCount{std::max(sheet.labelsAcross, 1), std::max(sheet.labelsDown, 1)} {
    AddLabelOrder(7);
    AddControls({{m_keepCountCheck, u8"&Dodržet zvolený počet\nštítků na stránce", {7, 59, 198, 20}},
                 {m_preview, {212, 7, 101, 115}}});
    AddOkCancel();
    connect(&m_keepCountCheck, &QCheckBox::clicked, this, &CdPrvniStitek::Settle);
}

// Writes back the order, the first label and the counts. The sheet's sizes, margins and gaps are
// not touched.
void CdPrvniStitek::StoreTo(LabelSheet& sheet) const {
    sheet.firstLabel = m_values.page.stitPrvni;
    sheet.fillDown = m_values.page.stitSmer == LabelDirection::Down;
    sheet.labelsAcross = m_values.page.stitX;
    sheet.labelsDown = m_values.page.stitY;
}

void CdPrvniStitek::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, m_keepCountCheck, m_keepCount);
    ExchangeLabelOrder(dx);
}

bool CdPrvniStitek::OnOK() {
    if (!CsDialog::OnOK())
        return false;
    if (TakeLabelCounts())
        return true;
    // No label fits, so the box is ticked for the user and OK is refused once, with the reason.
    // Loading must follow at once, or the next save would read the empty box and clear
    // `m_keepCount` again.
    m_keepCount = true;
    UpdateData(Exchange::Load);
    return Refuse(
        m_firstSpin,
        u8"Okraje jste nastavili takovým způsobem, že by žádný štítek nebyl vytištěn na plochu papíru.\n"
        u8"Aby bylo možné pokračovat v tisku, bude dodržen zvolený počet štítků na stránce.");
}

} // namespace kavina
