#pragma once

#include "kavina/main_window.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;

namespace kavina::host {

/// The program's window, and the library's main window while it lives. It has a status bar; the rest is
/// put there by a preview or by the designer.
///
///     const auto application = StartApplication();
///     CsMainWindow window;
///     window.show();
///     QApplication::exec();
class CsMainWindow final : public QMainWindow, public IMainWindow {
public:
    /// Each may be empty.
    struct Hooks {
        /// Asked when the window is to close, after its preview has.
        std::function<bool()> canClose;
        /// From the event loop, with the command that came with the close, if any.
        std::function<void(std::optional<HostCommand>)> previewClosed;
    };

    explicit CsMainWindow(Hooks hooks = {});
    ~CsMainWindow() override;

    bool HasPreview() const { return m_preview != nullptr; }

    QWidget& GetWidget() override { return *this; }
    void ShowPreview(QWidget& preview) override;
    void HidePreview(QWidget& preview) override;
    void SetStatusText(const CString& text) override;
    void OnCommand(HostCommand command) override;

private:
    void closeEvent(QCloseEvent* event) override;
    void AfterPreview();

    Hooks m_hooks;
    QLabel* m_status;
    QPointer<QWidget> m_preview;
    QPointer<QWidget> m_content;             ///< The central widget that the preview has displaced.
    std::vector<QPointer<QWidget>> m_hidden; ///< The bars that it has hidden.
    std::optional<HostCommand> m_nextCommand;
    bool m_closeWanted = false;
};

/// Makes the application, with the library's look and its prompts as windows. Throws without a display.
std::unique_ptr<QApplication> StartApplication();

} // namespace kavina::host
