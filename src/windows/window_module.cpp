/*
 * Gives callers the preview, designer, settings and certificate windows through one object behind
 * the IWindowModule interface. The methods mostly forward to free functions or build a dialog on
 * the spot, and the one piece of state is the prompts object, which is lent out by reference. An
 * exported C function hands out the module itself.
 */
#include "api/window_module.h"

#include "designer/designer_prompts.h"
#include "designer/dialogs/history_dialog.h"
#include "designer/dialogs/settings_dialog.h"
#include "designer/windows/workspace.h"
#include "output/pdf/user_settings.h"
#include "preview/field_dialog.h"
#include "preview/pdf_settings/sheet.h"
#include "preview/preview.h"
#include "widgets/application.h"
#include "widgets/certificates/certificate_windows.h"

namespace kavina {
namespace {

class CsWindowModule final : public IWindowModule {
public:
    bool ShowPrintPreview(CsPrintJob& job, bool requery) override {
        // The namespace has to be written out: a plain name would find this method first and hide
        // the free function.
        return kavina::ShowPrintPreview(job, requery ? PreviewData::Requery : PreviewData::AsOpened);
    }
    bool OpenInDesigner(const CsPrintJob& job) override { return OpenPreviewedLayoutInDesigner(job); }
    bool PrintReport(CsPrintJob& job) override { return OnFilePrintReport(job); }
    std::unique_ptr<IDesigner> MakeDesigner(QMainWindow& window,
                                            std::function<void(CRpDoc&)> setUp) override {
        return std::make_unique<CsWorkspace>(window, MakeWindowDialogs(), std::move(setUp));
    }
    void EditDesignerSettings(CRpView* view, const CString& rootFolder) override {
        kavina::EditDesignerSettings(view, rootFolder);
    }
    std::optional<CString> ShowLayoutHistory() override { return kavina::ShowLayoutHistory(); }
    void EditPdfSettings(const CString& iniPath) override {
        CsPdfSettingsIniLoader loader(iniPath);
        // The sheet is a temporary that dies at the end of this statement, so the loader it was
        // given outlives it.
        CdPdfSettingsSheet(loader).DoModal();
    }
    // The reference is valid as long as the module, which owns the prompts.
    IPrompts& GetWindowPrompts() override { return m_prompts; }
    void CloseWordWindows() override { CadWord::CloseAll(); }
    void SetUpApplication() override { SetUpWindowLook(); }

    void ShowCertificateDialog(const CsCertInfo& certificate, QWidget* parent) override {
        ShowCertificate(certificate, parent);
    }
    QTreeWidget* CreateCertListCtrl(QWidget& parent) override { return MakeCertificateList(parent); }
    void SetCertListItem(QTreeWidgetItem& row, const CsCertInfo& certificate) override {
        SetCertificateRow(row, certificate);
    }
    CsCertInfo GetCertListItem(const QTreeWidgetItem& row) override { return GetCertificateRow(row); }

private:
    CsDesignerPrompts m_prompts;
};

} // namespace
} // namespace kavina

extern "C" kavina::IWindowModule* KavinaWindowModule() {
    // Built on the first call and shared by later ones. The caller must not delete it.
    static kavina::CsWindowModule module;
    return &module;
}
