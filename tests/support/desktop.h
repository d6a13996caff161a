#pragma once

#include "support/files.h"
#include "support/program.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <map>
#include <memory>

class QProcess;

namespace kavina::test {

/// Polls until the condition holds. False after a long while.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);

/// A program that runs beside the test. It is ended when the object goes.
class BackgroundProgram {
public:
    using Environment = std::map<std::string, std::string>;

    /// `environment` adds to that of the test. Throws when the program does not start.
    explicit BackgroundProgram(const std::vector<std::string>& arguments,
                               const Environment& environment = {});
    BackgroundProgram(BackgroundProgram&&) noexcept;
    ~BackgroundProgram();

    bool IsRunning();
    /// What it has written so far.
    std::string Output() const;
    std::string Errors() const;
    /// Waits for it to end by itself.
    ProgramResult Wait();

private:
    std::unique_ptr<TempFolder> m_logs;
    std::unique_ptr<QProcess> m_process;
};

/// A private X server with a window manager, for real windows, keys and mouse. The test process itself stays
/// without a display. Points are pixels of the screen; Geometry tells where a window's client area is.
class Desktop {
public:
    using Window = std::string;
    enum class Button { Left = 1, Right = 3 };

    explicit Desktop(QSize screen = {1600, 1000});

    /// As DISPLAY has it: ":5".
    const std::string& Display() const { return m_display; }

    /// Declare the program after the desktop, so that it ends first.
    BackgroundProgram Start(const std::vector<std::string>& arguments,
                            BackgroundProgram::Environment environment = {}) const;

    /// `title` is part of a title, in UTF-8. Waiting also activates the window, and throws when none appears.
    Window WaitForWindow(const std::string& title) const;
    bool HasWindow(const std::string& title) const;
    [[nodiscard]] bool WaitUntilClosed(const std::string& title) const;
    std::string Title(const Window& window) const;
    QRect Geometry(const Window& window) const;
    /// A point of a window's client area, `offset` from its top left corner; a negative coordinate counts
    /// from the right or the bottom edge instead.
    QPoint Within(const Window& window, QPoint offset) const;
    /// Asks the window manager, which keeps to the window's limits.
    void Resize(const Window& window, QSize size) const;
    /// Asks the window manager to close the window, as its close button does. Unlike alt+F4, this does not
    /// depend on the window manager's hold on that key, which a busy machine sometimes finds it without.
    void Close(const Window& window) const;

    /// Keys by their X names, separated by spaces: "ctrl+z Next Return".
    void Key(const std::string& keys) const;
    void Type(const std::string& utf8) const;
    void MoveMouse(QPoint point) const;
    /// `held` is a key such as "ctrl", or empty.
    void Click(QPoint point, const std::string& held = {}, Button button = Button::Left) const;
    void DoubleClick(QPoint point) const;
    void Drag(QPoint from, QPoint to, const std::string& held = {}) const;
    /// Positive is down.
    void Wheel(QPoint point, int notches, const std::string& held = {}) const;
    /// For anything else. Gives the output.
    std::string Xdotool(const std::vector<std::string>& arguments) const;

    /// The whole screen. With a name it is also saved as by SaveScreenshot.
    QImage Screenshot(const std::string& name = {}) const;

private:
    ProgramResult Run(std::vector<std::string> arguments) const;
    void Holding(const std::string& key, std::vector<std::string> arguments) const;
    Window FindWindow(const std::string& title) const;

    BackgroundProgram m_server;
    std::string m_display;
    std::unique_ptr<BackgroundProgram> m_windowManager;
};

/// Runs the tests of this test program that a GoogleTest filter names, with their windows on a new desktop,
/// where keys and focus come from X and a window manager. The tests that must pass are to be named: one that
/// is not run, or skipped, counts as failed.
void ExpectPassOnADesktop(const std::string& filter, const std::vector<std::string>& tests);

/// Saves "screenshots/NAME.png" in the build folder, for a person to look at.
void SaveScreenshot(const QImage& image, const std::string& name);

} // namespace kavina::test
