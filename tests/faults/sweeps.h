#pragma once

#include "faults/failing_writes.h"
#include "support/program.h"

#include <functional>
#include <map>

/// Sweeps over every change that a save makes: a fault at the first, then at the second, and so on, until
/// a run meets none. They report each fault through gtest and stop at the first run that shows one.
namespace kavina::test {

/// Every file and folder below the folders, relative to the system's root; a folder has no bytes.
using FolderContents = std::map<std::string, std::optional<std::string>>;
FolderContents ContentsOf(const std::vector<std::filesystem::path>& folders);

/// What a run with a fault at one number gave.
struct FaultedRun {
    bool succeeded = false;
    std::optional<std::string> fault; ///< The change that failed or was killed; nothing for none.
};

/// After every run that met a fault, the run must have failed, the folders hold exactly what they held
/// before it, and `afterFailure` may judge more. Gives the number of runs, the one without a fault included.
int SweepFailures(const std::vector<std::filesystem::path>& folders,
                  const std::function<FaultedRun(int number)>& run,
                  const std::function<void(const std::string& fault)>& afterFailure = {});

/// Each run begins with the folders as they were at first. After every run, killed or not, `check` judges
/// what is left. Gives the number of runs, the one that was not killed included.
int SweepKills(const std::vector<std::filesystem::path>& folders,
               const std::function<FaultedRun(int number)>& run, const std::function<void()>& check);

/// Runs of `save` in this process, with the n-th change failing.
std::function<FaultedRun(int number)> FailingInProcess(const std::vector<std::filesystem::path>& folders,
                                                       const std::function<bool()>& save);

/// Runs of `save` in a forked copy of this process, killed before its n-th change.
std::function<FaultedRun(int number)> KilledInChild(const std::vector<std::filesystem::path>& folders,
                                                    const std::function<bool()>& save);

/// Runs of a program, found as `RunProgram` finds it, with the library preloaded. Each run's result is left
/// in `last`, for `afterFailure` or `check`.
std::function<FaultedRun(int number)> FaultedProgram(const std::vector<std::filesystem::path>& folders,
                                                     const std::vector<std::string>& arguments,
                                                     FaultAction action, ProgramResult& last);

} // namespace kavina::test
