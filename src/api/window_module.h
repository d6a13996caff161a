#pragma once

#include "kavina/crypto/certificate.h"
#include "kavina/designer.h"

#include <functional>
#include <memory>
#include <optional>

class QMainWindow;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kavina {

class CRpDoc;
class CRpView;
class CsPrintJob;
class IPrompts;

/// What needs windows: the layers that link QtWidgets, which the module `kWindowModuleFile` holds, so that a
/// report that is only exported or printed never loads them. The functions of `kavina/` that need windows
/// forward to it.
class IWindowModule {
public:
    virtual ~IWindowModule() = default;

    virtual bool ShowPrintPreview(CsPrintJob& job, bool requery) = 0;
    virtual bool OpenInDesigner(const CsPrintJob& job) = 0;
    /// Printing asks for its range in a preview, and shows its progress.
    virtual bool PrintReport(CsPrintJob& job) = 0;
    virtual std::unique_ptr<IDesigner> MakeDesigner(QMainWindow& window,
                                                    std::function<void(CRpDoc&)> setUp) = 0;
    virtual void EditDesignerSettings(CRpView* view, const CString& rootFolder) = 0;
    virtual std::optional<CString> ShowLayoutHistory() = 0;
    /// The sheet of the PDF settings that this ini file keeps.
    virtual void EditPdfSettings(const CString& iniPath) = 0;
    virtual IPrompts& GetWindowPrompts() = 0;
    virtual void CloseWordWindows() = 0;
    virtual void SetUpApplication() = 0;

    virtual void ShowCertificateDialog(const CsCertInfo& certificate, QWidget* parent) = 0;
    virtual QTreeWidget* CreateCertListCtrl(QWidget& parent) = 0;
    virtual void SetCertListItem(QTreeWidgetItem& row, const CsCertInfo& certificate) = 0;
    virtual CsCertInfo GetCertListItem(const QTreeWidgetItem& row) = 0;

protected:
    IWindowModule() = default;
    IWindowModule(const IWindowModule&) = default;
    IWindowModule& operator=(const IWindowModule&) = default;
};

/// It lies beside the library, and gives its windows by this C function, which never returns null.
inline constexpr const char* kWindowModuleFile = "libkavina-report-windows.so";
inline constexpr const char* kWindowModuleEntry = "KavinaWindowModule";

/// Loads the module on the first call. Throws when it cannot be loaded.
IWindowModule& GetWindowModule();
/// Null while nothing has needed windows.
IWindowModule* GetLoadedWindowModule();

} // namespace kavina

/// Defined by the window module, and by a program that links its layers in.
extern "C" kavina::IWindowModule* KavinaWindowModule();
