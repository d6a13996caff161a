/*
 * Moves the print settings of the selected fields between their CsFieldFormat, the working copy
 * m_values and the controls. Transfer notes the category of each loaded field in the sheet's
 * Categories() and lets TransferFormat move only the groups which that category uses.
 * DoDataExchange then links m_values with the controls. The sample takes the same route through
 * TransferFormat, but as category Any, so each group moves. Two questions are answered from the
 * gathered categories: Has decides whether a group shows its values, and IsLive whether its
 * controls are enabled and its letter range and key are checked.
 */
#include "designer/pages/format_page.h"

#include "resources/strings.h"

namespace kavina {
namespace {

/// Whether a field of the category has the settings of that group.
bool Uses(FormatCategory category, FormatCategory group) {
    using enum FormatCategory;
    // The order of the arguments matters: Uses(List, Number) is true, because a list field may
    // print its number, while Uses(Number, List) is false. Any takes part in each group, and List
    // has no share in Date or Boolean.
    return category == group || category == Any || (category == List && (group == Number || group == Text));
}

// Accepts an empty code or two to three lower-case letters and digits, and checks only while
// saving. Trimming removes the permitted characters from the ends, so whatever is left shows a
// foreign one: "cs" leaves nothing and passes, "a-b" leaves "-" and fails, and so does "CS".
void DDV_ShortCode(CDataExchange& dx, QLineEdit& edit, const CString& code) {
    const bool plain = code.Trimmed("abcdefghijklmnopqrstuvwxyz0123456789").IsEmpty();
    if (dx.IsSaving() && !code.IsEmpty() && (!plain || code.GetLength() < 2 || code.GetLength() > 3))
        dx.Fail(edit, LoadResString(StringId::BadLanguageCode));
}

} // namespace

CCisloDlg::CCisloDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, u8"Formát") {
    AddNumberControls();
    AddOtherControls();
    AddPreview();
    // The edit beside the choice shows the symbol that goes with it.
    On(m_symbolRadios, &QButtonGroup::idClicked, [] {});
}

void CCisloDlg::AddNumberControls() {
    AddControls({
        {Static::Group, u8"Číslo", {7, 4, 186, 98}},
        {Static::Label, u8"Desetinná místa", {14, 18, 57, 12}},
        {m_decimalsCombo, {72, 18, 52, 12}},
        {Static::Label, "Zaokrouhlovat", {14, 33, 57, 12}},
        {m_roundAtCombo, {72, 33, 52, 12}},
        {m_roundingCombo, {127, 33, 60, 12}},
        {m_hideZeroBox, "Netisknout nulu", {14, 51, 80, 10}},
        {m_groupBox, u8"Oddělovat tisíce", {102, 51, 80, 10}},
        {Static::Label, u8"Oddělovač tisíců", {14, 66, 72, 12}},
        {m_thousandsEdit, {88, 66, 18, 12}},
        {Static::Label, u8"Oddělovač desetin", {14, 81, 72, 12}},
        {m_pointEdit, {88, 81, 18, 12}},

        {Static::Group, u8"Symbol měny", {199, 4, 126, 66}, Anchor::Wide},
        {m_symbolRadios[0], u8"žádný", {206, 18, 56, 10}},
        {m_symbolRadios[1], u8"standardní", {206, 30, 56, 10}},
        {m_symbolRadios[2], u8"vlastní", {206, 42, 44, 10}},
        {m_symbolEdit, {264, 41, 54, 12}},
        {m_spaceBox, "s mezerou", {206, 55, 60, 10}},
    });
    // The row is the stored value, as DDX_CBIndex exchanges it with number.decimals. Rows 0 to 6
    // equal the count of decimal places, so "1,00" is row 2; the word and currency forms follow.
    // UpdateNumberControls compares the row with kWords and kCrowns, so moving an entry changes
    // the meaning of stored formats.
    FillComboTexts(m_decimalsCombo, {"1", "1,0", "1,00", "1,000", "1,0000", "1,00000", "1,000000", "Slovy",
                                     "Koruny", u8"Haléře"});
    // Stored by row as well: row 4 is "0,01" and row 6 is "1", so new steps can't be put in
    // between without shifting the later ones.
    FillComboTexts(m_roundAtCombo, {"0,000001", "0,00001", "0,0001", "0,001", "0,01", "0,1", "1", "10", "100",
                                    "1.000", "10.000", "100.000", "1.000.000", "10.000.000"});
    // The row is exchanged with a RoundingKind, so these entries have to keep the order of that
    // enumeration.
    FillComboTexts(m_roundingCombo, {"ceil", "nahoru", "matematicky", u8"dolů", "floor"});
    m_thousandsEdit.setMaxLength(1);
    m_pointEdit.setMaxLength(1);
    m_symbolEdit.setMaxLength(10);
}

