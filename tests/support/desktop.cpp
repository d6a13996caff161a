/*
 * Runs programs on a private X display and plays the user there. A Desktop starts Xvfb, learns the
 * display number from its output and then starts the window manager openbox. Its methods run small
 * tools such as xdotool with DISPLAY set, so input and window queries come from outside the
 * program under test. Waits poll under one time limit. ExpectPassOnADesktop starts the running
 * test binary again on such a display and judges its output.
 */
#include "support/desktop.h"

#include "support/sandbox.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <csignal>
#include <sstream>

namespace kavina::test {

namespace {

// The limit holds for each single wait, not for a whole test.
constexpr int kPatienceMilliseconds = 60'000;

std::string Text(int number) {
    return std::to_string(number);
}

// Splits at white space, so an argument that itself contains blanks must be passed as an element
// of its own, as Type does.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), {}};
}

std::vector<std::string> MoveTo(QPoint point) {
    return {"mousemove", Text(point.x()), Text(point.y())};
}

std::vector<std::string> operator+(std::vector<std::string> first, const std::vector<std::string>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

} // namespace

// The condition is tried at least once. The sleep does not run the Qt event loop, so the condition
// must not depend on events of this process.
bool Eventually(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(kPatienceMilliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(25);
    }
    return true;
}

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& arguments,
                                     const Environment& environment)
    : m_logs(std::make_unique<TempFolder>()), m_process(std::make_unique<QProcess>()) {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment)
        variables.insert(QString::fromStdString(name), QString::fromStdString(value));
    QStringList words;
    for (const std::string& argument : arguments)
        words.append(QString::fromStdString(argument));
    // The first argument is the program, so the list must not be empty.
    const QString program = words.takeFirst();

    m_process->setProcessEnvironment(variables);
    // Files, because nobody empties a pipe while the test is busy.
    m_process->setStandardOutputFile(QString::fromStdString(*m_logs / "output"));
    m_process->setStandardErrorFile(QString::fromStdString(*m_logs / "errors"));
    // A test that crashes leaves nothing running.
    m_process->setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process->start(program, words);
    if (!m_process->waitForStarted())
        throw std::runtime_error("Cannot start " + arguments.front());
}

BackgroundProgram::BackgroundProgram(BackgroundProgram&&) noexcept = default;

