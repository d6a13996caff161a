#include "faults/held_renames.h"

#include "faults/interposing.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace kavina::test {
namespace {

constexpr const char* kWatchedVariable = kHeldRenamesFolderVariable;
constexpr const char* kMeetingVariable = kHeldRenamesMeetingVariable;
constexpr const char* kCountVariable = kHeldRenamesCountVariable;
constexpr int kPatienceSeconds = 60;

// Set on entry to Meet, before the wait, so a second thread's rename does not wait as well. flock
// reads it too: a process that has its "come" mark must not add a second one.
std::atomic<bool> g_passed{false};

// An empty variable counts as unset: both give null.
const char* Variable(const char* name) {
    const char* value = getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

/// Whether an absolute path lies in the watched folder. The program names its files by absolute paths.
bool IsWatched(const char* path) {
    const char* watched = Variable(kWatchedVariable);
    if (watched == nullptr || path == nullptr)
        return false;
    const std::size_t length = strlen(watched);
    // The slash keeps out neighbours: with "/a/b" watched, "/a/b/c" matches, but "/a/bc" and
    // "/a/b" itself do not.
    return strncmp(path, watched, length) == 0 && path[length] == '/';
}

bool DescriptorIsWatched(int descriptor) {
    char link[32];
    char path[PATH_MAX];
    snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    // readlink writes no terminator, so one byte of the buffer is kept for it.
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return IsWatched(path);
}

/// A mark of this process in the meeting folder, as "come-PID".
void Mark(const char* kind, bool present) {
    // Callers must have checked that the meeting variable is set, as it goes straight into the
    // path.
    char path[PATH_MAX];
    snprintf(path, sizeof path, "%s/%s-%d", Variable(kMeetingVariable), kind, static_cast<int>(getpid()));
    if (present)
        close(open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    else
        unlink(path);
}

int CountMarks() {
    DIR* folder = opendir(Variable(kMeetingVariable));
    if (folder == nullptr)
        return 0;
    int count = 0;
    // Every name without a leading dot counts, so the meeting folder must hold nothing but marks.
    while (const dirent* entry = readdir(folder))
        count += entry->d_name[0] != '.';
    closedir(folder);
    return count;
}

/// Once in each process: waits until every process has come, is waiting for a lock, or has gone on.
void Meet() {
    if (Variable(kMeetingVariable) == nullptr || g_passed.exchange(true))
        return;
    // Marked before counting, since each process counts itself. The mark is never removed, so
    // slower ones still see it after this one has gone on.
    Mark("come", true);
    const int expected = atoi(Variable(kCountVariable) ? Variable(kCountVariable) : "0");
    const time_t start = time(nullptr);
    const timespec pause{0, 5'000'000};
    while (CountMarks() < expected) {
        if (time(nullptr) - start > kPatienceSeconds) {
            fprintf(stderr, "%.*s\n", static_cast<int>(kHeldRenamesTimeout.size()),
                    kHeldRenamesTimeout.data());
            break;
        }
        nanosleep(&pause, nullptr);
    }
}

} // namespace

} // namespace kavina::test

KAVINA_INTERPOSED int rename(const char* from, const char* to) {
    KAVINA_NEXT(rename);
    if (kavina::test::IsWatched(to))
        kavina::test::Meet();
    return next(from, to);
}

KAVINA_INTERPOSED int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
    KAVINA_NEXT(renameat);
    if (toFolder == AT_FDCWD && kavina::test::IsWatched(to))
        kavina::test::Meet();
    return next(fromFolder, from, toFolder, to);
}

KAVINA_INTERPOSED int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                                unsigned int flags) {
    KAVINA_NEXT(renameat2);
    if (toFolder == AT_FDCWD && kavina::test::IsWatched(to))
        kavina::test::Meet();
    return next(fromFolder, from, toFolder, to, flags);
}

KAVINA_INTERPOSED int link(const char* from, const char* to) {
    KAVINA_NEXT(link);
    if (kavina::test::IsWatched(to))
        kavina::test::Meet();
    return next(from, to);
}

KAVINA_INTERPOSED int flock(int descriptor, int operation) {
    KAVINA_NEXT(flock);
    // With two processes, one holding the lock and about to rename, the other blocked here, "come"
    // and "waiting" make two and the first goes on. A call with LOCK_NB cannot block and needs no
    // mark.
    const bool waits = (operation & LOCK_EX) != 0 && (operation & LOCK_NB) == 0 &&
                       kavina::test::Variable(kavina::test::kMeetingVariable) != nullptr &&
                       !kavina::test::g_passed && kavina::test::DescriptorIsWatched(descriptor);
    if (waits)
        kavina::test::Mark("waiting", true);
    const int result = next(descriptor, operation);
    if (waits)
        kavina::test::Mark("waiting", false);
    return result;
}