void CCisloDlg::AddOtherControls() {
    AddControls({
        {Static::Group, u8"Formát data", {199, 72, 126, 30}, Anchor::Wide},
        {Static::Label, "Maska", {206, 85, 25, 12}},
        {m_dateCombo, {232, 85, 88, 12}},

        {Static::Group, "Text", {7, 104, 186, 60}, Anchor::Tall},
        {m_wholeBox, u8"Zobrazit celý text", {14, 118, 100, 10}},
        {Static::Label, "od/do", {14, 131, 60, 12}},
        {m_firstEdit, {76, 131, 28, 12}},
        {m_lastEdit, {108, 131, 28, 12}},
        {Static::Label, u8"Klíč pro překlad", {14, 146, 60, 12}},
        {m_keyEdit, {76, 146, 28, 12}},

        {Static::Group, u8"Logická hodnota", {199, 104, 126, 60}, Anchor::All},
        {Static::Label, "Text pro Ano", {206, 118, 50, 12}},
        {m_trueEdit, {258, 118, 60, 12}, Anchor::Wide},
        {Static::Label, "Text pro Ne", {206, 133, 50, 12}},
        {m_falseEdit, {258, 133, 60, 12}, Anchor::Wide},
    });
    std::vector<CString> masks;
    masks.reserve(kDateMaskCount);
    // Captions are added in mask order, which makes the combo row equal to the mask number that
    // DoDataExchange stores in dateMask.
    for (int mask = 0; mask < kDateMaskCount; ++mask)
        masks.push_back(GetDateMaskCaption(mask));
    FillComboTexts(m_dateCombo, masks);
    // Agrees with the upper limit of three characters in DDV_ShortCode.
    m_keyEdit.setMaxLength(3);
}

// The cast is unchecked, so this page may be given only CoField objects, unlike WriteSample, which
// passes over a text that is no field.
void CCisloDlg::Transfer(CsTransfer transfer, CoObj& object) {
    auto& field = static_cast<CoField&>(object);
    // Has and IsLive look through this collection and answer false while it is empty, so the
    // fields must be loaded before the controls are filled or updated.
    if (transfer.IsLoading())
        Sheet().Categories().insert(field.GetFormatCategory());
    TransferFormat(transfer, field.Format(), field.GetFormatCategory());
}

void CCisloDlg::WriteSample(CoText& sample) {
    if (auto* field = dynamic_cast<CoField*>(&sample))
        TransferFormat(CsTransfer::ToSample, field->Format(), FormatCategory::Any);
}

void CCisloDlg::ReadSample(CoField& sample) {
    TransferFormat(CsTransfer::FromSample, sample.Format(), FormatCategory::Any);
}

// The closure owns a copy of m_values taken now and puts it back when called, which undoes what
// ReadSample has changed since. It restores the members only, not the controls, and it holds this,
// so it must not be called after the page is gone.
std::function<void()> CCisloDlg::KeepSampleValues() {
    return [this, kept = m_values] { m_values = kept; };
}

// The direction lies in the transfer argument, so one list of pairs serves loading, storing and
// both sample directions. A group that the category doesn't use is left untouched on both sides:
// storing to a date field writes dateMask and leaves its number settings alone.
void CCisloDlg::TransferFormat(CsTransfer transfer, CsFieldFormat& format, FormatCategory category) {
    if (Uses(category, FormatCategory::Number)) {
        Number& number = m_values.number;
        transfer(number.decimals, format.number.decimals);
        transfer(number.roundAt, format.number.roundAt);
        transfer(number.rounding, format.number.rounding);
        transfer(number.hideZero, format.number.hideZero);
        transfer(number.groupThousands, format.number.groupThousands);
        transfer(number.symbol, format.number.symbol);
        transfer(number.ownSymbol, format.number.ownSymbol);
        transfer(number.spaceBeforeSymbol, format.number.spaceBeforeSymbol);
        transfer.Last(number.thousandsSeparator, format.number.thousandsSeparator);
        transfer.Last(number.decimalSeparator, format.number.decimalSeparator);
    }
    if (Uses(category, FormatCategory::Boolean)) {
        transfer(m_values.trueText, format.trueText);
        transfer(m_values.falseText, format.falseText);
    }
    if (Uses(category, FormatCategory::Date))
        transfer(m_values.dateMask, format.dateMask);
    if (Uses(category, FormatCategory::Text)) {
        transfer(m_values.letters.whole, format.text.whole);
        transfer(m_values.letters.first, format.text.firstLetter);
        transfer(m_values.letters.last, format.text.lastLetter);
        transfer.Last(m_values.letters.translationKey, format.text.translationKey);
    }
}

// Looks at the categories alone, without the list settings that IsLive adds, so a group can show
// its values while its controls are disabled.
bool CCisloDlg::Has(FormatCategory group) const {
    return std::ranges::any_of(Sheet().Categories(),
                               [group](FormatCategory category) { return Uses(category, group); });
}

// A column of codes prints a number, or the text from its list.
bool CCisloDlg::IsLive(FormatCategory group) const {
    const CsListSettings& list = Sheet().GetSampleField()->Format().list;
    // Tells which group a List field keeps live. With the list off it is Number; with the list on
    // and useListTexts off it is Text; with both on it is neither. Fields of other categories skip
    // this test, so a number field selected along with a list keeps Number live.
    const bool suitsList =
        group == FormatCategory::Number ? !list.enabled : list.enabled && !list.useListTexts;
    return std::ranges::any_of(Sheet().Categories(), [&](FormatCategory category) {
        return Uses(category, group) && (category != FormatCategory::List || suitsList);
    });
}

