/*
 * Edits the text of one or more objects, along with the fields embedded in it and the values of
 * payment codes. Three editors share one place: plain, rich and a grid, of which ChooseEditor
 * picks one by the sample and the code type. LoadEditor copies m_source into the text editor and
 * SaveEditor reads it back if it was touched; the grid keeps its own values. The helpers for
 * caret, text and replacement hide which editor is in use, so field insertion is written once.
 * Transfer moves everything between the objects and the page.
 */
#include "designer/pages/text_page.h"

#include "engine/document.h"
#include "formula/field_reference.h"
#include "objects/items/item_array.h"
#include "objects/qr/qr_code.h"
#include "objects/text/markup.h"
#include "toolkit/error_processor.h"

namespace kavina {
namespace {

/// All that may refer to items.
CString JoinSources(const CoText& text) {
    CString all = text.TextSettings().source;
    if (const auto* code = dynamic_cast<const CoQRcode*>(&text); code && code->GetQrType() != enQrType::Text)
        for (const CsQrData& value : code->QrValues())
            all += value.data;
    return all;
}

// Joining the three values tests them at once: the result is empty only if all of them are.
bool HasCompetingReferences(const CaQrData& values) {
    return !values.GetData("PBS_ORGREFINF").IsEmpty() &&
           !(values.GetData("PBS_VS") + values.GetData("PBS_KS") + values.GetData("PBS_SS")).IsEmpty();
}

} // namespace

CTextDlg::CTextDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, "Text") {
    constexpr DialogRect kEditor{7, 7, 212, 157};
    constexpr Anchor kRight = Anchor::TopRight;
    AddControls({
        {m_plainEdit, kEditor, Anchor::All},
        {m_richEdit, kEditor, Anchor::All},
        {m_grid, kEditor, Anchor::All},
        {Static::Group, u8"Vložená pole", {225, 4, 100, 80}, kRight},
        {m_hasFieldsBox, "Povolit", {232, 19, 86, 10}, kRight},
        {m_insertButton, u8"Vložit", {232, 32, 56, 14}, kRight},
        {m_propertiesButton, "Vlastnosti", {232, 49, 56, 14}, kRight},
        {m_fieldLabel, {232, 67, 88, 10}, kRight},
        {m_dropEmptyBox, u8"Vynechat prázdné řádky", {225, 90, 104, 10}, kRight},
        {m_replaceBox, "Enter", {225, 105, 36, 10}, kRight},
        {m_replacementEdit, {263, 104, 62, 12}, kRight},
        {m_qrGroup, u8"Typ QR kódu", {225, 128, 100, 36}, kRight},
        {m_qrTypeCombo, {232, 144, 86, 12}, kRight},
    });
    AddPreview();
    m_replaceBox.setToolTip(CString(u8"Nahradit konce řádků textem").ToQString());
    UseEnterForOk(m_plainEdit);
    UseEnterForOk(m_richEdit);
    ConnectControls();
}

// The editors are members and outlive this body, so they are cut off first; a late signal would
// otherwise call into a page whose destruction has begun.
CTextDlg::~CTextDlg() {
    for (QObject* editor : std::initializer_list<QObject*>{&m_plainEdit, &m_richEdit, &m_grid})
        editor->disconnect(this);
}

void CTextDlg::ConnectControls() {
    // Loading an editor changes its text too, and m_loadingEditor keeps that from passing for the
    // user's edit.
    const auto edited = [this] {
        if (!m_loadingEditor)
            OnEdited();
    };
    KeepToCodePage(m_plainEdit);
    connect(&m_plainEdit, &QPlainTextEdit::textChanged, this, edited);
    connect(&m_richEdit, &QTextEdit::textChanged, this, edited);
    connect(&m_grid, &CHGrid::Edited, this, edited);
    connect(&m_plainEdit, &QPlainTextEdit::cursorPositionChanged, this, &CTextDlg::UpdateFieldButtons);
    connect(&m_richEdit, &QTextEdit::cursorPositionChanged, this, &CTextDlg::UpdateFieldButtons);
    connect(&m_grid, &CHGrid::CaretMoved, this, &CTextDlg::UpdateFieldButtons);
    OnClick(m_insertButton, [this] { EditField(false); });
    OnClick(m_propertiesButton, [this] { EditField(true); });
    // Ticking the replacement also turns on the dropping of empty lines; unticking it leaves that
    // setting alone.
    OnClick(m_replaceBox, [this] {
        if (m_replaceLineBreaks.Is(true))
            m_dropEmptyLines.Set(true);
    });
    connect(&m_qrTypeCombo, &QComboBox::activated, this, &CTextDlg::OnQrTypeChosen);
}

