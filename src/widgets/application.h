#pragma once

#include "kavina/main_window.h"

#include <functional>

class QDialog;

namespace kavina {

/// What `SetUpApplication` does.
void SetUpWindowLook();

/// Makes Qt's own dialogs and menus speak Czech. Calling it again does nothing.
void InstallCzechTranslation();

/// The window that a dialog opened now belongs to: the modal dialog on top, else the host's main window,
/// else the active window. May be null.
QWidget* GetDialogParent();

/// These do nothing without a main window.
void SetStatusText(const CString& text);
void SendHostCommand(HostCommand command);

/// Runs what a person asked for, from a signal or an event: no exception may pass through Qt. A CsException
/// is shown as a message (a CsUserException has been already), and the result is then false.
bool RunUserAction(const std::function<void()>& action);

/// Shows the hourglass until the scope ends.
class [[nodiscard]] CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

/// Runs a modal dialog with the ordinary cursor, even under a CWaitCursor. Gives its result code.
int RunModal(QDialog& dialog);

} // namespace kavina
