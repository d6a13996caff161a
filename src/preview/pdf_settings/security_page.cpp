/*
 * Edits encryption, passwords and permissions, with one table that drives the creation, lookup and
 * exchange of the permission boxes. The permissions are stored as a single bit mask, taken apart
 * on loading and put together on saving. Clicks that affect other controls go through the base
 * page, which saves and then calls UpdateControls. Applying the page also settles stored passwords
 * that could not be read, but only while encryption is on.
 */
#include "preview/pdf_settings/security_page.h"

#include "kavina/prompts.h"

using namespace Qt::StringLiterals;

namespace kavina {

namespace {

struct PermissionBox {
    PdfPermission permission;
    const char8_t* caption;
    DialogRect place;
};

// A row's index is also the index of its box in m_permissions, so the table and kPermissionCount
// must grow together; the assertion in the constructor checks it.
constexpr PermissionBox kBoxes[] = {
    {kPdfPrint, u8"Tisk", {14, 87, 135, 10}},
    {kPdfPrintHighQuality, u8"Tisk ve vysoké kvalitě", {14, 99, 135, 10}},
    {kPdfCopy, u8"Kopírovat", {14, 111, 135, 10}},
    {kPdfModify, u8"Upravit", {14, 123, 135, 10}},
    {kPdfAnnotate, u8"Vkládat poznámky", {160, 87, 135, 10}},
    {kPdfFillForms, u8"Vyplnit a podepsat", {160, 99, 135, 10}},
    {kPdfAssemble, u8"Uspořádání dokumentu", {160, 111, 135, 10}},
    {kPdfAccessibility, u8"Měnit zpřistupnění", {160, 123, 135, 10}},
};

// A placeholder shows only while the edit is empty, so it vanishes as soon as a new password is
// typed.
void MarkIfLost(QLineEdit& edit, const CString& lost) {
    edit.setPlaceholderText(lost.IsEmpty() ? QString() : u"uložené heslo nelze přečíst"_s);
}

void SettleLostPassword(const CString& password, CString& lost, const CString& whose) {
    if (lost.IsEmpty())
        return;
    const CString question =
        CString(u8"Uložené heslo ") + whose + CString(u8" nelze přečíst. Chcete dokument ukládat bez něj?");
    // A newly typed password settles the matter without a question, because the second test is
    // then not reached. An answer other than Yes keeps the lost password, and the question returns
    // at the next apply if nothing was typed.
    if (!password.IsEmpty() ||
        GetPrompts().Ask(question, PromptButtons::YesNo, Answer::No, MessageIcon::Question) == Answer::Yes)
        lost = CString();
}

} // namespace

CdPdfSettingsSec::CdPdfSettingsSec(tsPdfExportSettings& settings)
    : CdPdfSettingsBase(u8"Zabezpečení", settings) {
    static_assert(std::size(kBoxes) == kPermissionCount);
    AddControls({
        {m_encrypt, u8"Zabezpečit dokument", {7, 7, 150, 10}},
        {Static::Label, u8"Šifrování", {19, 22, 64, 12}},
        {m_keyLength, {85, 22, 45, 12}},
        {Static::Unit, u8"bitů", {134, 22, 30, 12}},
        {Static::Label, u8"Heslo vlastníka", {19, 37, 64, 12}},
        {m_ownerPassword, {85, 37, 125, 12}},
        {Static::Label, u8"Heslo uživatele", {19, 52, 64, 12}},
        {m_userPassword, {85, 52, 125, 12}},
        {Static::Group, u8"Práva", {7, 73, 295, 67}},
    });
    for (const PermissionBox& box : kBoxes)
        AddControls({{BoxOf(box.permission), box.caption, box.place}});
    AddControls({{Static::Note,
                  u8"Práva se aplikují, pokud jsou hesla vlastníka a uživatele rozdílná.",
                  {7, 146, 295, 16}}});

    // The hidden box stays in the table, so its bit still passes through DoDataExchange and is not
    // cleared by a save.
    BoxOf(kPdfAccessibility).hide();
    m_ownerPassword.setEchoMode(QLineEdit::Password);
    m_userPassword.setEchoMode(QLineEdit::Password);
    FillCombo(m_keyLength, {Item(StringId::PdfKey40, 40), Item(StringId::PdfKey128, 128)});
    // Only these two boxes decide whether other controls are enabled; the rest are simply read at
    // the next save.
    FollowClicks({&m_encrypt, &BoxOf(kPdfPrint)});
}

QCheckBox& CdPdfSettingsSec::BoxOf(PdfPermission permission) {
    // The permission must be in the table. Otherwise the search ends at index 8, one past the last
    // box, and at() throws.
    return m_permissions.at(std::ranges::find(kBoxes, permission, &PermissionBox::permission) - kBoxes);
}

void CdPdfSettingsSec::DoDataExchange(CDataExchange& dx) {
    tsPdfExportSettings& settings = GetSettings();
    DDX_Check(dx, m_encrypt, settings.Encrypt);
    DDX_CBItemData(dx, m_keyLength, settings.KeyLength);
    DDX_Text(dx, m_ownerPassword, settings.OwnerPassword);
    DDX_Text(dx, m_userPassword, settings.UserPassword);

    int permissions = 0;
    for (const PermissionBox& box : kBoxes) {
        // The flag starts as the stored bit. A load shows it, while a save replaces it with the
        // state of the box. With only printing and copying ticked, the mask becomes kPdfPrint |
        // kPdfCopy.
        bool granted = (settings.Permissions & box.permission) != 0;
        DDX_Check(dx, BoxOf(box.permission), granted);
        if (granted)
            permissions |= box.permission;
    }
    // The mask is rebuilt from the table alone, so bits without a row are dropped on saving. A
    // load must leave the settings untouched.
    if (dx.IsSaving())
        settings.Permissions = permissions;
}

void CdPdfSettingsSec::UpdateControls() {
    const tsPdfExportSettings& settings = GetSettings();
    m_keyLength.setEnabled(settings.Encrypt);
    m_ownerPassword.setEnabled(settings.Encrypt);
    m_userPassword.setEnabled(settings.Encrypt);
    for (QCheckBox& box : m_permissions)
        box.setEnabled(settings.Encrypt);
    // This has to follow the loop, which enables all the boxes alike. With encryption on and
    // printing cleared, high quality is disabled again.
    BoxOf(kPdfPrintHighQuality).setEnabled(settings.Encrypt && BoxOf(kPdfPrint).isChecked());
    MarkIfLost(m_ownerPassword, settings.LostOwnerPassword);
    MarkIfLost(m_userPassword, settings.LostUserPassword);
}

bool CdPdfSettingsSec::OnApply() {
    // Without encryption the passwords are not needed, so nothing is asked and the lost ones are
    // kept.
    if (tsPdfExportSettings& settings = GetSettings(); settings.Encrypt) {
        SettleLostPassword(settings.OwnerPassword, settings.LostOwnerPassword, u8"vlastníka");
        SettleLostPassword(settings.UserPassword, settings.LostUserPassword, u8"uživatele");
    }
    return true;
}

} // namespace kavina
