/*
 * Edits what a column prints for its codes. Loading merges the switches of the selected fields and
 * copies the first field's texts into m_texts; OnInitDialog fills the rows later and needs m_field
 * set by then. Edits stay in the grid, in m_texts and in m_textOfRow, which has one entry for each
 * grid row, until Transfer stores them. StoreRows then rebuilds the field's list and its texts
 * from these three.
 */
#include "designer/pages/list_page.h"

#include "designer/pages/text_page.h"
#include "engine/document.h"
#include "engine/model/editing.h"
#include "formula/field_reference.h"
#include "platform/values/number_text.h"

namespace kavina {
namespace {

enum Column { kCodeColumn, kHostColumn, kTextColumn };

constexpr const char* kFixedCodes[] = {"NULL", "!NULL"};
constexpr int kFixedRows = std::ssize(kFixedCodes);

} // namespace

CMnozDlg::CMnozDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, "Seznam") {
    AddControls({
        {Static::Group, "Seznam", {7, 4, 84, 198}, Anchor::Tall},
        {m_enabledBox, "Povolit &seznam", {13, 19, 74, 10}},
        {m_fromHostBox, u8"Při tisku\nse napojit\nna seznam\nKaviny", {13, 33, 74, 38}},
        {m_partLabel, u8"Zobrazit část", {23, 74, 64, 10}},
        {m_partRadios[0], u8"první", {23, 86, 60, 10}},
        {m_partRadios[1], "druhou", {23, 98, 60, 10}},
        {m_partRadios[2], u8"obě", {23, 110, 60, 10}},
        {m_useTextsBox, "Povolit pole", {13, 128, 74, 10}},
        {m_editButton, "Editovat", {23, 141, 50, 14}},
        {m_grid, {97, 7, 228, 195}, Anchor::All},
    });
    m_grid.AddColumn(u8"Číslo", 56);
    m_grid.AddColumn("KAVINA", 109);
    m_grid.AddColumn(u8"Vlastní text", 100);
    OnClick(m_editButton, [this] { EditListText(); });
    On(m_grid, &QTableWidget::cellDoubleClicked, [this] {
        if (m_grid.currentColumn() != kCodeColumn)
            EditListText();
    });
    connect(&m_grid, &CHGrid::Edited, this, &CMnozDlg::OnRowsEdited);
    // Later, because the table is in the middle of moving its current cell.
    connect(
        &m_grid, &QTableWidget::currentCellChanged, this,
        [this](int row, int, int previousRow) {
            // The check is queued, so the current cell may have moved on by now; it runs for the
            // latest move and while the page is visible. A previous row of -1 passes CheckRow.
            if (row != previousRow && m_grid.currentRow() == row && isVisible())
                CheckRow(previousRow);
        },
        Qt::QueuedConnection);
}

void CMnozDlg::Transfer(CsTransfer transfer, CoObj& object) {
    auto& field = static_cast<CoField&>(object);
    const CsListSettings before = field.Format().list;
    TransferSwitches(transfer, field.Format().list);
    if (transfer.IsLoading() && !m_field) {
        m_field = &field;
        m_texts = CaText(field.ListTexts());
    }
    if (!transfer.IsStoring() || !WasShown())
        return;
    // The switches have just been written to this field too; one that is no reference column has
    // its list settings cleared again.
    if (!field.IsReferenceColumn())
        return field.ClearListSettings();
    // m_field is the first object loaded, so the other selected fields keep their own rows.
    if (&field == m_field && m_rowsEdited)
        StoreRows(field);
    // A list that is switched on cannot print without its first two items.
    if (field.Format().list != before && field.GetValueList().items.empty())
        field.SetValueList({{{.code = CaSezn::kNullItem}, {.code = CaSezn::kUnknownCodeItem}}});
}

void CMnozDlg::WriteSample(CoText& sample) {
    if (IsReferenceColumn())
        TransferSwitches(CsTransfer::ToSample, static_cast<CoField&>(sample).Format().list);
}

