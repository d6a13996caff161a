/*
 * Makes a lock between processes out of a file and flock. Acquire opens or creates the file, locks
 * it and checks that the path still leads to it, starting over if not; the destructor removes the
 * file.
 */
#include "platform/system/file_lock.h"

#include "platform/system/native_path.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kavina {

namespace {

bool StillNames(const fs::path& path, const CsFile& file) {
    struct stat named {};
    struct stat opened {};
    return lstat(path.c_str(), &named) == 0 && fstat(file.Descriptor(), &opened) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

} // namespace

std::unique_ptr<CsFileLock> CsFileLock::Acquire(const CString& path, Wait wait) {
    std::error_code error;
    const fs::path native = fs::absolute(ToNativePath(path).value_or(fs::path()), error);
    if (error)
        return nullptr;

    // A holder deletes the file as it leaves, so the one just locked may no longer be the lock.
    for (;;) {
        // O_NOFOLLOW refuses a symbolic link, which matches the lstat in StillNames.
        CsFile file(open(native.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666), path);
        const int operation = wait == Wait::No ? LOCK_EX | LOCK_NB : LOCK_EX;
        if (file.Descriptor() < 0 || TEMP_FAILURE_RETRY(flock(file.Descriptor(), operation)) != 0)
            return nullptr;
        if (StillNames(native, file))
            return std::unique_ptr<CsFileLock>(new CsFileLock(std::move(file), native));
    }
}

// The last initializer reads the members, not the moved-from parameters, so m_unfinished must stay
// declared after both.
CsFileLock::CsFileLock(CsFile file, fs::path path)
    : m_file(std::move(file)), m_path(std::move(path)), m_unfinished(m_path, m_file.Descriptor()) {}

CsFileLock::~CsFileLock() {
    // Runs while m_file still holds the lock, so a waiter that gets it next finds the name gone
    // and retries. A file that others have since put there is left alone.
    if (StillNames(m_path, m_file))
        unlink(m_path.c_str());
}

} // namespace kavina
