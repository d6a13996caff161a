/*
 * Stands in for the system's calls that write, sync, truncate, close and rename, and counts those
 * that change watched files. The change with the chosen number fails, or the process is killed,
 * terminated or stalled there. Each replacement first asks a counting function for an error; it
 * then returns -1 with that error, or hands the system's own result through Made. All of them
 * share g_state, which is armed by a FailingWrites object or, in a preloaded copy, by the
 * environment.
 */
#include "faults/failing_writes.h"

#include "faults/interposing.h"
#include "faults/preload.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <tuple>
#include <utility>

// Counting neither allocates nor locks: the calls come from any thread and any library, malloc's and
// stdio's own among them. Only the first call of each function looks up the system's own.

namespace kavina::test {
namespace {

constexpr const char* kFoldersVariable = "KAVINA_FAILING_WRITES_FOLDERS";
constexpr const char* kNumberVariable = "KAVINA_FAILING_WRITES_NUMBER";
constexpr const char* kActionVariable = "KAVINA_FAILING_WRITES_ACTION";
constexpr const char* kKillWord = "kill";
constexpr const char* kTerminateWord = "terminate";
constexpr const char* kStallWord = "stall";
constexpr int kMaxFolders = 4;
constexpr std::size_t kFailureSize = PATH_MAX + 32;

// Arm writes the plain fields while armed is false and sets armed last, so a thread that sees it
// set also sees them. In the same way, failure is filled before failed is set, and read only
// after.
struct State {
    std::atomic<bool> armed{false};
    std::atomic<int> counted{0};
    std::atomic<bool> failed{false};
    int number = 0;
    FaultAction action = FaultAction::Fail;
    bool tell = false; ///< On standard error, when preloaded.
    int folderCount = 0;
    char folders[kMaxFolders][PATH_MAX] = {};
    char failure[kFailureSize] = {};
};

// Constant initialisation makes it ready before any constructor runs, since other libraries may
// write that early.
constinit State g_state;

/// The change that this thread is making is to be followed by SIGTERM, and then by nothing.
constinit thread_local bool g_terminates = false;
// It is not cleared again: the thread that made the change stays in Made, while others may go on.
constinit thread_local bool g_stalls = false;

/// Whether a descriptor has been written to since it was opened or synced: only then can its close lose
/// anything.
constexpr int kTrackedDescriptors = 4096;
constinit std::atomic<bool> g_written[kTrackedDescriptors] = {};

bool IsWatched(const char* path) {
    for (int index = 0; index < g_state.folderCount; ++index) {
        const char* folder = g_state.folders[index];
        const std::size_t length = strlen(folder);
        // The character after the folder's name must end it: "/tmp/a" covers "/tmp/a" and
        // "/tmp/a/x", but not "/tmp/ab".
        if (strncmp(path, folder, length) == 0 && (path[length] == '/' || path[length] == '\0'))
            return true;
    }
    return false;
}

/// False for a descriptor of no file, such as a pipe.
bool PathOfDescriptor(int descriptor, char (&path)[PATH_MAX]) {
    char link[32];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    // readlink does not end the text with a null, so one byte is kept free for it.
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    // A pipe's link reads like "pipe:[123]", with no slash in front.
    return path[0] == '/';
}

/// Relative paths are taken from the folder that the descriptor names.
bool AbsolutePath(int folder, const char* path, char (&absolute)[PATH_MAX]) {
    if (path == nullptr)
        return false;
    if (path[0] == '/')
        return snprintf(absolute, sizeof absolute, "%s", path) < static_cast<int>(sizeof absolute);
    char base[PATH_MAX];
    if (folder == AT_FDCWD ? getcwd(base, sizeof base) == nullptr : !PathOfDescriptor(folder, base))
        return false;
    // The parts are joined as text, without resolving links or dots. A path that does not fit
    // gives false rather than a shortened name.
    return snprintf(absolute, sizeof absolute, "%s/%s", base, path) < static_cast<int>(sizeof absolute);
}

/// Counts a change to a watched file, and gives the error that it is to fail with, or 0.
int Count(const char* operation, const char* path) {
    // The addition is atomic, so exactly one call gets each number, whatever the thread. Numbers
    // start at 1, so a chosen number of 0 counts the changes and disturbs none.
    const int number = g_state.counted.fetch_add(1) + 1;
    if (number != g_state.number)
        return 0;
    const bool kills = g_state.action == FaultAction::Kill;
    snprintf(g_state.failure, sizeof g_state.failure, "%s of %s", operation, path);
    g_state.failed = true;
    if (g_state.tell) {
        const std::string_view mark = ChangeMark(g_state.action);
        char line[kFailureSize + 64];
        const int length = snprintf(line, sizeof line, "%.*s%s\n", static_cast<int>(mark.size()), mark.data(),
                                    g_state.failure);
        // The mark goes straight to the system's write, or it would be counted as a change itself
        // if standard error were a watched file.
        KAVINA_NEXT(write);
        std::ignore = next(STDERR_FILENO, line, static_cast<std::size_t>(length));
    }
    // The caller has not yet passed the change on to the system, so the process dies with it
    // undone.
    if (kills)
        kill(getpid(), SIGKILL);
    if (g_state.action == FaultAction::Terminate || g_state.action == FaultAction::Stall) {
        g_terminates = true;
        g_stalls = g_state.action == FaultAction::Stall;
        // No error, so that the caller makes the change; Made then sends the signal on the same
        // thread.
        return 0;
    }
    // The number picks the error, so a test that goes through the numbers meets both: 3 gives EIO
    // and 4 gives ENOSPC.
    return number % 2 == 1 ? EIO : ENOSPC;
}

/// What the change gave, once the SIGTERM that is to follow it, if any, has been sent.
template <typename Result>
Result Made(Result result) {
    // The flag is cleared before the signal goes out, so a write made by a SIGTERM handler on this
    // thread does not send a second one.
    if (std::exchange(g_terminates, false))
        kill(getpid(), SIGTERM);
    // pause returns after each handled signal, hence the loop.
    while (g_stalls)
        pause();
    return result;
}

bool IsTracked(int descriptor) {
    return descriptor >= 0 && descriptor < kTrackedDescriptors;
}

/// A folder's sync is not counted: a library may ignore its failure, for the files are synced already.
bool IsWatchedDescriptor(int descriptor, char (&path)[PATH_MAX]) {
    struct stat status {};
    // The flag is tested first, so an unarmed process pays for no system call here.
    return g_state.armed && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
           PathOfDescriptor(descriptor, path) && IsWatched(path);
}

int CountOnDescriptor(const char* operation, int descriptor) {
    char path[PATH_MAX];
    if (!IsWatchedDescriptor(descriptor, path))
        return 0;
    // Set before the outcome is known, and by a sync too. Only a sync that succeeds clears it
    // again in Synced, so after a failed one the close still counts.
    if (IsTracked(descriptor))
        g_written[descriptor] = true;
    return Count(operation, path);
}

/// What a sync gives, which leaves nothing for a close to lose once it has succeeded.
int Synced(int descriptor, int result) {
    if (result == 0 && IsTracked(descriptor))
        g_written[descriptor] = false;
    return result;
}

int CountClose(int descriptor) {
    char path[PATH_MAX];
    // The exchange also clears the mark for the next file that gets this descriptor. A write and a
    // close make two changes; a write, a sync and a close also make two, since the close then has
    // nothing to lose. A descriptor of 4096 or more has its writes counted, but not its close.
    const bool written = IsTracked(descriptor) && g_written[descriptor].exchange(false);
    return written && IsWatchedDescriptor(descriptor, path) ? Count("close", path) : 0;
}

int CountRename(int oldFolder, const char* oldPath, int newFolder, const char* newPath) {
    if (!g_state.armed)
        return 0;
    char from[PATH_MAX] = "";
    char to[PATH_MAX] = "";
    // The old path is worked out first in any case, so Count can name it even when only the new
    // one is watched. A rename within the watched folders still counts once.
    const bool watched = (AbsolutePath(oldFolder, oldPath, from) && IsWatched(from)) ||
                         (AbsolutePath(newFolder, newPath, to) && IsWatched(to));
    return watched ? Count("rename", from) : 0;
}

template <typename Result>
Result Failing(int error) {
    // Nothing may come between this and the return that could change errno.
    errno = error;
    return -1;
}

void Arm(const std::vector<std::filesystem::path>& folders, int number, FaultAction action, bool tell) {
    if (folders.empty() || folders.size() > kMaxFolders)
        throw std::invalid_argument("one to four folders are watched");
    // Counting stops before the folders change. If one of them is missing or too long, the
    // exception leaves it stopped.
    g_state.armed = false;
    g_state.folderCount = 0;
    for (const std::filesystem::path& folder : folders) {
        // The system names a descriptor's file by its canonical path.
        const std::string canonical = std::filesystem::canonical(folder).string();
        if (canonical.size() >= PATH_MAX)
            throw std::invalid_argument("the folder's path is too long");
        // The extra byte is the closing null, for which the check above has left room.
        memcpy(g_state.folders[g_state.folderCount++], canonical.c_str(), canonical.size() + 1);
    }
    g_state.number = number;
    g_state.action = action;
    g_state.tell = tell;
    g_state.counted = 0;
    g_state.failed = false;
    g_state.armed = true;
}

const char* ActionWord(FaultAction action) {
    switch (action) {
    case FaultAction::Fail: return "fail";
    case FaultAction::Kill: return kKillWord;
    case FaultAction::Terminate: return kTerminateWord;
    case FaultAction::Stall: return kStallWord;
    }
    return "fail";
}

std::string JoinFolders(const std::vector<std::filesystem::path>& folders) {
    std::string joined;
    // The paths are made absolute here, because the child may run in another folder. None may
    // contain a colon, at which ArmFromEnvironment splits the list.
    for (const std::filesystem::path& folder : folders)
        joined += (joined.empty() ? "" : ":") + std::filesystem::canonical(folder).string();
    return joined;
}

/// A preloaded copy is armed by its environment, which its own children do not inherit.
__attribute__((constructor)) void ArmFromEnvironment() {
    const char* folders = getenv(kFoldersVariable);
    const char* number = getenv(kNumberVariable);
    const char* action = getenv(kActionVariable);
    // Without both variables the library stays unarmed and passes calls on.
    if (folders == nullptr || number == nullptr)
        return;
    std::vector<std::filesystem::path> watched;
    for (std::string_view rest = folders; !rest.empty();) {
        const std::size_t colon = rest.find(':');
        watched.emplace_back(rest.substr(0, colon));
        // "/a:/b" gives "/a" and leaves "/b"; the last folder has no colon after it and leaves
        // nothing, which ends the loop.
        rest = colon == rest.npos ? std::string_view() : rest.substr(colon + 1);
    }
    FaultAction given = FaultAction::Fail;
    if (action != nullptr && strcmp(action, kKillWord) == 0)
        given = FaultAction::Kill;
    else if (action != nullptr && strcmp(action, kTerminateWord) == 0)
        given = FaultAction::Terminate;
    else if (action != nullptr && strcmp(action, kStallWord) == 0)
        given = FaultAction::Stall;
    // A number that cannot be read becomes 0, which counts without a fault.
    Arm(watched, atoi(number), given, true);
    // Removing LD_PRELOAD as well keeps the library itself out of the children.
    for (const char* name : {kFoldersVariable, kNumberVariable, kActionVariable, "LD_PRELOAD"})
        unsetenv(name);
}

} // namespace

FailingWrites::FailingWrites(const std::vector<std::filesystem::path>& folders, int number,
                             FaultAction action) {
    // There is one state for the whole process, so a second object would restart the count of the
    // first.
    Arm(folders, number, action, false);
}

FailingWrites::~FailingWrites() {
    // Only the counting stops; the count and the failure stay until the next Arm.
    g_state.armed = false;
}

int FailingWrites::Counted() const {
    return g_state.counted;
}

std::optional<std::string> FailingWrites::Failed() const {
    return g_state.failed ? std::optional<std::string>(g_state.failure) : std::nullopt;
}

std::vector<std::pair<std::string, std::string>>
FailingWritesEnvironment(const std::vector<std::filesystem::path>& folders, int number, FaultAction action) {
    std::vector<std::pair<std::string, std::string>> variables = {{kFoldersVariable, JoinFolders(folders)},
                                                                  {kNumberVariable, std::to_string(number)},
                                                                  {kActionVariable, ActionWord(action)}};
    // These make the child load the library whose constructor reads the three variables above.
    for (auto& variable : PreloadVariables(KAVINA_FAILING_WRITES_LIBRARY))
        variables.push_back(std::move(variable));
    return variables;
}

} // namespace kavina::test