void CTextDlg::Transfer(CsTransfer transfer, CoObj& object) {
    auto& text = static_cast<CoText&>(object);
    auto* code = dynamic_cast<CoQRcode*>(&object);
    TransferSettings(transfer, text.TextSettings());
    if (transfer.IsLoading()) {
        m_fields.Load(text);
        if (code) {
            // With several codes, the type of the last one loaded is kept.
            m_qrType = code->GetQrType();
            m_grid.Load(code->QrValues());
        }
        return;
    }
    if (code) {
        // The values and the type must be stored before StoreFields, which reads both from the
        // code to collect the references. The type is written only after a choice, so codes of
        // different types keep theirs when something else is edited.
        m_grid.Store(code->QrValues());
        if (m_qrTypeChosen)
            code->SetQrType(m_qrType);
    }
    StoreFields(text);
}

// One list for loading, storing and the sample, so a setting added here takes part in all three.
void CTextDlg::TransferSettings(CsTransfer transfer, CsTextSettings& settings) {
    transfer(m_source, settings.source);
    transfer(m_hasFields, settings.hasFields);
    transfer(m_dropEmptyLines, settings.dropEmptyLines);
    transfer(m_replaceLineBreaks, settings.replaceLineBreaks);
    transfer(m_replacement, settings.lineBreakReplacement);
}

void CTextDlg::StoreFields(CoText& text) const {
    CsTextSettings& settings = text.TextSettings();
    settings.hasTags = settings.formatted && ContainsHtmlTags(settings.source);
    const auto* code = dynamic_cast<const CoQRcode*>(&text);
    // If the sources differ or are empty, each plain text keeps its embedded fields and its
    // hasFields. A payment code goes on, as its references are in the values.
    if (m_source.GetOr({}).IsEmpty() && (!code || code->GetQrType() == enQrType::Text))
        return;
    const CString sources = JoinSources(text);
    m_fields.Store(text, sources);
    const int opening = sources.Find("<:");
    // This can only switch hasFields off. In "a :> b <: c" the opening is at 7 and no closing
    // follows, so there is no reference and the flag goes.
    settings.hasFields &= opening >= 0 && sources.Find(":>", opening) >= 0;
}

void CTextDlg::WriteSample(CoText& sample) {
    TransferSettings(CsTransfer::ToSample, sample.TextSettings());
    // Where the sources differ, the sample gets an empty text.
    sample.TextSettings().source = m_source.GetOr({});
    m_fields.WriteSample(sample);
    if (auto* code = dynamic_cast<CoQRcode*>(&sample))
        code->SetQrType(m_qrType);
}

// Only m_source changes here; the editor shows the result at the next LoadEditor.
void CTextDlg::OnMarkupSwitchedOff() {
    if (m_source.IsCommon())
        m_source.Set(MarkupToEditableText(m_source.GetOr({})));
}

// LoadEditor overwrites the editor from m_source, so typed text must have been saved there before
// this call.
void CTextDlg::OnItemRenamed(const CString& key, const CString& newKey) {
    // Renaming just the part before the caret gives its new position: behind "<:AB:>" it is 6, and
    // after AB becomes TOTAL it is 9. This has to precede the renaming in the grid, whose value is
    // read here.
    const int caret = RenameReferences(GetEditorText().Left(GetCaret()), key, newKey).GetLength();
    m_grid.RenameItem(key, newKey);
    if (m_source.IsCommon())
        m_source.Set(RenameReferences(m_source.GetOr({}), key, newKey));
    LoadEditor();
    SetCaret(caret);
}

void CTextDlg::OnInitDialog() {
    using enum enQrType;
    const bool code = dynamic_cast<const CoQRcode*>(Sheet().GetSample()) != nullptr;
    ShowControls({&m_qrGroup, &m_qrTypeCombo}, code);
    std::vector<ComboItem> types;
    for (const enQrType type : {Text, Payment, Invoice, PaymentWithInvoice})
        types.emplace_back(GetQrTypeName(type), type);
    FillCombo(m_qrTypeCombo, types);
    SelectComboItemByData(m_qrTypeCombo, static_cast<int>(m_qrType));
    m_grid.ShowType(m_qrType);
}

// The sample is refreshed first because ChooseEditor reads its class and its formatting, and
// LoadEditor depends on that answer.
void CTextDlg::OnSetActive() {
    Sheet().RefreshSample();
    LoadEditor();
    CObjPropertyPage::OnSetActive();
    // Typing replaces the text of a new object.
    if (m_editor == Editor::Plain && m_source.Is(LoadResString(StringId::NewText)))
        m_plainEdit.selectAll();
}

