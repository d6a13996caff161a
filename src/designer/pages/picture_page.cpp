/*
 * Edits where a picture comes from, how it is placed and what border it has. `Transfer` moves
 * these settings between the object and the page, and `DoDataExchange` between the page and its
 * controls. The chosen item is the exception: it has no control to be read from, so `ChooseItem`
 * changes `m_item` and `UpdateControls` shows it as a label.
 */
#include "designer/pages/picture_page.h"

#include "designer/pages/field_page.h"
#include "designer/pages/file_chooser.h"

namespace kavina {

CBmpDlg::CBmpDlg(CObjPropertySheet& sheet) : CsPenPage(sheet, u8"Obrázek") {
    AddControls({
        {Static::Group, u8"Zdroj obrázku", {7, 4, 214, 110}},
        {m_sourceRadios[0], "soubor", {14, 20, 42, 10}},
        {m_pathEdit, {58, 19, 122, 12}},
        {m_browseButton, "&...", {184, 18, 30, 14}},
        {m_sourceRadios[1], "pole", {14, 38, 42, 10}},
        {m_itemLabel, {58, 37, 122, 12}},
        {m_itemButton, "&pole", {184, 36, 30, 14}},
        {m_folderRadios[0], u8"pole obsahuje plnou cestu k obrázku", {22, 56, 194, 10}},
        {m_folderRadios[1], u8"obrázky jsou v adresáři dokumentů všech firem", {22, 69, 194, 10}},
        {m_folderRadios[2], u8"obrázky jsou v adresáři dokumentů aktuální firmy", {22, 82, 194, 10}},
        {m_folderRadios[3], u8"jedná se o obrázky z agendy Zásoby", {22, 95, 194, 10}},

        {Static::Group, u8"Umístění obrázku", {7, 117, 214, 85}, Anchor::Tall},
        {m_placementRadios[0], u8"pevný rozměr (dojde k deformaci obrázku)", {14, 132, 200, 10}},
        {m_placementRadios[1], u8"pevná šířka (dojde k úpravě výšky)", {14, 145, 200, 10}},
        {m_placementRadios[2], u8"zarovnávat vlevo (pevná výška, úprava šířky)", {14, 158, 200, 10}},
        {m_placementRadios[3], u8"zarovnávat vpravo (pevná výška, úprava šířky)", {14, 171, 200, 10}},
    });
    AddPenControls(u8"Rámeček", kBorderNames, {225, 4, 100, 198}, Anchor::All);
    // `OnClick` reads the controls before the action and shows the settings after it, so the
    // actions need to change only the members.
    OnClick(m_browseButton, [this] { Browse(); });
    OnClick(m_itemButton, [this] { ChooseItem(Sheet(), "Pole", m_item); });
}

void CBmpDlg::Transfer(CsTransfer transfer, CoObj& object) {
    // The cast relies on the rule that only objects of the page's class reach `Transfer`.
    auto& picture = static_cast<CoObraz&>(object);
    CsPictureSettings& settings = picture.PictureSettings();
    transfer(m_path, settings.path);
    transfer(m_source, settings.source);
    transfer(m_item, settings.item);
    transfer(m_folder, settings.folder);
    transfer(m_placement, settings.placement);
    // Must follow the transfers above, as it goes by the source and path just stored in the
    // object. The order of the conditions matters too: no image is loaded here while the page is
    // loading, nor for a picture named by an item, and the size is left alone when the image fails
    // to load.
    if (transfer.IsStoring() && settings.source == PictureSource::File && picture.LoadImage())
        picture.SetPictureSize();
    CsPenPage::Transfer(transfer, object);
}

void CBmpDlg::DoDataExchange(CDataExchange& dx) {
    CsPenPage::DoDataExchange(dx);
    DDX_Path(dx, m_pathEdit, m_path);
    DDX_Radio(dx, m_sourceRadios, m_source);
    DDX_Radio(dx, m_folderRadios, m_folder);
    DDX_Radio(dx, m_placementRadios, m_placement);
}

void CBmpDlg::UpdateControls() {
    CsPenPage::UpdateControls();
    // Folder and placement count only for a picture named by an item; one from a file takes its
    // own size on OK.
    const bool byItem = m_source.Is(PictureSource::Item);
    EnableControls({&m_pathEdit, &m_browseButton}, m_source.Is(PictureSource::File));
    m_itemButton.setEnabled(byItem);
    m_folderRadios.SetEnabled(byItem);
    m_placementRadios.SetEnabled(byItem);
    // For another source the label is emptied, so that it does not show an item that is not in
    // use.
    SetLabelText(m_itemLabel,
                 byItem ? DescribeItem(GetDocument(), m_item, StringId::MixedFields) : CString());
}

void CBmpDlg::Browse() {
    const auto path = ChooseLayoutFile(
        GetDocument(), {{u8"Obrázek", "*.jpg;*.png;*.gif;*.tif;*.bmp"}, {u8"Vektorový obrázek", "*.svg"}});
    // Without a chosen file the path stays as it was.
    if (path)
        m_path.Set(*path);
}

} // namespace kavina
