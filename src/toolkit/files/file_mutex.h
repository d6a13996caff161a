#pragma once

#include "platform/system/file_lock.h"

#include <chrono>

namespace kavina {

/// A lock between processes, and between objects, through a lock file. One object may lock repeatedly and
/// must then unlock as often; destroying it releases what it holds. It belongs to one thread.
class CsFileMutex {
public:
    explicit CsFileMutex(CString path) : m_path(std::move(path)) {}

    bool TryLock();
    /// Tries at least once, then every 100 ms until the time is up.
    bool Lock(std::chrono::milliseconds timeout);
    /// Gives the number of locks that remain. The last one takes the lock file with it.
    int Unlock();

    const CString& GetPath() const { return m_path; }

private:
    CString m_path;
    std::unique_ptr<CsFileLock> m_lock;
    int m_count = 0;
};

} // namespace kavina
