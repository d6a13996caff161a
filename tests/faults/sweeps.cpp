/*
 * Repeats a save with the fault moved one change further each time, and judges the folders after
 * each run. A sweep knows only a function from a number to a FaultedRun; the three makers at the
 * end build such functions for this process, a child process and a separate program. A run without
 * a fault means that the number has passed the save's last change, which ends the sweep. Both
 * sweeps first record the folders' contents, but only SweepKills writes them back between runs.
 */
#include "faults/sweeps.h"

#include "support/child_process.h"
#include "support/files.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <ranges>

namespace fs = std::filesystem;

namespace kavina::test {
namespace {

/// No save makes more changes than this; a sweep that gets here has lost its way.
constexpr int kMaxRuns = 3000;

/// The names that are not the same in both, and what each holds.
std::string Difference(const FolderContents& before, const FolderContents& after) {
    // Only sizes are told, so a file whose bytes changed but not their number shows the same size
    // before and after.
    const auto describe = [](const std::optional<std::string>& bytes) {
        return bytes ? std::to_string(bytes->size()) + " bytes" : std::string("a folder");
    };
    std::string text;
    // This pass finds what is missing or changed, the next what is new. A folder has no value,
    // which differs even from an empty file's empty string.
    for (const auto& [name, bytes] : before)
        if (const auto found = after.find(name); found == after.end() || found->second != bytes)
            text += "\n  " + name + ": " + describe(bytes) + " before, " +
                    (found == after.end() ? "missing" : describe(found->second)) + " after";
    for (const auto& [name, bytes] : after)
        if (!before.contains(name))
            text += "\n  " + name + ": new, " + describe(bytes);
    return text;
}

void Restore(const FolderContents& contents, const std::vector<fs::path>& folders) {
    // The map is sorted by name, so "/a" comes before "/a/b". Going backwards removes what is
    // inside a folder before the folder itself.
    for (const auto& [name, bytes] : ContentsOf(folders) | std::views::reverse)
        if (!contents.contains(name))
            fs::remove_all(name);
    // Forwards, by the same order, a folder is made again before anything in it is written.
    for (const auto& [name, bytes] : contents)
        if (bytes)
            WriteBytes(name, *bytes);
        else
            fs::create_directories(name);
}

} // namespace

FolderContents ContentsOf(const std::vector<fs::path>& folders) {
    FolderContents contents;
    for (const fs::path& folder : folders)
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            contents[entry.path().string()] =
                entry.is_directory() ? std::nullopt : std::optional(ReadBytes(entry.path()));
    return contents;
}

int SweepFailures(const std::vector<fs::path>& folders, const std::function<FaultedRun(int number)>& run,
                  const std::function<void(const std::string& fault)>& afterFailure) {
    const FolderContents before = ContentsOf(folders);
    for (int number = 1; number <= kMaxRuns; ++number) {
        const FaultedRun result = run(number);
        // A save of four changes meets faults in runs 1 to 4 and none in run 5, so 5 is returned.
        if (!result.fault) {
            EXPECT_TRUE(result.succeeded) << "a run with no fault, the " << number << "th, failed";
            testing::Test::RecordProperty("failed runs", number);
            return number;
        }
        const std::string& fault = *result.fault;
        EXPECT_FALSE(result.succeeded) << "the failed " << fault << " was reported as success";
        // Always compared with the state before the first run: nothing is restored here, so one
        // run that leaves a trace would spoil those after it.
        const std::string difference = Difference(before, ContentsOf(folders));
        EXPECT_EQ(difference, "") << "after the failed " << fault;
        if (afterFailure)
            afterFailure(fault);
        // HasFailure covers the whole test, so a failure from before the sweep also ends it after
        // the first faulted run.
        if (testing::Test::HasFailure())
            return number;
    }
    ADD_FAILURE() << "every one of " << kMaxRuns << " runs met a fault";
    return kMaxRuns;
}

int SweepKills(const std::vector<fs::path>& folders, const std::function<FaultedRun(int number)>& run,
               const std::function<void()>& check) {
    const FolderContents before = ContentsOf(folders);
    for (int number = 1; number <= kMaxRuns; ++number) {
        // Restored before a run and not after it, so that the caller finds the folders as the last
        // run left them.
        Restore(before, folders);
        const FaultedRun result = run(number);
        {
            // The block ends the trace with the check, so later messages do not carry it.
            SCOPED_TRACE(result.fault ? "killed before " + *result.fault : "not killed");
            check();
        }
        if (!result.fault) {
            EXPECT_TRUE(result.succeeded) << "a run that was not killed, the " << number << "th, failed";
            testing::Test::RecordProperty("killed runs", number);
            return number;
        }
        if (testing::Test::HasFailure())
            return number;
    }
    ADD_FAILURE() << "every one of " << kMaxRuns << " runs was killed";
    return kMaxRuns;
}

std::function<FaultedRun(int number)> FailingInProcess(const std::vector<fs::path>& folders,
                                                       const std::function<bool()>& save) {
    // Captured by value, so the function may outlive the arguments it was made from.
    return [folders, save](int number) {
        // Must live until Failed has been read, and goes with the return, so the sweep's own work
        // between runs meets no fault.
        const FailingWrites faults(folders, number);
        const bool succeeded = save();
        return FaultedRun{succeeded, faults.Failed()};
    };
}

std::function<FaultedRun(int number)> KilledInChild(const std::vector<fs::path>& folders,
                                                    const std::function<bool()>& save) {
    return [folders, save](int number) {
        ChildProcess child([&] {
            const FailingWrites faults(folders, number, FaultAction::Kill);
            return save();
        });
        // A killed child cannot tell which change it had reached, so the fault is named by number
        // alone.
        if (child.WasKilled())
            return FaultedRun{false, "change number " + std::to_string(number)};
        return FaultedRun{child.Succeeded(), std::nullopt};
    };
}

std::function<FaultedRun(int number)> FaultedProgram(const std::vector<fs::path>& folders,
                                                     const std::vector<std::string>& arguments,
                                                     FaultAction action, ProgramResult& last) {
    // `last` is held by reference and must outlive the returned function.
    return [folders, arguments, action, &last](int number) {
        // These objects last until the lambda returns, and so through the whole run of the
        // program.
        std::vector<std::unique_ptr<ScopedVariable>> environment;
        for (const auto& [name, value] : FailingWritesEnvironment(folders, number, action))
            environment.push_back(std::make_unique<ScopedVariable>(name, value));
        last = RunProgram(arguments);
        const std::string_view mark = ChangeMark(action);
        const std::size_t found = last.errors.find(mark);
        if (found == std::string::npos)
            return FaultedRun{last.exitCode == 0, std::nullopt};
        const std::size_t start = found + mark.size();
        // From "failing-writes: failed write of /x" and a line break this takes "write of /x". If
        // the line break is missing, the count is larger than what is left and substr takes the
        // rest.
        const std::string fault = last.errors.substr(start, last.errors.find('\n', start) - start);
        return FaultedRun{last.exitCode == 0, fault};
    };
}

} // namespace kavina::test