using kavina::test::CountClose;
using kavina::test::CountOnDescriptor;
using kavina::test::CountRename;
using kavina::test::Failing;
using kavina::test::Made;
using kavina::test::Synced;

KAVINA_INTERPOSED ssize_t write(int descriptor, const void* bytes, size_t count) {
    KAVINA_NEXT(write);
    const int error = CountOnDescriptor("write", descriptor);
    // When the change is to fail, the system's function is not called, so no byte reaches the
    // file.
    return error != 0 ? Failing<ssize_t>(error) : Made(next(descriptor, bytes, count));
}

KAVINA_INTERPOSED ssize_t writev(int descriptor, const iovec* vector, int count) {
    KAVINA_NEXT(writev);
    const int error = CountOnDescriptor("writev", descriptor);
    return error != 0 ? Failing<ssize_t>(error) : Made(next(descriptor, vector, count));
}

KAVINA_INTERPOSED ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    KAVINA_NEXT(pwrite);
    const int error = CountOnDescriptor("pwrite", descriptor);
    return error != 0 ? Failing<ssize_t>(error) : Made(next(descriptor, bytes, count, offset));
}

KAVINA_INTERPOSED ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset) {
    KAVINA_NEXT(pwrite64);
    // Reported under the same name as pwrite, so a failure reads alike whichever of the two a
    // library calls.
    const int error = CountOnDescriptor("pwrite", descriptor);
    return error != 0 ? Failing<ssize_t>(error) : Made(next(descriptor, bytes, count, offset));
}

