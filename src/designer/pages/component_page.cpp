/*
 * Edits which layout file a component places and which page of it, given either as a number or by
 * an item. Transfer moves the settings between objects and members, DoDataExchange between members
 * and controls, and UpdateControls enables the input that belongs to the chosen source.
 */
#include "designer/pages/component_page.h"

#include "designer/pages/field_page.h"
#include "designer/pages/file_chooser.h"
#include "engine/document.h"
#include "engine/files/file_state.h"
#include "toolkit/files/paths.h"
#include "toolkit/host_environment.h"

namespace kavina {

CKompDlg::CKompDlg(CObjPropertySheet& sheet) : CObjPropertyPage(sheet, "Komponenta") {
    AddControls({
        {Static::Group, "Komponenta", {7, 4, 318, 198}, Anchor::All},
        {Static::Label, "Soubor", {14, 19, 42, 12}},
        {m_pathEdit, {58, 19, 226, 12}, Anchor::Wide},
        {m_browseButton, "&...", {288, 18, 30, 14}, Anchor::TopRight},
        {m_sourceRadios[0], "strana", {14, 39, 42, 10}},
        {m_pageEdit, {58, 38, 30, 12}},
        {m_sourceRadios[1], "pole", {14, 57, 42, 10}},
        {m_itemButton, "&pole", {58, 55, 30, 14}},
        {m_itemLabel, {94, 56, 224, 12}, Anchor::Wide},
    });
    OnClick(m_browseButton, [this] { Browse(); });
    OnClick(m_itemButton, [this] { ChooseItem(Sheet(), "Pole", m_item); });
}

void CKompDlg::Transfer(CsTransfer transfer, CoObj& object) {
    CsComponentSettings& settings = static_cast<CoKomp&>(object).ComponentSettings();
    transfer(m_path, settings.path);
    // The page number has no mixed state, so it goes through Last instead of the plain transfer.
    transfer.Last(m_page, settings.page);
    transfer(m_source, settings.source);
    transfer(m_item, settings.item);
}

void CKompDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Path(dx, m_pathEdit, m_path);
    DDX_Radio(dx, m_sourceRadios, m_source);
    // When the page comes from an item, or the source is mixed, the number box is not read.
    // Whatever stands in it then cannot block OK, and m_page keeps its value.
    if (!dx.IsLoading() && !m_source.Is(ComponentPageSource::Number))
        return;
    DDX_Int(dx, m_pageEdit, m_page);
    // Pages count from 1, so 0 and negative numbers are refused.
    if (dx.IsSaving() && m_page < 1)
        dx.Fail(m_pageEdit, LoadResString(StringId::EnterPositiveInteger));
}

void CKompDlg::UpdateControls() {
    const bool byItem = m_source.Is(ComponentPageSource::Item);
    m_pageEdit.setEnabled(m_source.Is(ComponentPageSource::Number));
    m_itemButton.setEnabled(byItem);
    SetLabelText(m_itemLabel,
                 byItem ? DescribeItem(GetDocument(), m_item, StringId::MixedFields) : CString());
}

void CKompDlg::Browse() {
    const HostEnvironment& host = GetHostEnvironment();
    // A file from the current layout's own folder or from one of the two host folders comes back
    // as a bare name. Cancelling leaves the path as it was.
    const auto path = ChooseLayoutFile(
        GetDocument(), {{"Sestava (*.rkv)", "*.rkv"}},
        {GetFolderOfPath(GetDocument().File().layoutPath), host.editTiskDir, host.copyTiskDir});
    if (path)
        m_path.Set(*path);
}

} // namespace kavina
