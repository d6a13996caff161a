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
#include <climits>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <new>
#include <sstream>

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

// How the copy tells the limits that it passed itself; any other end of it is a failure.
constexpr int kOutputTooLong = 3;
constexpr int kOutOfMemory = 4;

/// A library that cannot allocate aborts: right after the allocation, while errno still says why.
void OnAbort(int) {
    if (errno == ENOMEM)
        _exit(kOutOfMemory);
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

[[noreturn]] void RunInCopy(const std::function<std::optional<std::string>()>& work,
                            const IsolationLimits& limits, int output, pid_t parent) {
    // The copy ends with the process that waits for it, which a signal may end at once; one that has ended
    // already before this took hold leaves the copy with another parent.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent)
        _exit(1);
    // A crash ends the copy as it would end a program of its own, past any handler this process set.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGALRM, SIGTERM, SIGPIPE, SIGXCPU})
        std::signal(signal, SIG_DFL);
    std::signal(SIGABRT, OnAbort);
    std::set_new_handler([] { _exit(kOutOfMemory); });
    const auto limit = [](int resource, rlim_t soft, rlim_t hard) {
        const rlimit bounds{soft, hard};
        setrlimit(resource, &bounds);
    };
    limit(RLIMIT_CORE, 0, 0);
    // The threads that a library starts share one heap, rather than each reserving address space of its own
    // that the limit counts.
    mallopt(M_ARENA_MAX, 1);
    const rlim_t memory = AddressSpaceInUse() + limits.memory;
    limit(RLIMIT_AS, memory, memory);
    // SIGXCPU at the limit, which tells it from any other end; SIGKILL a second later.
    const auto seconds = static_cast<rlim_t>(std::chrono::ceil<std::chrono::seconds>(limits.time).count());
    limit(RLIMIT_CPU, seconds, seconds + 1);
    if (const int nowhere = open("/dev/null", O_WRONLY); nowhere >= 0)
        dup2(nowhere, STDERR_FILENO); // Libraries tell their troubles there.
    const std::optional<std::string> result = work();
    if (!result)
        _exit(1);
    if (result->size() > limits.output)
        _exit(kOutputTooLong);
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
    IsolationBudget left{.time = std::chrono::milliseconds::max(), .output = SIZE_MAX};
};

BudgetLeft& Budget() {
    static BudgetLeft budget;
    return budget;
}

/// The processor time that a process has used, from its entry in /proc; nothing once it has gone.
std::optional<std::chrono::milliseconds> ProcessorTimeOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return std::nullopt;
    // The name in parentheses may hold spaces; user and system time are the 12th and 13th fields after it.
    std::istringstream fields(stat.substr(std::min(stat.size(), stat.rfind(')') + 1)));
    std::string field;
    long long ticks = 0;
    for (int index = 1; index <= 13 && fields >> field; ++index) {
        if (index >= 12)
            ticks += std::atoll(field.c_str());
    }
    return std::chrono::milliseconds(ticks * 1000 / sysconf(_SC_CLK_TCK));
}

std::chrono::milliseconds ProcessorTimeOf(const rusage& usage) {
    const auto time = [](const timeval& value) {
        return std::chrono::seconds(value.tv_sec) + std::chrono::microseconds(value.tv_usec);
    };
    return std::chrono::ceil<std::chrono::milliseconds>(time(usage.ru_utime) + time(usage.ru_stime));
}

struct CopyEnd {
    IsolatedResult result;
    std::chrono::milliseconds time{0};
};

CopyEnd RunIsolatedWithin(const std::function<std::optional<std::string>()>& work,
                          const IsolationLimits& limits) {
    using enum IsolationEnd;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return {};
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        RunInCopy(work, limits, ends[1], parent);
    }
    close(ends[1]);
    if (child < 0) {
        close(ends[0]);
        return {};
    }

    CopyEnd end;
    std::string& result = end.result.output;
    bool whole = false;
    bool stalled = false;
    // The copy's processor time is read at each pause of its output. One that has used none for as long as it
    // may use waits for what never comes: a lock that another thread held as the process was copied.
    constexpr std::chrono::milliseconds kPause{250};
    std::chrono::milliseconds used{-1};
    auto lastProgress = std::chrono::steady_clock::now();
    for (;;) {
        pollfd ready{ends[0], POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(kPause.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled < 0)
            break;
        if (polled == 0) {
            const std::optional<std::chrono::milliseconds> now = ProcessorTimeOf(child);
            if (now && *now != used) {
                used = *now;
                lastProgress = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastProgress > limits.time) {
                stalled = true;
                break;
            }
            continue;
        }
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
    const bool tooLong = result.size() > limits.output;
    if (!whole)
        kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    end.time = ProcessorTimeOf(usage);
    const bool exited = WIFEXITED(status);
    // The limit's SIGKILL follows its SIGXCPU a second later, for a copy that does not end at the first.
    const bool pastTime =
        WIFSIGNALED(status) &&
        (WTERMSIG(status) == SIGXCPU || (WTERMSIG(status) == SIGKILL && whole && end.time >= limits.time));
    if (stalled)
        end.result.end = Stalled;
    else if (whole && exited && WEXITSTATUS(status) == 0)
        end.result.end = Done;
    else if (tooLong || (exited && WEXITSTATUS(status) == kOutputTooLong))
        end.result.end = Output;
    else if (exited && WEXITSTATUS(status) == kOutOfMemory)
        end.result.end = Memory;
    else if (pastTime)
        end.result.end = ProcessorTime;
    if (!end.result.IsDone())
        result.clear();
    return end;
}

} // namespace

void StartIsolationBudget(const IsolationBudget& budget) {
    BudgetLeft& left = Budget();
    const std::scoped_lock lock(left.mutex);
    left.left = budget;
}

IsolatedResult RunIsolated(const std::function<std::optional<std::string>()>& work,
                           const IsolationLimits& limits) {
    using enum IsolationEnd;
    BudgetLeft& budget = Budget();
    IsolationLimits within = limits;
    {
        const std::scoped_lock lock(budget.mutex);
        if (budget.left.time.count() <= 0)
            return {.end = ReportTime};
        within.time = std::min(limits.time, budget.left.time);
        within.output = std::min(limits.output, budget.left.output);
    }
    CopyEnd end = RunIsolatedWithin(work, within);
    const std::scoped_lock lock(budget.mutex);
    budget.left.time -= std::min(end.time, budget.left.time);
    budget.left.output -= std::min(end.result.output.size(), budget.left.output);
    // A limit that the budget cut is the budget's.
    if (end.result.end == ProcessorTime && within.time < limits.time)
        end.result.end = ReportTime;
    else if (end.result.end == Output && within.output < limits.output)
        end.result.end = ReportOutput;
    return std::move(end.result);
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
