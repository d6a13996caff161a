#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// Makes the n-th change to a file fail, kills the process there, or stops it by SIGTERM just after it, to
/// show what a full disk, a broken network share, a killed process or one that a service manager stops leaves
/// behind, and what the stopped process says of it.
///
/// A change is a call of write, writev, pwrite, pwritev, ftruncate, fsync or fdatasync on a descriptor of
/// a plain file, of close on one that has been written to since it was last synced, or of rename or
/// renameat, whose file lies below one of the watched folders. They are numbered from 1 in the order they
/// happen, in every thread. The n-th fails as the system fails: an odd n with EIO, an even one with ENOSPC. A
/// close still releases its descriptor. Whatever libc does inside itself (stdio's buffers, for one) is not
/// seen.
///
/// The same code serves two ways. Linked into a test program, whose own calls and those of every library
/// it loads then come here, it is armed by `FailingWrites`. Preloaded into another program, it is armed
/// by the environment that `FailingWritesEnvironment` gives, and it tells on standard error which change
/// it failed. Sanitizers tolerate a preloaded library only when told so: the environment does that too.
namespace kavina::test {

enum class FaultAction {
    Fail,
    Kill,      ///< SIGKILL before the change is made.
    Terminate, ///< SIGTERM to the process once the change is made, whatever it gave.
    /// SIGTERM once the change is made, and the call then never returns, as on a share that stops answering:
    /// the program must end by itself.
    Stall,
};

/// Arms the faults in this process until the object goes. The folders must exist.
class FailingWrites {
public:
    FailingWrites(const std::vector<std::filesystem::path>& folders, int number,
                  FaultAction action = FaultAction::Fail);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    /// The changes counted so far.
    int Counted() const;
    /// The change that was made to fail, as "write of /path", or nothing while none has.
    std::optional<std::string> Failed() const;
};

/// The variables that arm a program started with them. Its own children are not armed, so start the
/// program itself and not a shell.
std::vector<std::pair<std::string, std::string>>
FailingWritesEnvironment(const std::vector<std::filesystem::path>& folders, int number,
                         FaultAction action = FaultAction::Fail);

/// What a preloaded copy writes on standard error, followed by the change and a line break, when it fails
/// a change or is about to be killed.
inline constexpr std::string_view kFailedChangeMark = "failing-writes: failed ";
inline constexpr std::string_view kKilledChangeMark = "failing-writes: killed before ";
inline constexpr std::string_view kTerminatedChangeMark = "failing-writes: terminated after ";
inline constexpr std::string_view kStalledChangeMark = "failing-writes: stalled after ";

/// The mark that a preloaded copy writes for `action`.
constexpr std::string_view ChangeMark(FaultAction action) {
    switch (action) {
    case FaultAction::Fail: return kFailedChangeMark;
    case FaultAction::Kill: return kKilledChangeMark;
    case FaultAction::Terminate: return kTerminatedChangeMark;
    case FaultAction::Stall: return kStalledChangeMark;
    }
    return {};
}

} // namespace kavina::test
