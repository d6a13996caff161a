#pragma once

#include "kavina/main_window.h"
#include "platform/support/prompts.h"

#include <QDialog>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>

/// Driving windows inside the test process, with no display. A program that uses anything here has a
/// QApplication in all its tests.
namespace kavina::test {

/// Messages and questions go to `prompts` and never block.
class WindowTest : public testing::Test {
protected:
    WindowTest();
    ~WindowTest() override;

    RecordedPrompts prompts;
};

/// Shows a window and makes it the active one. A dialog shown so can be driven in a straight line.
void Show(QWidget& window);

/// Delivers what is pending, deferred deletions too.
void Settle();
/// Runs the event loop until the condition holds. False after a long while.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition);

/// The visible control with this caption, or the one that a label with this caption names. "&" and a final
/// ":" do not count. Throws when there is none, naming those that there are.
QWidget& FindControl(QWidget& window, const CString& caption);

template <typename T>
T& Control(QWidget& window, const CString& caption) {
    return dynamic_cast<T&>(FindControl(window, caption));
}

/// Clicks a button, check box or radio button with the mouse.
void Click(QWidget& window, const CString& caption);
/// Replaces the text of an edit, a spin or an editable combo by typing.
void Type(QWidget& control, const CString& text);
void Type(QWidget& window, const CString& label, const CString& text);
/// Picks an item of a combo as the user does.
void Choose(QWidget& combo, const CString& item);
void Choose(QWidget& window, const CString& label, const CString& item);
/// Clicks a tab of a property sheet.
void ChooseTab(QWidget& sheet, const CString& caption);
/// Picks an item of a popup menu that is open.
void ChooseMenuItem(QWidget& menu, const CString& caption);
/// Sends keys, as "Ctrl+Z" or "Return", to the window's control that has the focus.
void Press(QWidget& window, const char* keys);
/// The same, but on a real desktop (`Sandbox::kDesktopVariable`) as X delivers them, typed by xdotool into
/// the active window: `xKeys` names them so, "KP_Add ctrl+KP_Subtract". They may arrive later there.
void PressAsTheDesktopDoes(QWidget& window, const char* keys, const std::string& xKeys);
/// What an edit, spin, combo, label or button shows.
CString TextOf(const QWidget& control);

/// Drives the modal dialogs, or popup menus, that the code under test opens next, one function for each:
///
///     test::Dialogs dialogs{[](QWidget& dialog) { test::Click(dialog, "OK"); }};
///     OpenPageSetup(document);
///
/// One that its function leaves open is cancelled. The test fails when a function was not used, or when
/// another dialog appears. For a dialog within a dialog, make another inside the function.
class Dialogs {
public:
    using Driver = std::function<void(QWidget&)>;

    Dialogs(std::initializer_list<Driver> drivers);
    ~Dialogs();

private:
    void Poll();

    std::deque<Driver> m_drivers;
    QWidget* m_outer;
    QTimer m_timer;
};

/// The host's main window while it lives. It records what it is told.
class MainWindow : public QMainWindow, public IMainWindow {
public:
    MainWindow();
    ~MainWindow() override;

    QWidget& GetWidget() override { return *this; }
    void ShowPreview(QWidget& widget) override;
    void HidePreview(QWidget& widget) override;
    void SetStatusText(const CString& text) override { statusTexts.push_back(text); }
    void OnCommand(HostCommand command) override { commands.push_back(command); }
    void OnShowWizard(QWidget& wizard) override { wizards.push_back(&wizard); }

    QWidget* preview = nullptr;
    std::vector<CString> statusTexts;
    std::vector<HostCommand> commands;
    std::vector<QWidget*> wizards;

private:
    IMainWindow* m_previous;
};

} // namespace kavina::test