KAVINA_INTERPOSED ssize_t pwritev(int descriptor, const iovec* vector, int count, off_t offset) {
    KAVINA_NEXT(pwritev);
    const int error = CountOnDescriptor("pwritev", descriptor);
    return error != 0 ? Failing<ssize_t>(error) : Made(next(descriptor, vector, count, offset));
}

KAVINA_INTERPOSED int ftruncate(int descriptor, off_t length) {
    KAVINA_NEXT(ftruncate);
    const int error = CountOnDescriptor("ftruncate", descriptor);
    return error != 0 ? Failing<int>(error) : Made(next(descriptor, length));
}

KAVINA_INTERPOSED int ftruncate64(int descriptor, off64_t length) {
    KAVINA_NEXT(ftruncate64);
    const int error = CountOnDescriptor("ftruncate", descriptor);
    return error != 0 ? Failing<int>(error) : Made(next(descriptor, length));
}

KAVINA_INTERPOSED int fsync(int descriptor) {
    KAVINA_NEXT(fsync);
    const int error = CountOnDescriptor("fsync", descriptor);
    // Synced needs the system's own result, so a sync that is made to fail leaves the descriptor
    // marked as written.
    return error != 0 ? Failing<int>(error) : Made(Synced(descriptor, next(descriptor)));
}

