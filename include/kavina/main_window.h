#pragma once

#include "kavina/cstring.h"

class QWidget;

namespace kavina {

/// What the library asks of the host's main window.
enum class HostCommand {
    RemakeReport = 29997,    ///< The preview has closed; make the same report again.
    ShowReportList = 29998,  ///< The preview has closed; offer the list of reports.
    DesignerStarted = 30001, ///< The designer now runs in a process of its own.
    Exit = 57665,            ///< A preview that was the program's only job has closed.
};

/// The host's main window, as the library sees it. Every call comes on the user-interface thread.
class KAVINA_API IMainWindow {
public:
    virtual ~IMainWindow() = default;

    /// The top-level window. Dialogs are centred on it, and toasts appear in its corner.
    virtual QWidget& GetWidget() = 0;

    /// Shows the preview, which brings its own toolbar, in place of the window's content, menus and bars.
    /// The host becomes its parent but never deletes it; the library does, after HidePreview.
    /// `QWidget::close` asks the preview to end, which it does as soon as it can.
    virtual void ShowPreview(QWidget& preview) = 0;
    /// A host's report has been released by now. A command that goes with the close follows at once.
    virtual void HidePreview(QWidget& preview) = 0;

    virtual void SetStatusText(const CString& text) = 0;
    virtual void OnCommand(HostCommand command) = 0;

    /// "KelShowWizardMsg": a wizard is about to appear.
    virtual void OnShowWizard(QWidget& /*wizard*/) {}
};

/// Null when the host has none.
KAVINA_API IMainWindow* GetMainWindow();

/// The host keeps the window alive until it sets another, or null. Returns the one set before.
KAVINA_API IMainWindow* SetMainWindow(IMainWindow* window);

/// Gives the host's QApplication the look that the library's windows are designed for, and makes Qt's own
/// dialogs speak Czech. A host with a look of its own need not call it.
KAVINA_API void SetUpApplication();

/// From now on the library's messages, questions and dialogs are windows (`kavina/prompts.h`).
KAVINA_API void RpUseWindowPrompts();

} // namespace kavina
