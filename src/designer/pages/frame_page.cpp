/*
 * Adds fill, shape, corner radii and the page overflow switch to the line settings of CsPenPage.
 * Transfer links the members with the object's style and DoDataExchange links them with the
 * controls; UpdateControls then enables the colour and radii by those members. Each of the three
 * calls its CsPenPage counterpart first, which keeps the line settings working.
 */
#include "designer/pages/frame_page.h"

namespace kavina {

CRectDlg::CRectDlg(CObjPropertySheet& sheet) : CsPenPage(sheet, u8"Rámeček") {
    const auto radio = [this](enObjShape shape) -> QWidget& {
        // The button index is the numeric value of the shape, so the order on screen is free, but
        // each value must fit the radio group.
        return m_shapeRadios[static_cast<int>(shape)];
    };
    AddPenControls(u8"Čára", {u8"žádná čára", u8"vlasová", u8"tenká", u8"střední", u8"tlustá"},
                   {7, 4, 108, 180}, Anchor::Tall);
    AddControls({
        {Static::Group, u8"Výplň", {121, 4, 108, 180}, Anchor::Tall},
        {m_filledBox, "&Vybarvit", {128, 19, 94, 10}},
        {Static::Label, u8"Barva výplně", {128, 34, 94, 10}},
        {m_fillColorCombo, {128, 45, 94, 12}},

        {Static::Group, "Tvar", {235, 4, 90, 180}, Anchor::All},
        {radio(enObjShape::Rectangle), u8"obdélník", {242, 19, 70, 10}},
        {radio(enObjShape::Ellipse), "elipsa", {242, 31, 70, 10}},
        {radio(enObjShape::RoundRect), u8"ovál", {242, 43, 70, 10}},
        {Static::Label, "x:", {254, 57, 10, 12}},
        {m_cornerXEdit, {266, 57, 32, 12}},
        {Static::Label, "y:", {254, 72, 10, 12}},
        {m_cornerYEdit, {266, 72, 32, 12}},

        {m_staysOpenBox, u8"Neuzavírat při přetečení přes stránku", {7, 191, 200, 10}, Anchor::BottomLeft},
    });
    for (QLineEdit* edit : {&m_cornerXEdit, &m_cornerYEdit}) {
        edit->setMaxLength(4);
        // A radius that is no positive number is cleared as soon as the edit is left.
        On(*edit, &QLineEdit::editingFinished, [] {});
    }
}

void CRectDlg::Transfer(CsTransfer transfer, CoObj& object) {
    CsPenPage::Transfer(transfer, object);
    CsObjectStyle& look = object.Style();
    transfer(m_filled, look.filled);
    transfer.Last(m_fillColor, look.brush.lbColor);
    transfer(m_shape, look.shape);
    // Both radii are moved whatever the shape is, so they aren't lost when an object becomes a
    // rectangle or an ellipse.
    transfer(m_cornerX, look.corner.cx);
    transfer(m_cornerY, look.corner.cy);
    transfer(m_staysOpen, look.jenCary);
}

void CRectDlg::DoDataExchange(CDataExchange& dx) {
    CsPenPage::DoDataExchange(dx);
    DDX_Check3State(dx, m_filledBox, m_filled);
    DDX_CBColor(dx, m_fillColorCombo, m_fillColor);
    DDX_Radio(dx, m_shapeRadios, m_shape);
    DDX_PositiveInt(dx, m_cornerXEdit, m_cornerX);
    DDX_PositiveInt(dx, m_cornerYEdit, m_cornerY);
    DDX_Check3State(dx, m_staysOpenBox, m_staysOpen);
}

void CRectDlg::UpdateControls() {
    CsPenPage::UpdateControls();
    // MayBe keeps the colour, and below it the radii, editable when only part of the selection is
    // filled or rounded.
    m_fillColorCombo.setEnabled(m_filled.MayBe(true));
    EnableControls({&m_cornerXEdit, &m_cornerYEdit}, m_shape.MayBe(enObjShape::RoundRect));
}

} // namespace kavina
