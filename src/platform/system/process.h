#pragma once

#include "kavina/cstring.h"

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

/// Starts other programs, never through a shell. Nothing here throws or needs an event loop.
namespace kavina {

/// The program (a path, or a name to find on PATH) and its arguments, as native UTF-8 text. Pass a file
/// as an absolute native path, so that it cannot be taken for an option.
using CommandLine = std::vector<std::string>;

struct ProcessResult {
    enum class Outcome { Exited, NotStarted, Crashed, TimedOut };

    Outcome outcome = Outcome::NotStarted;
    int exitCode = 0;
    std::string output;
    std::string errors;

    bool Succeeded() const { return outcome == Outcome::Exited && exitCode == 0; }
};

/// Whether a program gets the database passwords that this process's environment holds. Only our own
/// programs, which open the same databases, are given them.
enum class Secrets { Withheld, Passed };

/// Waits for the program's end. At the time limit, or when the process is asked to stop, it is killed,
/// with the programs that it started.
ProcessResult RunProcess(const CommandLine& command, std::chrono::milliseconds timeLimit,
                         std::string_view input = {});

struct IsolationLimits {
    std::chrono::milliseconds time; ///< Of processor time, which a busy machine does not use up.
    std::size_t memory;             ///< Bytes that the copy may take beyond what it started with.
    std::size_t output;             ///< The longest result.
};

/// What all the isolated work of one report may take together: the processor time of its copies and the
/// bytes of their results. So a report of many pictures, each within its own limits, still ends in bounded
/// time.
struct IsolationBudget {
    std::chrono::milliseconds time;
    std::size_t output;
};

/// How isolated work ended. Only Done gave a result; of the others, Failed is the work's own doing (it gave
/// nothing or crashed, as on a damaged file), and the rest are limits that it passed.
enum class IsolationEnd {
    Done,
    Failed,
    ProcessorTime, ///< Its limit of processor time.
    Memory,        ///< An allocation failed at its limit of memory.
    Output,        ///< Its result was longer than its limit.
    Stalled,      ///< It used no processor time for as long as its limit of it: it waits for nothing to come.
    ReportTime,   ///< The report's budget of processor time was spent, before the work or during it.
    ReportOutput, ///< The report's budget of output was.
};

struct IsolatedResult {
    IsolationEnd end = IsolationEnd::Failed;
    std::string output; ///< Of work that is Done.

    bool IsDone() const { return end == IsolationEnd::Done; }
    bool PassedLimit() const { return end != IsolationEnd::Done && end != IsolationEnd::Failed; }
};

/// Gives the isolated work of this process a fresh budget, as a report starts. Until the first call it has
/// no budget beyond the limits of each work.
void StartIsolationBudget(const IsolationBudget& budget);

/// Runs `work` in a copy of this process, so that a crash, an endless loop or an exhausted memory in a
/// library that it calls cannot harm this one. The copy shares nothing but its result, and must call
/// nothing that waits for another thread. Its limits are cut to what the budget has left, and its processor
/// time and result are taken from the budget. Only processor time counts, so the copy does as much on a busy
/// machine as on an idle one; a copy that uses none for as long as its limit of it is stalled and ended.
IsolatedResult RunIsolated(const std::function<std::optional<std::string>()>& work,
                           const IsolationLimits& limits);

/// The program outlives this process. False when it could not be started.
bool StartDetached(const CommandLine& command, Secrets secrets = Secrets::Withheld);

/// Shows an existing file or folder in the program that the desktop has for it (`xdg-open`).
bool OpenWithDesktop(const CString& path);

} // namespace kavina
