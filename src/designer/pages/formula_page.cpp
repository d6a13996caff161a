/*
 * Edits the name and text of a formula in m_name and m_text and compiles them as a temporary
 * CiVzorec, for the Test button and for OK. Transfer only loads. Fields from the browser and
 * entries from the language list both reach the text through Insert. The flag m_hasAggregates, set
 * by loading and by each successful compile, decides whether the reset combo is visible and
 * whether StoreSumReset does anything, so that method belongs after a successful OnApply.
 */
#include "designer/pages/formula_page.h"

#include "designer/pages/formula_language.h"
#include "designer/pages/item_commands.h"
#include "designer/pages/source_page.h"
#include "engine/document.h"
#include "engine/model/editing.h"
#include "formula/compiler.h"
#include "formula/field_reference.h"
#include "objects/items/item_array.h"
#include "widgets/controls/rich_edit.h"

namespace kavina {

CVzorecDlg::CVzorecDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, "Vzorec") {
    AddControls({
        {Static::Label, u8"&Název", {7, 8, 26, 12}},
        {m_nameEdit, {35, 8, 86, 12}, Anchor::None},
        {Static::Label, "&Nulovat v sekci:", {127, 8, 60, 12}, Anchor::TopRight},
        {m_resetCombo, {189, 8, 82, 12}, Anchor::TopRight},
        {m_textEdit, {7, 25, 318, 60}, Anchor::All},
        {m_testButton, "&Test", {275, 7, 50, 14}, Anchor::TopRight},
    });
    AddLists();
    // A character that the code page lacks is shown as it will be stored, "?", as the text page shows it.
    KeepToCodePage(m_textEdit);
    UseEnterForOk(m_textEdit);
    connect(&m_testButton, &QPushButton::clicked, this, [this] {
        // CompileWorkingFormula works on m_name and m_text, not on the edits, so OnEdited has to
        // run before it. UpdateControls follows because the compile may have changed
        // m_hasAggregates and with it the reset combo.
        OnEdited();
        CompileWorkingFormula();
        UpdateControls();
    });
}

void CVzorecDlg::AddLists() {
    AddControls({
        {Static::Label, u8"Vložit pole", {7, 92, 100, 10}, Anchor::BottomLeft},
        {m_browser.Tree(), {7, 106, 104, 82}},
        {m_browser.List(), {115, 106, 103, 82}},
        {m_insertFieldButton, u8"Vložit", {168, 89, 50, 14}},
        {m_languageList, {222, 106, 103, 82}},
        {m_insertLanguageButton, u8"Vložit", {275, 89, 50, 14}},
        {Static::Label, u8"Datový typ:", {7, 192, 46, 10}, Anchor::BottomLeft},
        {m_typeLabel, {55, 192, 270, 10}, Anchor::BottomWide},
    });
    CsWndResizer& layout = Resizer();
    const auto addColumn = [&](const CString& name, QWidget& list, QWidget& button) {
        layout.CreatePanel(name, {list, button});
        layout.SetAnchor(list, Anchor::All);
        layout.SetAnchor(button, Anchor::TopRight);
    };
    // Panels have to exist before a container names them, so the layout is built from the inside
    // out: list and language columns, then PanelAB around them, then PanelC with the tree on its
    // other side. Only PanelC is anchored to the dialog; the columns follow it.
    addColumn("PanelA", m_browser.List(), m_insertFieldButton);
    addColumn("PanelB", m_languageList, m_insertLanguageButton);
    layout.CreateSplitContainer("PanelAB", "PanelA", "PanelB");
    layout.CreateSplitContainer("PanelC", m_browser.Tree(), "PanelAB");
    layout.SetAnchor("PanelC", Anchor::BottomWide);

    // Rows are added in table order and must stay unsorted, as OnInsertLanguageItem uses the row
    // as the table index.
    for (const CsLanguageItem& item : GetFormulaLanguageItems())
        m_languageList.addItem(CString(item.caption).ToQString().replace(u'\t', QString(4, u' ')));
    connect(&m_languageList, &QListWidget::currentRowChanged, this, &CVzorecDlg::OnEdited);
    connect(&m_languageList, &QListWidget::itemDoubleClicked, this, &CVzorecDlg::OnInsertLanguageItem);
    connect(&m_insertLanguageButton, &QPushButton::clicked, this, &CVzorecDlg::OnInsertLanguageItem);
    connect(&m_browser, &CsItemBrowser::ChoiceChanged, this, &CVzorecDlg::OnEdited);
    connect(&m_browser, &CsItemBrowser::DoubleClicked, this, &CVzorecDlg::OnInsertField);
    connect(&m_insertFieldButton, &QPushButton::clicked, this, &CVzorecDlg::OnInsertField);
}

