/*
 * Reads and changes the size, times and mode bits that the file system keeps. Both status calls go
 * through Query, which converts one statx result, and the time getters narrow down what
 * GetFileStatus gives. Failure comes back as an empty optional or false.
 */
#include "platform/system/file_status.h"

#include "platform/system/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace chrono = std::chrono;

namespace kavina {

namespace {

FileTime ToFileTime(const statx_timestamp& stamp) {
    // Clamping keeps a far-off date from overflowing the clock's count. One second is held back
    // for the nanoseconds added below: a nanosecond clock ends in second 9223372036, so the limit
    // is 9223372035.
    constexpr std::int64_t kLimit = chrono::floor<chrono::seconds>(FileTime::duration::max()).count() - 1;
    return FileTime(chrono::seconds(std::clamp<std::int64_t>(stamp.tv_sec, -kLimit, kLimit)) +
                    chrono::nanoseconds(stamp.tv_nsec));
}

timespec ToTimespec(std::optional<FileTime> time) {
    if (!time)
        return {0, UTIME_OMIT};
    // Rounds down because tv_nsec must not be negative: a quarter second before 1970 becomes -1 s
    // and 750000000 ns.
    const auto seconds = chrono::floor<chrono::seconds>(*time);
    return {seconds.time_since_epoch().count(), chrono::nanoseconds(*time - seconds).count()};
}

std::optional<CFileStatus> Query(int descriptor, const char* name, int flags) {
    struct statx facts {};
    if (statx(descriptor, name, flags, STATX_BASIC_STATS | STATX_BTIME, &facts) != 0)
        return std::nullopt;
    // statx succeeds even where no creation time is kept; the returned mask tells whether
    // stx_btime was filled in.
    const bool hasCreation = (facts.stx_mask & STATX_BTIME) != 0;
    return CFileStatus{
        .size = facts.stx_size,
        .times = {ToFileTime(hasCreation ? facts.stx_btime : facts.stx_mtime), ToFileTime(facts.stx_atime),
                  ToFileTime(facts.stx_mtime)},
        .isFolder = S_ISDIR(facts.stx_mode),
        .isPlainFile = S_ISREG(facts.stx_mode),
        .isReadOnly = (facts.stx_mode & S_IWUSR) == 0,
        .isExecutable = (facts.stx_mode & S_IXUSR) != 0,
    };
}

} // namespace

// A path without a native form gives the same empty result as a missing file, and so does a link
// whose target is gone.
std::optional<CFileStatus> GetFileStatus(const CString& path) {
    const std::optional<fs::path> native = ToNativePath(path);
    return native ? Query(AT_FDCWD, native->c_str(), 0) : std::nullopt;
}

std::optional<CFileStatus> GetDescriptorStatus(int descriptor) {
    // AT_EMPTY_PATH makes statx report on the descriptor itself, so a renamed or deleted file is
    // still answered for.
    return Query(descriptor, "", AT_EMPTY_PATH);
}

std::optional<FileTimes> GetFileTimes(const CString& path) {
    const std::optional<CFileStatus> status = GetFileStatus(path);
    return status ? std::optional(status->times) : std::nullopt;
}

std::optional<FileTime> GetFileLastWriteTime(const CString& path) {
    const std::optional<FileTimes> times = GetFileTimes(path);
    return times ? std::optional(times->lastWrite) : std::nullopt;
}

bool SetFileTimes(const CString& path, std::optional<FileTime> lastAccess,
                  std::optional<FileTime> lastWrite) {
    const std::optional<fs::path> native = ToNativePath(path);
    // The system call expects the access time first, then the write time.
    const timespec times[] = {ToTimespec(lastAccess), ToTimespec(lastWrite)};
    return native && utimensat(AT_FDCWD, native->c_str(), times, 0) == 0;
}

bool SetDescriptorTimes(int descriptor, FileTime lastAccess, FileTime lastWrite) {
    const timespec times[] = {ToTimespec(lastAccess), ToTimespec(lastWrite)};
    return futimens(descriptor, times) == 0;
}

bool SetFileLastWriteTime(const CString& path, FileTime lastWrite) {
    return SetFileTimes(path, std::nullopt, lastWrite);
}

// The two directions are not inverses: mode 0664 becomes 0444 when made read-only, then 0644 when
// made writable, so the group's write bit is not restored.
bool SetReadOnly(const CString& path, bool readOnly) {
    constexpr fs::perms kAllWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const std::optional<fs::path> native = ToNativePath(path);
    if (!native)
        return false;
    std::error_code error;
    if (readOnly)
        fs::permissions(*native, kAllWrite, fs::perm_options::remove, error);
    else
        fs::permissions(*native, fs::perms::owner_write, fs::perm_options::add, error);
    return !error;
}

} // namespace kavina