void CMnozDlg::TransferSwitches(CsTransfer transfer, CsListSettings& settings) {
    transfer(m_switches.enabled, settings.enabled);
    transfer(m_switches.fromHost, settings.fromHost);
    transfer(m_switches.useListTexts, settings.useListTexts);
    transfer(m_switches.hostPart, settings.hostPart);
}

// References stand both in the text objects and in the copies of their source in the grid, so both
// are renamed. Rows without a text object hold plain text and are left alone.
void CMnozDlg::OnItemRenamed(const CString& key, const CString& newKey) {
    for (const auto& text : m_texts)
        RenameReferences(*text, key, newKey);
    for (int row = 0; row < m_grid.rowCount(); ++row)
        if (m_textOfRow[row] != CiSezn::kNoText)
            m_grid.SetCellText(row, kTextColumn,
                               RenameReferences(m_grid.GetCellText(row, kTextColumn), key, newKey));
}

bool CMnozDlg::IsReferenceColumn() const {
    const CoField* sample = Sheet().GetSampleField();
    return sample && sample->IsReferenceColumn();
}

void CMnozDlg::OnInitDialog() {
    std::vector<CiSezn> items = m_field->GetValueList().items;
    // A field without a list still gets the two fixed rows, and with the blank one below them the
    // grid starts with 3.
    items.resize(std::max<std::size_t>(items.size(), kFixedRows));
    for (int row = 0; row < std::ssize(items); ++row)
        AddRow(row < kFixedRows ? kFixedCodes[row] : IntToText(items[row].code), items[row]);
    AddRow({}, {});
    m_grid.setCurrentCell(0, kTextColumn);
}

void CMnozDlg::AddRow(const CString& code, const CiSezn& item) {
    const int row = m_grid.rowCount();
    m_grid.AddRow({code, item.hostText, item.text});
    m_grid.SetCellEditable(row, kCodeColumn, row >= kFixedRows);
    m_grid.SetCellEditable(row, kHostColumn, false);
    m_grid.SetCellEditable(row, kTextColumn, !m_switches.useListTexts.MayBe(true));
    // An index outside m_texts counts as no text, so the other methods can use an entry that isn't
    // kNoText without checking its range.
    const bool hasText = item.listText >= 0 && item.listText < m_texts.GetCount();
    m_textOfRow.push_back(hasText ? item.listText : CiSezn::kNoText);
}

void CMnozDlg::OnRowsEdited() {
    m_rowsEdited = true;
    const int last = m_grid.rowCount() - 1;
    if (!m_grid.GetCellText(last, kCodeColumn).IsEmpty() || !m_grid.GetCellText(last, kTextColumn).IsEmpty())
        AddRow({}, {});
}

void CMnozDlg::DoDataExchange(CDataExchange& dx) {
    // For other columns the controls are bound to unset switches: nothing shows as chosen, and the
    // exchange leaves m_switches alone.
    Switches blank;
    Switches& shown = IsReferenceColumn() ? m_switches : blank;
    DDX_Check3State(dx, m_enabledBox, shown.enabled);
    DDX_Check3State(dx, m_fromHostBox, shown.fromHost);
    DDX_Check3State(dx, m_useTextsBox, shown.useListTexts);
    DDX_Radio(dx, m_partRadios, shown.hostPart);
}

void CMnozDlg::UpdateControls() {
    const bool inUse = IsReferenceColumn() && m_switches.enabled.MayBe(true);
    const bool fromHost = inUse && m_switches.fromHost.MayBe(true);
    const bool useTexts = m_switches.useListTexts.MayBe(true);
    m_enabledBox.setEnabled(IsReferenceColumn());
    m_fromHostBox.setEnabled(inUse);
    m_partLabel.setEnabled(fromHost);
    m_partRadios.SetEnabled(fromHost);
    // The host's list and the page's own rows exclude each other: with fromHost on, the part
    // radios are enabled and the grid is not. A mixed switch counts as on here.
    EnableControls({&m_useTextsBox, &m_grid}, inUse && !fromHost);
    m_editButton.setEnabled(inUse && !fromHost && useTexts);
    m_grid.setVisible(inUse);
    for (int row = 0; row < m_grid.rowCount(); ++row)
        m_grid.SetCellEditable(row, kTextColumn, !useTexts);
}