void CCisloDlg::DoDataExchange(CDataExchange& dx) {
    Values blank;
    const auto shown = [&](FormatCategory group) -> Values& { return Has(group) ? m_values : blank; };
    ExchangeNumber(dx, shown(FormatCategory::Number).number);
    DDX_CBIndex(dx, m_dateCombo, shown(FormatCategory::Date).dateMask);
    ExchangeLetters(dx, shown(FormatCategory::Text).letters);
    DDX_Text(dx, m_trueEdit, shown(FormatCategory::Boolean).trueText);
    DDX_Text(dx, m_falseEdit, shown(FormatCategory::Boolean).falseText);
}

void CCisloDlg::ExchangeNumber(CDataExchange& dx, Number& number) {
    DDX_CBIndex(dx, m_decimalsCombo, number.decimals);
    DDX_CBIndex(dx, m_roundAtCombo, number.roundAt);
    DDX_CBIndex(dx, m_roundingCombo, number.rounding);
    DDX_Check3State(dx, m_hideZeroBox, number.hideZero);
    DDX_Check3State(dx, m_groupBox, number.groupThousands);
    DDX_Text(dx, m_thousandsEdit, number.thousandsSeparator);
    DDX_Text(dx, m_pointEdit, number.decimalSeparator);
    // Must come before the symbol edit is handled, because the branch below depends on the choice
    // just read.
    DDX_Radio(dx, m_symbolRadios, number.symbol);
    DDX_Check3State(dx, m_spaceBox, number.spaceBeforeSymbol);
    // The edit belongs to ownSymbol only while the own symbol is chosen. Otherwise it merely
    // displays the choice and is not read back, so "Kč" never overwrites ownSymbol, which keeps
    // its last value for a return to the own symbol.
    if (number.symbol.Is(CurrencySymbol::Own))
        DDX_Text(dx, m_symbolEdit, number.ownSymbol);
    else if (dx.IsLoading())
        m_symbolEdit.setText(CString(number.symbol.Is(CurrencySymbol::Standard) ? u8"Kč" : u8"").ToQString());
}

void CCisloDlg::ExchangeLetters(CDataExchange& dx, Letters& letters) {
    DDX_Check3State(dx, m_wholeBox, letters.whole);
    DDX_LetterCount(dx, m_firstEdit, letters.first);
    DDX_LetterCount(dx, m_lastEdit, letters.last);
    DDX_Text(dx, m_keyEdit, letters.translationKey);
    // Controls that are not live must not stop the user from saving, so the checks below are
    // skipped for them.
    if (!dx.IsSaving() || !IsLive(FormatCategory::Text))
        return;
    // The range counts only when the whole text is not printed. From 5 to 3 fails; a first letter
    // without a common value counts as 0 and raises no complaint.
    if (letters.whole.Is(false) && letters.last.IsCommon() && letters.first.GetOr(0) > letters.last.GetOr(0))
        dx.Fail(m_firstEdit, LoadResString(StringId::FromAfterTo));
    DDV_ShortCode(dx, m_keyEdit, letters.translationKey.GetOr({}));
}

void CCisloDlg::UpdateControls() {
    UpdateNumberControls();
    m_dateCombo.setEnabled(IsLive(FormatCategory::Date));
    EnableControls({&m_trueEdit, &m_falseEdit}, IsLive(FormatCategory::Boolean));
    const bool text = IsLive(FormatCategory::Text);
    EnableControls({&m_wholeBox, &m_keyEdit}, text);
    // Only a definite "whole text" disables the range.
    EnableControls({&m_firstEdit, &m_lastEdit}, text && !m_values.letters.whole.Is(true));
}

void CCisloDlg::UpdateNumberControls() {
    const Number& number = m_values.number;
    const bool live = IsLive(FormatCategory::Number);
    // Without a common value GetOr gives 0, a plain decimal count, so the rounding controls stay
    // available for such a selection.
    const bool fraction = live && number.decimals.GetOr(0) < CsNumberFormat::kWords;
    // Crowns still print digits, so zero hiding and grouping apply, but rounding and the decimal
    // separator don't. For kWords both flags are false, which leaves the decimals combo and the
    // symbol controls.
    const bool digits = fraction || (live && number.decimals.Is(CsNumberFormat::kCrowns));
    m_decimalsCombo.setEnabled(live);
    EnableControls({&m_roundAtCombo, &m_roundingCombo, &m_pointEdit}, fraction);
    EnableControls({&m_hideZeroBox, &m_groupBox}, digits);
    // MayBe keeps the separator editable when only some of the fields group their thousands.
    m_thousandsEdit.setEnabled(digits && number.groupThousands.MayBe(true));
    m_symbolRadios.SetEnabled(live);
    m_spaceBox.setEnabled(live && !number.symbol.Is(CurrencySymbol::None));
    m_symbolEdit.setEnabled(live && number.symbol.Is(CurrencySymbol::Own));
}

} // namespace kavina