void CTextDlg::OnQrTypeChosen() {
    const auto chosen = static_cast<enQrType>(m_qrTypeCombo.currentData().toInt());
    // Set even if the type shown is picked again, which gives that type to all selected codes on
    // storing without clearing their contents.
    m_qrTypeChosen = true;
    if (std::exchange(m_qrType, chosen) == chosen)
        return;
    // The text and line settings belong to the former type and are emptied for all objects. The
    // page is then loaded, not saved, as saving would read the old boxes back.
    m_source.Set({});
    m_replacement.Set({});
    m_dropEmptyLines.Set(false);
    m_replaceLineBreaks.Set(false);
    m_grid.ShowType(m_qrType);
    LoadEditor();
    UpdateData(Exchange::Load);
}

void CTextDlg::DoDataExchange(CDataExchange& dx) {
    // Goes through SaveEditor and not a DDX call, because the source is read only if it was
    // touched.
    if (dx.IsSaving())
        SaveEditor();
    DDX_Check3State(dx, m_hasFieldsBox, m_hasFields);
    DDX_Check3State(dx, m_dropEmptyBox, m_dropEmptyLines);
    DDX_Check3State(dx, m_replaceBox, m_replaceLineBreaks);
    DDX_Text(dx, m_replacementEdit, m_replacement);
}

void CTextDlg::UpdateControls() {
    const bool lines = m_editor != Editor::QrValues;
    m_plainEdit.setVisible(m_editor == Editor::Plain);
    m_richEdit.setVisible(m_editor == Editor::Rich);
    m_grid.setVisible(!lines);
    ShowPreview(m_editor != Editor::Rich);
    EnableControls({&m_dropEmptyBox, &m_replaceBox}, lines);
    // Stays enabled when the texts differ, since some of them may replace line breaks.
    m_replacementEdit.setEnabled(lines && m_replaceLineBreaks.MayBe(true));
    UpdateFieldButtons();
}

// Closes without a question unless the type is PayBySquare and both kinds of reference are filled
// in.
bool CTextDlg::OnApply() {
    return m_qrType != enQrType::PayBySquare || !HasCompetingReferences(m_grid.GetValues()) ||
           GetErrorProcessor()->PromptById(StringId::ConfirmPayerReference, Answer::No, PromptButtons::YesNo,
                                           MessageIcon::Exclamation) == Answer::Yes;
}

CTextDlg::Editor CTextDlg::ChooseEditor() const {
    // A text page is only added to a sheet of texts, which always has a sample.
    const CoText& sample = *Sheet().GetSample();
    // The code type goes before formatting: a payment code gets the grid even if its text is
    // marked as formatted.
    if (m_qrType != enQrType::Text && dynamic_cast<const CoQRcode*>(&sample))
        return Editor::QrValues;
    // The analyzer takes a failed cast for a null sample.
    // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage)
    return sample.TextSettings().formatted ? Editor::Rich : Editor::Plain;
}

void CTextDlg::LoadEditor() {
    // Holds for the whole function, as both branches below make the editors signal a change.
    const CsScopedValue loading(m_loadingEditor, true);
    m_editor = ChooseEditor();
    m_editorTouched = false;
    CString source = m_source.GetOr({});
    if (m_editor == Editor::Rich) {
        // Whatever the text's own font, the markup's sizes count from 10 points.
        m_richEdit.ResetCharFormat();
        m_richEdit.SetMarkup(source);
    } else {
        // An exchange of its own, as this also runs outside UpdateData. Clearing the modified flag
        // afterwards means that only later edits count as touching the text.
        CDataExchange dx(Exchange::Load);
        DDX_Text(dx, m_plainEdit, source);
        m_plainEdit.document()->setModified(false);
    }
}

// A text that the user has not touched is not read back, so it keeps every byte and tag.
void CTextDlg::SaveEditor() {
    // Once set, the mark stays until the next load. If the user edits, the text is saved, and undo
    // then brings back the original, isModified may be false again while m_source still holds the
    // edit.
    m_editorTouched |= GetCursor().document()->isModified();
    if (!m_editorTouched || m_editor == Editor::QrValues)
        return;
    // Remains empty for a rich document without text, so no markup of an empty paragraph gets into
    // the source.
    CString source;
    CDataExchange dx(Exchange::Save);
    if (m_editor == Editor::Plain)
        DDX_Text(dx, m_plainEdit, source);
    else if (!m_richEdit.document()->isEmpty())
        source = m_richEdit.GetMarkup();
    m_source.Set(source);
}

