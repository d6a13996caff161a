#include "platform/system/file.h"
#include "platform/system/process.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace kavina::test {
namespace {

using Outcome = ProcessResult::Outcome;

TEST(Process, PassesArgumentsUntouchedAndTellsEachEndApart) {
    EXPECT_EQ(RunProcess({"printf", "%s|", "a b; $HOME", "č*"}, 60s).output, "a b; $HOME|č*|");
    EXPECT_EQ(RunProcess({"cat"}, 60s, "input").output, "input");
    EXPECT_EQ(RunProcess({"sh", "-c", "exit 3"}, 60s).exitCode, 3);
    EXPECT_EQ(RunProcess({"sh", "-c", "kill -9 $$"}, 60s).outcome, Outcome::Crashed);
    EXPECT_EQ(RunProcess({"no-such-program"}, 60s).outcome, Outcome::NotStarted);
    EXPECT_FALSE(StartDetached({"no-such-program"}));
}

TEST(Process, TheTimeLimitEndsTheProgramsChildrenToo) {
    const TempFolder temp;
    const std::string lock = temp / "lock";
    // The inner program inherits the lock, so it is free only once both are gone.
    EXPECT_EQ(RunProcess({"flock", lock, "sleep", "600"}, 500ms).outcome, Outcome::TimedOut);
    EXPECT_TRUE(RunProcess({"flock", lock, "true"}, 30s).Succeeded());
}

TEST(Process, TheDesktopGetsTheNativePathOfAnExistingFile) {
    const TempFolder temp;
    WriteBytes(temp / "-a b.pdf", "");
    WriteBytes(temp / "xdg-open", "#!/bin/sh\nprintf %s \"$1\" > " + temp / "answer");
    fs::permissions(temp / "xdg-open", fs::perms::owner_all);
    mkfifo((temp / "answer").c_str(), 0600);
    const ScopedVariable path("PATH", temp.Path());

    EXPECT_FALSE(OpenWithDesktop(temp / "none.pdf"));
    ASSERT_TRUE(OpenWithDesktop(temp / "-A B.PDF"));
    EXPECT_EQ(ReadBytes(temp / "answer"), temp / "-a b.pdf");
}

TEST(Process, AnIsolatedWorkGivesItsResultOrTellsWhichLimitItPassed) {
    using enum IsolationEnd;
    const IsolationLimits limits{.time = 2s, .memory = std::size_t{64} << 20, .output = 1 << 20};
    const std::string big(3 << 20, 'x');
    const IsolatedResult given = RunIsolated([&] { return std::optional(big.substr(0, 1 << 20)); }, limits);
    EXPECT_EQ(given.end, Done);
    EXPECT_EQ(given.output, big.substr(0, 1 << 20));
    EXPECT_EQ(RunIsolated([] { return std::optional<std::string>(""); }, limits).end, Done);

    const struct {
        const char* name;
        std::function<std::optional<std::string>()> work;
        IsolationEnd end;
    } failures[] = {
        {"nothing", [] { return std::nullopt; }, Failed},
        {"a crash",
         []() -> std::optional<std::string> {
             std::raise(SIGSEGV);
             return "never";
         },
         Failed},
        {"an abort",
         []() -> std::optional<std::string> {
             errno = 0;
             std::abort();
         },
         Failed},
        {"an endless loop",
         []() -> std::optional<std::string> {
             for (volatile bool forever = true; forever;) {
             }
             return "never";
         },
         ProcessorTime},
        {"a wait for what never comes",
         []() -> std::optional<std::string> {
             pause();
             return "never";
         },
         Stalled},
        {"too much memory",
         [] {
             std::vector<std::string> hoard;
             while (true)
                 hoard.emplace_back(std::size_t{16} << 20, 'x');
             return std::optional<std::string>("never");
         },
#ifdef __SANITIZE_ADDRESS__
         // The sanitizer's allocator ends the process itself when the address space runs out, as a crash.
         Failed},
#else
         Memory},
#endif
        {"a library's abort at a failed allocation",
         []() -> std::optional<std::string> {
             errno = ENOMEM;
             std::abort();
         },
         Memory},
        {"too long a result", [&] { return std::optional(big); }, Output},
    };
    for (const auto& [name, work, end] : failures) {
        const IsolatedResult result = RunIsolated(work, limits);
        EXPECT_EQ(result.end, end) << name;
        EXPECT_EQ(result.output, "") << name;
        EXPECT_EQ(result.PassedLimit(), end != Failed) << name;
    }
}

TEST(Process, IsolatedWorksShareTheBudgetOfTheirReport) {
    using enum IsolationEnd;
    const IsolationLimits limits{.time = 10s, .memory = std::size_t{64} << 20, .output = 1 << 20};
    const auto giving = [&](std::size_t bytes) {
        return RunIsolated([&] { return std::optional(std::string(bytes, 'x')); }, limits);
    };
    StartIsolationBudget({.time = 10s, .output = 100});
    EXPECT_EQ(giving(60).output, std::string(60, 'x'));
    EXPECT_EQ(giving(60).end, ReportOutput); // 40 bytes are left
    EXPECT_EQ(giving(40).output, std::string(40, 'x'));

    // An endless loop ends when the budget's processor time does, and nothing runs after it.
    StartIsolationBudget({.time = 300ms, .output = 100});
    const auto endless = []() -> std::optional<std::string> {
        for (volatile bool forever = true; forever;) {
        }
        return "never";
    };
    EXPECT_EQ(RunIsolated(endless, limits).end, ReportTime);
    EXPECT_EQ(giving(1).end, ReportTime);

    StartIsolationBudget({.time = 60s, .output = 100});
    EXPECT_EQ(giving(1).output, "x");
}

// A run that a signal ends at once takes the copy that works for it along, rather than leave it working on.
TEST(Process, AnIsolatedWorkEndsWithTheProcessThatWaitsForIt) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t waiter = fork();
    if (waiter == 0) {
        close(ends[0]);
        RunIsolated(
            [&] {
                const pid_t self = getpid();
                if (write(ends[1], &self, sizeof self) == sizeof self)
                    sleep(60);
                return std::optional<std::string>();
            },
            {.time = 120s, .memory = std::size_t{64} << 20, .output = 1 << 20});
        _exit(0);
    }
    close(ends[1]);
    pid_t copy = 0;
    ASSERT_EQ(read(ends[0], &copy, sizeof copy), static_cast<ssize_t>(sizeof copy));
    close(ends[0]);
    kill(waiter, SIGKILL);
    waitpid(waiter, nullptr, 0);
    // Gone, or a zombie that nobody has reaped yet.
    const auto ended = [copy] {
        std::ifstream stat("/proc/" + std::to_string(copy) + "/stat");
        std::string pid, name, state;
        return !(stat >> pid >> name >> state) || state == "Z";
    };
    bool gone = false;
    for (int tries = 0; tries < 200 && !gone; ++tries) {
        gone = ended();
        if (!gone)
            std::this_thread::sleep_for(50ms);
    }
    EXPECT_TRUE(gone);
    if (!gone)
        kill(copy, SIGKILL);
}

} // namespace
} // namespace kavina::test