// Ignores the storing direction. When the item has no formula, the name and text keep their empty
// defaults and the page describes a new one.
void CVzorecDlg::Transfer(CsTransfer transfer, CoObj& object) {
    if (!transfer.IsLoading())
        return;
    m_item = static_cast<CoField&>(object).GetItem();
    if (const CiVzorec* formula = GetDocument().FindPromFormula(m_item)) {
        m_name = formula->GetName();
        m_text = formula->GetText();
        m_hasAggregates = !formula->GetAggregates().empty();
    }
}

void CVzorecDlg::StoreSumReset() {
    CoText* object = GetSummingObject();
    if (!object || !m_hasAggregates)
        return;
    // Reached only with sums in the formula and an object inside a section, the same two
    // conditions under which UpdateControls shows the combo.
    object->SumReset() = m_resetCombo.GetReset();
    ShareSumReset(*object);
}

CoText* CVzorecDlg::GetSummingObject() const {
    // The cast also gives null for a null pointer, so a sheet without a single object and one
    // whose object is no text end alike.
    auto* object = dynamic_cast<CoText*>(Sheet().GetSingleObject());
    return object && object->GetSection() ? object : nullptr;
}

void CVzorecDlg::OnInitDialog() {
    FillBrowser(m_browser, Sheet().GetView(), CsItemBrowser::kNone);
    if (const CoText* object = GetSummingObject())
        m_resetCombo.Fill(*object);
}

void CVzorecDlg::OnSetActive() {
    CObjPropertyPage::OnSetActive();
    m_nameEdit.setFocus();
}

void CVzorecDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, m_nameEdit, m_name);
    DDX_Text(dx, m_textEdit, m_text);
}

void CVzorecDlg::UpdateControls() {
    const int item = m_browser.GetItem();
    m_insertFieldButton.setEnabled(item != CsItemBrowser::kNone);
    m_insertLanguageButton.setEnabled(m_languageList.currentRow() >= 0);
    SetLabelText(m_typeLabel, DescribeType(*Sheet().MakeWorkingField(item), item != CsItemBrowser::kNone));
    // Has to precede FitNameEdit, which reads the hidden state of the combo to choose the width.
    m_resetCombo.setVisible(m_hasAggregates && GetSummingObject());
    Sheet().OkButton().setEnabled(!m_name.IsEmpty());
    FitNameEdit();
}

void CVzorecDlg::resizeEvent(QResizeEvent*) {
    FitNameEdit();
}

// It takes the place of the combo and its label while they are hidden.
void CVzorecDlg::FitNameEdit() {
    // The 68 dialog units are the distance from the end of the name edit to the combo in the
    // constructor's layout: 189 - 68 = 121 = 35 + 86.
    const int besideCombo = m_resetCombo.x() - MapDialogSize(*this, {68, 0}).width();
    // In Qt isHidden is true only for an explicitly hidden widget, so a combo whose dialog isn't
    // on screen yet still keeps its place.
    const int right = m_resetCombo.isHidden() ? m_resetCombo.geometry().right() : besideCombo;
    m_nameEdit.resize(right - m_nameEdit.x(), m_nameEdit.height());
}

void CVzorecDlg::OnInsertField() {
    if (const CString* key = GetDocument().FindPromKey(m_browser.GetItem()))
        Insert(MakeFieldReference(*key));
}

void CVzorecDlg::OnInsertLanguageItem() {
    // The row is -1 when nothing is selected.
    if (const int row = m_languageList.currentRow(); row >= 0)
        Insert(GetFormulaLanguageItems()[row].insertion);
}

void CVzorecDlg::Insert(const CString& text) {
    // Replaces the selected text, if there is some; the focus then returns so that typing can go
    // on.
    m_textEdit.insertPlainText(text.ToQString());
    m_textEdit.setFocus();
}

// Works on a local formula, so the one in the document stays as it is. After a failure
// m_hasAggregates keeps its earlier value and the reset combo doesn't jump while the text is
// faulty.
bool CVzorecDlg::CompileWorkingFormula() {
    CiVzorec formula(m_name, m_text);
    if (!CompileFormula(formula)) {
        m_textEdit.setFocus();
        return false;
    }
    formula.Bind(GetDocument());
    m_hasAggregates = !formula.GetAggregates().empty();
    return true;
}

bool CVzorecDlg::OnApply() {
    const CString fault = CheckItemName(GetDocument(), ItemKind::Formula, m_item, m_name);
    // A refused name ends the check before compiling, so the user deals with one fault at a time.
    return fault.IsEmpty() ? CompileWorkingFormula() : Refuse(m_nameEdit, fault);
}

} // namespace kavina
