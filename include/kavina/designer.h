#pragma once

#include "kavina/report.h"

#include <memory>

class QMainWindow;

/// The layout designer, in a main window of the host:
///
///     RpUseWindowPrompts();
///     const auto designer = RpRegisterTemplate(window);
///     window.show();
///     designer->OpenLayout(path);
///     application.exec();

namespace kavina {

class CRpView;

/// Destroy it before its window. That closes every layout without asking.
class KAVINA_API IDesigner {
public:
    virtual ~IDesigner() = default;

    /// Opens the layout in a window of its own, or brings forward the one that has it. False after a failure
    /// that has been shown.
    virtual bool OpenLayout(const CString& path) = 0;

    /// Offers to save each changed layout, and closes it. False when one stays open; the host's window must
    /// then stay too.
    virtual bool CloseAll() = 0;
};

/// Gives the window the designer's central widget, menus, toolbars, status panes and title.
///
/// Each layout gets the callbacks and the data of `setup`; the root folder, record and database that it
/// leaves out are those that a preview last handed over.
KAVINA_API std::unique_ptr<IDesigner> RpRegisterTemplate(QMainWindow& window, tsReportSetup setup = {});

/// The dialog "Nastavení": the designer's database, grid and font, and the print options. After OK they are
/// stored for the user, and given to the view and its layout. A host passes no view.
KAVINA_API void RpSettings(CRpView* view, const CString& rootFolder);

/// Asks for some layouts and days, then shows the changes that those layouts record and puts them in `text`.
/// Cancelling leaves `text` alone.
KAVINA_API void RpGetHistory(CString& text);

} // namespace kavina