BackgroundProgram::~BackgroundProgram() {
    // The pointer is null after a move, and the new owner then ends the process.
    if (!m_process || !IsRunning())
        return;
    // The program gets five seconds to end by itself before it is killed.
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

bool BackgroundProgram::IsRunning() {
    // Without an event loop QProcess does not notice an exit by itself. This wait of no length
    // lets it update its state.
    m_process->waitForFinished(0);
    return m_process->state() != QProcess::NotRunning;
}

std::string BackgroundProgram::Output() const {
    return ReadBytes(*m_logs / "output");
}

std::string BackgroundProgram::Errors() const {
    return ReadBytes(*m_logs / "errors");
}

ProgramResult BackgroundProgram::Wait() {
    m_process->waitForFinished(kPatienceMilliseconds);
    // A crash and a timeout both give -1, with the output so far. After a timeout the program runs
    // on until the object is destroyed.
    const bool ended = !IsRunning() && m_process->exitStatus() == QProcess::NormalExit;
    return {ended ? m_process->exitCode() : -1, Output(), Errors()};
}

// With -displayfd the server picks a free display and writes its number to standard output, so
// parallel runs do not collide. -noreset keeps it from resetting when its last client leaves.
Desktop::Desktop(QSize screen)
    : m_server({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-dpi", "96", "-screen", "0",
                Text(screen.width()) + "x" + Text(screen.height()) + "x24"}) {
    // The line end shows that the number is complete: "99" might be read as "9" before it. A
    // server that dies ends the wait early.
    if (!Eventually([this] { return m_server.Output().ends_with('\n') || !m_server.IsRunning(); }) ||
        !m_server.IsRunning())
        throw std::runtime_error("Xvfb did not start: " + m_server.Errors());
    m_display = ":" + Words(m_server.Output()).at(0);

    // It runs its start-up command once it manages windows.
    m_windowManager =
        std::make_unique<BackgroundProgram>(Start({"openbox", "--sm-disable", "--startup", "echo ready"}));
    if (!Eventually([this] { return m_windowManager->Output().find("ready") != std::string::npos; }))
        throw std::runtime_error("openbox did not start: " + m_windowManager->Errors());
}

BackgroundProgram Desktop::Start(const std::vector<std::string>& arguments,
                                 BackgroundProgram::Environment environment) const {
    environment.emplace("DISPLAY", m_display);
    environment.emplace("QT_QPA_PLATFORM", "xcb");
    return BackgroundProgram(arguments, environment);
}

Desktop::Window Desktop::WaitForWindow(const std::string& title) const {
    Window window;
    // Each round searches again and repeats the request, because a window can be visible before it
    // can be activated, or be replaced meanwhile.
    const auto isActive = [&] {
        window = FindWindow(title);
        if (window.empty())
            return false;
        Run({"xdotool", "windowactivate", window});
        return Words(Run({"xdotool", "getactivewindow"}).output) == std::vector{window};
    };
    if (!Eventually(isActive)) {
        Screenshot("missing-window");
        throw std::runtime_error("No window \"" + title + "\"; see screenshots/missing-window.png");
    }
    return window;
}

bool Desktop::HasWindow(const std::string& title) const {
    return !FindWindow(title).empty();
}

bool Desktop::WaitUntilClosed(const std::string& title) const {
    return Eventually([&] { return !HasWindow(title); });
}

std::string Desktop::Title(const Window& window) const {
    const std::string line = Run({"xdotool", "getwindowname", window}).output;
    return line.substr(0, line.find('\n'));
}

QRect Desktop::Geometry(const Window& window) const {
    // xdotool counts the window manager's frame twice.
    const std::string facts = Run({"xwininfo", "-id", window}).output;
    // stoi skips the blanks after the label and stops at the line end, so "Width: 640" gives 640.
    const auto value = [&](const std::string& name) {
        return std::stoi(facts.substr(facts.find(name) + name.size()));
    };
    return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"),
            value("Height:")};
}

QPoint Desktop::Within(const Window& window, QPoint offset) const {
    const QRect area = Geometry(window);
    // A negative offset counts back from the right or bottom edge. QRect::right() is the last
    // column inside, hence the 1: with left 100 and width 200, an offset of -1 gives 299 + 1 - 1 =
    // 299.
    return {offset.x() < 0 ? area.right() + 1 + offset.x() : area.left() + offset.x(),
            offset.y() < 0 ? area.bottom() + 1 + offset.y() : area.top() + offset.y()};
}

void Desktop::Resize(const Window& window, QSize size) const {
    Xdotool({"windowsize", window, Text(size.width()), Text(size.height())});
}

void Desktop::Close(const Window& window) const {
    // This only asks the window to close, and the program may first show a question.
    // WaitUntilClosed tells when it is gone.
    const ProgramResult result = Run({"wmctrl", "-i", "-c", window});
    EXPECT_EQ(result.exitCode, 0) << result.errors;
}

void Desktop::Key(const std::string& keys) const {
    Xdotool(Words("key --delay 30 " + keys));
}

void Desktop::Type(const std::string& utf8) const {
    // The "--" lets a text that begins with a dash be typed and not read as an option.
    Xdotool({"type", "--delay", "30", "--", utf8});
}

void Desktop::MoveMouse(QPoint point) const {
    Xdotool(MoveTo(point));
}

void Desktop::Click(QPoint point, const std::string& held, Button button) const {
    // The number goes straight to xdotool, so the values of Button must be X button numbers.
    Holding(held, MoveTo(point) + Words("click " + Text(static_cast<int>(button))));
}

