#include "platform/system/process.h"

#include "platform/system/native_path.h"

#include <QProcess>

#include <unistd.h>

#include <csignal>

namespace fs = std::filesystem;

namespace kavina {

namespace {

void SetCommand(QProcess& process, const CommandLine& command) {
    QStringList arguments;
    for (const std::string& argument : command)
        arguments.append(QString::fromStdString(argument));
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
}

} // namespace

ProcessResult RunProcess(const CommandLine& command, std::chrono::milliseconds timeLimit,
                         std::string_view input) {
    using Outcome = ProcessResult::Outcome;
    if (command.empty())
        return {};

    QProcess process;
    SetCommand(process, command);
    // A group of its own lets the time limit reach what a launcher script has started.
    process.setChildProcessModifier([] { setpgid(0, 0); });
    process.start();
    if (!process.waitForStarted())
        return {};
    const auto group = static_cast<pid_t>(process.processId());
    if (!input.empty())
        process.write(input.data(), std::ssize(input));
    process.closeWriteChannel();

    ProcessResult result;
    process.waitForFinished(static_cast<int>(std::clamp<std::int64_t>(timeLimit.count(), 0, INT_MAX)));
    if (process.state() == QProcess::NotRunning) {
        result.outcome = process.exitStatus() == QProcess::NormalExit ? Outcome::Exited : Outcome::Crashed;
        result.exitCode = process.exitCode();
    } else {
        killpg(group, SIGKILL);
        process.waitForFinished();
        result.outcome = Outcome::TimedOut;
    }
    result.output = process.readAllStandardOutput().toStdString();
    result.errors = process.readAllStandardError().toStdString();
    return result;
}

bool StartDetached(const CommandLine& command) {
    if (command.empty())
        return false;
    QProcess process;
    SetCommand(process, command);
    // Whoever reads our output through a pipe must not wait for a viewer to close.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}

bool OpenWithDesktop(const CString& path) {
    const std::optional<fs::path> native = ToNativePath(path);
    std::error_code error;
    return native && fs::exists(*native, error) &&
           StartDetached({"xdg-open", fs::absolute(*native, error).native()});
}

} // namespace kavina