KAVINA_INTERPOSED int fdatasync(int descriptor) {
    KAVINA_NEXT(fdatasync);
    const int error = CountOnDescriptor("fdatasync", descriptor);
    return error != 0 ? Failing<int>(error) : Made(Synced(descriptor, next(descriptor)));
}

/// As on a network share that reports a lost write only now: the descriptor is gone all the same.
KAVINA_INTERPOSED int close(int descriptor) {
    KAVINA_NEXT(close);
    // Counted while the descriptor is still open, since its path can no longer be looked up
    // afterwards. The error is set after the real close, which could otherwise overwrite errno.
    const int error = CountClose(descriptor);
    const int result = next(descriptor);
    return error != 0 ? Failing<int>(error) : Made(result);
}

KAVINA_INTERPOSED int rename(const char* oldPath, const char* newPath) {
    KAVINA_NEXT(rename);
    // Both paths are taken from the current folder when they are relative, as rename itself does.
    const int error = CountRename(AT_FDCWD, oldPath, AT_FDCWD, newPath);
    return error != 0 ? Failing<int>(error) : Made(next(oldPath, newPath));
}

KAVINA_INTERPOSED int renameat(int oldFolder, const char* oldPath, int newFolder, const char* newPath) {
    KAVINA_NEXT(renameat);
    const int error = CountRename(oldFolder, oldPath, newFolder, newPath);
    return error != 0 ? Failing<int>(error) : Made(next(oldFolder, oldPath, newFolder, newPath));
}

KAVINA_INTERPOSED int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
                                unsigned int flags) {
    KAVINA_NEXT(renameat2);
    const int error = CountRename(oldFolder, oldPath, newFolder, newPath);
    // The flags do not affect the counting, so an exchange of two files is one change as well.
    return error != 0 ? Failing<int>(error) : Made(next(oldFolder, oldPath, newFolder, newPath, flags));
}