void Desktop::DoubleClick(QPoint point) const {
    // Both clicks belong to one xdotool run, so the start of a second process cannot stretch the
    // gap between them.
    Xdotool(MoveTo(point) + Words("click --repeat 2 --delay 40 1"));
}

void Desktop::Drag(QPoint from, QPoint to, const std::string& held) const {
    // Programs start a drag only after seeing movement with the button down, so the way is split.
    // From x 0 to 100 the mouse stops at 25, 50, 75 and 100.
    constexpr int kSteps = 4;
    std::vector<std::string> moves = MoveTo(from) + Words("mousedown 1 sleep 0.05");
    for (int step = 1; step <= kSteps; ++step)
        moves = moves + MoveTo(from + (to - from) * step / kSteps) + Words("sleep 0.05");
    Holding(held, moves + Words("mouseup 1"));
}

void Desktop::Wheel(QPoint point, int notches, const std::string& held) const {
    // X reports the wheel as button 4 for up and 5 for down, so positive notches scroll down: -3
    // becomes three clicks of button 4.
    Holding(held, MoveTo(point) + Words("click --delay 30 --repeat " + Text(std::abs(notches)) +
                                        (notches > 0 ? " 5" : " 4")));
}

std::string Desktop::Xdotool(const std::vector<std::string>& arguments) const {
    const ProgramResult result = Run(Words("xdotool") + arguments);
    EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(arguments) << result.errors;
    return result.output;
}

QImage Desktop::Screenshot(const std::string& name) const {
    const std::string picture = Run({"import", "-silent", "-window", "root", "-depth", "8", "ppm:-"}).output;
    // If the tool gives no picture, the image is null.
    const QImage image = QImage::fromData(QByteArrayView(picture));
    if (!name.empty())
        SaveScreenshot(image, name);
    return image;
}

ProgramResult Desktop::Run(std::vector<std::string> arguments) const {
    // Only the tool's environment gets the display; the test's own stays as it is. The exit code
    // is left to the caller, since a search that finds no window is an ordinary answer for
    // FindWindow.
    return RunProgram(std::vector<std::string>{"env", "DISPLAY=" + m_display} + arguments);
}

void Desktop::Holding(const std::string& key, std::vector<std::string> arguments) const {
    if (!key.empty())
        Xdotool({"keydown", key});
    // A failing action only marks the test as failed, so the key is still released. Left down, it
    // would change the input that follows.
    Xdotool(arguments);
    if (!key.empty())
        Xdotool({"keyup", key});
}

Desktop::Window Desktop::FindWindow(const std::string& title) const {
    // The search of xdotool knows only the Latin-1 title. The newest window comes last.
    const std::vector<std::string> windows =
        Words(Run({"xdotool", "search", "--onlyvisible", "--class", "."}).output);
    // Going backwards, the newest window wins when several match. Part of the title is enough.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        if (Title(*window).find(title) != std::string::npos)
            return *window;
    }
    return {};
}

void ExpectPassOnADesktop(const std::string& filter, const std::vector<std::string>& tests) {
    const Desktop desktop;
    // The link leads to the running test binary, so the child has the same tests. The variable
    // hands it the display.
    BackgroundProgram program = desktop.Start({"/proc/self/exe", "--gtest_filter=" + filter},
                                              {{Sandbox::kDesktopVariable, desktop.Display()}});
    const ProgramResult result = program.Wait();
    EXPECT_EQ(result.exitCode, 0) << result.output << result.errors;
    // The blank after the name keeps a test from being taken for a longer one that begins alike.
    for (const std::string& test : tests)
        EXPECT_NE(result.output.find("[       OK ] " + test + " "), std::string::npos)
            << test << result.output;
    // A skipped test also leaves the exit code at 0, so it has to be looked for in the output.
    EXPECT_EQ(result.output.find("[  SKIPPED ]"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("FAILED"), std::string::npos) << result.output;
}

void SaveScreenshot(const QImage& image, const std::string& name) {
    const std::filesystem::path folder = BuildFolder() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(image.save(QString::fromStdString(folder / (name + ".png")))) << name;
}

} // namespace kavina::test
