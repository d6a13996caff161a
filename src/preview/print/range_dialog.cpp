/*
 * Asks for pages and copies in one dialog that serves both printing and PDF export, chosen by the
 * `pdf` flag of the setup. The answers live in m_choices and m_range, and DoDataExchange moves
 * them to and from the controls. A click on a range saves the controls, rewrites the page numbers
 * and loads them back. GetChoices then adds whether the pages are a range at all.
 */
#include "preview/print/range_dialog.h"

#include "preview/print/elided_text.h"
#include "resources/strings.h"

namespace kavina {
namespace {

constexpr int kMaxCopies = 1000;
constexpr CSize kPrintForm{256, 137};
constexpr CSize kPdfForm{256, 112};

} // namespace

// m_currentPage is computed from m_maxPage, so the header must go on declaring m_maxPage first.
// The count is at least 1, which keeps the interval for the page edits from being empty.
CdPrint::CdPrint(const Setup& setup)
    : CsDialog(setup.choices.pdf ? u8"Export do PDF" : u8"Tisk z náhledu",
               setup.choices.pdf ? kPdfForm : kPrintForm),
      m_choices(setup.choices), m_maxPage(std::max(setup.maxPage, 1)),
      m_currentPage(std::min(setup.currentPage, m_maxPage)), m_copiesSpin(1, kMaxCopies) {
    // Numbers kept from a longer report are cut to this one: 5 to 12 becomes 5 to 8 when there are
    // 8 pages.
    m_choices.fromPage = std::min(m_choices.fromPage, m_maxPage);
    m_choices.toPage = std::min(m_choices.toPage, m_maxPage);
    if (!setup.copiesEnabled)
        m_choices.copies = 1;

    AddRows(setup);
    AddOkCancel();
    OkButton().setText(CString(m_choices.pdf ? u8"&Exportovat" : u8"&Vytisknout").ToQString());
    m_copiesSpin.setEnabled(setup.copiesEnabled);

    // idClicked comes only from a click, not from checking a button in code, so the Load at the
    // end of OnRangeChosen does not start it again.
    connect(&m_rangeRadios, &QButtonGroup::idClicked, this,
            [this](int id) { OnRangeChosen(static_cast<Range>(id)); });
    // Only a click on a range runs its change, which also enables the odd and even pages.
    for (const QLineEdit* edit : {&m_fromEdit, &m_toEdit})
        connect(edit, &QLineEdit::textEdited, this,
                [this] { m_rangeRadios.SetIndex(static_cast<int>(Range::FromTo)); });
}

void CdPrint::AddRows(const Setup& setup) {
    // The printer and port lines push the rest down by 25 units, which is also the difference
    // between the two form heights, 137 and 112. Change them together.
    const int top = m_choices.pdf ? 7 : 32;
    if (!m_choices.pdf) {
        AddControls({{m_printerLabel, {7, 7, 242, 10}}, {m_portLabel, {7, 17, 242, 10}}});
        QFont bold = m_printerLabel.font();
        bold.setBold(true);
        m_printerLabel.setFont(bold);
        m_portLabel.setForegroundRole(QPalette::PlaceholderText);
        SetElidedText(m_printerLabel, setup.printer);
        SetElidedText(m_portLabel, setup.port == setup.printer ? CString() : setup.port);
    }
    // The index of a range button is cast to Range, so these three must keep the order of that
    // enum.
    AddControls({
        {Static::Group, m_choices.pdf ? u8"Rozsah exportu" : u8"Rozsah tisku", {7, top, 242, 58}},
        {m_rangeRadios[0], u8"v&še", {14, top + 14, 80, 10}},
        {m_rangeRadios[1], u8"&aktuální stránka", {14, top + 27, 80, 10}},
        {m_rangeRadios[2], u8"s&trany", {14, top + 40, 42, 10}},
        {Static::Label, u8"&od", {58, top + 39, 12, 12}},
        {m_fromEdit, {71, top + 39, 30, 12}},
        {Static::Label, u8"&do", {107, top + 39, 12, 12}},
        {m_toEdit, {120, top + 39, 30, 12}},
        {m_oddEvenRadios[0], u8"sudé &i liché", {174, top + 14, 68, 10}},
        {m_oddEvenRadios[1], u8"&liché strany", {174, top + 27, 68, 10}},
        {m_oddEvenRadios[2], u8"&sudé strany", {174, top + 40, 68, 10}},
        {Static::Label, u8"&Kopie", {7, top + 65, 26, 12}},
        {m_copiesSpin, {35, top + 65, 40, 12}},
    });
    if (m_choices.pdf)
        return;
    AddControls({{Static::Label, u8"O&boustranně", {120, top + 65, 52, 12}},
                 {m_duplexCombo, {174, top + 65, 75, 12}}});
    FillCombo(m_duplexCombo, {{LoadResString(StringId::No), Duplex::Simplex},
                              {LoadResString(StringId::DuplexDefault), Duplex::PrinterDefault},
                              {LoadResString(StringId::DuplexVertical), Duplex::Vertical},
                              {LoadResString(StringId::DuplexHorizontal), Duplex::Horizontal}});
}

tsPrintChoices CdPrint::GetChoices() const {
    tsPrintChoices choices = m_choices;
    // The current page counts as a range too, since OnRangeChosen has put its number into both
    // ends.
    choices.range = m_range != Range::All;
    return choices;
}

void CdPrint::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, m_rangeRadios, m_range);
    DDX_Radio(dx, m_oddEvenRadios, m_choices.oddEven);
    DDX_Int(dx, m_copiesSpin, m_choices.copies, 1, kMaxCopies);
    DDX_Int(dx, m_fromEdit, m_choices.fromPage, 1, m_maxPage);
    DDX_Int(dx, m_toEdit, m_choices.toPage, 1, m_maxPage);
    // The PDF form never fills this combo, so the duplex stays as the setup gave it.
    if (!m_choices.pdf)
        DDX_CBItemData(dx, m_duplexCombo, m_choices.duplex);
}

void CdPrint::OnRangeChosen(Range range) {
    // A bad page number must not keep the edits from following the button that is checked now.
    UpdateData(Exchange::SaveValid);
    // With 8 pages and page 3 current, the first button shows 1 and 8, the second 3 and 3, and the
    // third leaves the numbers alone.
    if (range == Range::All) {
        m_choices.fromPage = 1;
        m_choices.toPage = m_maxPage;
    } else if (range == Range::CurrentPage) {
        m_choices.fromPage = m_choices.toPage = m_currentPage;
        // A parity left over from before could exclude the only page, such as odd pages with page
        // 4.
        m_choices.oddEven = OddEven::All;
    }
    m_oddEvenRadios.SetEnabled(range != Range::CurrentPage);
    UpdateData(Exchange::Load);
}

} // namespace kavina
