/*
 * Shows one certificate in a modal dialog: a verdict, its details as text, and the chain of its
 * issuers as a tree. ShowCertificate is the way in and the constructor does all the work. It
 * builds the chain once and uses it for both the verdict and the tree, while the test for a
 * missing store serves both the verdict and the details.
 */
#include "kavina/crypto/cert_store.h"
#include "toolkit/files/file_info.h"
#include "widgets/certificates/certificate_windows.h"
#include "widgets/dialogs/dialog.h"
#include "widgets/icons.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace kavina {

namespace {

CsCertInfoLabels CzechLabels() {
    return {.certificateName = u8"Název certifikátu",
            .organization = u8"Organizace",
            .subject = u8"Vystaveno pro",
            .valid = u8"Platnost",
            .issuerName = u8"Vystavitel",
            .issuerDetail = u8"Údaje o vystaviteli",
            .serialNo = u8"Sériové číslo",
            .version = u8"Verze",
            .signatureAlgorithm = u8"Algoritmus podpisu",
            .publicKeyLength = u8"Délka veřejného klíče"};
}

// An empty folder name means that there is no folder to look for, so such a store does not count
// as missing.
bool IsStoreMissing(const CsCertInfo& certificate) {
    const CString folder = GetCertStoreFolder(certificate.GetStore());
    return !folder.IsEmpty() && !IsFolder(folder);
}

// The first reason that applies wins. An expired certificate with a trusted chain is reported as
// not valid now, and trust is mentioned only for one that was found and is valid.
CString VerdictOn(const CsCertInfo& certificate, const CsCertChain& chain) {
    if (chain.certificates.empty())
        return IsStoreMissing(certificate) ? u8"Úložiště certifikátu neexistuje."
                                           : u8"Certifikát nebyl v úložišti nalezen.";
    if (!certificate.IsValidNow())
        return u8"Certifikát nyní není platný.";
    return chain.trusted ? u8"Certifikát je důvěryhodný." : u8"Certifikát není důvěryhodný.";
}

class CdCertificate : public CsDialog {
public:
    CdCertificate(const CsCertInfo& certificate, QWidget* parent)
        : CsDialog(u8"Certifikát", {280, 230}, parent) {
        const CsCertChain chain = BuildCertChain(certificate.GetCertContext());
        // Inside the width of 280 each control is 266 wide, with a margin of 7 on both sides. The
        // tree ends at 152 + 50 = 202 of 230, which leaves 28 below it.
        AddControls({
            {Static::Heading, VerdictOn(certificate, chain), {7, 7, 266, 10}, Anchor::Wide},
            {Static::Label, u8"&Podrobnosti:", {7, 21, 266, 10}, Anchor::Wide},
            {m_details, {7, 32, 266, 104}, Anchor::All},
            {Static::Label, u8"&Cesta k certifikátu:", {7, 141, 266, 10}, Anchor::BottomWide},
            {m_chain, {7, 152, 266, 50}, Anchor::BottomWide},
        });
        AddButtons({&OkButton()});
        m_details.setReadOnly(true);
        // Where the store should be, so that the certificate can be put back.
        const CString missing =
            IsStoreMissing(certificate) ? GetCertStoreFolder(certificate.GetStore()) + "\n\n" : CString();
        // For a missing store the text starts with its folder and an empty line; otherwise the
        // description stands alone.
        m_details.setPlainText((missing + certificate.Describe(CzechLabels())).ToQString());
        ShowChain(chain);
    }

private:
    /// From the authority down to the certificate.
    void ShowChain(const CsCertChain& chain) {
        // Each new item becomes the parent of the next. A chain of certificate, intermediate and
        // root is read backwards and gives root, then intermediate below it, then the certificate
        // innermost. An empty chain leaves the tree empty.
        QTreeWidgetItem* issuer = m_chain.invisibleRootItem();
        for (const CsCertContext& member : std::views::reverse(chain.certificates)) {
            issuer = new QTreeWidgetItem(issuer, {CsCertInfo(member).certificateName.ToQString()});
            issuer->setIcon(0, LoadIcon("certificate"));
        }
        m_chain.setHeaderHidden(true);
        m_chain.setRootIsDecorated(false);
        m_chain.setItemsExpandable(false);
        // Comes after the items are in. The lines above only keep the user from folding the tree,
        // so it stays open from here on.
        m_chain.expandAll();
    }

    // Destroyed before the CsDialog base. A widget leaves its parent as it dies, so the parent
    // does not delete these members again.
    QPlainTextEdit m_details;
    QTreeWidget m_chain;
};

} // namespace

void ShowCertificate(const CsCertInfo& certificate, QWidget* parent) {
    // A certificate that is not loaded opens nothing, and the caller is not told.
    if (certificate.IsLoaded())
        CdCertificate(certificate, parent).DoModal();
}

} // namespace kavina