// The raw text has one character for each cursor position, paragraph ends included, so caret
// positions can serve as indexes into it.
CString CTextDlg::GetEditorText() const {
    return m_editor == Editor::QrValues ? m_grid.GetValue()
                                        : CString::FromQString(GetCursor().document()->toRawText());
}

// In grid mode this gives the cursor of the hidden plain editor, so callers that need the grid's
// position must ask the grid.
QTextCursor CTextDlg::GetCursor() const {
    return m_editor == Editor::Rich ? m_richEdit.textCursor() : m_plainEdit.textCursor();
}

int CTextDlg::GetCaret() const {
    return m_editor == Editor::QrValues ? m_grid.GetCaret() : GetCursor().selectionStart();
}

void CTextDlg::SetCaret(int position) {
    if (m_editor == Editor::QrValues)
        return m_grid.SetCaret(position);
    // Qt hands out a copy of the cursor, which takes effect only when it is set on the editor
    // again.
    QTextCursor caret = GetCursor();
    caret.setPosition(position);
    if (m_editor == Editor::Rich)
        m_richEdit.setTextCursor(caret);
    else
        m_plainEdit.setTextCursor(caret);
}

// Without a reference the text is inserted at the caret; in the text editors it takes the place of
// a selection, whose start is what GetCaret returns.
void CTextDlg::Replace(const std::optional<CsEmbeddedReference>& reference, const CString& text) {
    const int begin = reference ? reference->begin : GetCaret();
    if (m_editor == Editor::QrValues) {
        const CString value = m_grid.GetValue();
        // With "ab<:X:>cd", a reference from 2 to 7 and the text "<:Y:>", this gives "ab<:Y:>cd",
        // and the caret ends at 2 + 5 = 7.
        m_grid.SetValue(value.Left(begin) + text + value.Mid(reference ? reference->end : begin));
    } else {
        QTextCursor range = GetCursor();
        if (reference) {
            range.setPosition(begin);
            range.setPosition(reference->end, QTextCursor::KeepAnchor);
        }
        range.insertText(text.ToQString());
    }
    SetCaret(begin + text.GetLength());
}

std::optional<CsEmbeddedReference> CTextDlg::FindReferenceAtCaret() const {
    // Off a value cell the grid has no text in which a caret position would mean anything.
    if (m_editor == Editor::QrValues && !m_grid.IsOnValue())
        return std::nullopt;
    return FindReferenceAt(GetDocument().GetItems(), GetEditorText(), GetCaret());
}

void CTextDlg::UpdateFieldButtons() {
    const bool values = m_editor == Editor::QrValues;
    const bool usable = m_hasFields.MayBe(true) && (!values || m_grid.IsOnValue());
    const auto reference = FindReferenceAtCaret();
    // Directly in front of a reference a new field can still go in without splitting it, but not
    // with a selection, which the insertion would replace.
    const bool inFront =
        reference && reference->begin == GetCaret() && (values || !GetCursor().hasSelection());
    m_insertButton.setEnabled(usable && (!reference || inFront));
    m_propertiesButton.setEnabled(usable && reference);
    const CString name = reference ? GetDocument().GetItems()[reference->item].label : CString();
    // Item labels are shown literally, even if they contain something that looks like markup.
    m_fieldLabel.setTextFormat(Qt::PlainText);
    m_fieldLabel.setText(fontMetrics().elidedText(name.ToQString(), Qt::ElideRight, m_fieldLabel.width()));
}

void CTextDlg::EditField(bool existing) {
    const auto before = existing ? FindReferenceAtCaret() : std::nullopt;
    // The nested sheet may rename items. The caret then keeps its place, so it marks the reference.
    if (before)
        SetCaret(before->begin);
    // The reference is looked up again because a rename may have changed its length, which leaves
    // the end in `before` outdated. The key is likewise read only after the nested sheet has
    // closed. If that sheet gives no item, the text stays as it is.
    if (const auto item = m_fields.Edit(Sheet(), before ? before->item : CoField::kNoItem))
        Replace(existing ? FindReferenceAtCaret() : std::nullopt,
                MakeFieldReference(GetDocument().GetItems()[*item].key));
    // The focus goes back to the editor in either case, so typing can go on at the caret.
    if (m_editor == Editor::QrValues)
        m_grid.EditAtCaret();
    else if (m_editor == Editor::Rich)
        m_richEdit.setFocus();
    else
        m_plainEdit.setFocus();
}

} // namespace kavina