bool CMnozDlg::OnKillActive() {
    for (int row = 0; row < m_grid.rowCount(); ++row)
        if (!CheckRow(row))
            return false;
    return CObjPropertyPage::OnKillActive();
}

bool CMnozDlg::CheckRow(int row) {
    const CString code = m_grid.GetCellText(row, kCodeColumn);
    // A 0 from LeadingInt counts as no number, so the code "0" needs its own comparison. The fixed
    // rows hold words, and rows with a blank code are left out when storing.
    if (row < kFixedRows || code.IsEmpty() || code == "0" || LeadingInt(code) != 0)
        return true;
    // Without this, moving the current cell back would queue another CheckRow.
    const QSignalBlocker quiet(m_grid);
    m_grid.setCurrentCell(row, kCodeColumn);
    return Refuse(m_grid, u8"Zadejte číslo!");
}

void CMnozDlg::EditListText() {
    const int row = m_grid.currentRow();
    if (!m_editButton.isEnabled() || row < 0)
        return;
    // A row without a text object gets a temporary one made from its cell. It joins m_texts once
    // the dialog is confirmed, and is destroyed on cancel.
    std::unique_ptr<CoText> made;
    if (m_textOfRow[row] == CiSezn::kNoText) {
        const auto ids = Sheet().KeepObjectIds();
        made = std::make_unique<CoText>(CRect(100, -100, 100, -100), GetDocument());
        made->TextSettings().source = m_grid.GetCellText(row, kTextColumn);
    }
    CoText& text = made ? *made : m_texts[m_textOfRow[row]];

    CObjPropertySheet nested(u8"Textová položka seznamu", Sheet());
    nested.SetSingleObject(Sheet().GetSingleObject());
    CTextDlg page(nested);
    if (!nested.EditWorkingCopy(text, {&page}))
        return;
    m_grid.SetCellText(row, kTextColumn, text.TextSettings().source);
    if (made) {
        m_textOfRow[row] = m_texts.GetCount();
        m_texts.Add(std::move(made));
    }
    OnRowsEdited();
}

void CMnozDlg::StoreRows(CoField& field) const {
    CaSezn list;
    // The field gets clones, so the page keeps its own texts and can store them again.
    field.ListTexts().DeleteAll();
    for (int row = 0; row < m_grid.rowCount(); ++row) {
        const CString code = m_grid.GetCellText(row, kCodeColumn);
        // Drops the blank last row. The fixed rows always have a code, so the list holds at least
        // the 2 items that the sort below skips.
        if (code.IsEmpty())
            continue;
        CiSezn item{.code = row < kFixedRows ? row : LeadingInt(code),
                    .text = m_grid.GetCellText(row, kTextColumn),
                    .hostText = m_grid.GetCellText(row, kHostColumn)};
        if (m_textOfRow[row] != CiSezn::kNoText) {
            item.listText = field.ListTexts().GetCount();
            field.ListTexts().Add(CloneOf(m_texts[m_textOfRow[row]])).SetParentText(field);
        }
        list.items.push_back(std::move(item));
    }
    // The user's codes are sorted, and equal ones keep their row order: 5, 3, 5 becomes 3, 5, 5,
    // with each item still holding its own listText.
    std::ranges::stable_sort(list.items.begin() + kFixedRows, list.items.end(), {}, &CiSezn::code);
    field.SetValueList(std::move(list));
    ShareSumReset(field);
}

} // namespace kavina
