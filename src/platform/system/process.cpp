#include "platform/system/process.h"

#include "kavina/secured_database.h"
#include "platform/system/interruption.h"
#include "platform/system/native_path.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

namespace kavina {

namespace {

/// What this process's environment holds but a program that it starts need not know.
QProcessEnvironment EnvironmentFor(Secrets secrets) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (secrets == Secrets::Withheld) {
        for (const char* variable : {kFirstPasswordVariable, kSecondPasswordVariable})
            environment.remove(QString::fromLatin1(variable));
    }
    return environment;
}

void SetCommand(QProcess& process, const CommandLine& command, Secrets secrets = Secrets::Withheld) {
    process.setProcessEnvironment(EnvironmentFor(secrets));
    QStringList arguments;
    for (const std::string& argument : command)
        arguments.append(QString::fromStdString(argument));
    process.setProgram(arguments.takeFirst());
    process.setArguments(arguments);
}

/// The address space in use, from the first number of /proc/self/statm.
std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

[[noreturn]] void RunInCopy(const std::function<std::optional<std::string>()>& work,
                            const IsolationLimits& limits, int output, pid_t parent) {
    // The copy ends with the process that waits for it, which a signal may end at once; one that has ended
    // already before this took hold leaves the copy with another parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    // A crash ends the copy as it would end a program of its own, past any handler this process set.
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGALRM, SIGTERM, SIGPIPE})
        std::signal(signal, SIG_DFL);
    const auto limit = [](int resource, rlim_t value) {
        const rlimit bounds{value, value};
        setrlimit(resource, &bounds);
    };
    limit(RLIMIT_CORE, 0);
    // The threads that a library starts share one heap, rather than each reserving address space of its own
    // that the limit counts.
    mallopt(M_ARENA_MAX, 1);
    limit(RLIMIT_AS, AddressSpaceInUse() + limits.memory);
    limit(RLIMIT_CPU, static_cast<rlim_t>(std::chrono::ceil<std::chrono::seconds>(limits.time).count()));
    if (const int nowhere = open("/dev/null", O_WRONLY); nowhere >= 0)
        dup2(nowhere, STDERR_FILENO); // Libraries tell their troubles there.
    const std::optional<std::string> result = work();
    if (!result || result->size() > limits.output)
        _exit(1);
    for (std::string_view left = *result; !left.empty();) {
        const ssize_t written = write(output, left.data(), left.size());
        if (written <= 0)
            _exit(1);
        left.remove_prefix(static_cast<std::size_t>(written));
    }
    _exit(0);
}

/// What the isolated work has left of its budget.
struct BudgetLeft {
    std::mutex mutex;
    IsolationBudget left = kReportIsolationBudget;
};

BudgetLeft& Budget() {
    static BudgetLeft budget;
    return budget;
}

/// The limits within what the budget has left; nothing when it is spent.
std::optional<IsolationLimits> WithinBudget(IsolationLimits limits) {
    BudgetLeft& budget = Budget();
    const std::scoped_lock lock(budget.mutex);
    if (budget.left.time.count() <= 0)
        return std::nullopt;
    limits.time = std::min(limits.time, budget.left.time);
    limits.output = std::min(limits.output, budget.left.output);
    return limits;
}

void TakeFromBudget(std::chrono::steady_clock::duration time, std::size_t output) {
    BudgetLeft& budget = Budget();
    const std::scoped_lock lock(budget.mutex);
    budget.left.time -= std::chrono::ceil<std::chrono::milliseconds>(time);
    budget.left.output -= std::min(output, budget.left.output);
}

std::optional<std::string> RunIsolatedWithin(const std::function<std::optional<std::string>()>& work,
                                             const IsolationLimits& limits) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        RunInCopy(work, limits, ends[1], parent);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return std::nullopt;
    }

    std::string result;
    bool whole = false;
    const auto deadline = std::chrono::steady_clock::now() + limits.time;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{ends[0], POLLIN, 0};
        const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[1 << 16];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            whole = got == 0;
            break;
        }
        result.append(buffer, static_cast<std::size_t>(got));
        if (result.size() > limits.output)
            break;
    }
    close(ends[0]);
    if (!whole)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

} // namespace

void StartIsolationBudget(const IsolationBudget& budget) {
    BudgetLeft& left = Budget();
    const std::scoped_lock lock(left.mutex);
    left.left = budget;
}

std::optional<std::string> RunIsolated(const std::function<std::optional<std::string>()>& work,
                                       const IsolationLimits& limits) {
    const std::optional<IsolationLimits> within = WithinBudget(limits);
    if (!within)
        return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::string> result = RunIsolatedWithin(work, *within);
    TakeFromBudget(std::chrono::steady_clock::now() - start, result ? result->size() : 0);
    return result;
}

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
    // In slices, so that an interruption is not kept waiting for the program.
    constexpr std::chrono::milliseconds kSlice{50};
    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    while (!process.waitForFinished(static_cast<int>(kSlice.count())) &&
           process.state() != QProcess::NotRunning && !IsInterruptionRequested() &&
           std::chrono::steady_clock::now() < deadline) {
    }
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

bool StartDetached(const CommandLine& command, Secrets secrets) {
    if (command.empty())
        return false;
    QProcess process;
    SetCommand(process, command, secrets);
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
