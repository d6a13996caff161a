#include "toolkit/files/file_mutex.h"

#include <thread>

namespace kavina {

bool CsFileMutex::TryLock() {
    if (!m_lock)
        m_lock = CsFileLock::Acquire(m_path, CsFileLock::Wait::No);
    if (m_lock)
        ++m_count;
    return m_lock != nullptr;
}

bool CsFileMutex::Lock(std::chrono::milliseconds timeout) {
    constexpr std::chrono::milliseconds kPause{100};
    const auto start = std::chrono::steady_clock::now();
    while (!TryLock()) {
        if (std::chrono::floor<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start) >=
            timeout)
            return false;
        std::this_thread::sleep_for(kPause);
    }
    return true;
}

int CsFileMutex::Unlock() {
    if (m_count > 0 && --m_count == 0)
        m_lock.reset();
    return m_count;
}

} // namespace kavina
