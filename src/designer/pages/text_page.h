#pragma once

#include "designer/pages/embedded_fields.h"
#include "designer/pages/object_page.h"
#include "designer/pages/qr_values_grid.h"
#include "widgets/controls/rich_edit.h"
#include "widgets/dialogs/group_frame.h"

#include <QPlainTextEdit>

namespace kavina {

/// "Text": what texts and QR codes say, with the fields in it. One of three editors is shown: for plain text,
/// for formatted text, or for the values of a payment.
class CTextDlg : public CObjPropertyPage {
public:
    explicit CTextDlg(CObjPropertySheet& sheet);
    ~CTextDlg() override;

private:
    enum class Editor { Plain, Rich, QrValues };

    void Transfer(CsTransfer transfer, CoObj& object) override;
    void WriteSample(CoText& sample) override;
    void OnMarkupSwitchedOff() override;
    void OnItemRenamed(const CString& key, const CString& newKey) override;
    void OnInitDialog() override;
    void OnSetActive() override;
    void DoDataExchange(CDataExchange& dx) override;
    void UpdateControls() override;
    bool OnApply() override;

    void ConnectControls();
    void TransferSettings(CsTransfer transfer, CsTextSettings& settings);
    void StoreFields(CoText& text) const;
    void OnQrTypeChosen();

    // The editor that is shown. Positions count in its text without the formatting.

    Editor ChooseEditor() const;
    void LoadEditor();
    void SaveEditor();
    CString GetEditorText() const;
    QTextCursor GetCursor() const;
    int GetCaret() const;
    void SetCaret(int position);
    /// Without a reference, the text takes the place of the selection.
    void Replace(const std::optional<CsEmbeddedReference>& reference, const CString& text);

    std::optional<CsEmbeddedReference> FindReferenceAtCaret() const;
    void UpdateFieldButtons();
    void EditField(bool existing);

    CsMixed<CString> m_source, m_replacement;
    CsMixed<bool> m_hasFields, m_dropEmptyLines, m_replaceLineBreaks;
    CsEmbeddedFields m_fields;
    enQrType m_qrType = enQrType::Text;
    bool m_qrTypeChosen = false;
    Editor m_editor = Editor::Plain;
    bool m_loadingEditor = false;
    bool m_editorTouched = false;

    QPlainTextEdit m_plainEdit;
    CsRichEdit m_richEdit;
    CsQrValuesGrid m_grid;
    QCheckBox m_hasFieldsBox, m_dropEmptyBox, m_replaceBox;
    QPushButton m_insertButton, m_propertiesButton;
    QLabel m_fieldLabel;
    QLineEdit m_replacementEdit;
    CsGroupFrame m_qrGroup;
    QComboBox m_qrTypeCombo;
};

} // namespace kavina
